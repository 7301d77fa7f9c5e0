#pragma once
// Something besides the keyboard that a key wait can wake for: a watched
// file changing. The host's wait also wakes when its descriptor can be read,
// and the console then asks whether a change is complete.
#include <chrono>

namespace kelvane {

class ChangeSource {
public:
    virtual ~ChangeSource() = default;
    // Readable when something happened; read only by `settled`.
    virtual int descriptor() const = 0;
    // Takes in what happened without waiting; true once, when a change has
    // been followed by a quiet moment (the file is whole).
    virtual bool settled(std::chrono::steady_clock::time_point now) = 0;
};

}  // namespace kelvane
