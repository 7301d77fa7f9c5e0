// Start-up benchmarks: the whole way to the main menu on the largest sample
// file, and separately the NEC reader and the pattern statistics.
//
// A scratch directory holding config.dat and a copy of the sample is made
// once and becomes the current directory, as start-up reads config.dat from
// there.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "frontend/scripted_host.h"
#include "necfile/pattern_statistics.h"
#include "necfile/shown_result.h"
#include "shell/start_up.h"

namespace {

namespace fs = std::filesystem;
using namespace kelvane;

constexpr const char* kSampleName = "yagi5_near3000.out";
constexpr const char* kCopyName = "yagi5.out";
// The same model run through nec2c, whose lines are turned into the classic layout.
constexpr const char* kNec2cSampleName = "nec2c_yagi5_near3000.out";
constexpr const char* kNec2cCopyName = "yagi5_nec2c.out";
constexpr int kTableRows = 3000;

struct Scratch {
    fs::path dir;
    std::int64_t fileBytes = 0;
    std::int64_t nec2cFileBytes = 0;

    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "kelvane-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir = pattern;
        fs::copy_file(fs::path(KELVANE_BENCH_FIXTURES) / kSampleName, dir / kCopyName);
        fileBytes = static_cast<std::int64_t>(fs::file_size(dir / kCopyName));
        fs::copy_file(fs::path(KELVANE_BENCH_FIXTURES) / kNec2cSampleName, dir / kNec2cCopyName);
        nec2cFileBytes = static_cast<std::int64_t>(fs::file_size(dir / kNec2cCopyName));
        std::ofstream(dir / "config.dat", std::ios::binary) << "polar\r\nvp\r\nHRP\r\n\r\nOUT\r\n";
        fs::current_path(dir);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        fs::remove_all(dir, ignored);
    }
};

Scratch& scratch() {
    static Scratch instance;
    return instance;
}

AppState freshState() {
    AppState state;
    state.tableSize = kTableRows;
    state.fileName = "YAGI5.OUT";
    state.typedFileName = kCopyName;
    return state;
}

// Fresh console and records each time, then start-up up to the menu.
void BM_StartUpToMenu(benchmark::State& bench) {
    const std::int64_t bytes = scratch().fileBytes;
    int rows = 0;
    for (auto _ : bench) {
        ScriptedHost host({});
        Console console(host);
        RunRecords run;
        ViewedFile file = commandLineFile(kCopyName);
        prepareRun(console, run, file);
        rows = run.state.nextRow - 1;
        benchmark::DoNotOptimize(run.state.peakField);
    }
    bench.SetBytesProcessed(bench.iterations() * bytes);
    bench.SetItemsProcessed(bench.iterations() * rows);
    bench.counters["rows"] = rows;
}
BENCHMARK(BM_StartUpToMenu)->Unit(benchmark::kMillisecond);

// The NEC reader alone, as start-up reads the file (readIndexAndShow): the
// index of the copy named `fileName` (`bytes` long) and its first result's
// rows, read once per iteration.
void loadEachIteration(benchmark::State& bench, const char* fileName, std::int64_t bytes) {
    int rows = 0;
    for (auto _ : bench) {
        AppState state = freshState();
        state.typedFileName = fileName;
        PatternTable table(kTableRows);
        int shown = 0;
        readIndexAndShow(fileName, state, "vp", 1, [](int) { return 1; }, shown, table);
        rows = state.nextRow - 1;
        benchmark::DoNotOptimize(state.peakGain);
    }
    bench.SetBytesProcessed(bench.iterations() * bytes);
    bench.SetItemsProcessed(bench.iterations() * rows);
    bench.counters["rows"] = rows;
}

void BM_ReadNecFile(benchmark::State& bench) { loadEachIteration(bench, kCopyName, scratch().fileBytes); }
BENCHMARK(BM_ReadNecFile)->Unit(benchmark::kMillisecond);

// The NEC reader on the nec2c file of the same model.
void BM_ReadNec2cFile(benchmark::State& bench) {
    loadEachIteration(bench, kNec2cCopyName, scratch().nec2cFileBytes);
}
BENCHMARK(BM_ReadNec2cFile)->Unit(benchmark::kMillisecond);

// The statistics over a loaded table (rows 1 to 360).
void BM_PatternStatistics(benchmark::State& bench) {
    scratch();
    AppState loaded = freshState();
    PatternTable table(kTableRows);
    int shown = 0;
    readIndexAndShow(kCopyName, loaded, "vp", 1, [](int) { return 1; }, shown, table);
    for (auto _ : bench) {
        AppState state = loaded;
        benchmark::DoNotOptimize(computePatternStatistics(state, table));
    }
    bench.SetItemsProcessed(bench.iterations() * 360);
}
BENCHMARK(BM_PatternStatistics)->Unit(benchmark::kMicrosecond);

}  // namespace
