#pragma once
// What the program prints for the user to keep (--info, --help, --version,
// tables) goes to standard output, which may be a full disk, /dev/full, a
// closed descriptor or a pipe nobody reads: such a failure must not end the
// run with a success status.
#include <string_view>

namespace kelvane {

// Writes `text` to standard output at once (no buffer left to flush later)
// and checks that it got there, a close of a duplicate of the descriptor
// included (where a file system reports its write errors only then). On a
// failure it says why on standard error ("kelvane: cannot write to standard
// output: ...") and returns false: the caller then ends with status 1.
bool writeStandardOutput(std::string_view text);

// Writes `text` to standard error at once; what cannot be written there is
// lost, as nothing else could say so.
void writeStandardError(std::string_view text);

// Makes sure descriptors 0, 1 and 2 are open before the program opens any
// file, so that no file it opens later becomes its standard output or error
// by accident. A closed standard output is reserved by a descriptor that
// cannot be written, so output to it still fails as it should.
void reserveStandardDescriptors();

}  // namespace kelvane
