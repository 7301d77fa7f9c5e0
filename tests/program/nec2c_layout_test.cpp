// nec2c output files: the same model run through the classic engine and
// through nec2c gives the same figures.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <iterator>
#include <map>

#include "../necfile/nec2c_pairs.h"
#include "program_runner.h"

namespace kelvane::testing {
namespace {

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every line after the pattern heading is read as a table row, also the
// reports after the table, which the two engines write differently (run
// times, later frequencies). Cut after the first table's closing blank line,
// the two files hold the same model data to their end.
std::string upToTheEndOfTheFirstPattern(const std::string& text) {
    std::size_t at = 0;
    bool inTable = false;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (inTable && line.find_first_not_of(" \r") == std::string::npos) return text.substr(0, next);
        if (line.substr(0, 9).find("DEGREES") != std::string::npos) inTable = true;
        at = next;
    }
    return text;
}

std::map<std::string, std::string> infoFields(const std::string& info) {
    std::map<std::string, std::string> fields;
    for (const std::string& line : snapshotRows(info)) {
        const std::size_t colon = line.find(": ");
        std::string value = line.substr(colon + 2);
        if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
        fields[line.substr(0, colon)] = value;
    }
    return fields;
}

double number(const std::string& text) { return std::stod(text); }

// The number after a label such as "FREQUENCY=" or "WAVELENGTH:".
double labelled(const std::string& text) { return std::stod(text.substr(text.find_first_of("=:") + 1)); }

class Nec2cLayout : public ::testing::Test {
protected:
    void SetUp() override { dir.writeDefaultConfig(); }
    std::map<std::string, std::string> info(const std::string& content) {
        dir.write("MODEL.OUT", content);
        const ProgramRun run = dir.run({"--info", "MODEL.OUT"});
        EXPECT_EQ(run.status, 0) << run.err;
        return infoFields(run.out);
    }
    ScratchDirectory dir;
};

// The engines differ in the last printed digits: classic files print one
// digit more, and the two solvers' results (and speed of light) differ by
// parts in ten thousand. Angles and table rows agree exactly.
TEST_F(Nec2cLayout, InfoGivesTheSameFiguresAsTheClassicFileOfTheSameModel) {
    for (const EnginePair& pair : enginePairs()) {
        SCOPED_TRACE(pair.deck);
        const auto classic = info(upToTheEndOfTheFirstPattern(fileText(pair.classic)));
        const auto nec2c = info(upToTheEndOfTheFirstPattern(fileText(pair.nec2c)));
        ASSERT_FALSE(classic.empty());
        ASSERT_FALSE(nec2c.empty());

        for (const char* exact : {"nextRow", "firstAngle", "angleStep", "maxAngle"})
            EXPECT_EQ(nec2c.at(exact), classic.at(exact)) << exact;
        EXPECT_NEAR(number(nec2c.at("peakGain")), number(classic.at("peakGain")), 0.011);
        EXPECT_NEAR(number(nec2c.at("peakField")), number(classic.at("peakField")),
                    2e-3 * number(classic.at("peakField")));

        EXPECT_EQ(labelled(nec2c.at("frequencyText")), labelled(classic.at("frequencyText")));
        EXPECT_NEAR(labelled(nec2c.at("frequencyText2")), labelled(classic.at("frequencyText2")),
                    1.5e-4 * labelled(classic.at("frequencyText2")));
        const std::complex<double> zClassic(number(classic.at("impedanceRe")), number(classic.at("impedanceIm")));
        const std::complex<double> zNec2c(number(nec2c.at("impedanceRe")), number(nec2c.at("impedanceIm")));
        EXPECT_LT(std::abs(zNec2c - zClassic), 2e-3 * std::abs(zClassic)) << zNec2c << " " << zClassic;

        // nec2c's own wording and units stand in the texts.
        EXPECT_EQ(nec2c.at("frequencyText").substr(0, 11), "FREQUENCY :");
        EXPECT_EQ(nec2c.at("frequencyText2").substr(0, 11), "WAVELENGTH:");
    }
}

TEST_F(Nec2cLayout, WholeFilesLoadWithTheFirstFrequencysTexts) {
    for (const EnginePair& pair : enginePairs()) {
        SCOPED_TRACE(pair.deck);
        const auto whole = info(fileText(pair.nec2c));
        const auto cut = info(upToTheEndOfTheFirstPattern(fileText(pair.nec2c)));
        for (const char* field : {"frequencyText", "frequencyText2", "impedanceRe", "impedanceIm", "firstAngle"})
            EXPECT_EQ(whole.at(field), cut.at(field)) << field;
    }
}

}  // namespace
}  // namespace kelvane::testing
