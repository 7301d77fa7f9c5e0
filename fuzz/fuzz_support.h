#pragma once
// What every fuzz target shares: a private scratch directory each input runs
// in, and the rule that a stop must carry one of the program's own messages.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace kelvane::fuzz {

// A directory made once per process under the system's temporary folder.
// `Visit` enters it emptied and returns to the old working directory when it
// ends, so whatever the fuzzing engine writes lands where it was started.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return path_; }
    void clear() const;
    // The names of the entries in the directory now.
    std::set<std::string> entries() const;

    class Visit {
    public:
        explicit Visit(const ScratchDirectory& directory);
        ~Visit();
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;

    private:
        int previous_ = -1;
    };

private:
    std::string path_;
};

// Writes `bytes` to `name` in the current directory; aborts when it cannot,
// since then the input was never tried.
void writeFile(const std::string& name, std::string_view bytes);

// A stop's message must be one the program defines; anything else is a fault
// the fuzzer reports (the process aborts with the message on stderr).
void requireKnownStopMessage(const std::string& message);

// Aborts with `what` on stderr: the fuzzer saves the input as a crash.
[[noreturn]] void fail(const std::string& what);

// The input as text.
inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace kelvane::fuzz
