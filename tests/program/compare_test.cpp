// Several files compared on the pattern plot, on real nec2c pairs: the same
// Yagi with a longer reflector, the Yagi at two frequencies of one sweep.
// The expected places and figures are worked out here from the files' own
// lines, not from the program's reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>

#include "program_runner.h"
#include "snapshot_picture.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kYellow = 0xFFFF55, kLightGreen = 0x55FF55, kLightCyan = 0x55FFFF;

// One pattern row: its E(THETA) magnitude and VERTC gain.
struct RowFigures {
    double field = 0;
    double gain = 0;
};
using TableFigures = std::map<std::pair<double, double>, RowFigures>;

// The `table`-th pattern table of a file, by (theta, phi), from its lines:
// theta, phi and VERTC are the first three words, E(THETA)'s magnitude the
// fourth from the end (the sense is missing on the floor's rows).
TableFigures tableFigures(const fs::path& path, int table = 1) {
    std::ifstream file(path);
    TableFigures figures;
    std::string line;
    int seen = 0;
    bool inside = false;
    while (std::getline(file, line)) {
        if (line.find("RADIATION PATTERNS") != std::string::npos) inside = ++seen == table;
        if (!inside) continue;
        if (line.find_first_not_of(" \r") == std::string::npos && !figures.empty()) break;
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        if (words.size() < 11) continue;
        try {
            figures[{std::stod(words[0]), std::stod(words[1])}] = {std::stod(words[words.size() - 4]),
                                                                   std::stod(words[2])};
        } catch (const std::exception&) {
        }
    }
    return figures;
}

// The largest E(THETA) of the plane phi 0 and 180.
double planePeak(const TableFigures& figures) {
    double peak = 0;
    for (const auto& [angles, row] : figures)
        if (angles.second == 0 || angles.second == 180) peak = std::max(peak, row.field);
    return peak;
}

// True when a pixel of `colour` lies within `reach` pixels of (x, y) across
// and down (the sweep chart's points are small rings).
bool colourNear(const SnapshotPicture& picture, double x, double y, std::uint32_t colour, int reach = 1) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (picture.at(int(std::lround(x)) + dx, int(std::lround(y)) + dy) == colour) return true;
    return false;
}

// The snapshot's rows, trailing blanks taken away.
std::vector<std::string> screenRows(const std::string& text) {
    std::vector<std::string> rows = lines(text);
    for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
    return rows;
}

bool screenHas(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

class CompareProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("config.dat", "polar\r\nvp\r\nHRP\r\n\r\nOUT\r\n");
        for (const char* name : {"compare_yagi.out", "compare_yagi_longref.out", "compare_yagi_sweep.out"})
            dir.copyIn(fixture(name), name);
    }
    ScratchDirectory dir;
};

TEST_F(CompareProgram, EachFileIsDrawnInItsColourOnOneScaleInEveryForm) {
    const TableFigures shown = tableFigures(fixture("compare_yagi.out"));
    const TableFigures longer = tableFigures(fixture("compare_yagi_longref.out"));
    // The shared scale: the largest field of either trace on the outer ring.
    const double largest = std::max(planePeak(shown), planePeak(longer));
    ASSERT_EQ(largest, 1.4248) << "the shown Yagi's front, theta 90 phi 0, is the larger";

    // Where a field lies, theta 90 to the front (phi 0, right of the centre
    // on the polar plot, angle 90 on the chart) or the back (phi 180, left,
    // angle -90); the chart's axis runs from -180 to 180 over 480 pixels.
    struct Form {
        std::string name;
        std::function<std::pair<double, double>(double field, bool front)> place;
    };
    const auto db = [&](double field) { return 20 * std::log10(field / largest); };
    const std::vector<Form> forms{
        {"polar",
         [&](double field, bool front) {
             const double r = 200 * field / largest;
             return std::pair{320 + (front ? r : -r), 240.0};
         }},
        {"lpolar",
         [&](double field, bool front) {
             const double r = 200 * std::pow(0.89, -db(field) / 2);
             return std::pair{320 + (front ? r : -r), 240.0};
         }},
        {"linear",
         [&](double field, bool front) {
             return std::pair{120 + (front ? 270.0 : 90.0) / 360 * 480, 104 - 8 * db(field)};
         }},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        // The cut fixed at phi 0: the whole plane, front and back.
        const ProgramRun run = dir.run({"--form=" + form.name, "--cut=0", "--keys=2", "--snapshot=shot.png",
                                        "compare_yagi.out", "compare_yagi_longref.out"});
        ASSERT_EQ(run.status, 0) << run.err;
        const SnapshotPicture picture = readSnapshotPicture(dir.path() / "shot.png");
        int apart = 0;
        for (const bool front : {true, false}) {
            const double phi = front ? 0 : 180;
            const auto [shownX, shownY] = form.place(shown.at({90, phi}).field, front);
            const auto [longerX, longerY] = form.place(longer.at({90, phi}).field, front);
            // Where the two lie within a few pixels (the front on the dB
            // rings), the colours cannot be told apart there.
            if (std::hypot(shownX - longerX, shownY - longerY) < 4) continue;
            ++apart;
            EXPECT_TRUE(colourNear(picture, shownX, shownY, kYellow)) << front << " " << shownX << "," << shownY;
            EXPECT_TRUE(colourNear(picture, longerX, longerY, kLightGreen))
                << front << " " << longerX << "," << longerY;
            EXPECT_FALSE(colourNear(picture, longerX, longerY, kYellow)) << "the reference is drawn apart";
        }
        EXPECT_GE(apart, 1);
    }
}

