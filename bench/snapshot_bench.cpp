// Snapshot benchmarks: writing a screen as a text grid and as a PNG, so the
// cost of the pixels over the text is seen side by side, for the main menu and
// a polar grid (bench_screens.h).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_screens.h"
#include "frontend/snapshot.h"

namespace {

namespace fs = std::filesystem;
using namespace kelvane;
using bench::MenuOnConsole;
using bench::PolarGridOnConsole;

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
