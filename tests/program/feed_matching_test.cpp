// Matching a feed, as a user meets it: the SWR bandwidth of --sweep and
// --swr-limit, each source through --source, and the Touchstone file of
// --touchstone read back by a real reader of such files.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <sstream>

#include "program_runner.h"
#include "snapshot_picture.h"

namespace kelvane::testing {
namespace {

std::vector<std::string> fields(const std::string& line, char separator = ',') {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, separator);)
        if (separator != ' ' || !field.empty()) out.push_back(field);
    return out;
}

double swrOf(double r, double x, double z0) {
    const double g = std::abs((std::complex<double>(r, x) - z0) / (std::complex<double>(r, x) + z0));
    return (1 + g) / (1 - g);
}

// Where the SWR crosses `limit` on the straight line between two frequencies.
double crossing(double f1, double swr1, double f2, double swr2, double limit) {
    return f1 + (f2 - f1) * (limit - swr1) / (swr2 - swr1);
}

std::string bandLine(double limit, double low, double high, const std::string& more = "") {
    char text[128];
    std::snprintf(text, sizeof text, "SWR<=%g: %.4f-%.4f MHz (%.1f kHz)", limit, low, high, (high - low) * 1000);
    return text + more;
}

class FeedMatching : public ::testing::Test {
protected:
    void SetUp() override {
        dir.writeDefaultConfig();
        for (const char* name : {"invvee26_sweep", "phased_pair", "sweep_dipole", "vert_zsweep", "loop_tworp",
                                 "fr_three_bands", "fr_fine_145"})
            dir.copyIn(fixture(std::string("nec2c_") + name + ".out"), std::string(name) + ".out");
    }
    ProgramRun run(std::vector<std::string> arguments) const { return dir.run(arguments); }
    ScratchDirectory dir;
};

TEST_F(FeedMatching, TheBandEndsAreInterpolatedFromTheFilesImpedances) {
    // R and X read off the file at the frequencies around each crossing.
    const double s7050 = swrOf(43.614, -35.801, 50), s7075 = swrOf(44.273, -30.778, 50);
    const double s7400 = swrOf(53.634, 34.495, 50), s7425 = swrOf(54.419, 39.522, 50);
    ASSERT_GT(s7050, 2);
    ASSERT_LT(s7075, 2);
    ASSERT_LT(s7400, 2);
    ASSERT_GT(s7425, 2);
    const double low = crossing(7.050, s7050, 7.075, s7075, 2), high = crossing(7.400, s7400, 7.425, s7425, 2);
    // Worked out on paper too: 7.0661 and 7.4099 MHz.
    EXPECT_NEAR(low, 7.0661, 0.00005);
    EXPECT_NEAR(high, 7.4099, 0.00005);

    // Around 1.5: 7.125-7.15 MHz and 7.325-7.35 MHz; around 3: 6.95-6.975
    // MHz, and 7.525 MHz (2.911) is under 3; 6.9 MHz (3.987) is under 4.
    const double s7125 = swrOf(45.615, -20.735, 50), s7150 = swrOf(46.299, -15.715, 50);
    const double s7325 = swrOf(51.336, 19.422, 50), s7350 = swrOf(52.092, 24.445, 50);
    const double s6950 = swrOf(41.061, -55.914, 50), s6975 = swrOf(41.688, -50.882, 50);
    struct Case {
        std::vector<std::string> options;
        std::string band;
    };
    for (const Case& c : {
             Case{{}, bandLine(2, low, high)},
             Case{{"--swr-limit=1.5"},
                  bandLine(1.5, crossing(7.125, s7125, 7.150, s7150, 1.5), crossing(7.325, s7325, 7.350, s7350, 1.5))},
             Case{{"--swr-limit=3"},
                  bandLine(3, crossing(6.950, s6950, 6.975, s6975, 3), 7.525, " to the last frequency")},
             Case{{"--swr-limit=4"}, bandLine(4, 6.9, 7.525, " from the first to the last frequency")},
             Case{{"--swr-limit=1.01"}, "SWR<=1.01: none"},
         }) {
        SCOPED_TRACE(c.band);
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"--sweep", "invvee26_sweep.out"});
        const ProgramRun r = run(arguments);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, c.band + "\n");
        EXPECT_EQ(lines(r.out).size(), 27u);  // standard output stays the CSV alone
    }
    EXPECT_EQ(run({"--sweep", "invvee26_sweep.out"}).err, "SWR<=2: 7.0661-7.4099 MHz (343.8 kHz)\n");
}

