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
#include <numbers>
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

// The largest VERTC gain of the plane phi 0 and 180, dBi.
double planePeakGain(const TableFigures& figures) {
    double peak = -999.99;
    for (const auto& [angles, row] : figures)
        if (angles.second == 0 || angles.second == 180) peak = std::max(peak, row.gain);
    return peak;
}

// Compared results share one gain scale: a gain `below` dB under the
// largest drawn lies at 200 x 10^(-below / 20) pixels on the polar plot.
double gainRadius(double gain, double largest) { return 200 * std::pow(10.0, (gain - largest) / 20); }

// Where theta lies on the vertical cut at phi 0, `radius` from the centre.
std::pair<double, double> planePoint(double theta, double radius) {
    const double turn = theta * std::numbers::pi / 180;
    return {320 + radius * std::sin(turn), 240 - radius * std::cos(turn)};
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
    // The shared scale: the largest gain of either trace on the outer ring.
    const double largest = std::max(planePeakGain(shown), planePeakGain(longer));
    ASSERT_EQ(largest, 9.07) << "the shown Yagi's front, theta 90 phi 0, is the larger";

    // Where a gain lies, theta 90 to the front (phi 0, right of the centre
    // on the polar plot, angle 90 on the chart) or the back (phi 180, left,
    // angle -90); the chart's axis runs from -180 to 180 over 480 pixels.
    struct Form {
        std::string name;
        std::function<std::pair<double, double>(double gain, bool front)> place;
    };
    const std::vector<Form> forms{
        {"polar",
         [&](double gain, bool front) {
             const double r = gainRadius(gain, largest);
             return std::pair{320 + (front ? r : -r), 240.0};
         }},
        {"lpolar",
         [&](double gain, bool front) {
             const double r = 200 * std::pow(0.89, -(gain - largest) / 2);
             return std::pair{320 + (front ? r : -r), 240.0};
         }},
        {"linear",
         [&](double gain, bool front) {
             return std::pair{120 + (front ? 270.0 : 90.0) / 360 * 480, 104 - 8 * (gain - largest)};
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
            const auto [shownX, shownY] = form.place(shown.at({90, phi}).gain, front);
            const auto [longerX, longerY] = form.place(longer.at({90, phi}).gain, front);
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
    const double largest = planePeakGain(shown);
    const ProgramRun run =
        dir.run({"--keys=2", "--snapshot=shot.png", "compare_yagi.out", "compare_yagi_longref.out"});
    ASSERT_EQ(run.status, 0) << run.err;
    const SnapshotPicture picture = readSnapshotPicture(dir.path() / "shot.png");
    EXPECT_TRUE(colourNear(picture, 320 + gainRadius(longer.at({90, 0}).gain, largest), 240, kLightGreen));
    EXPECT_FALSE(colourNear(picture, 320 - gainRadius(longer.at({90, 180}).gain, largest), 240, kLightGreen));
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
    const double largest = std::max(planePeakGain(low), planePeakGain(high));
    const ProgramRun run = dir.run({"--keys=2R]", "--snapshot=shot.png", "compare_yagi_sweep.out"});
    ASSERT_EQ(run.status, 0) << run.err;
    const SnapshotPicture picture = readSnapshotPicture(dir.path() / "shot.png");
    // 28.5 MHz shown in yellow, 28.0 pinned in light green, at theta 45 phi
    // 0, where their gains (1.73 and 0.88 dBi) lie 8 pixels apart.
    for (const auto& [table, colour] : {std::pair{&high, kYellow}, std::pair{&low, kLightGreen}}) {
        const auto [x, y] = planePoint(45, gainRadius(table->at({45, 0}).gain, largest));
        EXPECT_TRUE(colourNear(picture, x, y, colour)) << x << "," << y;
    }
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

TEST_F(CompareProgram, TheSameAntennaAtTwoDrivesDrawsOneCurve) {
    // The Yagi fed with 10 V instead of 1 V: ten times the field, the same gain.
    dir.copyIn(fixture("compare_yagi_10v.out"), "compare_yagi_10v.out");
    const TableFigures one = tableFigures(fixture("compare_yagi.out"));
    const TableFigures ten = tableFigures(fixture("compare_yagi_10v.out"));
    ASSERT_DOUBLE_EQ(ten.at({90, 0}).field, 10 * one.at({90, 0}).field);
    ASSERT_EQ(ten.at({90, 0}).gain, one.at({90, 0}).gain);
    const ProgramRun run = dir.run({"--cut=0", "--keys=2", "--snapshot=shot.png", "compare_yagi.out",
                                    "compare_yagi_10v.out"});
    ASSERT_EQ(run.status, 0) << run.err;
    const SnapshotPicture picture = readSnapshotPicture(dir.path() / "shot.png");
    const double largest = planePeakGain(one);
    // The shown trace lies where its gains put it all round the plane ...
    int checked = 0;
    for (const auto& [angles, row] : one) {
        if (angles.second != 0 || row.gain < -20 || angles.first == 0 || angles.first == 180) continue;
        const auto [x, y] = planePoint(angles.first, gainRadius(row.gain, largest));
        EXPECT_TRUE(colourNear(picture, x, y, kYellow)) << angles.first << ": " << x << "," << y;
        ++checked;
    }
    EXPECT_GT(checked, 20);
    // ... and the 10 V one on the very same curve, under it: no pixel of its
    // colour shows below the legend (at the field's scale it ran ten times
    // further out, off the rings).
    int green = 0;
    for (int y = 40; y < 480; ++y)
        for (int x = 0; x < 640; ++x) green += picture.at(x, y) == kLightGreen;
    EXPECT_EQ(green, 0);
}

TEST_F(CompareProgram, APinnedFrequencyOfLessGainDrawsTheSmallerLobe) {
    // A 2 m Yagi at 143 MHz (9.50 dBi, 2.1745 V/m at 1 V) and 150 MHz
    // (10.20 dBi, but 1.5641 V/m: it takes less power at 1 V).
    dir.copyIn(fixture("compare_yagi2m_sweep.out"), "yagi2m.out");
    const TableFigures low = tableFigures(fixture("compare_yagi2m_sweep.out"), 1);
    const TableFigures high = tableFigures(fixture("compare_yagi2m_sweep.out"), 2);
    ASSERT_GT(low.at({90, 0}).field, high.at({90, 0}).field);
    ASSERT_LT(low.at({90, 0}).gain, high.at({90, 0}).gain);
    const double largest = high.at({90, 0}).gain;
    ASSERT_EQ(largest, std::max(planePeakGain(low), planePeakGain(high)));
    const ProgramRun run = dir.run({"--keys=2R]", "--snapshot=shot.png", "yagi2m.out"});
    ASSERT_EQ(run.status, 0) << run.err;
    const SnapshotPicture picture = readSnapshotPicture(dir.path() / "shot.png");
    // In front, 150 MHz (shown, yellow) on the outer ring, 143 MHz (pinned,
    // light green) 0.70 dB inside it: 184.6 pixels out.
    EXPECT_TRUE(colourNear(picture, 320 + 200, 240, kYellow));
    const double pinned = gainRadius(low.at({90, 0}).gain, largest);
    EXPECT_NEAR(pinned, 184.6, 0.1);
    EXPECT_TRUE(colourNear(picture, 320 + pinned, 240, kLightGreen));
    EXPECT_FALSE(colourNear(picture, 320 + 200, 240, kLightGreen, 2)) << "nothing of 143 MHz beyond 150's lobe";
}

// The dots of a printout, as the screen pixels they stand for (columns
// -27 to 542, rows 10 to 469): 190 bands of three columns, right-hand
// side first, each "ESC 3 6 CR LF ESC K 460 0" and a byte a row, then CR LF.
std::vector<std::vector<bool>> printedDots(const std::string& bytes) {
    std::vector<std::vector<bool>> dots(480, std::vector<bool>(640));
    constexpr std::size_t kBand = 471;
    EXPECT_EQ(bytes.size(), 190 * kBand);
    for (std::size_t band = 0; band < 190 && (band + 1) * kBand <= bytes.size(); ++band) {
        const int left = 90 + 3 * (150 - int(band));
        for (int row = 0; row < 460; ++row) {
            const auto byte = static_cast<unsigned char>(bytes[band * kBand + 9 + std::size_t(row)]);
            for (int j = 0; j < 3; ++j)
                if (left + j >= 0 && (byte >> j & 1)) dots[std::size_t(10 + row)][std::size_t(left + j)] = true;
        }
    }
    return dots;
}

TEST_F(CompareProgram, APrintoutHoldsWhatTheScreenShows) {
    // The figures panel and a reference, then P: the whole screen, legend and
    // panel at its right included, shrunk into the 543 x 460 pixels a printout
    // holds by one factor, 543/640 (407 rows high, from row 36), each dot set
    // where any pixel it stands for is drawn.
    const std::vector<std::string> files{"compare_yagi.out", "compare_yagi_longref.out"};
    std::vector<std::string> shown{"--keys=2I", "--snapshot=shot.png"}, printed{"--keys=2IP", "--printer=out.prn",
                                                                                 "--print-preview=paper.png"};
    shown.insert(shown.end(), files.begin(), files.end());
    printed.insert(printed.end(), files.begin(), files.end());
    ASSERT_EQ(dir.run(shown).status, 0);
    const ProgramRun run = dir.run(printed);
    ASSERT_EQ(run.status, 0) << run.err;
    const SnapshotPicture screen = readSnapshotPicture(dir.path() / "shot.png");
    const std::vector<std::vector<bool>> dots = printedDots(dir.read("out.prn"));
    ASSERT_TRUE(fs::exists(dir.path() / "paper.png"));
    const long wide = 543, high = 407, top = 36;
    long differing = 0, inked = 0;
    for (long y = 10; y < 470; ++y)
        for (long x = 0; x < 543; ++x) {
            bool drawn = false;
            if (y >= top && y < top + high) {
                const long fromY = (y - top) * 480 / high, toY = std::max(fromY + 1, (y - top + 1) * 480 / high);
                const long fromX = x * 640 / wide, toX = std::max(fromX + 1, (x + 1) * 640 / wide);
                for (long sy = fromY; sy < toY && !drawn; ++sy)
                    for (long sx = fromX; sx < toX && !drawn; ++sx) drawn = screen.at(int(sx), int(sy)) != 0;
            }
            differing += drawn != dots[std::size_t(y)][std::size_t(x)];
            inked += drawn;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 10000);
    // The legend (rows 1 and 2, right of column 40) and the panel's values
    // (columns 72 to 80, rows 3 to 8) are printed: right of pixel 542 on the
    // screen, they were not.
    const auto inkIn = [&](long left, long right, long from, long to) {
        long count = 0;
        for (long y = from; y <= to; ++y)
            for (long x = left; x <= right; ++x) count += dots[std::size_t(y)][std::size_t(x)];
        return count;
    };
    EXPECT_GT(inkIn(560 * wide / 640, 542, top, top + 32 * high / 480), 50) << "the legend";
    EXPECT_GT(inkIn(576 * wide / 640, 542, top + 32 * high / 480, top + 128 * high / 480), 50) << "the values";

    // With no panel and no reference the printout is the screen as it stands.
    dir.copyIn(fixture("compare_yagi.out"), "alone.out");
    ASSERT_EQ(dir.run({"--keys=2P", "--printer=alone.prn", "alone.out"}).status, 0);
    ASSERT_EQ(dir.run({"--keys=2", "--snapshot=alone.png", "alone.out"}).status, 0);
    const SnapshotPicture plain = readSnapshotPicture(dir.path() / "alone.png");
    const std::vector<std::vector<bool>> plainDots = printedDots(dir.read("alone.prn"));
    long plainDiffering = 0;
    // Colours 5, 14 and 15 print (the grid, the trace, the texts); the rest not.
    const auto prints = [](std::uint32_t rgb) { return rgb == 0xAA00AA || rgb == kYellow || rgb == 0xFFFFFF; };
    for (int y = 10; y < 470; ++y)
        for (int x = 0; x < 543; ++x) plainDiffering += prints(plain.at(x, y)) != plainDots[std::size_t(y)][std::size_t(x)];
    EXPECT_EQ(plainDiffering, 0);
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
