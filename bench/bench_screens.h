#pragma once
// Screens the output benchmarks draw: the main menu (text mode) and a polar
// grid with texts on the 640x480 screen, drawn as the pattern plot draws its grid.
#include <cmath>

#include "console/console.h"
#include "frontend/scripted_host.h"
#include "records/run_records.h"
#include "hardcopy/printer_channel.h"
#include "shell/start_up.h"

namespace kelvane::bench {

// The menu drawn on a headless console: the menu loop draws it, then ends at
// its first key wait as the empty key script is used up.
struct MenuOnConsole {
    ScriptedHost host{{}};
    Console console{host};
    RunRecords run;
    PrinterChannel printer{"/dev/null"};
    MenuOnConsole() {
        try {
            runMainMenu(console, run, printer);
        } catch (const ScriptEnded&) {
        }
    }
};

// Ten rings and 36 radial lines around the centre, and a text row at the top
// and at the bottom.
struct PolarGridOnConsole {
    ScriptedHost host{{}};
    Console console{host};
    PolarGridOnConsole() {
        console.setMode(12);
        constexpr double kPi = 3.14159265358979323846;
        for (int ring = 1; ring <= 10; ++ring) console.drawCircle(320, 240, 20.0 * ring, 7);
        for (int spoke = 0; spoke < 36; ++spoke) {
            const double angle = spoke * kPi / 18;
            console.drawLine(320, 240, 320 + 200 * std::cos(angle), 240 + 200 * std::sin(angle), 8);
        }
        console.drawCircle(320, 240, 150, 14);
        console.moveCursor(1, 1);
        console.writeText("IMPEDANCE= 7.38E+01 +j 4.21E+01   FREQUENCY= 2.9979E+02 MHZ");
        console.moveCursor(30, 1);
        console.writeText("Press P to print, any other key to return");
    }
};

}  // namespace kelvane::bench
