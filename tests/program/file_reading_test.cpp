// Start-up on every kind of input: real files read up to the end of their
// first pattern table, names that are no file, a huge line, a signal while a
// long file is read, and the file's name in the stop report.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "program_runner.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

TEST(FileReading, EachSampleIsReadUpToTheEndOfItsFirstPatternTable) {
    struct Case {
        fs::path file;
        const char* nextRow;
        const char* peakGain;
        const char* peakField;
    };
    // Read off the files: the rows up to the first empty line after the
    // pattern heading, their largest gain and, of the first 360 rows, the
    // largest field magnitude.
    const std::vector<Case> cases = {
        {example("dipole_3d.out"), "704", "2.11999989", "0.787923992"},
        {example("yagi3_hcut.out"), "74", "-999.98999", "1.34662998"},  // its vertical gains are all -999.99
        {fixture("invvee_sweep.out"), "93", "6.73000002", "1.60596001"},  // the first of three frequencies
        {fixture("yagi5_near3000.out"), "2913", "-2.50999999", "3.44591999"},
    };
    ScratchDirectory dir;
    dir.writeDefaultConfig();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.filename().string());
        const ProgramRun run = dir.run({"--info", c.file.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(infoValue(run.out, "nextRow"), c.nextRow);
        EXPECT_EQ(infoValue(run.out, "peakGain"), c.peakGain);
        EXPECT_EQ(infoValue(run.out, "peakField"), c.peakField);
    }
}

TEST(FileReading, ANameThatIsNoFileStopsWithFileNotFound) {
    ScratchDirectory dir;
    dir.writeDefaultConfig();
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.out").c_str(), 0600), 0);  // no writer: a wait would hang
    fs::create_directory(dir.path() / "folder.out");
    std::vector<std::string> names = {"pipe.out", "folder.out"};
    if (fs::exists("/dev/zero")) names.emplace_back("/dev/zero");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const ProgramRun run = dir.run({"--keys=q", name});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(stopLines(run.err).report, "kelvane: File non trovato in loadPatternFile, file " + name + "\n");
        EXPECT_EQ(stopLines(run.err).advice.rfind(name + " was not found, or is not a file: check the name", 0), 0u)
            << run.err;
    }
}

TEST(FileReading, TheStopReportOnStandardErrorNamesTheFileAsTyped) {
    ScratchDirectory dir;
    dir.writeDefaultConfig();
    std::string big;
    {
        std::ifstream in(example("dipole_3d.out"), std::ios::binary);
        big.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The first pattern row's gain made too large for a 32-bit real.
    const auto heading = big.find(" DEGREES");
    const auto row = big.find('\n', heading) + 1;
    big.replace(row + 17, 11, "    1.0E+39");
    dir.write("big.out", big);

    struct Case {
        const char* typed;
        const char* onScreen;
        const char* onStandardError;
    };
    for (const Case& c : {Case{"missing.out", "File non trovato in loadPatternFile, file MISSING.OUT",
                               "kelvane: File non trovato in loadPatternFile, file missing.out\n"},
                          Case{"big.out", "Overflow in loadPatternFile, file BIG.OUT",
                               "kelvane: Overflow in loadPatternFile, file big.out\n"}}) {
        SCOPED_TRACE(c.typed);
        const ProgramRun run = dir.run({"--keys=q", "--snapshot=stop.txt", c.typed});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(stopLines(run.err).report, c.onStandardError);
        EXPECT_NE(stopLines(run.err).advice, "") << run.err;
        const std::string screen = dir.read("stop.txt");
        EXPECT_NE(screen.find(c.onScreen), std::string::npos) << screen;
    }
}

TEST(FileReading, AHugeLineCostsNoMoreMemoryThanASmallFile) {
    ScratchDirectory dir;
    dir.writeDefaultConfig();
    dir.copyIn(example("dipole_3d.out"), "small.out");
    {
        // 50 MB without a line end, then the whole sample.
        std::ofstream out(dir.path() / "huge.out", std::ios::binary);
        const std::string block(1 << 20, 'A');
        for (int i = 0; i < 50; ++i) out << block;
        out << "\r\n" << std::ifstream(example("dipole_3d.out"), std::ios::binary).rdbuf();
    }
    const ProgramRun small = dir.run({"--info", "small.out"});
    const ProgramRun huge = dir.run({"--info", "huge.out"});
    ASSERT_EQ(huge.status, 0) << huge.err;
    EXPECT_EQ(infoValue(huge.out, "nextRow"), "704");
    EXPECT_EQ(infoValue(huge.out, "peakField"), infoValue(small.out, "peakField"));
    // Holding the line would take 50 MB at least.
    EXPECT_LT(huge.peakMemoryKb - small.peakMemoryKb, 10 * 1024)
        << "small " << small.peakMemoryKb << " kB, huge " << huge.peakMemoryKb << " kB";
}

// Whether process `pid` has `file` open.
bool hasOpen(pid_t pid, const fs::path& file) {
    std::error_code error;
    for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", error), end; !error && it != end;
         it.increment(error))
        if (fs::read_symlink(it->path(), error) == file) return true;
    return false;
}

