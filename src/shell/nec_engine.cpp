#include "shell/nec_engine.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

#include "console/interrupt_flag.h"
#include "console/printable_name.h"
#include "console/program_stop.h"
#include "necfile/whole_output.h"

extern char** environ;

namespace kelvane {

namespace {

namespace fs = std::filesystem;

// Enough of what an engine says to tell why it failed.
constexpr std::size_t kMostMessageBytes = 64 * 1024;
// How often the screen is kept alive while the engine runs.
constexpr int kTickMilliseconds = 40;
// The engine's last line when it has written everything.
constexpr std::string_view kRunTimeLine = "TOTAL RUN TIME:";

struct Finished {
    int waitStatus = 0;
    std::string messages;  // its standard output and error, together
};

[[noreturn]] void stop(const std::string& shownName, const std::string& reason,
                       StopCause cause = StopCause::Unknown) {
    throw ProgramStop(kFileNotFound, kEngineOperation, shownName, reason).withCause(cause);
}

// A file made for the engine's output beside the deck, readable as the
// output would be; removed when it goes out of scope unless kept.
class TemporaryOutput {
public:
    TemporaryOutput(const fs::path& folder, const std::string& shownName) {
        std::string pattern = (folder / "kelvane-XXXXXX.out").string();
        const int fd = ::mkstemps(pattern.data(), 4);
        if (fd < 0) stop(shownName, "cannot make the engine's output beside the deck: " + std::string(std::strerror(errno)));
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        ::close(fd);
        path_ = pattern;
    }
    ~TemporaryOutput() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove(path_, ignored);
    }
    TemporaryOutput(const TemporaryOutput&) = delete;
    TemporaryOutput& operator=(const TemporaryOutput&) = delete;
    const fs::path& path() const { return path_; }
    void kept() { path_.clear(); }

private:
    fs::path path_;
};

// Started, waited for while the screen is kept alive; ended at once when
// what keeps it alive throws.
Finished runCapturing(const std::vector<std::string>& arguments, const fs::path& folder,
                      const std::string& shownName, const WhileEngineRuns& whileRunning) {
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) stop(shownName, std::string("cannot run the engine: ") + std::strerror(errno));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, channel[1], 1);
    posix_spawn_file_actions_adddup2(&actions, channel[1], 2);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Its own process group: Ctrl-C at the terminal reaches the program, which ends it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(channel[1]);
    if (spawned != 0) {
        ::close(channel[0]);
        stop(shownName,
             "cannot start " + arguments[0] + ": " + std::strerror(spawned) + " (Debian's package nec2c provides it)",
             StopCause::EngineNotStarted);
    }

    Finished finished;
    auto endEngine = [&] {
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        ::close(channel[0]);
    };
    try {
        char buffer[4096];
        for (;;) {
            pollfd wanted{channel[0], POLLIN, 0};
            const int ready = ::poll(&wanted, 1, kTickMilliseconds);
            throwIfInterrupted();
            if (whileRunning) whileRunning();
            if (ready <= 0) continue;  // time up, or a signal came
            const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            const std::size_t room = kMostMessageBytes - std::min(kMostMessageBytes, finished.messages.size());
            finished.messages.append(buffer, std::min(room, static_cast<std::size_t>(got)));
        }
    } catch (...) {
        endEngine();
        throw;
    }
    ::close(channel[0]);
    while (::waitpid(pid, &finished.waitStatus, 0) < 0 && errno == EINTR) {
    }
    // A signal that came while it ran (Ctrl-C reaches both) ends the run,
    // whatever became of the engine.
    throwIfInterrupted();
    return finished;
}

std::string trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// The last non-blank lines of a file, at most `count`, in order.
std::vector<std::string> lastLinesOf(const fs::path& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> last;
    std::string line;
    while (std::getline(in, line)) {
        std::string text = trimmed(line);
        if (text.empty()) continue;
        if (last.size() == count) last.erase(last.begin());
        last.push_back(std::move(text));
    }
    return last;
}

std::string lastLineOf(const fs::path& path) {
    const std::vector<std::string> last = lastLinesOf(path, 1);
    return last.empty() ? std::string() : last.back();
}

// nec2c writes why it gave up at the end of its output file; without such
// a line, its last line.
std::string whyItGaveUp(const fs::path& path) {
    const std::vector<std::string> last = lastLinesOf(path, 3);
    const std::string said = engineErrorOf(last);
    if (!said.empty() || last.empty()) return said;
    return last.back();
}

std::string howItEnded(int waitStatus) {
    if (WIFEXITED(waitStatus)) return "exited with status " + std::to_string(WEXITSTATUS(waitStatus));
    if (WIFSIGNALED(waitStatus)) return std::string("ended by signal ") + strsignal(WTERMSIG(waitStatus));
    return "ended abnormally";
}

}  // namespace

bool engineOutputComplete(const std::string& path) {
    return lastLineOf(path).rfind(kRunTimeLine, 0) == 0;
}

void runNecEngine(const std::string& deck, const std::string& output, const std::string& shownName,
                  const WhileEngineRuns& whileRunning, const std::string& engine) {
    const fs::path deckPath(deck);
    const fs::path folder = deckPath.has_parent_path() ? deckPath.parent_path() : fs::path(".");
    // The deck as the engine reads it: its output takes this time, so that
    // a deck saved again while the engine runs is newer than the output.
    std::error_code noDeckTime;
    const fs::file_time_type deckTime = fs::last_write_time(deckPath, noDeckTime);
    TemporaryOutput temporary(folder, shownName);
    const std::vector<std::string> arguments = {engine, "-i" + deckPath.filename().string(),
                                                "-o" + temporary.path().filename().string()};
    const Finished finished = runCapturing(arguments, folder, shownName, whileRunning);
    const bool succeeded = WIFEXITED(finished.waitStatus) && WEXITSTATUS(finished.waitStatus) == 0;
    const bool complete = engineOutputComplete(temporary.path().string());
    // A run the engine gave up part way, after results, is kept as it is:
    // reading it shows those results and says why the engine stopped.
    const bool stoppedAfterResults = !succeeded && engineStoppedEarly(temporary.path().string()) &&
                                     necOutputHoldsAResult(temporary.path().string());
    if ((succeeded && complete) || stoppedAfterResults) {
        std::error_code error;
        if (!noDeckTime) fs::last_write_time(temporary.path(), deckTime, error);
        fs::rename(temporary.path(), output, error);
        if (error) stop(shownName, "cannot put the engine's output in place of " + output + ": " + error.message());
        temporary.kept();
        std::cerr << printableLines(finished.messages);
        return;
    }
    // The name escaped here already: a line end in it must not start a line
    // of the report.
    std::string reason = engine + " on " + printableName(deck) + " " + howItEnded(finished.waitStatus);
    if (succeeded) {
        reason += ": its output ends before its run-time line (is the disk full?)";
    } else if (const std::string said = whyItGaveUp(temporary.path()); !said.empty()) {
        reason += ": " + said;
    }
    if (!finished.messages.empty()) {
        reason += "\n" + finished.messages;
        if (reason.back() == '\n') reason.pop_back();
    }
    stop(shownName, reason, succeeded ? StopCause::EngineOutputCut : StopCause::EngineRejected);
}

}  // namespace kelvane
