// nec2++ output files: read as nec2c's, every result and every report. The
// figures are checked against values read by hand from the nec2++ files,
// and every report against the same report of nec2c's output of the same
// deck: the two engines differ only in the last printed digits.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "program_runner.h"

namespace kelvane::testing {
namespace {

const char* const kDecks[] = {"dipole_3d", "invvee_sweep", "vert_zsweep", "loop_tworp"};

class Nec2ppLayout : public ::testing::Test {
protected:
    void SetUp() override {
        dir.writeDefaultConfig();
        for (const char* deck : kDecks) {
            dir.copyIn(fixture(std::string("necpp_") + deck + ".out"), std::string("necpp_") + deck + ".out");
            dir.copyIn(fixture(std::string("nec2c_") + deck + ".out"), std::string("nec2c_") + deck + ".out");
        }
    }
    std::map<std::string, std::string> figures(const std::string& file, int result) {
        const ProgramRun run = dir.run({"--figures", "--result=" + std::to_string(result), file});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        std::map<std::string, std::string> found;
        for (const std::string& line : lines(run.out)) {
            const std::size_t colon = line.find(": ");
            if (colon != std::string::npos) found[line.substr(0, colon)] = line.substr(colon + 2);
        }
        return found;
    }
    ScratchDirectory dir;
};

// Read by hand: the frequency line, the first row of the input parameters,
// the power budget, and the largest TOTAL gain of the result's table (with
// its theta) or none where the deck asked for no pattern.
TEST_F(Nec2ppLayout, EachResultsFiguresAreTheFilesOwn) {
    const struct {
        const char* file;
        int result;
        const char* frequency;
        const char* source;
        const char* inputPower;
        const char* peakGain;
        const char* peakTheta;
    } cases[] = {
        {"necpp_dipole_3d.out", 1, "1.4200E+01", "1 11 6.8260E+01 -2.6728E+01", "6.3512E-03", "2.12", "0.00"},
        {"necpp_invvee_sweep.out", 1, "7.0000E+00", "1 1 4.8370E+01 1.7537E+01", "9.1361E-03", "6.73", "0.00"},
        {"necpp_invvee_sweep.out", 2, "7.1000E+00", "1 1 5.1494E+01 3.8753E+01", "6.1990E-03", "6.69", "0.00"},
        {"necpp_invvee_sweep.out", 3, "7.2000E+00", "1 1 5.4794E+01 6.0022E+01", "4.1479E-03", "6.65", "0.00"},
        {"necpp_vert_zsweep.out", 1, "6.5000E+00", "1 1 3.0023E+01 -4.6093E+01", "4.9610E-03", "n/a", "n/a"},
        {"necpp_vert_zsweep.out", 25, "7.7000E+00", "1 1 5.0134E+01 8.3093E+01", "2.6616E-03", "n/a", "n/a"},
        {"necpp_loop_tworp.out", 1, "1.4150E+01", "1 5 1.0284E+02 -1.5043E+02", "1.5486E-03", "8.05", "66.00"},
        {"necpp_loop_tworp.out", 2, "1.4150E+01", "1 5 1.0284E+02 -1.5043E+02", "1.5486E-03", "7.52", "60.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " result " + std::to_string(c.result));
        auto found = figures(c.file, c.result);
        EXPECT_EQ(found["frequency"], c.frequency);
        EXPECT_EQ(found["source1"], c.source);
        EXPECT_EQ(found["inputPower"], c.inputPower);
        EXPECT_EQ(found["efficiency"], "100.00");
        EXPECT_EQ(found["peakGain"], c.peakGain);
        EXPECT_EQ(found["peakTheta"], c.peakTheta);
    }
    // Every frequency is a result, and no more: 25 in the impedance sweep.
    const ProgramRun past = dir.run({"--figures", "--result=26", "necpp_vert_zsweep.out"});
    EXPECT_EQ(past.status, 2);
    EXPECT_NE(past.err.find("the file holds 25 results"), std::string::npos) << past.err;
}

const std::regex kNumber(R"([-+]?[0-9]*\.?[0-9]+(E[-+][0-9]+)?)");

std::vector<double> numbersOf(const std::string& line) {
    std::vector<double> found;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), kNumber); it != std::sregex_iterator(); ++it)
        found.push_back(std::stod(it->str()));
    return found;
}

