/*
 * Gives fuzz targets a private scratch directory, made with mkdtemp and removed with its contents
 * when the object is destroyed. A Visit empties that directory, enters it with chdir, and on
 * destruction returns through fchdir to a descriptor of the directory it left. File writing and
 * the stop-message check both end in fail, which writes to stderr and aborts.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "console/program_stop.h"

namespace kelvane::fuzz {

ScratchDirectory::ScratchDirectory() {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern has to be a writable string;
    // data() is that buffer, and path_ takes the filled-in name.
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) fail("cannot make a scratch directory");
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    // The error_code form of remove_all does not throw, which a destructor needs.
    std::filesystem::remove_all(path_, ignored);
}

void ScratchDirectory::clear() const {
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        // A file the program made read-only still goes: the directory is ours.
        std::error_code ignored;
        // Adding owner permissions first lets remove_all enter and empty a subdirectory the run
        // left unreadable or unwritable; this call's own failure is ignored, and the remove_all
        // below throws if removal still fails.
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(entry.path());
    }
}

std::set<std::string> ScratchDirectory::entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.insert(entry.path().filename());
    return names;
}

ScratchDirectory::Visit::Visit(const ScratchDirectory& directory) {
    // The old directory is held as an open descriptor, so fchdir in the destructor can return to
    // it without a path; a failed open aborts below.
    previous_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    directory.clear();
    // Clearing before entering means each input starts in an empty directory, whatever the last
    // input left there.
    if (previous_ < 0 || ::chdir(directory.path().c_str()) != 0) fail("cannot enter the scratch directory");
}

ScratchDirectory::Visit::~Visit() {
    if (::fchdir(previous_) != 0) fail("cannot return from the scratch directory");
    ::close(previous_);
}

void writeFile(const std::string& name, std::string_view bytes) {
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream's state after the write catches a failed open as well as a short write.
    if (!file) fail("cannot write " + name);
}

void requireKnownStopMessage(const std::string& message) {
    // Only an exact match counts, so a known message with anything added still fails.
    for (const char* known : {kFileNotFound, kInputPastEnd, kIndexOutOfRange, kIllegalFunctionCall, kOverflow,
                              kDeviceTimeout, kDeviceFault, kOutOfPaper}) {
        if (message == known) return;
    }
    fail("stop with a message the program does not define: \"" + message + "\"");
}

void fail(const std::string& what) {
    std::cerr << "kelvane fuzz: " << what << std::endl;
    // abort, not exit, so the fuzzing engine sees a crash and keeps the input.
    std::abort();
}

}  // namespace kelvane::fuzz