TEST_F(FeedMatching, ABadSwrLimitIsAUsageError) {
    for (const char* value : {"1", "0.5", "-2", "", "2x", "inf", "nan"}) {
        SCOPED_TRACE(value);
        const ProgramRun r = run({"--sweep", std::string("--swr-limit=") + value, "invvee26_sweep.out"});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("--swr-limit"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(FeedMatching, EachFrCardsFrequenciesAreTheirOwnData) {
    // 40 m, 20 m, then 80 m, one FR card each: the band ends at 7.1 MHz, the
    // last of 40 m (SWR 1.8183 against 50 ohms from 82.606 + j21.398; the
    // crossing below from 6.8 and 6.9 MHz, 71.578 - j47.893 and 75.114 -
    // j24.662), never between 7.1 and 14.0 MHz where there is no data.
    const double low = crossing(6.8, swrOf(71.578, -47.893, 50), 6.9, swrOf(75.114, -24.662, 50), 2);
    const ProgramRun bands = run({"--sweep", "fr_three_bands.out"});
    ASSERT_EQ(bands.status, 0) << bands.err;
    EXPECT_EQ(bands.err, bandLine(2, low, 7.1, " to the last frequency of its FR card") + "\n");
    // A fine sweep's frequencies with the digits its FR card gives: printed
    // 1.4500E+02, 1.4500E+02, 1.4501E+02, ..., from 145 MHz by 4 kHz.
    const std::vector<std::string> csv = lines(run({"--sweep", "fr_fine_145.out"}).out);
    ASSERT_EQ(csv.size(), 12u);
    for (std::size_t i = 1; i < csv.size(); ++i) {
        char frequency[32];
        std::snprintf(frequency, sizeof frequency, "%.3f,", 145.0 + 0.004 * double(i - 1));
        EXPECT_EQ(csv[i].rfind(frequency, 0), 0u) << csv[i];
    }
}

TEST_F(FeedMatching, SourceChoosesWhichFeedTheSweepDescribes) {
    struct Case {
        const char* source;
        const char* firstLine;  // read off the file's first frequency
        const char* lastLine;
    };
    for (const Case& c : {Case{"1", "6.9000,13.168,-14.029,", "7.4000,33.585,29.797,"},
                          Case{"2", "6.9000,20.937,6.3648,", "7.4000,80.909,107.14,"}}) {
        SCOPED_TRACE(c.source);
        const ProgramRun r = run({"--sweep", std::string("--source=") + c.source, "phased_pair.out"});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> csv = lines(r.out);
        ASSERT_EQ(csv.size(), 7u);
        EXPECT_EQ(csv[1].rfind(c.firstLine, 0), 0u) << csv[1];
        EXPECT_EQ(csv[6].rfind(c.lastLine, 0), 0u) << csv[6];
        for (std::size_t i = 1; i < csv.size(); ++i) {
            const std::vector<std::string> f = fields(csv[i]);
            EXPECT_NEAR(std::stod(f[3]), swrOf(std::stod(f[1]), std::stod(f[2]), 50), 0.0006);
        }
    }
    // Without --source, the first.
    EXPECT_EQ(run({"--sweep", "phased_pair.out"}).out, run({"--sweep", "--source=1", "phased_pair.out"}).out);
    // Beyond the sources: a usage error saying how many there are.
    struct Beyond {
        const char* file;
        const char* source;
        const char* message;
    };
    for (const Beyond& c : {Beyond{"phased_pair.out", "3", "--source=3: the file has 2 sources"},
                            Beyond{"invvee26_sweep.out", "2", "--source=2: the file has 1 source"}}) {
        for (const char* output : {"--sweep", "--touchstone"}) {
            SCOPED_TRACE(std::string(c.file) + " " + output);
            const ProgramRun r = run({output, std::string("--source=") + c.source, c.file});
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        }
    }
    for (const char* value : {"0", "-1", "x", ""}) {
        const ProgramRun r = run({"--sweep", std::string("--source=") + value, "phased_pair.out"});
        EXPECT_EQ(r.status, 2) << value;
        EXPECT_NE(r.err.find("--source"), std::string::npos) << r.err;
    }
}

TEST_F(FeedMatching, TheTouchstoneFileHoldsGOfEachFrequency) {
    struct Case {
        const char* file;
        std::vector<std::string> options;
        double z0;
        const char* source;
    };
    for (const Case& c : {Case{"invvee26_sweep.out", {}, 50, "! SOURCE 1: TAG 1 SEG 1"},
                          Case{"phased_pair.out", {"--source=2", "--z0=37.5"}, 37.5, "! SOURCE 2: TAG 2 SEG 10"},
                          Case{"sweep_dipole.out", {"--z0=75"}, 75, "! SOURCE 1: TAG 1 SEG 16"},
                          Case{"loop_tworp.out", {}, 50, "! SOURCE 1: TAG 1 SEG 5"}}) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"--touchstone", c.file});
        const ProgramRun r = run(arguments);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        arguments[arguments.size() - 2] = "--sweep";
        const std::vector<std::string> csv = lines(run(arguments).out);
        const std::vector<std::string> s1p = lines(r.out);
        ASSERT_EQ(s1p.size(), csv.size() + 3);
        EXPECT_EQ(s1p[0], std::string("! One-port S parameters of ") + c.file);
        EXPECT_EQ(s1p[1].rfind(c.source, 0), 0u) << s1p[1];
        char option[64];
        std::snprintf(option, sizeof option, "# MHZ S RI R %g", c.z0);
        EXPECT_EQ(s1p[3], option);
        for (std::size_t i = 1; i < csv.size(); ++i) {
            const std::vector<std::string> f = fields(csv[i]), t = fields(s1p[i + 3], ' ');
            ASSERT_EQ(t.size(), 3u) << s1p[i + 3];
            EXPECT_EQ(t[0], f[0]);
            const std::complex<double> z(std::stod(f[1]), std::stod(f[2]));
            const std::complex<double> g = (z - c.z0) / (z + c.z0);
            EXPECT_NEAR(std::stod(t[1]), g.real(), 1e-9) << s1p[i + 3];
            EXPECT_NEAR(std::stod(t[2]), g.imag(), 1e-9) << s1p[i + 3];
        }
    }
}

