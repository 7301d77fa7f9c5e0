// Snapshot benchmarks: writing a screen as a text grid and as a PNG, so the
// cost of the pixels over the text is seen side by side. Two screens: the
// main menu (text mode) and a polar grid with texts on the 640x480 screen,
// drawn here as the pattern plot draws its grid.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "frontend/scripted_host.h"
#include "frontend/snapshot.h"
#include "hardcopy/printer_channel.h"
#include "shell/start_up.h"

namespace {

namespace fs = std::filesystem;
using namespace kelvane;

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

fs::path snapshotPath(const char* suffix) {
    return fs::temp_directory_path() / ("kelvane-bench-" + std::to_string(::getpid()) + suffix);
}

void writeSnapshots(benchmark::State& bench, const Console& console, const char* suffix) {
    const fs::path path = snapshotPath(suffix);
    for (auto _ : bench) {
        if (!writeSnapshot(console, path.string())) bench.SkipWithError("cannot write the snapshot");
    }
    bench.counters["bytes"] = static_cast<double>(fs::file_size(path));
    fs::remove(path);
}

void BM_MenuTextSnapshot(benchmark::State& bench) { writeSnapshots(bench, MenuOnConsole().console, ".txt"); }
BENCHMARK(BM_MenuTextSnapshot)->Unit(benchmark::kMicrosecond);

void BM_MenuPngSnapshot(benchmark::State& bench) { writeSnapshots(bench, MenuOnConsole().console, ".png"); }
BENCHMARK(BM_MenuPngSnapshot)->Unit(benchmark::kMicrosecond);

void BM_PolarGridTextSnapshot(benchmark::State& bench) {
    writeSnapshots(bench, PolarGridOnConsole().console, ".txt");
}
BENCHMARK(BM_PolarGridTextSnapshot)->Unit(benchmark::kMicrosecond);

void BM_PolarGridPngSnapshot(benchmark::State& bench) {
    writeSnapshots(bench, PolarGridOnConsole().console, ".png");
}
BENCHMARK(BM_PolarGridPngSnapshot)->Unit(benchmark::kMicrosecond);

}  // namespace