// Two reports agree when they have the same lines, the same words where
// their numbers are masked, and numbers that differ by no more than the
// engines do (parts in a thousand, a few hundredths in dB and degrees).
void expectSameReport(const std::string& nec2c, const std::string& necpp, const std::string& what) {
    SCOPED_TRACE(what);
    const std::vector<std::string> a = lines(nec2c), b = lines(necpp);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The Touchstone file's first line names the file.
        if (a[i].rfind("! One-port", 0) == 0) continue;
        EXPECT_EQ(std::regex_replace(a[i], kNumber, "#"), std::regex_replace(b[i], kNumber, "#")) << b[i];
        const std::vector<double> x = numbersOf(a[i]), y = numbersOf(b[i]);
        ASSERT_EQ(x.size(), y.size()) << b[i];
        for (std::size_t k = 0; k < x.size(); ++k)
            EXPECT_LE(std::abs(x[k] - y[k]), std::max(0.05, 5e-3 * std::max(std::abs(x[k]), std::abs(y[k]))))
                << a[i] << "\n" << b[i];
    }
}

// The sweep, the Touchstone file, every result's currents, and the figures
// of results whose peak stands in one direction (the dipole's gain is the
// same all round its axis, so which direction is its peak rests on the last
// digits of each engine: its figures are checked by hand above).
TEST_F(Nec2ppLayout, ReportsAgreeWithNec2csOutputOfTheSameDeck) {
    for (const char* deck : kDecks) {
        const std::string nec2c = std::string("nec2c_") + deck + ".out", necpp = std::string("necpp_") + deck + ".out";
        std::vector<std::vector<std::string>> reports = {{"--sweep"}, {"--touchstone"}};
        const int results = std::string(deck) == "vert_zsweep" ? 25 : std::string(deck) == "invvee_sweep" ? 3
                            : std::string(deck) == "loop_tworp"  ? 2
                                                                 : 1;
        for (int r = 1; r <= results; ++r) {
            reports.push_back({"--currents-csv", "--result=" + std::to_string(r)});
            if (std::string(deck) != "dipole_3d") reports.push_back({"--figures", "--result=" + std::to_string(r)});
        }
        for (std::vector<std::string> report : reports) {
            std::string what = std::string(deck);
            for (const std::string& word : report) what += " " + word;
            report.push_back(nec2c);
            const ProgramRun fromNec2c = dir.run(report);
            report.back() = necpp;
            const ProgramRun fromNecpp = dir.run(report);
            EXPECT_EQ(fromNecpp.status, fromNec2c.status) << what << fromNecpp.err;
            EXPECT_EQ(fromNecpp.status, 0) << what << fromNecpp.err;
            expectSameReport(fromNec2c.out, fromNecpp.out, what);
        }
    }
}

// The pattern tables: the same angles row by row, the gains within the
// engines' difference.
TEST_F(Nec2ppLayout, PatternTablesHoldTheSameRowsAsNec2csOutput) {
    for (const auto& [deck, results] : {std::pair{"dipole_3d", 1}, {"invvee_sweep", 3}, {"loop_tworp", 2}}) {
        for (int r = 1; r <= results; ++r) {
            SCOPED_TRACE(std::string(deck) + " result " + std::to_string(r));
            const std::string result = "--result=" + std::to_string(r);
            const ProgramRun a = dir.run({"--pattern-csv", result, std::string("nec2c_") + deck + ".out"});
            const ProgramRun b = dir.run({"--pattern-csv", result, std::string("necpp_") + deck + ".out"});
            ASSERT_EQ(b.status, 0) << b.err;
            const std::vector<std::string> x = lines(a.out), y = lines(b.out);
            ASSERT_EQ(x.size(), y.size());
            ASSERT_GT(y.size(), 40u);
            for (std::size_t i = 1; i < x.size(); ++i) {
                const std::vector<double> u = numbersOf(x[i]), v = numbersOf(y[i]);
                ASSERT_EQ(u.size(), v.size()) << y[i];
                ASSERT_GE(u.size(), 5u) << y[i];
                EXPECT_EQ(u[0], v[0]) << y[i];
                EXPECT_EQ(u[1], v[1]) << y[i];
                for (std::size_t k = 2; k < 5; ++k) EXPECT_NEAR(u[k], v[k], 0.011) << x[i] << "\n" << y[i];
            }
        }
    }
}

}  // namespace
}  // namespace kelvane::testing
