#pragma once
// What the console needs from whatever shows it to a person: present the
// screen, and hand over a key if one arrives within a short wait.
#include <chrono>
#include <optional>
#include <string>

namespace kelvane {

class Console;

class ConsoleHost {
public:
    virtual ~ConsoleHost() = default;
    // Show the console as it is now; cheap when nothing changed.
    virtual void present(const Console& console) = 0;
    // A PC key text if one is waiting or arrives within `wait`, else nothing.
    virtual std::optional<std::string> nextKey(std::chrono::milliseconds wait) = 0;
};

// Thrown by a scripted host when the program waits for a key and the script
// is used up: the run ends normally.
struct ScriptEnded {};

// Thrown by a host when SIGINT or SIGTERM arrived: the run ends, screen restored.
struct Interrupted {
    int signal;
};

}  // namespace kelvane