TEST(FileReading, ASignalWhileALongFileIsReadEndsTheRunInOrder) {
    ScratchDirectory dir;
    dir.writeDefaultConfig();
    // 4 GB of zeros, stored sparse: seconds of reading, but no disk space.
    const fs::path file = dir.path() / "long.out";
    std::ofstream(file).close();
    std::error_code error;
    fs::resize_file(file, std::uintmax_t{4} << 30, error);
    if (error) GTEST_SKIP() << "no sparse file here: " << error.message();

    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const RunningProgram program = dir.start({"--keys=q", "--snapshot=end.txt", "long.out"});
        // Once the file is open the handlers are in place: they are set before start-up.
        ASSERT_TRUE(eventually([&] { return hasOpen(program.pid(), fs::canonical(file)); }));
        ::kill(program.pid(), signal);
        const ProgramRun run = program.finish();
        EXPECT_FALSE(run.signalled);  // it ended by itself, not by the signal's default action
        EXPECT_EQ(run.status, 128 + signal) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_NE(dir.read("end.txt").find("loading data ..."), std::string::npos);
        fs::remove(dir.path() / "end.txt");
    }
}

// `line` stands on the message row of the menu, the plot and the wire view
// of `file` (as far as the row's 80 columns hold it), and on standard error
// once.
void expectSaidOnEveryScreen(ScratchDirectory& dir, const std::string& file, const std::string& line,
                             const std::string& shown = {}) {
    struct Case {
        const char* screen;
        const char* keys;
        std::size_t row;  // from 0
    };
    for (const Case& c : {Case{"menu", "--keys=", 24}, Case{"pattern plot", "--keys=2", 6}, Case{"wire view", "--keys=3", 42}}) {
        SCOPED_TRACE(c.screen);
        const ProgramRun run = dir.run({c.keys, "--snapshot=shown.txt", file});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "kelvane: " + line + "\n");
        const std::vector<std::string> rows = snapshotRows(dir.read("shown.txt"));
        ASSERT_GT(rows.size(), c.row);
        // The message row: the line itself, or what of it fits the row.
        const std::string row = shown.empty() ? line : shown;
        EXPECT_EQ(rows[c.row].substr(0, row.size() + 1), row.substr(0, 80) + (row.size() < 80 ? " " : ""));
    }
}

