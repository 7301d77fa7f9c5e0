// Pattern plot benchmarks: drawing the whole plot (grid, both cuts, texts)
// for the largest sample, and one printer dump of that screen.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "console/console.h"
#include "frontend/scripted_host.h"
#include "frontend/snapshot.h"
#include "hardcopy/printer_channel.h"
#include "hardcopy/screen_dump.h"
#include "necfile/pattern_statistics.h"
#include "necfile/shown_result.h"
#include "patternplot/pattern_plot.h"

namespace {

using namespace kelvane;

// The largest sample, loaded once; the table is only read afterwards.
struct LoadedSample {
    AppState state;
    PatternTable table{3000};
    double plotScale = 0;

    LoadedSample() {
        const std::string path =
            (std::filesystem::path(KELVANE_BENCH_FIXTURES) / "yagi5_near3000.out").string();
        state.tableSize = 3000;
        state.fileName = path;
        state.typedFileName = path;
        int shown = 0;
        readIndexAndShow(path, state, "vp", 1, [](int) { return 1; }, shown, table);
        plotScale = computePatternStatistics(state, table);
    }
};

const LoadedSample& sample() {
    static const LoadedSample loaded;
    return loaded;
}

void drawWholePlot(Console& console, const LoadedSample& s) {
    console.setMode(12);
    drawPatternGrid(console);
    for (const TracedCut& traced : tracedCuts("both")) drawPatternTrace(console, s.state, s.table, traced, s.plotScale);
}

// Mode 12, grid, the vertical and the horizontal cut, the texts twice.
void BM_DrawWholePlot(benchmark::State& bench) {
    const LoadedSample& s = sample();
    ScriptedHost host({});
    Console console(host);
    for (auto _ : bench) {
        drawWholePlot(console, s);
        benchmark::DoNotOptimize(console.pixels().data());
    }
    bench.counters["rows"] = s.state.nextRow - 1;
}
BENCHMARK(BM_DrawWholePlot)->Unit(benchmark::kMicrosecond);

// One dump of that screen: 190 bands read with readPixel, sent to /dev/null
// through the printer channel and flushed.
void BM_PrinterDump(benchmark::State& bench) {
    const LoadedSample& s = sample();
    ScriptedHost host({});
    Console console(host);
    drawWholePlot(console, s);
    PrinterChannel printer("/dev/null");
    for (auto _ : bench) dumpScreenToPrinter(console, printer);
    bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(kDumpBytes));
}
BENCHMARK(BM_PrinterDump)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The plot written as a PNG snapshot, as `--snapshot=plot.png` does.
void BM_PlotSnapshotPng(benchmark::State& bench) {
    const LoadedSample& s = sample();
    ScriptedHost host({});
    Console console(host);
    drawWholePlot(console, s);
    const std::string path = (std::filesystem::temp_directory_path() / "kelvane-bench-plot.png").string();
    for (auto _ : bench)
        if (!writePngSnapshot(console, path)) bench.SkipWithError("cannot write the snapshot");
    std::filesystem::remove(path);
}
BENCHMARK(BM_PlotSnapshotPng)->Unit(benchmark::kMicrosecond);

}  // namespace
