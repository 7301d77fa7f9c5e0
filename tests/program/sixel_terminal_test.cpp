// Graphics screens at full resolution in a terminal that shows sixel images:
// xterm as a VT340 on a virtual X display, photographed and held against the
// screens' snapshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "program_runner.h"
#include "virtual_display.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

// xterm keeps a border of this many pixels around its text area.
constexpr int kBorder = 2;

// xterm as a VT340 of `geometry` cells, white, taking the keys xdotool sends
// to its window, and running `command` (with TERM=xterm) once it is told to
// (`startInXterm`): a program asks the terminal what it can show when it
// starts, and an xterm still starting could answer after it stopped waiting.
ChildProcess xterm(const VirtualDisplay& display, const fs::path& directory, const std::string& geometry,
                   const std::vector<std::string>& command) {
    std::vector<std::string> argv{"xterm", "-ti", "vt340", "-b", std::to_string(kBorder), "-geometry", geometry, "-bg",
                                  "white", "-xrm", "XTerm*allowSendEvents: true", "-e", "sh", "-c",
                                  "read go && exec \"$@\"", "sh", "env", "TERM=xterm", "LANG=C.UTF-8"};
    argv.insert(argv.end(), command.begin(), command.end());
    return ChildProcess(argv, {display.environment()}, directory);
}

// The line that starts the command of the xterm whose window is shown.
void startInXterm(const VirtualDisplay& display, const std::string& window) {
    display.run("xdotool key --window " + window + " Return");
}

// Pixels of the image at (kBorder, kBorder) in `shot` that differ from
// `picture` by more than the rounding of sixel colours (given in percent).
long differences(const RgbImage& shot, const RgbImage& picture) {
    if (shot.width < picture.width + kBorder || shot.height < picture.height + kBorder) return -1;
    long count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t a = shot.at(x + kBorder, y + kBorder), b = picture.at(x, y);
            for (int shift : {16, 8, 0})
                if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 2) {
                    ++count;
                    break;
                }
        }
    return count;
}

TEST(SixelTerminal, ShowsGraphicsScreensPixelForPixelAndTextAsText) {
    std::string missing;
    if (!VirtualDisplay::toolsInstalled(missing)) GTEST_SKIP() << missing << " is not installed";
    if (commandOutput("command -v xterm").empty()) GTEST_SKIP() << "xterm is not installed";
    ScratchDirectory dir;
    VirtualDisplay display(dir.path());
    ASSERT_TRUE(display.started());
    // 110 x 45 cells of xterm's 6x13 font: room for the 640x480 image and a line below.
    const ChildProcess terminal =
        xterm(display, dir.path(), "110x45", {KELVANE_SCREEN_DRIVER, "terminal", dir.path().string()});
    const std::string window = display.windowOfClass("xterm");
    ASSERT_FALSE(window.empty()) << commandOutput("cat " + (dir.path() / ".output").string());
    startInXterm(display, window);

    std::optional<RgbImage> shot;
    for (int screen = 1; screen <= 2; ++screen) {
        SCOPED_TRACE(screen);
        const fs::path snapshot = dir.path() / ("screen-" + std::to_string(screen) + ".png");
        ASSERT_TRUE(eventually([&] { return fs::exists(snapshot); }));
        const std::optional<RgbImage> picture = readPngFile(snapshot);
        ASSERT_TRUE(picture);
        EXPECT_TRUE(eventually([&] {
            shot = display.photograph(window);
            return shot && differences(*shot, *picture) == 0;
        }));
        if (screen == 2) {
            // The smaller 640x350 image left nothing of the larger one below it.
            ASSERT_TRUE(shot);
            int white = 0;
            for (int y = 350 + kBorder + 20; y < 480; ++y)
                for (int x = kBorder; x < 640; ++x) white += shot->at(x, y) == 0xFFFFFFu;
            EXPECT_EQ(white, (480 - 350 - kBorder - 20) * (640 - kBorder));
        }
        display.run("xdotool key --window " + window + " n");
    }

    // The text screen: no image left, the text in xterm's own font.
    ASSERT_TRUE(eventually([&] { return fs::exists(dir.path() / "screen-3.png"); }));
    EXPECT_TRUE(eventually([&] {
        const std::optional<RgbImage> text = display.photograph(window);
        return text && text->at(kBorder + 320, kBorder + 240) != 0xFFFF55u && text->at(kBorder + 320, kBorder + 100) != 0xFFFF55u;
    }));
    display.run("xdotool key --window " + window + " q");
}

