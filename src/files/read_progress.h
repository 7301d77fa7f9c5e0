#pragma once
// Told how far a long read has come: a reader calls it at each buffer's
// worth, so that whoever shows the file can say so on its screen.
#include <cstdint>

namespace kelvane {

class ReadProgress {
public:
    virtual ~ReadProgress() = default;
    // `read` bytes of the file's `size` (as it was opened) read so far.
    virtual void bytesRead(std::uint64_t read, std::uint64_t size) = 0;
};

}  // namespace kelvane
