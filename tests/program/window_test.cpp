// The program in a desktop window on a virtual X display: keys sent with
// xdotool, the window photographed and held against the headless PNG
// snapshot of the same keys.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <csignal>

#include "program_runner.h"
#include "virtual_display.h"
#include "window_close_request.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

// Pixels of `window` that differ from `picture` scaled by the largest whole
// factor that fits and centred, black around it.
long differences(const RgbImage& window, const RgbImage& picture) {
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

class WindowOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        std::string missing;
        if (!VirtualDisplay::toolsInstalled(missing)) GTEST_SKIP() << missing << " is not installed";
        dir.writeDefaultConfig();
        dir.copyIn(example("dipole_3d.out"), "DIPOLE.OUT");
        display.emplace(dir.path());
        ASSERT_TRUE(display->started()) << "Xvfb did not start";
    }

    // True once the window shows `expected`.
    bool windowShows(const std::string& window, const fs::path& expected) const {
        return eventually([&] {
            // Read again each time: a snapshot just appearing may not be whole yet.
            const std::optional<RgbImage> picture = readPngFile(expected);
            if (!picture) return false;
            const std::optional<RgbImage> shot = display->photograph(window);
            return shot && differences(*shot, *picture) == 0;
        });
    }

    // The headless snapshot of a run, as the window should show it.
    fs::path headless(const std::vector<std::string>& arguments, const std::string& name) const {
        std::vector<std::string> all{"--snapshot=" + name};
        all.insert(all.end(), arguments.begin(), arguments.end());
        dir.run(all);
        return dir.path() / name;
    }

    void keys(const std::string& window, const std::string& names) const {
        display->run("xdotool key --window " + window + " " + names);
    }

    std::unique_ptr<ChildProcess> start(const std::vector<std::string>& argv) const {
        return std::make_unique<ChildProcess>(argv, std::vector<std::string>{display->environment()}, dir.path());
    }

    ScratchDirectory dir;
    std::optional<VirtualDisplay> display;
};

TEST_F(WindowOnXvfb, ShowsWhatTheHeadlessSnapshotShowsKeyByKey) {
    const fs::path prompt = headless({"--keys=dipole.o"}, "prompt.png");
    const fs::path menu = headless({"--keys=dipole.out{ENTER}"}, "menu.png");

    // No file named: the usage line and the prompt; the file name typed in it.
    const auto run = start({KELVANE_BINARY, "--display=window"});
    ASSERT_TRUE(run->started());
    const std::string window = display->windowNamed("kelvane");
    ASSERT_FALSE(window.empty()) << dir.read(".output");
    keys(window, "d i p o l e period o");
    EXPECT_TRUE(windowShows(window, prompt));
    keys(window, "u t Return");
    EXPECT_TRUE(windowShows(window, menu));
    // Keys the menu does not know redraw it; closing the window ends the run.
    keys(window, "Up F1 Escape x");
    EXPECT_TRUE(windowShows(window, menu));
    ASSERT_TRUE(requestWindowClose(display->name(), std::stoul(window)));
    EXPECT_EQ(run->exitStatus(), 0) << dir.read(".output");
}

TEST_F(WindowOnXvfb, IsChosenOnAGraphicalDisplayTitledWithTheFileAndQuitsWithQ) {
    const fs::path menu = headless({"--keys=", "DIPOLE.OUT"}, "menu.png");
    const auto run = start({KELVANE_BINARY, "DIPOLE.OUT"});  // --display=auto
    const std::string window = display->windowNamed("kelvane - DIPOLE.OUT");
    ASSERT_FALSE(window.empty()) << dir.read(".output");
    EXPECT_TRUE(windowShows(window, menu));
    keys(window, "q");
    EXPECT_EQ(run->exitStatus(), 0) << dir.read(".output");
}