TEST_F(FeedMatching, TheTouchstoneFileIsSortedAndKeepsTheFirstOfARepeatedFrequency) {
    // The dipole's blocks in another order: 14.5 MHz first, 13.8 MHz twice.
    const std::string text = dir.read("sweep_dipole.out");
    const std::size_t first = text.find("FREQUENCY : 1.3800E+01"), second = text.find("FREQUENCY : 1.3850E+01");
    const std::size_t last = text.find("FREQUENCY : 1.4500E+01");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    ASSERT_NE(last, std::string::npos);
    const std::size_t firstBlock = text.rfind('\n', text.rfind("---", first)) + 1;
    const std::size_t secondBlock = text.rfind('\n', text.rfind("---", second)) + 1;
    const std::size_t lastBlock = text.rfind('\n', text.rfind("---", last)) + 1;
    const std::string head = text.substr(0, firstBlock), block13800 = text.substr(firstBlock, secondBlock - firstBlock);
    const std::string lastAndEnd = text.substr(lastBlock);
    const std::string middle = text.substr(secondBlock, lastBlock - secondBlock);
    // The repeated 13.8 MHz block has another impedance, which is dropped.
    std::string repeated = block13800;
    const std::size_t impedance = repeated.find("6.7843E+01");
    ASSERT_NE(impedance, std::string::npos);
    repeated.replace(impedance, 10, "9.9999E+01");
    dir.write("shuffled.out", head + lastAndEnd.substr(0, lastAndEnd.find("RUN TIME")) + block13800 + middle +
                                  repeated + lastAndEnd.substr(lastAndEnd.find("RUN TIME")));
    const ProgramRun shuffled = run({"--touchstone", "shuffled.out"}), plain = run({"--touchstone", "sweep_dipole.out"});
    ASSERT_EQ(shuffled.status, 0) << shuffled.err;
    ASSERT_EQ(lines(run({"--sweep", "shuffled.out"}).out).size(), 17u);  // 16 blocks
    const std::vector<std::string> a = lines(shuffled.out), b = lines(plain.out);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 1; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);

    // A file without impedances: nothing written, and why.
    dir.write("none.out", head);
    const ProgramRun none = run({"--touchstone", "none.out"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err, "");
}

