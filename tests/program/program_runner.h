#pragma once
// Runs the built kelvane binary in a scratch directory and collects what it
// leaves behind: exit status, standard output and error, snapshots, files.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/eventually.h"

namespace kelvane::testing {

struct ProgramRun {
    int status = -1;
    bool signalled = false;  // killed by a signal rather than exiting (status is then 128 + it)
    long peakMemoryKb = 0;   // the process's largest resident set
    bool overran = false;    // still running at finishWithin's bound, and killed there
    std::string out;
    std::string err;
};

class ScratchDirectory;

// A started kelvane process, to be waited for with finish().
class RunningProgram {
public:
    RunningProgram(pid_t pid, const ScratchDirectory& directory) : pid_(pid), directory_(directory) {}
    pid_t pid() const { return pid_; }
    ProgramRun finish() const;
    // The same, but a run still going after `seconds` is killed (SIGKILL)
    // and said to have overrun: a run that may never end cannot hang the test.
    ProgramRun finishWithin(double seconds) const;

private:
    pid_t pid_;
    const ScratchDirectory& directory_;
};

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    void copyIn(const std::filesystem::path& source, const std::string& name) const;
    // The config.dat the examples ship with.
    void writeDefaultConfig() const;
    // Runs here see `name` set to `value` in their environment. Without it,
    // HOME is a folder "home" here (not made) and XDG_CONFIG_HOME is unset,
    // so that no user's config.dat is read.
    void setEnvironment(const std::string& name, const std::string& value);

    // Runs kelvane here with `arguments`, standard input from /dev/null and
    // no graphical display.
    ProgramRun run(const std::vector<std::string>& arguments) const { return run(KELVANE_BINARY, arguments); }
    // The same with another build of the program.
    ProgramRun run(const std::string& binary, const std::vector<std::string>& arguments) const;
    // The same, without waiting for it to end.
    RunningProgram start(const std::vector<std::string>& arguments) const { return start(KELVANE_BINARY, arguments); }
    RunningProgram start(const std::string& binary, const std::vector<std::string>& arguments) const;

private:
    std::filesystem::path path_;
    std::vector<std::string> environment_;  // NAME=value
};

std::filesystem::path example(const std::string& name);
std::filesystem::path fixture(const std::string& name);

// The lines of a text (standard output, say), without their line ends.
std::vector<std::string> lines(const std::string& text);

// The comma-separated fields of a CSV line, an empty last one kept.
std::vector<std::string> csvFields(const std::string& line);

// Standard error of a run that stopped on an error: the report (every line
// but the last) and the plain-English advice line after it (without its
// "kelvane: " and line end; empty when the last line is no such line).
struct StopLines {
    std::string report;
    std::string advice;
};
StopLines stopLines(const std::string& err);

// The value of one `name: value` line of --info ("<no NAME>" when none).
std::string infoValue(const std::string& info, const std::string& name);

// The rows of a text snapshot, without their line ends.
std::vector<std::string> snapshotRows(const std::string& text);

}  // namespace kelvane::testing
