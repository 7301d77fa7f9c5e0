// The program in a desktop window on a virtual X display (Xvfb): keys sent
// with xdotool, the window photographed with ImageMagick's import and held
// against the headless PNG snapshot of the same keys.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include "program_runner.h"
#include "window_close_request.h"

extern char** environ;

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

struct Image {
    int width = 0, height = 0;
    std::vector<png_byte> rgb;
    std::uint32_t at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
    }
};

std::optional<Image> readPng(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    Image result{int(image.width), int(image.height), std::vector<png_byte>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr)) return std::nullopt;
    return result;
}

// Pixels of `window` that differ from `picture` scaled by the largest whole
// factor that fits and centred, black around it.
long differences(const Image& window, const Image& picture) {
    const int scale = std::min(window.width / picture.width, window.height / picture.height);
    if (scale < 1) return -1;
    const int left = (window.width - scale * picture.width) / 2, top = (window.height - scale * picture.height) / 2;
    long count = 0;
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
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

bool eventually(const std::function<bool()>& condition) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return condition();
}

// A child process started with extra environment entries, killed if still
// running at the end.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment, const fs::path& directory,
          int outputFd = -1) {
        std::vector<std::string> env = environment;
        for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
        std::vector<char*> envp, args;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> argvCopy = argv;
        for (std::string& a : argvCopy) args.push_back(a.data());
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        const std::string log = (directory / ".output").string();
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (outputFd >= 0) posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
        else posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0; }
    // The exit status once the child has ended, waiting at most ten seconds.
    std::optional<int> exitStatus() {
        eventually([&] {
            int wstatus = 0;
            if (!status_ && ::waitpid(pid_, &wstatus, WNOHANG) == pid_)
                status_ = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
            return status_.has_value();
        });
        return status_;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

class WindowOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import"})
            if (commandOutput(std::string("command -v ") + tool).empty()) GTEST_SKIP() << tool << " is not installed";
        dir.writeDefaultConfig();
        dir.copyIn(example("dipole_3d.out"), "DIPOLE.OUT");
        // Xvfb picks a free display number and writes it on the pipe when ready.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        xvfb.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "1600x1200x24",
                                              "-nolisten", "tcp"},
                     std::vector<std::string>{}, dir.path(), ready[1]);
        ::close(ready[1]);
        std::string number;
        char c = 0;
        while (::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(ready[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display = ":" + number;
    }

    std::string x(const std::string& command) const { return commandOutput("DISPLAY=" + display + " " + command); }

    // The X window id of the window titled exactly `title`, once it is there.
    std::string windowNamed(const std::string& title) const {
        std::string id;
        eventually([&] {
            id = x("xdotool search --name '^" + title + "$' 2>/dev/null");
            return !id.empty();
        });
        return id;
    }

    std::optional<Image> photograph(const std::string& window) const {
        const fs::path shot = dir.path() / "window.png";
        x("import -window " + window + " png:" + shot.string() + " 2>/dev/null");
        return readPng(shot);
    }

    // True once the window shows `expected`; on failure the last photograph
    // is kept for a look.
    bool windowShows(const std::string& window, const fs::path& expected) const {
        const std::optional<Image> picture = readPng(expected);
        if (!picture) return false;
        return eventually([&] {
            const std::optional<Image> shot = photograph(window);
            return shot && differences(*shot, *picture) == 0;
        });
    }

    // The headless snapshot of `keys`, as the window should show it.
    fs::path headless(const std::vector<std::string>& arguments, const std::string& name) const {
        std::vector<std::string> all{"--snapshot=" + name};
        all.insert(all.end(), arguments.begin(), arguments.end());
        dir.run(all);
        return dir.path() / name;
    }

    void closeWindow(const std::string& window) const {
        ASSERT_TRUE(requestWindowClose(display, std::stoul(window)));
    }

    Child kelvane(const std::vector<std::string>& arguments) const {
        std::vector<std::string> argv{KELVANE_BINARY};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return Child(argv, {"DISPLAY=" + display}, dir.path());
    }

    ScratchDirectory dir;
    std::optional<Child> xvfb;
    std::string display;
};

TEST_F(WindowOnXvfb, ShowsWhatTheHeadlessSnapshotShowsKeyByKey) {
    const fs::path prompt = headless({"--keys=dipole.o"}, "prompt.png");
    const fs::path menu = headless({"--keys=dipole.out{ENTER}"}, "menu.png");

    // No file named: the usage line and the prompt; the file name typed in it.
    Child run = kelvane({"--display=window"});
    ASSERT_TRUE(run.started());
    const std::string window = windowNamed("kelvane");
    ASSERT_FALSE(window.empty()) << dir.read(".output");
    x("xdotool key --window " + window + " d i p o l e period o");
    EXPECT_TRUE(windowShows(window, prompt));
    x("xdotool key --window " + window + " u t Return");
    EXPECT_TRUE(windowShows(window, menu));
    // Keys the menu does not know redraw it; closing the window ends the run.
    x("xdotool key --window " + window + " Up F1 Escape x");
    EXPECT_TRUE(windowShows(window, menu));
    closeWindow(window);
    EXPECT_EQ(run.exitStatus(), 0) << dir.read(".output");
}

TEST_F(WindowOnXvfb, IsChosenOnAGraphicalDisplayTitledWithTheFileAndQuitsWithQ) {
    const fs::path menu = headless({"--keys=", "DIPOLE.OUT"}, "menu.png");
    Child run = kelvane({"DIPOLE.OUT"});  // --display=auto
    const std::string window = windowNamed("kelvane - DIPOLE.OUT");
    ASSERT_FALSE(window.empty()) << dir.read(".output");
    EXPECT_TRUE(windowShows(window, menu));
    x("xdotool key --window " + window + " q");
    EXPECT_EQ(run.exitStatus(), 0) << dir.read(".output");
}

TEST_F(WindowOnXvfb, GraphicsScreensStandScaledByTwoInTheMiddle) {
    // The test driver draws a 640x480, a 640x350 and the text screen in
    // turn on key n, and writes each as a snapshot.
    Child run({KELVANE_SCREEN_DRIVER, "window", dir.path().string()}, {"DISPLAY=" + display}, dir.path());
    const std::string window = windowNamed("kelvane - screen driver");
    ASSERT_FALSE(window.empty()) << dir.read(".output");
    for (int screen = 1; screen <= 3; ++screen) {
        SCOPED_TRACE(screen);
        const fs::path snapshot = dir.path() / ("screen-" + std::to_string(screen) + ".png");
        ASSERT_TRUE(eventually([&] { return fs::exists(snapshot); }));
        EXPECT_TRUE(windowShows(window, snapshot));
        const std::optional<Image> shot = photograph(window);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->width, 1280);
        EXPECT_EQ(shot->height, 960);
        x("xdotool key --window " + window + (screen < 3 ? " n" : " q"));
    }
    EXPECT_EQ(run.exitStatus(), 0) << dir.read(".output");
}

}  // namespace
}  // namespace kelvane::testing