TEST_F(FeedMatching, ARealTouchstoneReaderReadsTheFileBack) {
    if (dir.run("/usr/bin/python3", {"-c", "import skrf"}).status != 0)
        GTEST_SKIP() << "python3-scikit-rf is not installed";
    struct Case {
        const char* file;
        const char* source;
    };
    // The fine sweep's eleven frequencies, 4 kHz apart, all there.
    for (const Case& c : {Case{"invvee26_sweep.out", "--source=1"}, Case{"phased_pair.out", "--source=2"},
                          Case{"fr_fine_145.out", "--source=1"}}) {
        SCOPED_TRACE(c.file);
        const ProgramRun written = run({"--touchstone", c.source, "--z0=75", c.file});
        ASSERT_EQ(written.status, 0) << written.err;
        dir.write("pair.s1p", written.out);
        const ProgramRun read = dir.run(
            "/usr/bin/python3",
            {"-c",
             "import skrf\n"
             "n = skrf.Network('pair.s1p')\n"
             "print('Z0', n.z0[0, 0].real)\n"
             "for f, s in zip(n.f, n.s[:, 0, 0]): print('S11', repr(f), repr(s.real), repr(s.imag))\n"});
        ASSERT_EQ(read.status, 0) << read.err;
        const std::vector<std::string> csv = lines(run({"--sweep", c.source, "--z0=75", c.file}).out);
        // The reader may say more on standard output (a missing plotting
        // module): only its marked lines are the figures.
        std::vector<std::string> back;
        for (const std::string& line : lines(read.out))
            if (line.rfind("Z0 ", 0) == 0 || line.rfind("S11 ", 0) == 0) back.push_back(line);
        ASSERT_EQ(back.size(), csv.size()) << read.out;
        EXPECT_EQ(back[0], "Z0 75.0");
        for (std::size_t i = 1; i < csv.size(); ++i) {
            const std::vector<std::string> f = fields(csv[i]), s = fields(back[i], ' ');
            ASSERT_EQ(s.size(), 4u) << back[i];
            EXPECT_NEAR(std::stod(s[1]), std::stod(f[0]) * 1e6, 1e-3);
            const std::complex<double> z(std::stod(f[1]), std::stod(f[2]));
            const std::complex<double> g = (z - 75.0) / (z + 75.0);
            EXPECT_NEAR(std::stod(s[2]), g.real(), 1e-9);
            EXPECT_NEAR(std::stod(s[3]), g.imag(), 1e-9);
        }
    }
}