TEST_F(WindowOnXvfb, EveryEndingSignalAtEveryScreenClosesTheWindowAndEndsTheRun) {
    struct Screen {
        const char* name;
        std::vector<std::string> arguments;  // after --display=window
        const char* xdotoolKeys;             // how the screen is reached from the menu
        std::string title;
    };
    const Screen screens[] = {
        {"the menu", {"DIPOLE.OUT"}, "", "kelvane - DIPOLE.OUT"},
        {"the pattern plot", {"DIPOLE.OUT"}, "2", "kelvane - DIPOLE.OUT"},
        {"the wire view", {"DIPOLE.OUT"}, "3", "kelvane - DIPOLE.OUT"},
        {"the defaults editor", {"DIPOLE.OUT"}, "c", "kelvane - DIPOLE.OUT"},
        {"the file-name prompt", {}, "", "kelvane"},
    };
    for (const Screen& screen : screens) {
        // What the window shows there, as the headless run draws it.
        std::vector<std::string> headlessArguments{std::string("--keys=") + screen.xdotoolKeys};
        headlessArguments.insert(headlessArguments.end(), screen.arguments.begin(), screen.arguments.end());
        const fs::path shown = headless(headlessArguments, "shown.png");
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
            SCOPED_TRACE(std::string(screen.name) + ", signal " + std::to_string(signal));
            std::vector<std::string> argv{KELVANE_BINARY, "--display=window"};
            argv.insert(argv.end(), screen.arguments.begin(), screen.arguments.end());
            const auto run = start(argv);
            const std::string window = display->windowNamed(screen.title);
            ASSERT_FALSE(window.empty()) << dir.read(".output");
            if (*screen.xdotoolKeys != '\0') keys(window, screen.xdotoolKeys);
            ASSERT_TRUE(windowShows(window, shown));
            run->sendSignal(signal);
            // The program ends by itself, window closed, with 128 + the signal;
            // a default death by the signal would give the same number.
            EXPECT_EQ(run->exitStatus(), 128 + signal) << dir.read(".output");
            EXPECT_FALSE(run->killedBySignal());
        }
    }
}

TEST_F(WindowOnXvfb, TheCloseButtonWhileTheEngineRunsEndsItAndTheRunAtOnce) {
    // A stand-in for the engine that would take half a minute.
    fs::create_directories(dir.path() / "bin");
    dir.write("bin/nec2c", "#!/bin/sh\necho $$ > engine.pid\nexec sleep 30\n");
    fs::permissions(dir.path() / "bin/nec2c", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH");
    ::setenv("PATH", ((dir.path() / "bin").string() + ":" + oldPath).c_str(), 1);
    dir.copyIn(example("dipole.nec"), "dipole.nec");
    const auto run = start({KELVANE_BINARY, "--display=window", "dipole.nec"});
    ::setenv("PATH", oldPath.c_str(), 1);
    const std::string window = display->windowNamed("kelvane - dipole.nec");
    ASSERT_FALSE(window.empty()) << dir.read(".output");
    const fs::path pidFile = dir.path() / "engine.pid";
    ASSERT_TRUE(eventually([&] { return fs::exists(pidFile) && fs::file_size(pidFile) > 0; }));
    const pid_t engine = std::stoi(dir.read("engine.pid"));
    ASSERT_TRUE(requestWindowClose(display->name(), std::stoul(window)));
    EXPECT_EQ(run->exitStatus(), 0) << dir.read(".output");
    EXPECT_FALSE(run->killedBySignal());
    EXPECT_NE(::kill(engine, 0), 0) << "the engine was ended";
    EXPECT_FALSE(fs::exists(dir.path() / "dipole.out"));
}

TEST_F(WindowOnXvfb, GraphicsScreensStandScaledByTwoInTheMiddle) {
    // The test driver draws a 640x480, a 640x350 and the text screen in
    // turn on key n, and writes each as a snapshot.
    const auto run = start({KELVANE_SCREEN_DRIVER, "window", dir.path().string()});
    const std::string window = display->windowNamed("kelvane - screen driver");
    ASSERT_FALSE(window.empty()) << dir.read(".output");
    for (int screen = 1; screen <= 3; ++screen) {
        SCOPED_TRACE(screen);
        const fs::path snapshot = dir.path() / ("screen-" + std::to_string(screen) + ".png");
        ASSERT_TRUE(eventually([&] { return fs::exists(snapshot); }));
        EXPECT_TRUE(windowShows(window, snapshot));
        const std::optional<RgbImage> shot = display->photograph(window);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->width, 1280);
        EXPECT_EQ(shot->height, 960);
        keys(window, screen < 3 ? "n" : "q");
    }
    EXPECT_EQ(run->exitStatus(), 0) << dir.read(".output");
}

}  // namespace
}  // namespace kelvane::testing
