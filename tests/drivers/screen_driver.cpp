// Shows fixed test screens on a real display, for the whole-program tests of
// the front ends: the graphics screens drawn straight on the console, as the
// program's own screens draw them.
//
//   kelvane_screen_driver DISPLAY [SNAPSHOT-DIRECTORY [FIRST-SCREEN]]
//
// DISPLAY is terminal, terminal-text or window. Key n shows the next screen
// (after the last, the first again), q ends. Screen 4 is the polar screen
// again, and 5 to 9 changes of the size keys make, each after the one before
// (a terminal may send only what changed): a line moved and a text rewritten,
// a highlight at the bottom, a text gone, everything anew, a pixel. Each screen, once drawn, is also
// written as SNAPSHOT-DIRECTORY/screen-N.png when a directory is given.
// FIRST-SCREEN (1 when not given) is the screen shown first.
//
// A test waits for the snapshot, not for a time: it is written whole (under
// another name, then renamed) once the display has been sent the screen and,
// on a terminal, once the terminal has answered a query sent after it, so has
// read all of it.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "console/console.h"
#include "frontend/display_status.h"
#include "frontend/interrupt.h"
#include "frontend/snapshot.h"
#include "terminal/terminal_host.h"
#if KELVANE_WINDOW
#include "window/window_host.h"
#endif

namespace {

using namespace kelvane;

// 640x480: a polar grid with a yellow circle, a title row and a prompt row.
void drawPolarScreen(Console& console) {
    console.setMode(12);
    for (int ring = 1; ring <= 10; ++ring) console.drawCircle(320, 240, 20.0 * ring, 7);
    for (int spoke = 0; spoke < 8; ++spoke) {
        const double step[8][2] = {{1, 0}, {0.7071, 0.7071}, {0, 1}, {-0.7071, 0.7071},
                                   {-1, 0}, {-0.7071, -0.7071}, {0, -1}, {0.7071, -0.7071}};
        console.drawLine(320, 240, 320 + 200 * step[spoke][0], 240 + 200 * step[spoke][1], 7);
    }
    console.drawCircle(320, 240, 150, 14);
    console.moveCursor(1, 1);
    console.writeText("IMPEDANCE= 7.38E+01 +j 4.21E+01");
    console.moveCursor(30, 54);
    console.writeText("P to print , <ESC> to exit");
}

// 640x350 with 43 rows: a dark grey picture area with lines, a panel at column 68.
void drawPanelScreen(Console& console) {
    console.setTextSize(80, 43);
    console.setMode(9);
    console.moveCursor(2, 68);
    console.writeText("AXIS LENGTH:");
    console.moveCursor(34, 68);
    console.writeText("  <ESC>");
    console.setViewport(10, 10, 450, 290, 8);
    console.drawLine(0, 0, 440, 280, 12);
    console.drawLine(0, 140, 440, 140, 11);
    console.resetViewport();
}

// The text screen, white on blue.
void drawTextScreen(Console& console) {
    console.setMode(0);
    console.setColour(15, 1);
    console.clearScreen();
    console.moveCursor(5, 10);
    console.writeText("TEXT SCREEN");
}

// The polar screen with a cursor line stepped and its figure rewritten.
void drawPolarCursorStep(Console& console) {
    drawPolarScreen(console);
    console.drawLine(352, 40, 352, 440, 14);
    console.moveCursor(2, 1);
    console.writeText("CURSOR 14.150 MHz");
}

// ... the cursor stepped again, and a segment highlighted in the last rows.
void drawPolarHighlight(Console& console) {
    drawPolarScreen(console);
    console.drawLine(360, 40, 360, 440, 14);
    console.moveCursor(2, 1);
    console.writeText("CURSOR 14.200 MHz");
    console.drawLine(600, 470, 639, 479, 12);
}

// ... the cursor's figure gone, the highlight moved.
void drawPolarTextGone(Console& console) {
    drawPolarScreen(console);
    console.drawLine(360, 40, 360, 440, 14);
    console.drawLine(0, 479, 30, 470, 12);
}

// Everything anew: another picture.
void drawTurnedScreen(Console& console) {
    console.setMode(12);
    for (int k = 0; k < 24; ++k) console.drawLine(20 * k, 0, 639 - 20 * k, 479, 1 + k % 15);
    console.moveCursor(1, 1);
    console.writeText("TURNED");
}

// ... and one pixel of it changed.
void drawTurnedPixel(Console& console) {
    drawTurnedScreen(console);
    console.setPixel(321, 241, 15);
}

// Asks the terminal for its attributes and reads the answer (ESC [ ? ... c):
// a terminal answers in turn, after what was written before the question.
void waitForTerminal() {
    std::fputs("\x1b[c", stdout);
    std::fflush(stdout);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    std::string answer;
    while (answer.find("\x1b[?") == std::string::npos || answer.back() != 'c') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd input{STDIN_FILENO, POLLIN, 0};
        char c = 0;
        if (left.count() <= 0 || ::poll(&input, 1, static_cast<int>(left.count())) <= 0 || ::read(STDIN_FILENO, &c, 1) != 1)
            throw std::runtime_error("the terminal did not answer");
        answer += c;
    }
}

std::unique_ptr<ConsoleHost> openDisplay(const std::string& name) {
    if (name == "terminal") return std::make_unique<TerminalHost>();
    if (name == "terminal-text") return std::make_unique<TerminalHost>(false);
#if KELVANE_WINDOW
    if (name == "window") return std::make_unique<WindowHost>("kelvane - screen driver");
#endif
    throw std::runtime_error("unknown display " + name);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: kelvane_screen_driver terminal|terminal-text|window [SNAPSHOT-DIRECTORY [FIRST-SCREEN]]\n";
        return 2;
    }
    const std::string snapshots = argc > 2 ? argv[2] : "";
    int status = 0;
    try {
        std::unique_ptr<ConsoleHost> host = openDisplay(argv[1]);
        installInterruptHandlers();
        Console console(*host);
        void (*const screens[])(Console&) = {drawPolarScreen,   drawPanelScreen,    drawTextScreen,
                                             drawPolarScreen,   drawPolarCursorStep, drawPolarHighlight,
                                             drawPolarTextGone, drawTurnedScreen,   drawTurnedPixel};
        constexpr int kScreens = static_cast<int>(std::size(screens));
        const int first = argc > 3 ? std::stoi(argv[3]) : 1;
        if (first < 1 || first > kScreens) throw std::runtime_error("no screen " + std::string(argv[3]));
        const bool terminal = std::string(argv[1]).rfind("terminal", 0) == 0;
        for (int shown = first - 1;; shown = (shown + 1) % kScreens) {
            screens[shown](console);
            console.keepShown();
            if (terminal && !snapshots.empty()) waitForTerminal();
            if (!snapshots.empty()) {
                const std::string snapshot = snapshots + "/screen-" + std::to_string(shown + 1) + ".png";
                writePngSnapshot(console, snapshot + ".part");
                std::filesystem::rename(snapshot + ".part", snapshot);
            }
            std::string key;
            while (key != "n" && key != "q") key = console.waitKey();
            if (key == "q") break;
        }
    } catch (const Interrupted& interrupted) {
        status = 128 + interrupted.signal;
    } catch (const DisplayClosed&) {
    } catch (const std::exception& error) {
        std::cerr << "kelvane_screen_driver: " << error.what() << "\n";
        return 1;
    }
    return status;
}