TEST_F(CompareProgram, AReferenceIsCutAsTheShownResultIs) {
    // The rules' vertical cut holds the half-plane of the peak (phi 0) only:
    // the reference is drawn there, not behind.
    const TableFigures shown = tableFigures(fixture("compare_yagi.out"));
    const TableFigures longer = tableFigures(fixture("compare_yagi_longref.out"));
    const double largest = planePeak(shown);
    const ProgramRun run =
        dir.run({"--keys=2", "--snapshot=shot.png", "compare_yagi.out", "compare_yagi_longref.out"});
    ASSERT_EQ(run.status, 0) << run.err;
    const SnapshotPicture picture = readSnapshotPicture(dir.path() / "shot.png");
    EXPECT_TRUE(colourNear(picture, 320 + 200 * longer.at({90, 0}).field / largest, 240, kLightGreen));
    EXPECT_FALSE(colourNear(picture, 320 - 200 * longer.at({90, 180}).field / largest, 240, kLightGreen));
}

TEST_F(CompareProgram, TheLegendNamesEachFileAndTheFrequencyMatched) {
    // The sweep's 28.5 MHz is its second result: matched by frequency.
    const ProgramRun run =
        dir.run({"--keys=2", "--snapshot=shot.txt", "compare_yagi.out", "compare_yagi_sweep.out"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> rows = screenRows(dir.read("shot.txt"));
    ASSERT_GE(rows.size(), 30u);
    EXPECT_TRUE(rows[0].ends_with("COMPARE_YAGI.OUT 28.5 MHZ")) << rows[0];
    EXPECT_TRUE(rows[1].ends_with("COMPARE_YAGI_SWEEP.OUT 28.5 MHZ")) << rows[1];
    EXPECT_TRUE(screenHas(rows[29], "D difference , R pin")) << rows[29];
    // With one file named, the plot is as it always was: no legend.
    ASSERT_EQ(dir.run({"--keys=2", "--snapshot=one.txt", "compare_yagi.out"}).status, 0);
    EXPECT_FALSE(screenHas(dir.read("one.txt"), "MHZ\n")) << dir.read("one.txt");
}

TEST_F(CompareProgram, TheDifferenceGivesTheLargestGainAndLossOfTheGainColumns) {
    const TableFigures shown = tableFigures(fixture("compare_yagi.out"));
    const TableFigures longer = tableFigures(fixture("compare_yagi_longref.out"));
    // By hand: VERTC less VERTC over the plane phi 0 (angles theta) and 180
    // (angles -theta), the floor's rows left out.
    std::map<double, double> byHand;  // angle along the cut: difference
    for (const auto& [angles, row] : shown) {
        if (angles.second != 0 && angles.second != 180) continue;
        if (row.gain < -999 || longer.at(angles).gain < -999) continue;
        byHand[angles.second == 0 ? angles.first : -angles.first] = row.gain - longer.at(angles).gain;
    }
    const auto [least, most] = std::minmax_element(byHand.begin(), byHand.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
    const double gain = most->second, loss = least->second;
    ASSERT_GT(gain, 0);
    ASSERT_LT(loss, 0);

    const ProgramRun run =
        dir.run({"--cut=0", "--keys=2D", "--snapshot=shot.txt", "compare_yagi.out", "compare_yagi_longref.out"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> rows = screenRows(dir.read("shot.txt"));
    ASSERT_GE(rows.size(), 30u);
    EXPECT_TRUE(rows[1].starts_with("DIFFERENCE COMPARE_YAGI.OUT 28.5 MHZ - COMPARE_YAGI_LONGREF.OUT 28.5 MHZ"))
        << rows[1];
    double shownGain = 0, shownLoss = 0, shownGainAt = 0, shownLossAt = 0;
    ASSERT_EQ(std::sscanf(rows[2].c_str(), "LARGEST GAIN %lf dB AT %lf", &shownGain, &shownGainAt), 2) << rows[2];
    ASSERT_EQ(std::sscanf(rows[3].c_str(), "LARGEST LOSS %lf dB AT %lf", &shownLoss, &shownLossAt), 2) << rows[3];
    EXPECT_NEAR(shownGain, gain, 0.025);
    EXPECT_NEAR(shownLoss, loss, 0.025);
    // At an angle with that difference (the pattern is symmetric: several are).
    ASSERT_TRUE(byHand.count(shownGainAt) && byHand.count(shownLossAt));
    EXPECT_NEAR(byHand.at(shownGainAt), gain, 0.005) << shownGainAt;
    EXPECT_NEAR(byHand.at(shownLossAt), loss, 0.005) << shownLossAt;
    // The axis in dB, the zero line among its labels, ending in column 14.
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const std::string& r) { return r == "          0 dB"; }))
        << dir.read("shot.txt");
}

TEST_F(CompareProgram, RPinsTheShownResultAndStepsShowTheNextAgainstIt) {
    const TableFigures low = tableFigures(fixture("compare_yagi_sweep.out"), 1);
    const TableFigures high = tableFigures(fixture("compare_yagi_sweep.out"), 2);
    const double largest = std::max(planePeak(low), planePeak(high));
    const ProgramRun run = dir.run({"--keys=2R]", "--snapshot=shot.png", "compare_yagi_sweep.out"});
    ASSERT_EQ(run.status, 0) << run.err;
    const SnapshotPicture picture = readSnapshotPicture(dir.path() / "shot.png");
    // 28.5 MHz shown in yellow, 28.0 pinned in light green, theta 90 phi 0.
    EXPECT_TRUE(colourNear(picture, 320 + 200 * high.at({90, 0}).field / largest, 240, kYellow));
    EXPECT_TRUE(colourNear(picture, 320 + 200 * low.at({90, 0}).field / largest, 240, kLightGreen));
    ASSERT_EQ(dir.run({"--keys=2R]", "--snapshot=shot.txt", "compare_yagi_sweep.out"}).status, 0);
    const std::vector<std::string> rows = screenRows(dir.read("shot.txt"));
    EXPECT_TRUE(rows[0].ends_with("COMPARE_YAGI_SWEEP.OUT 28.5 MHZ")) << rows[0];
    EXPECT_TRUE(rows[1].ends_with("COMPARE_YAGI_SWEEP.OUT 28 MHZ PINNED")) << rows[1];
    // Pressed again, it unpins: the plot as with no reference.
    ASSERT_EQ(dir.run({"--keys=2R]R", "--snapshot=unpinned.txt", "compare_yagi_sweep.out"}).status, 0);
    ASSERT_EQ(dir.run({"--keys=2]", "--snapshot=plain.txt", "compare_yagi_sweep.out"}).status, 0);
    EXPECT_EQ(dir.read("unpinned.txt"), dir.read("plain.txt"));
}

TEST_F(CompareProgram, AReferenceLackingTheCutIsNamedOnTheMessageRow) {
    // An azimuth-only table (theta 90): no vertical plane at phi 0.
    dir.copyIn(example("yagi3_hcut.out"), "yagi3_hcut.out");
    const ProgramRun run = dir.run({"--keys=2", "--snapshot=shot.txt", "compare_yagi.out", "yagi3_hcut.out"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> rows = screenRows(dir.read("shot.txt"));
    EXPECT_TRUE(rows[6].starts_with("YAGI3_HCUT.OUT has no cut at PHI= 0")) << rows[6];
}

TEST_F(CompareProgram, SweepPrintsOneCsvWithTheFileFirst) {
    const ProgramRun one = dir.run({"--sweep", "compare_yagi_sweep.out"});
    const ProgramRun other = dir.run({"--sweep", "compare_yagi.out"});
    const ProgramRun both = dir.run({"--sweep", "compare_yagi_sweep.out", "compare_yagi.out"});
    ASSERT_EQ(both.status, 0) << both.err;
    // Each file's own rows, each line with the file's name before it, under
    // one header.
    std::string expected;
    for (const auto& [name, run] : {std::pair{"compare_yagi_sweep.out", &one}, std::pair{"compare_yagi.out", &other}}) {
        bool header = true;
        for (const std::string& line : lines(run->out)) {
            if (!header) expected += std::string(name) + "," + line + "\n";
            else if (expected.empty()) expected += "file," + line + "\n";
            header = false;
        }
    }
    EXPECT_EQ(both.out, expected);
    EXPECT_TRUE(both.out.starts_with("file,frequency_mhz,")) << both.out;
}

// The first source's impedance of the file's `block`-th frequency, from the
// row under "IMPEDANCE (OHMS)": its seventh and eighth words.
std::complex<double> impedance(const fs::path& path, int block = 1) {
    std::ifstream file(path);
    std::string line;
    for (int seen = 0; std::getline(file, line);) {
        if (line.find("IMPEDANCE (OHMS)") == std::string::npos || ++seen < block) continue;
        std::getline(file, line);  // the columns' names
        std::getline(file, line);
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        return {std::stod(words.at(6)), std::stod(words.at(7))};
    }
    return {};
}

double swrOf(std::complex<double> z) {
    const double gamma = std::abs((z - 50.0) / (z + 50.0));
    return (1 + gamma) / (1 - gamma);
}

TEST_F(CompareProgram, TheSweepChartDrawsEachFilesSwrAndGainOnOneAxis) {
    // The sweep (28.0 and 28.5 MHz) with the longer reflector's one frequency.
    const double highest = swrOf(impedance(fixture("compare_yagi_sweep.out"), 2));
    const double longerSwr = swrOf(impedance(fixture("compare_yagi_longref.out")));
    // The SWR panel (text rows 3 to 8: pixels 40 to 120) runs from 1 to 6,
    // five round steps of 1 holding the largest SWR.
    ASSERT_GT(highest, 3.5);
    ASSERT_LT(highest, 6);
    ASSERT_LT(longerSwr, highest);
    const TableFigures longer = tableFigures(fixture("compare_yagi_longref.out"));
    const ProgramRun run = dir.run({"--keys=4", "--snapshot=shot.png", "compare_yagi_sweep.out",
                                    "compare_yagi_longref.out"});
    ASSERT_EQ(run.status, 0) << run.err;
    const SnapshotPicture picture = readSnapshotPicture(dir.path() / "shot.png");
    constexpr std::uint32_t kLightMagenta = 0xFF55FF;  // the first file named after the shown one
    // 28.5 MHz is the axis' right end, pixel 616.
    EXPECT_TRUE(colourNear(picture, 616, 120 - (longerSwr - 1) / 5 * 80, kLightMagenta, 2)) << longerSwr;
    EXPECT_FALSE(colourNear(picture, 616, 120 - (longerSwr - 1) / 5 * 80, kYellow, 2));
    // The gain panel (rows 19 to 24, pixels 296 to 376) spans at least 3 dB:
    // 7 to 12, five steps of 1 holding 8.55 (the longer reflector's peak,
    // theta 90) and 9.07 (the sweep's largest).
    EXPECT_EQ(longer.at({90, 0}).gain, 8.55);
    EXPECT_TRUE(colourNear(picture, 616, 376 - (8.55 - 7) / 5 * 80, kLightMagenta, 2));
    ASSERT_EQ(dir.run({"--keys=4", "--snapshot=shot.txt", "compare_yagi_sweep.out", "compare_yagi_longref.out"}).status,
              0);
    EXPECT_EQ(screenRows(dir.read("shot.txt")).at(28), "COMPARE_YAGI_SWEEP.OUT  COMPARE_YAGI_LONGREF.OUT");
}

TEST_F(CompareProgram, AFileThatCannotBeReadIsNamedInTheReport) {
    dir.write("notes.txt", "no frequency here\n");
    const ProgramRun run = dir.run({"--info", "compare_yagi.out", "notes.txt"});
    EXPECT_EQ(run.status, 1);
    const StopLines stop = stopLines(run.err);
    EXPECT_NE(stop.report.find("in loadPatternFile, file notes.txt"), std::string::npos) << run.err;
    EXPECT_TRUE(stop.advice.starts_with("notes.txt ")) << stop.advice;
    EXPECT_EQ(stop.advice.find("compare_yagi"), std::string::npos) << stop.advice;
}

TEST_F(CompareProgram, EightFilesAreCompared_ANinthIsAUsageError) {
    std::vector<std::string> names;
    for (int i = 1; i <= 9; ++i) {
        names.push_back("yagi" + std::to_string(i) + ".out");
        dir.copyIn(fixture("compare_yagi.out"), names.back());
    }
    std::vector<std::string> eight{"--info"};
    eight.insert(eight.end(), names.begin(), names.end() - 1);
    EXPECT_EQ(dir.run(eight).status, 0);
    std::vector<std::string> nine{"--info"};
    nine.insert(nine.end(), names.begin(), names.end());
    const ProgramRun refused = dir.run(nine);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("kelvane compares at most 8 files: 9 were named"), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace kelvane::testing
