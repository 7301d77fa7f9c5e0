#pragma once
// Writing a file the program makes whole in memory (a snapshot, a print
// preview), where the name comes from the user: it must be a file, never a
// FIFO that would block the program, a device or a folder.
#include <cstddef>
#include <string>
#include <string_view>

namespace kelvane {

// Why `path` cannot be a file the program writes: "is a folder", "is a
// FIFO", "is a device", "is a socket"; empty when it is a regular file or
// nothing yet. Links are followed. Never blocks.
std::string whyNotAFile(const std::string& path);

// Writes `bytes` to `path`, created or truncated, without ever waiting on a
// FIFO or a device; a write that fails part way (a full disk, the file size
// limit) removes what it wrote. Returns why it failed, empty on success.
std::string writeWholeFile(const std::string& path, std::string_view bytes);

// The bytes of the file at `path`, all of them (a deck, an engine's output
// the program made); empty when it cannot be read.
std::string readWholeFile(const std::string& path);

// The last `most` bytes of the regular file at `path` (all of a shorter
// one); empty when it cannot be read. Read straight from the descriptor:
// a stream's first use sets up the C++ locale, a cost every run would pay.
std::string readFileTail(const std::string& path, std::size_t most);

// Whether the two names are one file (same device and inode); false when
// either does not exist.
bool sameFile(const std::string& first, const std::string& second);

}  // namespace kelvane