TEST_F(FeedMatching, TheChartsSwitchOnSAndDescribeTheSourceNChooses) {
    const auto rowsAfter = [&](const std::string& keys, const std::string& file,
                               std::vector<std::string> more = {}) {
        more.insert(more.end(), {"--keys=" + keys, "--snapshot=screen.txt", file});
        const ProgramRun r = run(more);
        EXPECT_EQ(r.status, 0) << r.err;
        return snapshotRows(dir.read("screen.txt"));
    };
    struct Case {
        const char* keys;
        const char* file;
        std::vector<std::string> options;
        std::size_t row;   // from 0
        std::string text;  // read off the file, or worked out from it
    };
    for (const Case& c : {
             Case{"4", "invvee26_sweep.out", {}, 1, "SWR  SWR<=2: 7.0661-7.4099 MHz (343.8 kHz)"},
             Case{"4S", "invvee26_sweep.out", {}, 0, "SMITH CHART   Z0= 50 OHMS"},
             // The cursor starts on the lowest SWR, 48.404 - j0.65824 ohms.
             Case{"4S", "invvee26_sweep.out", {}, 3, "Z= 48.404 -J0.65824"},
             Case{"4S", "invvee26_sweep.out", {}, 27, "SWR<=2: 7.0661-7.4099 MHz (343.8 kHz)"},
             Case{"4S{RIGHT}", "invvee26_sweep.out", {}, 2, "7.2500 MHZ"},
             Case{"4S{RIGHT}", "invvee26_sweep.out", {}, 3, "Z= 49.123 +J4.3609"},
             Case{"4S", "invvee26_sweep.out", {"--swr-limit=1.5"}, 24, "SWR 1.5 CIRCLE"},
             Case{"4", "phased_pair.out", {}, 1, "SOURCE 1: TAG 1 SEG 1"},
             Case{"4N", "phased_pair.out", {}, 1, "SOURCE 2: TAG 2 SEG 10"},
             Case{"4NN", "phased_pair.out", {}, 1, "SOURCE 1: TAG 1 SEG 1"},
             Case{"4", "phased_pair.out", {"--source=2"}, 1, "SOURCE 2: TAG 2 SEG 10"},
             Case{"4SN", "phased_pair.out", {}, 0, "SOURCE 2: TAG 2 SEG 10"},
             // Source 2 at 7.4 MHz, the cursor on the last frequency.
             Case{"4SN{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}", "phased_pair.out", {}, 3, "Z= 80.909 +J107.14"},
         }) {
        SCOPED_TRACE(c.keys);
        const std::vector<std::string> rows = rowsAfter(c.keys, c.file, c.options);
        ASSERT_GT(rows.size(), c.row);
        EXPECT_NE(rows[c.row].find(c.text), std::string::npos) << rows[c.row];
    }
    // S twice is the sweep chart again; one source has no N to go to.
    // (but for the prompt, which names every key once one was used)
    std::vector<std::string> twice = rowsAfter("4SS", "invvee26_sweep.out"), once = rowsAfter("4", "invvee26_sweep.out");
    ASSERT_EQ(twice.size(), 30u);
    ASSERT_EQ(once.size(), 30u);
    EXPECT_EQ(twice.back(), "<- -> frequency  Z Z0  S Smith  N source  G panel  P print  ? keys  <ESC> exit  ");
    EXPECT_EQ(once.back(), "<- -> frequency  Z reference  S Smith chart  N next source  P print  <ESC> exit ");
    twice.pop_back(), once.pop_back();
    EXPECT_EQ(twice, once);
    EXPECT_EQ(rowsAfter("4N", "invvee26_sweep.out"), rowsAfter("4", "invvee26_sweep.out"));
    // The Smith chart prints, and is shown again as it was.
    const ProgramRun printed = run({"--keys=4SP", "--printer=out.prn", "--snapshot=printed.png", "invvee26_sweep.out"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_GT(std::filesystem::file_size(dir.path() / "out.prn"), 0u);
    ASSERT_EQ(run({"--keys=4S", "--snapshot=shown.png", "invvee26_sweep.out"}).status, 0);
    EXPECT_EQ(dir.read("printed.png"), dir.read("shown.png"));
}

}  // namespace
}  // namespace kelvane::testing
