// Every result of a file: reading the whole file into the index, and what a
// step to the next result costs in the pattern plot and in the wire view
// (its rows read from the file, its statistics, the drawing).
// The sweep is `tests/fixtures/nec2c_sweep_dipole.out` (15 frequencies, 73
// rows each) unless KELVANE_SWEEP_FILE names another, such as the
// 100-frequency file `bench/sweep_vs_wc.sh` makes with nec2c.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "frontend/scripted_host.h"
#include "necfile/nec_index_reader.h"
#include "necfile/shown_result.h"
#include "necfile/sweep_figures.h"
#include "necfile/pattern_statistics.h"
#include "patternplot/pattern_plot.h"
#include "wireview/pattern_overlay.h"
#include "wireview/wire_model.h"
#include "wireview/wire_viewer.h"

namespace {

using namespace kelvane;

std::string fixture(const char* name) { return std::string(KELVANE_BENCH_FIXTURES) + "/" + name; }

std::string sweepFile() {
    const char* named = std::getenv("KELVANE_SWEEP_FILE");
    return named && *named ? named : fixture("nec2c_sweep_dipole.out");
}

NecIndex indexOf(const std::string& path) {
    AppState state;
    state.fileName = path;
    return readNecIndex(state.fileName, state, "vp");
}

void BM_ReadNecIndex(benchmark::State& bench) {
    const std::string path = sweepFile();
    std::size_t rows = 0;
    for (auto _ : bench) {
        const NecIndex index = indexOf(path);
        rows = 0;
        for (const FrequencyBlock& block : index.blocks)
            for (const StoredPattern& pattern : block.patterns) rows += pattern.rowCount;
        benchmark::DoNotOptimize(index.blocks.data());
    }
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations() * rows));
    bench.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ReadNecIndex)->Unit(benchmark::kMillisecond);

// What `--sweep` reads, without the process around it: the index with each
// block's first table's figures worked out in its pass, and the figures of
// any table it left. In process CPU time, which a change to the readers
// moves by less than a whole run's noise.
void BM_ReadSweepFigures(benchmark::State& bench) {
    const std::string path = sweepFile();
    for (auto _ : bench) {
        AppState state;
        state.fileName = path;
        const NecIndex index =
            readNecIndex(state.fileName, state, "", kMostIndexBytes, 0, nullptr, IndexFigures::FirstTables);
        const std::vector<BlockFigures> figures = readSweepFigures(index, state.fileName);
        benchmark::DoNotOptimize(figures.data());
    }
}
BENCHMARK(BM_ReadSweepFigures)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Steps back and forth between the last two results, as "]" and "[" do.
struct Stepper {
    NecIndex index = indexOf(sweepFile());
    AppState state;
    PatternTable table;
    int shown = std::max(1, index.resultCount() - 1);
    int step = +1;
    Stepper() { showResult(index, shown, state.fileName, state, table); }
    void next() {
        if (stepResult(index, shown, step, state.fileName, state, table) != ResultStep::Shown) {
            step = -step;
            stepResult(index, shown, step, state.fileName, state, table);
        }
    }
};

// "]" in the pattern plot: the next table shown, its statistics, the whole
// plot drawn again (both cuts).
void BM_StepPatternPlot(benchmark::State& bench) {
    ScriptedHost host({});
    Console console(host);
    Stepper stepper;
    for (auto _ : bench) {
        stepper.next();
        const double scale = computePatternStatistics(stepper.state, stepper.table);
        console.setMode(12);
        drawPatternGrid(console);
        for (const TracedCut& traced : tracedCuts("both"))
            drawPatternTrace(console, stepper.state, stepper.table, traced, scale);
    }
    bench.counters["rows"] = static_cast<double>(stepper.state.nextRow - 1);
}
BENCHMARK(BM_StepPatternPlot)->Unit(benchmark::kMillisecond);

// "]" in the wire view: the next result, its currents, the overlay scale,
// and one full redraw.
void BM_StepWireView(benchmark::State& bench) {
    ScriptedHost host({});
    Console console(host);
    console.setTextSize(80, 43);
    console.setMode(9);
    Stepper stepper;
    WireViewState viewer;
    viewer.patternColumn = PatternTable::kVertical;
    viewer.model = wireModelFromIndex(stepper.index, stepper.index.blockOf(stepper.shown), "SWEEP.OUT");
    const float reachSquared = viewReachSquared(viewer.model);
    initialiseView(viewer.view, reachSquared, console);
    applyWindow(viewer.view, console);
    for (auto _ : bench) {
        stepper.next();
        computePatternStatistics(stepper.state, stepper.table);
        setCurrents(viewer.model, stepper.index.blockOf(stepper.shown));
        viewer.overlayRadiusPerValue =
            overlayRadiusPerValue(std::sqrt(reachSquared), stepper.state.peakField);
        redrawWireView(console, viewer, stepper.state, stepper.table);
    }
}
BENCHMARK(BM_StepWireView)->Unit(benchmark::kMillisecond);

// The wire model of the 861-segment grid from the index read at start-up,
// against reading the file again.
void BM_WireModelFromIndex(benchmark::State& bench) {
    const NecIndex index = indexOf(fixture("grid_plate.out"));
    for (auto _ : bench) {
        const WireModel model = wireModelFromIndex(index, index.blocks.front(), "grid_plate.out");
        benchmark::DoNotOptimize(model.firstEndReachSquared);
    }
    bench.SetItemsProcessed(bench.iterations() * 861);
}
BENCHMARK(BM_WireModelFromIndex)->Unit(benchmark::kMillisecond);

}  // namespace
