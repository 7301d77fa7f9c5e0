// The program in a desktop window on a virtual X display: keys sent with
// xdotool, the window photographed and held against the headless PNG
// snapshot of the same keys.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "../support/noted_pids.h"
#include "program_runner.h"
#include "virtual_display.h"
#include "window_close_request.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

// Pixels of `window` that differ from `picture` drawn in `place` by a
// fractional factor, black around it. Each window pixel must show one of the
// picture pixels within one of where it falls, so a scaler that rounds a
// little otherwise passes, and a picture at another size or place does not.
long fractionalDifferences(const RgbImage& window, const RgbImage& picture, int left, int top, int width,
                           int height) {
    long count = 0;
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            const bool inside = x >= left && y >= top && x < left + width && y < top + height;
            if (!inside) {
                count += window.at(x, y) != 0u;
                continue;
            }
            const int px = static_cast<int>(static_cast<long long>(x - left) * picture.width / width);
            const int py = static_cast<int>(static_cast<long long>(y - top) * picture.height / height);
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int qx = std::clamp(px + dx, 0, picture.width - 1);
                    const int qy = std::clamp(py + dy, 0, picture.height - 1);
                    near = window.at(x, y) == picture.at(qx, qy);
                }
            count += !near;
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
            return shot && windowDifferences(*shot, *picture) == 0;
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

// A sweep run in parts whose output is written as its parts end: the close
// button while the engine holds back all but the first two frequencies ends
// every process and leaves no part of the output.
TEST_F(WindowOnXvfb, TheCloseButtonWhileASweepComesInEndsEveryPartAndLeavesNoOutput) {
    dir.copyIn(fixture("nec2c_yagi3_sweep9.nec"), "yagi.nec");
    dir.write("engine", "#!/bin/sh\necho $$ > engine-$$.pid\n"
                        "grep -Eq '^FR 0 1 0 0 27[.](5|75) ' \"$1\" || while [ ! -e go ]; do sleep 0.05; done\n"
                        "exec nec2c -i\"$1\" -o\"$2\"\n");
    fs::permissions(dir.path() / "engine", fs::perms::owner_all);
    const auto run = start({KELVANE_BINARY, "--display=window", "--jobs=2",
                            "--engine=" + (dir.path() / "engine").string() + " {in} {out}", "yagi.nec"});
    const std::string window = display->windowNamed("kelvane - yagi.nec");
    ASSERT_FALSE(window.empty()) << dir.read(".output");
    const auto engines = [&] { return notedEnginePids(dir.path()); };
    // The first two written, two more held back.
    ASSERT_TRUE(eventually([&] { return fs::exists(dir.path() / "yagi.out") && engines().size() >= 4; }));
    ASSERT_TRUE(requestWindowClose(display->name(), std::stoul(window)));
    EXPECT_EQ(run->exitStatus(), 0) << dir.read(".output");
    EXPECT_FALSE(run->killedBySignal());
    for (const pid_t engine : engines()) EXPECT_NE(::kill(engine, 0), 0) << "engine " << engine << " was ended";
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_NE(name.rfind("kelvane-", 0), 0u) << name;
        EXPECT_NE(name, "yagi.out");
    }
}

