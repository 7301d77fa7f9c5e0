#include "shell/nec_engine.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "console/interrupt_flag.h"
#include "console/printable_name.h"
#include "console/program_stop.h"

extern char** environ;

namespace kelvane {

namespace {

constexpr const char* kOperation = "runNecEngine";
// Enough of what an engine says to tell why it failed.
constexpr std::size_t kMostMessageBytes = 64 * 1024;
constexpr int kSignalCheckMilliseconds = 100;

struct Finished {
    int waitStatus = 0;
    std::string messages;  // its standard output and error, together
};

[[noreturn]] void stop(const std::string& shownName, const std::string& reason) {
    throw ProgramStop(kFileNotFound, kOperation, shownName, reason);
}

Finished runCapturing(const std::vector<std::string>& arguments, const std::string& shownName) {
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) stop(shownName, std::string("cannot run the engine: ") + std::strerror(errno));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, channel[1], 1);
    posix_spawn_file_actions_adddup2(&actions, channel[1], 2);
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(channel[1]);
    if (spawned != 0) {
        ::close(channel[0]);
        stop(shownName, "cannot start " + arguments[0] + ": " + std::strerror(spawned) +
                            " (Debian's package nec2c provides it)");
    }

    Finished finished;
    char buffer[4096];
    for (;;) {
        // The engine may run for long: a signal asking the program to end is
        // looked for between waits of a tenth of a second, and ends the
        // engine too.
        pollfd readable{channel[0], POLLIN, 0};
        const int polled = ::poll(&readable, 1, kSignalCheckMilliseconds);
        try {
            throwIfInterrupted();
        } catch (const Interrupted&) {
            ::kill(pid, SIGTERM);
            ::close(channel[0]);
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
            throw;
        }
        if (polled == 0 || (polled < 0 && errno == EINTR)) continue;
        const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        const std::size_t room = kMostMessageBytes - std::min(kMostMessageBytes, finished.messages.size());
        finished.messages.append(buffer, std::min(room, static_cast<std::size_t>(got)));
    }
    ::close(channel[0]);
    while (::waitpid(pid, &finished.waitStatus, 0) < 0 && errno == EINTR) {
    }
    return finished;
}

// nec2c writes the reason for giving up into its output file, as its last line.
std::string lastLineOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line, last;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") != std::string::npos) last = line;
    }
    const std::size_t first = last.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : last.substr(first);
}

std::string howItEnded(int waitStatus) {
    if (WIFEXITED(waitStatus)) return "exited with status " + std::to_string(WEXITSTATUS(waitStatus));
    if (WIFSIGNALED(waitStatus)) return std::string("ended by signal ") + strsignal(WTERMSIG(waitStatus));
    return "ended abnormally";
}

}  // namespace

void runNecEngine(const std::string& deck, const std::string& output, const std::string& shownName,
                  const std::string& engine) {
    const std::vector<std::string> arguments = {engine, "-i" + deck, "-o" + output};
    Finished finished;
    try {
        finished = runCapturing(arguments, shownName);
    } catch (const Interrupted&) {
        // What the engine left is no output: the next run must not take it
        // for one newer than the deck.
        std::error_code ignored;
        std::filesystem::remove(output, ignored);
        throw;
    }
    const bool succeeded = WIFEXITED(finished.waitStatus) && WEXITSTATUS(finished.waitStatus) == 0;
    if (succeeded) {
        std::cerr << printableLines(finished.messages);
        return;
    }
    // The names escaped here already: a line end in one must not start a line
    // of the report.
    std::string reason = engine + " -i" + printableName(deck) + " -o" + printableName(output) + " " +
                         howItEnded(finished.waitStatus);
    if (const std::string said = lastLineOf(output); !said.empty()) reason += ": " + said;
    if (!finished.messages.empty()) {
        reason += "\n" + finished.messages;
        if (reason.back() == '\n') reason.pop_back();
    }
    std::error_code ignored;
    std::filesystem::remove(output, ignored);
    stop(shownName, reason);
}

}  // namespace kelvane
