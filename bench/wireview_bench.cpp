// Wire view benchmarks: reading the wire model of the largest samples, and
// one full redraw of the view (picture fill, axes, every segment of the
// 861-segment wire grid, the texts and the overlay of a full 3000-row table).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "console/console.h"
#include "frontend/scripted_host.h"
#include "necfile/pattern_statistics.h"
#include "wireview/pattern_overlay.h"
#include "wireview/wire_model.h"
#include "wireview/wire_viewer.h"

namespace {

using namespace kelvane;

constexpr int kTableRows = 3000;

std::string fixture(const char* name) { return std::string(KELVANE_BENCH_FIXTURES) + "/" + name; }

// Segments and current rows of a sample: the most segments (grid_plate.out,
// 861) and the largest file (yagi5_near3000.out, 105 segments).
void BM_ReadWireModel(benchmark::State& bench, const char* name) {
    const std::string path = fixture(name);
    int segments = 0;
    for (auto _ : bench) {
        const WireModel model = readWireModel(path, name);
        segments = model.segmentCount;
        benchmark::DoNotOptimize(model.firstEndReachSquared);
    }
    bench.SetItemsProcessed(bench.iterations() * segments);
    bench.counters["segments"] = segments;
}
BENCHMARK_CAPTURE(BM_ReadWireModel, grid_plate, "grid_plate.out")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadWireModel, yagi5_near3000, "yagi5_near3000.out")->Unit(benchmark::kMillisecond);

// A full-sphere table of 3000 rows: 100 first angles (0 to 178.2 degrees)
// for each of 30 second angles, a lobe along x.
void fillTable(AppState& state, PatternTable& table) {
    for (int row = 1; row <= kTableRows; ++row) {
        const double theta = 1.8 * ((row - 1) % 100), phi = 12.0 * ((row - 1) / 100);
        const double t = theta * M_PI / 180, p = phi * M_PI / 180;
        table.at(PatternTable::kAngle, row) = float(theta);
        table.at(PatternTable::kSecondAngle, row) = float(phi);
        table.at(PatternTable::kVertical, row) = float(0.2 + std::fabs(std::sin(t)) * (1 + std::cos(p)) / 2);
    }
    state.tableSize = kTableRows;
    state.nextRow = kTableRows + 1;
    state.firstAngle = 0;
    state.impedanceRe = "8.20687E+01";
    state.impedanceIm = " 4.02383E+01";
    state.frequencyText = "FREQUENCY= 1.5000E+02 MHZ";
    state.frequencyText2 = "WAVELENGTH= 1.9986E+00 METERS";
    state.peakGain = 7.0f;
    computePatternStatistics(state, table);
}

void BM_RedrawWireView(benchmark::State& bench) {
    ScriptedHost host({});
    Console console(host);
    console.setTextSize(80, 43);
    console.setMode(9);

    AppState state;
    PatternTable table(kTableRows);
    fillTable(state, table);
    WireViewState viewer;
    viewer.patternColumn = PatternTable::kVertical;
    viewer.model = readWireModel(fixture("grid_plate.out"), "grid_plate.out");
    const float reachSquared = viewReachSquared(viewer.model);
    initialiseView(viewer.view, reachSquared, console);
    viewer.overlayRadiusPerValue = overlayRadiusPerValue(std::sqrt(reachSquared), state.peakField);

    std::size_t joined = 0;
    for (const OverlayPolyline& polyline : overlayPolylines(state, table.rows()))
        joined += polyline.size() - 1;
    for (auto _ : bench) {
        redrawWireView(console, viewer, state, table);
        benchmark::DoNotOptimize(console.pixels().data());
    }
    bench.counters["segments"] = viewer.model.segmentCount;
    bench.counters["overlay lines"] = double(joined);
}
BENCHMARK(BM_RedrawWireView)->Unit(benchmark::kMicrosecond);

}  // namespace
