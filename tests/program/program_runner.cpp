/*
 * Makes a fresh temporary directory for each test, starts a binary in it with posix_spawn, and
 * sends standard input from /dev/null and standard output and error to hidden files there. Waiting
 * for the run gathers its exit status and peak memory, and reads those two files back.
 * ScratchDirectory keeps environment overrides that each start merges into the inherited
 * environment. RunningProgram holds a reference to its directory, so the directory must outlive it
 * until finish or finishWithin has read the files. Free helpers then split the collected text into
 * lines, CSV fields, info values and snapshot rows.
 */
#include "program_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace kelvane::testing {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() {
    std::random_device random;
    // The process id and a random number keep directories apart across concurrent test processes
    // and within one process.
    path_ = fs::temp_directory_path() / ("kelvane-test-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(random()));
    fs::create_directories(path_);
    setEnvironment("HOME", (path_ / "home").string());
}

void ScratchDirectory::setEnvironment(const std::string& name, const std::string& value) {
    const std::string prefix = name + "=";
    // The prefix includes '=', so setting "HOME" never removes a "HOMEDIR=" entry, and a repeated
    // name keeps only its latest value.
    std::erase_if(environment_, [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; });
    environment_.push_back(prefix + value);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(path_, ignored);
}

void ScratchDirectory::write(const std::string& name, const std::string& content) const {
    std::ofstream(path_ / name, std::ios::binary) << content;
}

std::string ScratchDirectory::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    // A run that never wrote the file asked for, such as a snapshot, makes this throw rather than
    // return an empty text.
    if (!in) throw std::runtime_error("no file " + (path_ / name).string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ScratchDirectory::copyIn(const fs::path& source, const std::string& name) const {
    fs::copy_file(source, path_ / name, fs::copy_options::overwrite_existing);
}

void ScratchDirectory::writeDefaultConfig() const { copyIn(example("config.dat"), "config.dat"); }

ProgramRun ScratchDirectory::run(const std::string& binary, const std::vector<std::string>& arguments) const {
    return start(binary, arguments).finish();
}

RunningProgram ScratchDirectory::start(const std::string& binary, const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv{binary};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    // These pointers point into argv's strings, so argv must stay alive and unchanged until
    // posix_spawn has returned.
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);

    // Both files are opened with O_TRUNC, so every start here replaces the output captured by the
    // previous run.
    const std::string outPath = (path_ / ".stdout").string(), errPath = (path_ / ".stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, path_.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Without a graphical display, so that a run left to choose its display
    // never opens a window, and without the user's own config folders.
    std::vector<std::string> settings = environment_;
    std::vector<char*> environment;
    // An inherited entry is dropped when an override has the same name, compared up to and
    // including '='. Display variables and XDG_CONFIG_HOME are dropped too, and the overrides are
    // appended after. For example, an inherited "HOME=/x" is skipped in favour of HOME pointing at
    // the scratch "home" folder.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view name(*entry);
        const bool replaced = std::any_of(settings.begin(), settings.end(), [&](const std::string& s) {
            return name.substr(0, name.find('=') + 1) == std::string_view(s).substr(0, s.find('=') + 1);
        });
        if (replaced || name.rfind("DISPLAY=", 0) == 0 || name.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            name.rfind("XDG_CONFIG_HOME=", 0) == 0)
            continue;
        environment.push_back(*entry);
    }
    for (std::string& entry : settings) environment.push_back(entry.data());
    environment.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn, unlike posix_spawnp, does no PATH search, so the binary must be given as a
    // path.
    const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn reports failure through its return value, not errno.
    if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);
    return RunningProgram(pid, *this);
}

namespace {

ProgramRun collected(int wstatus, const struct rusage& usage, const ScratchDirectory& directory) {
    ProgramRun result;
    result.signalled = WIFSIGNALED(wstatus);
    // A signal death is mapped the way shells report it; SIGKILL (9), for example, gives 137.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    result.peakMemoryKb = usage.ru_maxrss;
    result.out = directory.read(".stdout");
    result.err = directory.read(".stderr");
    return result;
}

}  // namespace

ProgramRun RunningProgram::finishWithin(double seconds) const {
    using Clock = std::chrono::steady_clock;
    const auto bound = Clock::now() + std::chrono::duration<double>(seconds);
    int wstatus = 0;
    struct rusage usage {};
    // With WNOHANG, wait4 returns 0 while the child is still running; the loop checks again every
    // 10 ms until the bound.
    while (::wait4(pid_, &wstatus, WNOHANG, &usage) == 0) {
        if (Clock::now() >= bound) {
            ::kill(pid_, SIGKILL);
            ::wait4(pid_, &wstatus, 0, &usage);
            ProgramRun result = collected(wstatus, usage, directory_);
            result.overran = true;
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return collected(wstatus, usage, directory_);
}

ProgramRun RunningProgram::finish() const {
    int wstatus = 0;
    struct rusage usage {};
    ::wait4(pid_, &wstatus, 0, &usage);
    return collected(wstatus, usage, directory_);
}

fs::path example(const std::string& name) { return fs::path(KELVANE_EXAMPLES) / name; }
fs::path fixture(const std::string& name) { return fs::path(KELVANE_FIXTURES) / name; }

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<std::string> csvFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ',')) fields.push_back(field);
    // getline yields nothing after a trailing comma, so "a,b," would give only a and b without
    // this step. An empty line gives no fields.
    if (!line.empty() && line.back() == ',') fields.push_back("");
    return fields;
}

StopLines stopLines(const std::string& err) {
    const std::size_t end = err.size() > 0 && err.back() == '\n' ? err.size() - 1 : err.size();
    // For "report\nkelvane: fix it\n", end is the final newline and the search finds the newline
    // after "report", so last is 7. A text of only one line gives last 0, and all of it is
    // returned as the report.
    const std::size_t start = err.rfind('\n', end == 0 ? 0 : end - 1);
    const std::size_t last = start == std::string::npos || end == 0 ? 0 : start + 1;
    const std::string line = err.substr(last, end - last);
    if (last == 0 || line.rfind("kelvane: ", 0) != 0) return {err, ""};
    return {err.substr(0, last), line.substr(9)};
}

std::string infoValue(const std::string& info, const std::string& name) {
    // The leading newline lets the first line match like the others; from skips that newline, the
    // name and ": ". With no newline after the value, the rest of the text is taken.
    const std::string text = "\n" + info;
    const auto at = text.find("\n" + name + ": ");
    if (at == std::string::npos) return "<no " + name + ">";
    const auto from = at + name.size() + 3;
    return text.substr(from, text.find('\n', from) - from);
}

std::vector<std::string> snapshotRows(const std::string& text) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    // Text after the last newline is not returned as a row, unlike with lines().
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        rows.push_back(text.substr(start, end - start));
    return rows;
}

}  // namespace kelvane::testing
