// Comparison benchmarks: a 72,000-row azimuth ring (theta 90, phi every
// 0.005 degrees) planned with a reference pinned, overlaid and as the
// difference plot, and the plan drawn. Each grows with the ring's length
// (n log n), not with its square.
#include <benchmark/benchmark.h>

#include <cmath>

#include "console/console.h"
#include "frontend/scripted_host.h"
#include "necfile/pattern_statistics.h"
#include "patternplot/pattern_plan.h"

namespace {

using namespace kelvane;

// A ring of `rows` rows, a cardioid in E(theta), as a result holds it.
RunRecords ringRun(int rows) {
    RunRecords run;
    run.settings.traceSelect = "hp";
    run.settings.plotForm = "polar";
    run.state.tableSize = rows;
    run.table = PatternTable(rows);
    const double step = 360.0 / rows;
    for (int row = 1; row <= rows; ++row) {
        const double phi = (row - 1) * step;
        run.table.at(PatternTable::kAngle, row) = 90;
        run.table.at(PatternTable::kSecondAngle, row) = static_cast<float>(phi);
        run.table.at(PatternTable::kVertical, row) = static_cast<float>(1.05 + std::cos(phi * 3.14159265358979 / 180));
    }
    run.state.nextRow = rows + 1;
    run.state.firstAngle = 90;
    run.state.peakGainTotal = 6;
    computePatternStatistics(run.state, run.table);
    return run;
}

// The run with its own ring pinned, at half the field and 3 dB less gain.
struct Compared {
    RunRecords run;
    PlotScreenChoices choices;

    explicit Compared(int rows) : run(ringRun(rows)) {
        run.references.pinned.kind = ReferenceKind::Pinned;
        run.references.pinned.state = run.state;
        run.references.pinned.table = run.table;
        for (int row = 1; row <= rows; ++row) run.references.pinned.table.at(PatternTable::kVertical, row) *= 0.5f;
        run.references.pinned.state.peakGainTotal -= 3;
        run.references.hasPinned = true;
        choices.statisticsScale = computePatternStatistics(run.state, run.table);
    }
};

void BM_PlanCompareOverlay(benchmark::State& bench) {
    const Compared compared(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        const PatternPlan plan = planPatternPicture(compared.run, compared.choices);
        benchmark::DoNotOptimize(plan.references.data());
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_PlanCompareOverlay)->Arg(9000)->Arg(72000)->Unit(benchmark::kMillisecond);

void BM_PlanDifference(benchmark::State& bench) {
    Compared compared(static_cast<int>(bench.range(0)));
    compared.choices.difference = true;
    for (auto _ : bench) {
        const PatternPlan plan = planPatternPicture(compared.run, compared.choices);
        benchmark::DoNotOptimize(plan.difference->cuts.data());
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_PlanDifference)->Arg(9000)->Arg(72000)->Unit(benchmark::kMillisecond);

// The overlay and the difference planned and drawn on the 640x480 screen.
void BM_DrawCompared(benchmark::State& bench) {
    Compared compared(72000);
    compared.choices.difference = bench.range(0) != 0;
    ScriptedHost host({});
    Console console(host);
    for (auto _ : bench) {
        drawPatternPlan(console, planPatternPicture(compared.run, compared.choices));
        benchmark::DoNotOptimize(console.pixels().data());
    }
}
BENCHMARK(BM_DrawCompared)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