// A read that would take half a minute (each read of the file slowed to
// three seconds) ends with the run when the window's close button is pressed:
// the run ends having read less than the file.
TEST_F(WindowOnXvfb, TheCloseButtonDuringASlowReadEndsTheRun) {
    dir.copyIn(fixture("nec2c_yagi2_sphere3.out"), "SWEEP.OUT");
    const fs::path log = dir.path() / "reads.log";
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    const auto run = std::make_unique<ChildProcess>(
        std::vector<std::string>{KELVANE_BINARY, "--display=window", "SWEEP.OUT"},
        std::vector<std::string>{display->environment(), std::string("LD_PRELOAD=") + KELVANE_SLOW_READ,
                                 "KELVANE_TEST_READ_DELAY_MS=3000", "KELVANE_TEST_READ_LOG=" + log.string(),
                                 std::string("ASAN_OPTIONS=verify_asan_link_order=0:") +
                                     (sanitizerOptions ? sanitizerOptions : "")},
        dir.path());
    const std::string window = display->windowNamed("kelvane - SWEEP.OUT");
    ASSERT_FALSE(window.empty()) << dir.read(".output");
    ASSERT_TRUE(run->running()) << "still reading";
    ASSERT_TRUE(requestWindowClose(display->name(), std::stoul(window)));
    EXPECT_EQ(run->exitStatus(), 0) << dir.read(".output");
    EXPECT_FALSE(run->killedBySignal());
    long read = 0;
    std::ifstream reads(log);
    for (long got = 0; reads >> got;) read += got;
    EXPECT_LT(read, static_cast<long>(fs::file_size(dir.path() / "SWEEP.OUT"))) << "the read was not left to finish";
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

TEST_F(WindowOnXvfb, WithNoWholeFactorOfTwoThePictureFillsTheWindowByAFraction) {
    // A laptop screen's window: 640x480 fits 1.5375 times, the text screen
    // 1.845 times, 640x350 twice (whole, so square pixels of 2x2).
    struct Screen {
        int left, top, width, height;
        bool whole;
    };
    const Screen screens[] = {{191, 0, 984, 738, false}, {43, 19, 1280, 700, true}, {93, 0, 1180, 738, false}};
    const auto run = start({KELVANE_SCREEN_DRIVER, "window", dir.path().string()});
    const std::string window = display->windowNamed("kelvane - screen driver");
    ASSERT_FALSE(window.empty()) << dir.read(".output");
    display->run("xdotool windowsize " + window + " 1366 738");
    for (int screen = 1; screen <= 3; ++screen) {
        SCOPED_TRACE(screen);
        const Screen& expected = screens[screen - 1];
        const fs::path snapshot = dir.path() / ("screen-" + std::to_string(screen) + ".png");
        ASSERT_TRUE(eventually([&] { return fs::exists(snapshot); }));
        const bool shown = eventually([&] {
            const std::optional<RgbImage> picture = readPngFile(snapshot);
            const std::optional<RgbImage> shot = display->photograph(window);
            if (!picture || !shot || shot->width != 1366 || shot->height != 738) return false;
            if (expected.whole) return windowDifferences(*shot, *picture) == 0;
            return fractionalDifferences(*shot, *picture, expected.left, expected.top, expected.width,
                                         expected.height) == 0;
        });
        EXPECT_TRUE(shown);
        keys(window, screen < 3 ? "n" : "q");
    }
    EXPECT_EQ(run->exitStatus(), 0) << dir.read(".output");
}

TEST_F(WindowOnXvfb, AStopReportStaysInTheWindowUntilAKeyOrTheWindowIsClosed) {
    // A folder whose config.dat is there but cannot be read (a folder itself).
    fs::create_directories(dir.path() / "broken" / "config.dat");
    struct Case {
        const char* name;
        const char* folder;                  // run from this folder of the scratch directory
        std::vector<std::string> arguments;  // after --display=window
        const char* typed;                   // xdotool keys that lead to the stop
        const char* headlessKeys;            // the same for the headless snapshot
        std::string title;
        bool closeWindow;  // else a key ends it
    };
    const Case cases[] = {
        {"a missing file named on the command line", "", {"MISSING.OUT"}, "", "", "kelvane - MISSING.OUT", false},
        {"the same, window closed", "", {"MISSING.OUT"}, "", "", "kelvane - MISSING.OUT", true},
        {"a mistyped name at the prompt", "", {}, "n o s u c h Return", "nosuch{ENTER}", "kelvane", false},
        {"config.dat that cannot be read", "broken", {"../DIPOLE.OUT"}, "", "", "kelvane - ../DIPOLE.OUT", false},
        {"a deck nec2c refuses", "", {"refused.nec"}, "", "", "kelvane - refused.nec", false},
    };
    dir.copyIn(fixture("nec2c_refused_card.nec"), "refused.nec");
    const fs::path stopShown = dir.path() / "stop.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir.path() / c.folder;
        // The key script played in a window: the report held there, as a person sees it.
        const fs::path stopText = dir.path() / "stop.txt";
        std::vector<std::string> scriptedRun{KELVANE_BINARY, "--display=window", "--snapshot=" + stopShown.string(),
                                             std::string("--keys=") + c.headlessKeys};
        scriptedRun.insert(scriptedRun.end(), c.arguments.begin(), c.arguments.end());
        ASSERT_EQ(ChildProcess(scriptedRun, {display->environment()}, folder).exitStatus(), 1) << dir.read(".output");
        scriptedRun[2] = "--snapshot=" + stopText.string();
        ASSERT_EQ(ChildProcess(scriptedRun, {display->environment()}, folder).exitStatus(), 1) << dir.read(".output");
        // Under the report, what to do about it, as standard error says it.
        const std::vector<std::string> rows = snapshotRows(dir.read("stop.txt"));
        std::size_t report = 0;
        while (report + 1 < rows.size() && rows[report].find("File non trovato") == std::string::npos &&
               rows[report].find("Difetto") == std::string::npos)
            ++report;
        ASSERT_LT(report + 1, rows.size()) << "no report";
        EXPECT_NE(rows[report + 1], std::string(80, ' ')) << "the advice";
        if (std::string(c.name) == "a deck nec2c refuses") {
            EXPECT_EQ(rows[report].rfind("File non trovato in runNecEngine, file REFUSED.NEC", 0), 0u);
            EXPECT_EQ(rows[report + 1].rfind("nec2c rejected refused.nec: GEOMETRY DATA CARD ERROR  ", 0), 0u);
        }

        std::vector<std::string> windowRun{KELVANE_BINARY, "--display=window"};
        windowRun.insert(windowRun.end(), c.arguments.begin(), c.arguments.end());
        ChildProcess run(windowRun, {display->environment()}, folder);
        const std::string window = display->windowNamed(c.title);
        ASSERT_FALSE(window.empty()) << dir.read(".output");
        if (*c.typed != '\0') keys(window, c.typed);
        ASSERT_TRUE(windowShows(window, stopShown)) << dir.read(".output");
        // Still there a while later, the program waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ASSERT_TRUE(run.running()) << dir.read(".output");
        EXPECT_TRUE(windowShows(window, stopShown));
        if (c.closeWindow) {
            ASSERT_TRUE(requestWindowClose(display->name(), std::stoul(window)));
        } else {
            keys(window, "space");
            // xdotool cannot send the release to a window gone at the press:
            // the key would repeat into the next case's window.
            display->run("xdotool keyup space");
        }
        EXPECT_EQ(run.exitStatus(), 1) << dir.read(".output");
        EXPECT_NE(dir.read(".output").find("kelvane: File non trovato"), std::string::npos) << dir.read(".output");
    }
}