// Pixels of `shot` in the box [x0, x1) x [y0, y1) of this colour.
int pixelsOf(const RgbImage& shot, std::uint32_t colour, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1 && y < shot.height; ++y)
        for (int x = x0; x < x1 && x < shot.width; ++x) count += shot.at(x, y) == colour;
    return count;
}

// The xterm size most people get, 80x24 of its 6x13 font (480x312 pixels):
// the 640x480 plot is scaled into it as a sixel image, a line kept free below,
// and its texts are written over the image in the terminal's own font.
TEST(SixelTerminal, AnEightyByTwentyFourTerminalShowsThePlotScaledWithItsTexts) {
    std::string missing;
    if (!VirtualDisplay::toolsInstalled(missing)) GTEST_SKIP() << missing << " is not installed";
    if (commandOutput("command -v xterm").empty()) GTEST_SKIP() << "xterm is not installed";
    ScratchDirectory dir;
    dir.copyIn(example("dipole_3d.out"), "DIPOLE.OUT");
    dir.writeDefaultConfig();
    VirtualDisplay display(dir.path());
    ASSERT_TRUE(display.started());
    const ChildProcess terminal =
        xterm(display, dir.path(), "80x24", {KELVANE_BINARY, "--display=terminal", "DIPOLE.OUT"});
    const std::string window = display.windowOfClass("xterm");
    ASSERT_FALSE(window.empty()) << commandOutput("cat " + (dir.path() / ".output").string());
    startInXterm(display, window);
    constexpr int kWidth = 480, kHeight = 312, kLine = 13;
    // The sixel palette's magenta and yellow; xterm's own bold yellow and white.
    constexpr std::uint32_t kGrid = 0xAB00ABu, kTrace = 0xFFFF54u, kMenuYellow = 0xFFFF00u, kText = 0xFFFFFFu;

    // The menu is text: no grid colour anywhere.
    ASSERT_TRUE(eventually([&] {
        const std::optional<RgbImage> shot = display.photograph(window);
        return shot && pixelsOf(*shot, kMenuYellow, 0, 0, shot->width, shot->height) > 500;
    }));
    display.run("xdotool key --window " + window + " 2");
    // The whole plot as an image: grid and trace, its rings reaching within
    // the picture's height less the free line, and nothing of it on that line;
    // its texts in xterm's font: the impedance on the second line (as on the
    // console's second row), the prompt at the right of the last. Texts come
    // after the image: looked at once all is there.
    const int bottom = kBorder + kHeight - kLine;
    std::optional<RgbImage> shot;
    const auto trace = [&] { return pixelsOf(*shot, kTrace, 0, 0, kWidth, kHeight); };
    const auto gridBelow = [&] { return pixelsOf(*shot, kGrid, 0, bottom, shot->width, shot->height); };
    const auto lowestRing = [&] { return pixelsOf(*shot, kGrid, 0, bottom - 3 * kLine, shot->width, bottom); };
    const auto impedance = [&] {
        return pixelsOf(*shot, kText, kBorder, kBorder + kLine, kBorder + 38 * 6, kBorder + 2 * kLine);
    };
    const auto prompt = [&] { return pixelsOf(*shot, kText, kBorder + 53 * 6, bottom, kBorder + 79 * 6, bottom + kLine); };
    const auto promptCells = [&] { return pixelsOf(*shot, 0u, kBorder + 53 * 6, bottom, kBorder + 79 * 6, bottom + kLine); };
    constexpr int kPromptCells = 26 * 6 * kLine / 2;
    EXPECT_TRUE(eventually([&] {
        shot = display.photograph(window);
        return shot && pixelsOf(*shot, kGrid, 0, 0, shot->width, shot->height) > 3000 && trace() > 200 &&
               gridBelow() == 0 && lowestRing() > 50 && impedance() > 150 && prompt() > 80 &&
               promptCells() > kPromptCells;
    }));
    ASSERT_TRUE(shot);
    EXPECT_GT(trace(), 200) << "the trace";
    EXPECT_EQ(gridBelow(), 0);
    EXPECT_GT(lowestRing(), 50) << "the lowest ring";
    EXPECT_GT(impedance(), 150);
    EXPECT_GT(prompt(), 80);
    EXPECT_GT(promptCells(), kPromptCells) << "the prompt's black cells";
    display.run("xdotool key --window " + window + " q");
}