TEST(FileReading, AFileCutOffInsideItsPatternTableIsShownSayingItIsIncomplete) {
    ScratchDirectory dir;
    dir.writeDefaultConfig();
    const std::string whole = [] {
        std::ifstream in(example("dipole_3d.out"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // Cut in the middle of a pattern row, as a full disk or a copy in progress leaves it.
    const std::size_t tableAt = whole.find("RADIATION PATTERNS");
    ASSERT_NE(tableAt, std::string::npos);
    dir.write("cut.out", whole.substr(0, tableAt + 5000));
    expectSaidOnEveryScreen(dir, "cut.out",
                            "cut.out is incomplete: its pattern table is cut off by the end of the file");
    dir.write("whole.out", whole);
    const ProgramRun run = dir.run({"--keys=2", "--snapshot=shown.txt", "whole.out"});
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(dir.read("shown.txt").find("incomplete"), std::string::npos);
}

// Lines inside a pattern table that are no rows (a stray line of digits, a
// row whose angles are no numbers) are left out, and the screens say so.
TEST(FileReading, LinesOfThePatternTableThatAreNoRowsAreLeftOutAndSaid) {
    ScratchDirectory dir;
    dir.writeDefaultConfig();
    std::string text = [] {
        std::ifstream in(fixture("nec2c_dipole_3d.out"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const std::size_t row = text.find("\n   30.00      0.00");
    ASSERT_NE(row, std::string::npos);
    text.insert(row + 1, "   12345678901234567890\n    -nan      -nan      -nan     -nan     -nan        -nan      -nan "
                         "LINEAR        -nan      -nan        -nan      -nan\n");
    dir.write("stray.out", text);
    expectSaidOnEveryScreen(dir, "stray.out", "stray.out: 2 lines of its pattern table are no rows: left out");
    // The rows are those of the file without the two lines.
    const ProgramRun run = dir.run({"--info", "stray.out"});
    EXPECT_NE(run.out.find("nextRow: 704\n"), std::string::npos);
    EXPECT_NE(run.out.find("peakGain: 2.11999989\n"), std::string::npos);
}

// nec2c gave up on a mistyped card after two frequencies' results: the file
// is shown, every result of it, and the screens and standard error say the
// engine stopped early, in its own words; a report still ends with status 0.
TEST(FileReading, AnOutputTheEngineStoppedPartWayIsShownSayingWhy) {
    ScratchDirectory dir;
    dir.writeDefaultConfig();
    dir.copyIn(fixture("nec2c_early_stop.out"), "early.out");
    const std::string said =
        "nec2c stopped early: FAULTY DATA CARD LABEL AFTER GEOMETRY SECTION; the results before it are shown";
    // The row holds the engine's reason whole; standard error all of it.
    expectSaidOnEveryScreen(dir, "early.out", said,
                            "nec2c stopped early: FAULTY DATA CARD LABEL AFTER GEOMETRY SECTION");

    // The second frequency, read by hand from the file.
    const ProgramRun second = dir.run({"--figures", "--result=2", "early.out"});
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.err, "kelvane: " + said + "\n");
    for (const char* figure : {"frequency: 1.4300E+01\n", "source1: 1 6 6.9784E+01 -1.7030E+01\n",
                               "peakGain: 2.12\n", "inputPower: 6.7623E-03\n"})
        EXPECT_NE(second.out.find(figure), std::string::npos) << figure << second.out;
    const ProgramRun sweep = dir.run({"--sweep", "early.out"});
    EXPECT_EQ(sweep.status, 0);
    EXPECT_NE(sweep.out.find("\n14.200,68.413,-27.303,"), std::string::npos) << sweep.out;
    EXPECT_NE(sweep.out.find("\n14.300,69.784,-17.030,"), std::string::npos) << sweep.out;
    EXPECT_NE(sweep.err.find("kelvane: " + said + "\n"), std::string::npos) << sweep.err;

    // Stopped before its first result: nothing to show, and the advice says
    // why in the engine's words, not that the deck lacks an RP card.
    dir.copyIn(fixture("nec2c_stop_before_results.out"), "before.out");
    const ProgramRun before = dir.run({"--figures", "before.out"});
    EXPECT_EQ(before.status, 1);
    const std::string reason = "nec2c stopped early: FAULTY DATA CARD LABEL AFTER GEOMETRY SECTION";
    const std::string stopped = "kelvane: Input oltre la fine del file in loadPatternFile, file before.out\n"
                                "kelvane: " + reason + "\n"
                                "kelvane: before.out holds no results: " + reason + ": correct the deck and run it again\n";
    EXPECT_EQ(before.err, stopped);
    // The same where the report needs the index alone.
    const ProgramRun beforeSweep = dir.run({"--sweep", "before.out"});
    EXPECT_EQ(beforeSweep.status, 1);
    EXPECT_EQ(beforeSweep.err, stopped);
}

// nec2c's dipole with its banner naming another engine, its frequency lines
// where neither engine read writes them: the advice is about the layout.
TEST(FileReading, AnotherEnginesOutputIsSaidToBeOneTheProgramDoesNotRead) {
    ScratchDirectory dir;
    dir.writeDefaultConfig();
    std::string text = [] {
        std::ifstream in(fixture("nec2c_dipole_3d.out"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    text.replace(text.find("(nec2c)"), 7, "(NEC-4.2)");
    dir.write("other.out", text);
    const ProgramRun run = dir.run({"--figures", "other.out"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(stopLines(run.err).advice,
              "other.out is the output of an engine whose layout the program does not read (its banner names none "
              "of NEC-2, nec2c and nec2++): run the deck through nec2c, or name a NEC-2, nec2c or nec2++ output file");
}

// Headless runs and the reports never show progress, however slow the read:
// what they write is the same as from a quick read.
TEST(FileReading, ASlowReadAddsNothingToWhatAHeadlessRunWrites) {
    ScratchDirectory quick;
    quick.writeDefaultConfig();
    quick.copyIn(fixture("nec2c_sweep_dipole.out"), "SWEEP.OUT");
    ScratchDirectory slow;
    slow.writeDefaultConfig();
    slow.copyIn(fixture("nec2c_sweep_dipole.out"), "SWEEP.OUT");
    slow.setEnvironment("LD_PRELOAD", KELVANE_SLOW_READ);
    slow.setEnvironment("KELVANE_TEST_READ_DELAY_MS", "100");
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    slow.setEnvironment("ASAN_OPTIONS", std::string("verify_asan_link_order=0:") + (sanitizerOptions ? sanitizerOptions : ""));
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--info", "SWEEP.OUT"}, {"--sweep", "SWEEP.OUT"}, {"--keys=2", "--snapshot=plot.txt", "SWEEP.OUT"}}) {
        SCOPED_TRACE(arguments.front());
        const auto started = std::chrono::steady_clock::now();
        const ProgramRun slowRun = slow.run(arguments);
        // The read was slowed past the half second after which progress shows.
        EXPECT_GT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(600));
        const ProgramRun quickRun = quick.run(arguments);
        ASSERT_EQ(quickRun.status, 0) << quickRun.err;
        EXPECT_EQ(slowRun.status, quickRun.status);
        EXPECT_EQ(slowRun.out, quickRun.out);
        EXPECT_EQ(slowRun.err, quickRun.err);
    }
    EXPECT_EQ(slow.read("plot.txt"), quick.read("plot.txt"));
}

}  // namespace
}  // namespace kelvane::testing