TEST_F(WindowOnXvfb, InTheWireViewTheWheelZoomsAndALeftDragTurnsElsewhereThePointerIsNoKey) {
    const fs::path plot = headless({"--keys=2", "DIPOLE.OUT"}, "plot.png");
    const fs::path zoomed = headless({"--keys=3{PGDN}{PGDN}", "DIPOLE.OUT"}, "zoomed.png");
    const fs::path zoomedOut = headless({"--keys=3{PGDN}{PGDN}{PGUP}", "DIPOLE.OUT"}, "zoomed-out.png");
    const fs::path turned = headless({"--keys=3{PGDN}{PGDN}{PGUP}{RIGHT}{RIGHT}", "DIPOLE.OUT"}, "turned.png");
    const fs::path tilted = headless({"--keys=3{PGDN}{PGDN}{PGUP}{RIGHT}{RIGHT}{UP}", "DIPOLE.OUT"}, "tilted.png");
    const auto run = start({KELVANE_BINARY, "--display=window", "DIPOLE.OUT"});
    const std::string window = display->windowNamed("kelvane - DIPOLE.OUT");
    ASSERT_FALSE(window.empty()) << dir.read(".output");
    auto pointer = [&](const std::string& actions) {
        display->run("xdotool mousemove --window " + window + " 640 480 " + actions);
    };

    // The pattern plot leaves on any key: the wheel and a drag there are none.
    keys(window, "2");
    ASSERT_TRUE(windowShows(window, plot));
    pointer("click 4 click 5 mousedown 1 mousemove_relative 60 0 mouseup 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(windowShows(window, plot));
    keys(window, "Escape");

    // The wire view: wheel away twice, towards once; a drag to the right of
    // two and a half steps, then up by one.
    keys(window, "3");
    pointer("click 4 click 4");
    EXPECT_TRUE(windowShows(window, zoomed));
    pointer("click 5");
    EXPECT_TRUE(windowShows(window, zoomedOut));
    pointer("mousedown 1 mousemove_relative 40 0 mouseup 1");
    EXPECT_TRUE(windowShows(window, turned));
    // Moving without the button held turns nothing.
    pointer("mousemove_relative 0 -60");
    pointer("mousedown 1 mousemove_relative -- 0 -20 mouseup 1");
    EXPECT_TRUE(windowShows(window, tilted));
    keys(window, "Escape q");
    EXPECT_EQ(run->exitStatus(), 0) << dir.read(".output");
}

TEST_F(WindowOnXvfb, AWindowDestroyedByAnotherClientEndsTheRunLikeClosingIt) {
    // At the menu, idle: the destruction is an X event. In the wire view with
    // keys waiting: the program, stopped meanwhile, takes a key and draws
    // into the destroyed window before it reads of the destruction.
    for (const bool redrawing : {false, true}) {
        SCOPED_TRACE(redrawing ? "while redrawing" : "at the menu");
        const auto run = start({KELVANE_BINARY, "--display=window", "DIPOLE.OUT"});
        const std::string window = display->windowNamed("kelvane - DIPOLE.OUT");
        ASSERT_FALSE(window.empty()) << dir.read(".output");
        if (redrawing) {
            const fs::path view = headless({"--keys=3", "DIPOLE.OUT"}, "view.png");
            keys(window, "3");
            ASSERT_TRUE(windowShows(window, view));
            run->sendSignal(SIGSTOP);
            keys(window, "Prior Next Prior Next Left Right Left Right");
        }
        ASSERT_TRUE(destroyWindow(display->name(), std::stoul(window)));
        if (redrawing) run->sendSignal(SIGCONT);
        EXPECT_EQ(run->exitStatus(), 0) << dir.read(".output");
        EXPECT_FALSE(run->killedBySignal());
        EXPECT_EQ(dir.read(".output").find("X Error"), std::string::npos) << dir.read(".output");
    }
}

TEST_F(WindowOnXvfb, ALostConnectionToTheDisplayEndsTheRunSayingSo) {
    const auto run = start({KELVANE_BINARY, "--display=window", "DIPOLE.OUT"});
    const std::string window = display->windowNamed("kelvane - DIPOLE.OUT");
    ASSERT_FALSE(window.empty()) << dir.read(".output");
    // The server closes the program's connection, as it does when it ends.
    display->run("xdotool windowkill " + window);
    EXPECT_EQ(run->exitStatus(), 1) << dir.read(".output");
    EXPECT_FALSE(run->killedBySignal());
    EXPECT_NE(dir.read(".output").find("kelvane: lost the connection to the X display\n"), std::string::npos)
        << dir.read(".output");
}

TEST_F(WindowOnXvfb, AFileNameThatIsNotUtf8IsTitledWithItsBadBytesReplacedAndControlsEscaped) {
    // A Latin-1 name with an escape in it: the title is valid UTF-8 (U+FFFD
    // for the byte, the escape written out), and the stop for the missing
    // file stays until a key.
    const auto run = start({KELVANE_BINARY, "--display=window", "caf\xE9\x1b.out"});
    std::string window;
    ASSERT_TRUE(eventually([&] { return !(window = display->run("xdotool search --name 'kelvane - caf'")).empty(); }))
        << dir.read(".output");
    EXPECT_EQ(windowUtf8Title(display->name(), std::stoul(window)), "kelvane - caf\xEF\xBF\xBD\\x1b.out");
    keys(window, "space");
    EXPECT_EQ(run->exitStatus(), 1) << dir.read(".output");
}

}  // namespace
}  // namespace kelvane::testing