// An xterm of `geometry` cells to show the screen driver from `first`.
ChildProcess driverInXterm(const VirtualDisplay& display, const ScratchDirectory& dir, const std::string& geometry,
                           int first) {
    return xterm(display, dir.path(), geometry,
                 {KELVANE_SCREEN_DRIVER, "terminal", dir.path().string(), std::to_string(first)});
}

// A window of `windowClass` other than `known` shown on the screen, once there is one.
std::string anotherWindowOfClass(const VirtualDisplay& display, const std::string& windowClass,
                                 const std::string& known) {
    std::string found;
    eventually([&] {
        std::istringstream ids(display.run("xdotool search --onlyvisible --class '" + windowClass + "'"));
        for (std::string id; std::getline(ids, id);)
            if (!id.empty() && id != known) found = id;
        return !found.empty();
    });
    return found;
}

// Screens 4 to 9 of the driver change a little from one to the next (a line
// moved, a text rewritten or gone, a highlight in the last rows), then
// everything, then a pixel: the terminal is sent only what changed where that
// is small. After each, xterm shows what it shows when the screen is drawn
// whole: the screen's own pixels where it fits, and where it is scaled (texts
// written over the image) what a second xterm started on that screen shows.
TEST(SixelTerminal, OnlyWhatChangedIsSentAndThePictureIsTheWholeScreensAfterEachChange) {
    std::string missing;
    if (!VirtualDisplay::toolsInstalled(missing)) GTEST_SKIP() << missing << " is not installed";
    if (commandOutput("command -v xterm").empty()) GTEST_SKIP() << "xterm is not installed";
    for (const std::string geometry : {"110x45", "80x24"}) {
        SCOPED_TRACE(geometry);
        const bool whole = geometry == "110x45";
        ScratchDirectory dir;
        VirtualDisplay display(dir.path());
        ASSERT_TRUE(display.started());
        const ChildProcess terminal = driverInXterm(display, dir, geometry, 4);
        const std::string window = display.windowOfClass("xterm");
        ASSERT_FALSE(window.empty()) << commandOutput("cat " + (dir.path() / ".output").string());
        startInXterm(display, window);
        for (int screen = 4; screen <= 9; ++screen) {
            SCOPED_TRACE(screen);
            const fs::path snapshot = dir.path() / ("screen-" + std::to_string(screen) + ".png");
            ASSERT_TRUE(eventually([&] { return fs::exists(snapshot); }));
            std::optional<RgbImage> expected;
            if (whole) {
                expected = readPngFile(snapshot);
            } else {
                // The same screen drawn whole in a second terminal beside.
                ScratchDirectory other;
                const ChildProcess reference = driverInXterm(display, other, geometry, screen);
                const std::string referenceWindow = anotherWindowOfClass(display, "xterm", window);
                ASSERT_FALSE(referenceWindow.empty());
                startInXterm(display, referenceWindow);
                // The snapshot is there once xterm has read the whole screen.
                ASSERT_TRUE(eventually([&] { return fs::exists(other.path() / ("screen-" + std::to_string(screen) + ".png")); }));
                std::optional<RgbImage> previous;
                // Photographed once two photographs in a row agree: drawn.
                ASSERT_TRUE(eventually([&] {
                    expected = display.photograph(referenceWindow);
                    const bool settled = expected && previous && expected->rgb == previous->rgb;
                    previous = expected;
                    return settled;
                }));
                display.run("xdotool key --window " + referenceWindow + " q");
            }
            ASSERT_TRUE(expected);
            long differing = -1;
            EXPECT_TRUE(eventually([&] {
                const std::optional<RgbImage> shot = display.photograph(window);
                if (!shot) return false;
                if (whole) {
                    differing = differences(*shot, *expected);
                } else {
                    differing = shot->width == expected->width && shot->height == expected->height ? 0 : -1;
                    if (differing == 0)
                        for (int y = 0; y < shot->height; ++y)
                            for (int x = 0; x < shot->width; ++x) differing += shot->at(x, y) != expected->at(x, y);
                }
                return differing == 0;
            })) << differing << " pixels differ";
            display.run("xdotool key --window " + window + " n");
        }
        display.run("xdotool key --window " + window + " q");
    }
}

}  // namespace
}  // namespace kelvane::testing
