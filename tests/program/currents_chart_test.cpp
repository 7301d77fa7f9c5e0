// The currents chart, opened from the wire view with C: each segment's point
// where its current and its distance along the wire put it (checked against
// the file's own numbers through --currents-csv and the axes the chart
// writes), the title, the keys, and the wire view as it was once it is left.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "frontend/palette.h"
#include "program_runner.h"
#include "snapshot_picture.h"
#include "../support/palette_rgb.h"

namespace kelvane::testing {
namespace {

// One segment of the file: tag, number, length, current in mA and degrees.
struct Segment {
    int tag, number;
    double length, milliamperes, phase;
};

std::vector<Segment> segmentsOf(const std::string& csv) {
    std::vector<Segment> out;
    std::stringstream in(csv);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        const auto f = csvFields(line);
        out.push_back({std::stoi(f[0]), std::stoi(f[1]), std::stod(f[5]), std::stod(f[8]) * 1000, std::stod(f[9])});
    }
    return out;
}

// Whether a pixel within one of (x, y) has `colour`.
bool colouredNear(const SnapshotPicture& picture, double x, double y, int colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (picture.at(static_cast<int>(std::lround(x)) + dx, static_cast<int>(std::lround(y)) + dy) == rgb(colour))
                return true;
    return false;
}

double lastNumber(const std::string& row) {
    std::stringstream in(row);
    double value = 0;
    for (std::string word; in >> word;) value = std::stod(word);
    return value;
}

class CurrentsChart : public ::testing::Test {
protected:
    void SetUp() override { dir.writeDefaultConfig(); }
    ProgramRun run(const std::vector<std::string>& arguments) {
        const ProgramRun r = dir.run(arguments);
        EXPECT_EQ(r.status, 0) << r.err;
        return r;
    }
    // The screen after `keys` on `file`, as pixels.
    std::vector<std::uint32_t> picture(const std::string& keys, const std::string& file) {
        run({"--keys=" + keys, "--snapshot=shot.png", file});
        return readSnapshotPicture(dir.path() / "shot.png").pixels;
    }
    ScratchDirectory dir;
};

// The plot runs from x 72 to 560 and from y 56 (row 4's middle: the top
// magnitude label, phase 180) to y 376 (row 24's: 0 and -180); the distance
// axis's last label (row 25) is its end.
TEST_F(CurrentsChart, EachSegmentsPointIsWhereItsCurrentPutsIt) {
    struct Case {
        const char* file;
        const char* keys;
        int tag;
        const char* title;
        const char* unit;
    };
    for (const Case& c :
         {Case{"nec2c_yagi5_near3000.out", "3N32{ENTER}C", 2, "CURRENTS ON TAG 2, SEGMENTS 22-42   1.4400E+02 MHZ   RESULT 1 OF 1",
               "MAGNITUDE (mA at 1 V)"},
          Case{"yagi5_near3000.out", "3C", 1, "CURRENTS ON TAG 1, SEGMENTS 1-21   1.4400E+02 MHZ   RESULT 1 OF 1",
               "MAGNITUDE (mA at 1 V)"},
          // Two GW cards with one tag are one wire; the source is 2 V.
          Case{"nec2c_bent_one_tag.out", "3C", 1, "CURRENTS ON TAG 1, SEGMENTS 1-10   1.4000E+01 MHZ   RESULT 1 OF 1",
               "MAGNITUDE (mA)"},
          Case{"nec2c_bent_one_tag.out", "3C+", 2, "CURRENTS ON TAG 2, SEGMENTS 11-15   1.4000E+01 MHZ   RESULT 1 OF 1",
               "MAGNITUDE (mA)"},
          Case{"nec2c_bent_one_tag.out", "3C-", 2, "CURRENTS ON TAG 2, SEGMENTS 11-15   1.4000E+01 MHZ   RESULT 1 OF 1",
               "MAGNITUDE (mA)"},
          Case{"nec2c_sweep_dipole.out", "3C]]]", 1, "CURRENTS ON TAG 1, SEGMENTS 1-31   1.3950E+01 MHZ   RESULT 4 OF 15",
               "MAGNITUDE (mA at 1 V)"}}) {
        SCOPED_TRACE(std::string(c.file) + " " + c.keys);
        dir.copyIn(fixture(c.file), c.file);
        std::string result = "--result=1";
        if (std::string(c.keys).find(']') != std::string::npos) result = "--result=4";
        const std::vector<Segment> file = segmentsOf(run({"--currents-csv", result, c.file}).out);
        run({"--keys=" + std::string(c.keys), "--snapshot=chart.txt", c.file});
        run({"--keys=" + std::string(c.keys), "--snapshot=chart.png", c.file});
        const std::vector<std::string> rows = snapshotRows(dir.read("chart.txt"));
        ASSERT_GE(rows.size(), 25u);
        EXPECT_EQ(rows[0].substr(0, rows[0].find_last_not_of(' ') + 1), c.title);
        EXPECT_EQ(rows[1].substr(0, rows[1].find("  ")), c.unit);
        const double topMagnitude = std::stod(rows[3].substr(0, 8)), distanceEnd = lastNumber(rows[24]);
        EXPECT_EQ(std::stod(rows[23].substr(0, 8)), 0.0);
        const SnapshotPicture picture = readSnapshotPicture(dir.path() / "chart.png");
        ASSERT_EQ(picture.width, 640);
        double along = 0, largest = 0;
        int points = 0;
        for (const Segment& s : file) {
            if (s.tag != c.tag) continue;
            const double distance = along + s.length / 2;
            along += s.length;
            largest = std::max(largest, s.milliamperes);
            const double x = 72 + distance / distanceEnd * (560 - 72);
            const double magnitudeY = 376 - s.milliamperes / topMagnitude * (376 - 56);
            const double phaseY = 376 - (s.phase + 180) / 360 * (376 - 56);
            EXPECT_TRUE(colouredNear(picture, x, magnitudeY, 14)) << "segment " << s.number << " magnitude";
            EXPECT_TRUE(colouredNear(picture, x, phaseY, 11)) << "segment " << s.number << " phase";
            ++points;
        }
        EXPECT_GT(points, 2);
        // The axes hold the wire and its largest current, and not twice over.
        EXPECT_GE(distanceEnd, along);
        EXPECT_LT(distanceEnd, 2 * along);
        EXPECT_GE(topMagnitude, largest);
        EXPECT_LT(topMagnitude, 2 * largest);
    }
}

TEST_F(CurrentsChart, TheHighlightedSegmentIsMarkedAndWrittenBelow) {
    dir.copyIn(fixture("nec2c_yagi5_near3000.out"), "yagi.out");
    run({"--keys=3N32{ENTER}C", "--snapshot=chart.txt", "yagi.out"});
    const std::vector<std::string> rows = snapshotRows(dir.read("chart.txt"));
    // Segment 32 is the 11th of tag 2: ten lengths of 0.0467 m and half of one
    // before it (0.49035 m); its current 3.5262E-02 A at 4.549 degrees (the
    // file's row).
    EXPECT_EQ(rows[26].substr(0, rows[26].find_last_not_of(' ') + 1),
              "SEGMENT 32   AT 0.4904 M   35.2620 mA at 1 V   4.55 DEG");
}

TEST_F(CurrentsChart, F9OpensItAsCAndEscapeLeavesTheWireViewAsItWas) {
    dir.copyIn(fixture("nec2c_bent_one_tag.out"), "bent.out");
    const auto picture = [&](const std::string& keys) { return CurrentsChart::picture(keys, "bent.out"); };
    EXPECT_EQ(picture("3{F9}"), picture("3C"));
    EXPECT_EQ(picture("3c"), picture("3C"));
    EXPECT_NE(picture("3"), picture("3C"));
    // The view as it was; C, a view key, has the panel name the view keys,
    // as V twice (the pattern hidden and shown again) does.
    EXPECT_EQ(picture("3{LEFT}+C+{ESC}"), picture("3{LEFT}+VV"));
    EXPECT_NE(picture("3{LEFT}+VV"), picture("3{LEFT}+"));
    EXPECT_EQ(picture("3C{ESC}{ESC}"), picture("3{ESC}"));
}

// Another result chosen in the chart: back in the wire view, that result's
// currents and segment data, as if it had been stepped to there.
TEST_F(CurrentsChart, AResultChosenInTheChartIsTheWireViewsOnEscape) {
    dir.copyIn(fixture("nec2c_sweep_dipole.out"), "sweep.out");
    const auto picture = [&](const std::string& keys) { return CurrentsChart::picture(keys, "sweep.out"); };
    EXPECT_EQ(picture("3C]{ESC}"), picture("3]"));
    EXPECT_EQ(picture("3C]][{ESC}"), picture("3]"));
    EXPECT_NE(picture("3C]{ESC}"), picture("3"));
}

}  // namespace
}  // namespace kelvane::testing
