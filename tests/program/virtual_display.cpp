/*
 * Helpers for whole-program tests on a virtual X display: PNG files read into packed RGB images, a
 * window photograph compared with a smaller picture scaled by a whole factor, and a shell
 * command's output captured. ChildProcess spawns a program in a directory with standard input from
 * /dev/null and standard error appended to .output. VirtualDisplay starts Xvfb as such a child,
 * learns its display number through a pipe, then runs xdotool and import with DISPLAY set to find
 * and photograph windows. ChildProcess reaps its child once, in running(), and caches the status
 * so the destructor and later calls neither wait nor signal again.
 */
#include "virtual_display.h"

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

// The child's environment is the given entries followed by every entry of this process's
// environment.
extern char** environ;

namespace kelvane::testing {

namespace fs = std::filesystem;

std::optional<RgbImage> readPngFile(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // Set after begin_read so finish_read converts any PNG to three bytes per pixel, the layout
    // RgbImage::at reads; stride 0 means rows packed with no padding.
    image.format = PNG_FORMAT_RGB;
    RgbImage result{int(image.width), int(image.height), std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr)) return std::nullopt;
    return result;
}

long windowDifferences(const RgbImage& window, const RgbImage& picture) {
    // Example: a 1600x1200 window and a 640x480 picture give min(2, 2) = 2, so the picture fills
    // 1280x960 with left 160 and top 120, and every pixel outside must be black (0).
    const int scale = std::min(window.width / picture.width, window.height / picture.height);
    if (scale < 1) return -1;
    const int left = (window.width - scale * picture.width) / 2, top = (window.height - scale * picture.height) / 2;
    long count = 0;
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            // Division truncates towards zero, so px and py alone cannot tell the left or top
            // border from the picture; the x >= left and y >= top tests do.
            const int px = (x - left) / scale, py = (y - top) / scale;
            const bool inside = x >= left && y >= top && px < picture.width && py < picture.height;
            count += window.at(x, y) != (inside ? picture.at(px, py) : 0u);
        }
    return count;
}

std::string commandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[512];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
    ::pclose(pipe);
    while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
    return output;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           const fs::path& directory, int outputFd) {
    std::vector<std::string> env = environment;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    std::vector<std::string> args = argv;
    std::vector<char*> envp, argp;
    // envp and argp point into env and args, which stay alive until posix_spawnp returns.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    for (std::string& a : args) argp.push_back(a.data());
    argp.push_back(nullptr);

    const std::string log = (directory / ".output").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Xvfb's pipe end becomes the child's standard output here; otherwise output shares the log
    // with standard error.
    if (outputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = -1;
    // On failure pid_ stays -1, so started() is false and running(), exitStatus(), sendSignal()
    // and the destructor do nothing.
    if (posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
}

void ChildProcess::sendSignal(int signal) const {
    // No signal once the status is known: the child has been reaped.
    if (pid_ > 0 && !status_) ::kill(pid_, signal);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool ChildProcess::running() {
    if (pid_ <= 0) return false;
    int wstatus = 0;
    if (!status_ && ::waitpid(pid_, &wstatus, WNOHANG) == pid_) {
        // A death by signal reads as 128 plus its number, e.g. SIGTERM (15) gives 143.
        status_ = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        killed_ = WIFSIGNALED(wstatus);
    }
    return !status_.has_value();
}

std::optional<int> ChildProcess::exitStatus() {
    if (pid_ <= 0) return std::nullopt;
    // If the child has not ended within eventually's limit, status_ is still empty and nullopt is
    // returned.
    eventually([&] { return !running(); });
    return status_;
}

bool VirtualDisplay::toolsInstalled(std::string& missing) {
    for (const char* tool : {"Xvfb", "xdotool", "import"}) {
        if (commandOutput(std::string("command -v ") + tool).empty()) {
            missing = tool;
            return false;
        }
    }
    return true;
}

VirtualDisplay::VirtualDisplay(const fs::path& directory) : directory_(directory) {
    // Xvfb picks a free display number and writes it on the pipe when ready.
    // It must not reset when its last client leaves: a program connecting
    // just then would be turned away.
    int ready[2];
    if (::pipe(ready) != 0) return;
    // -displayfd 1 makes Xvfb write its chosen display number on its descriptor 1, which is
    // ready[1].
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "1600x1200x24", "-nolisten",
                                             "tcp", "-noreset"},
                    std::vector<std::string>{}, directory, ready[1]);
    ::close(ready[1]);
    std::string number;
    char c = 0;
    while (::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ready[0]);
    if (!number.empty()) name_ = ":" + number;
}

std::string VirtualDisplay::run(const std::string& command) const {
    // Standard error is discarded so only the tool's standard output comes back.
    return commandOutput(environment() + " " + command + " 2>/dev/null");
}

std::string VirtualDisplay::windowNamed(const std::string& title) const {
    std::string id;
    eventually([&] {
        id = run("xdotool search --name '^" + title + "$'");
        return !id.empty();
    });
    // xdotool prints one id per line and the first is kept; after the wait with no match, id is
    // empty and "" is returned.
    return id.substr(0, id.find('\n'));
}

std::string VirtualDisplay::windowOfClass(const std::string& windowClass) const {
    std::string id;
    eventually([&] {
        id = run("xdotool search --onlyvisible --class '" + windowClass + "'");
        return !id.empty();
    });
    return id.substr(0, id.find('\n'));
}

std::optional<RgbImage> VirtualDisplay::photograph(const std::string& window) const {
    const fs::path shot = directory_ / ".window.png";
    // Removed first so a failed import yields nullopt rather than an earlier shot.
    fs::remove(shot);
    run("import -window " + window + " png:" + shot.string());
    return readPngFile(shot);
}

}  // namespace kelvane::testing
