// The field, plot form and cut a person chooses, on real samples of both
// layouts: --field, --form, --cut, the plot's F, < and >, and the wire
// view's F, A and V.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "frontend/palette.h"
#include "program_runner.h"
#include "snapshot_picture.h"

namespace kelvane::testing {
namespace {

std::string trimmed(std::string row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

std::uint32_t rgb(int colour) {
    const auto& c = kPalette[static_cast<std::size_t>(colour)];
    return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
}

int count(const SnapshotPicture& p, int colour, int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += p.at(x, y) == rgb(colour);
    return n;
}

// The largest gain of one column (3 VERT., 4 HOR., 5 TOTAL) of the file's
// first pattern table, found by splitting its rows at blanks.
double largestGain(const std::filesystem::path& file, int column) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line) && line.find("DEGREES") == std::string::npos) {
    }
    double largest = -1e9;
    for (int rows = 0; std::getline(in, line) && line.find_first_not_of(" \r") != std::string::npos && rows < 3000;
         ++rows) {
        std::istringstream words(line);
        double value = 0;
        for (int i = 1; i <= column; ++i) words >> value;
        largest = std::fmax(largest, value);
    }
    return largest;
}

std::string twoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The cut's angle is written from column 10 of row 6, after the field's name.
const std::string kCutColumn(9, ' ');

class ViewChoicesProgram : public ::testing::Test {
protected:
    void use(const std::filesystem::path& sample, const std::string& traceSelect, const std::string& form = "polar") {
        dir.write("config.dat", form + "\r\n" + traceSelect + "\r\nHRP\r\n\r\nOUT\r\n");
        dir.copyIn(sample, "SAMPLE.OUT");
    }
    ProgramRun run(std::vector<std::string> options) {
        options.push_back("SAMPLE.OUT");
        return dir.run(options);
    }
    std::vector<std::string> rows(const std::vector<std::string>& options) {
        std::vector<std::string> all = options;
        all.push_back("--snapshot=screen.txt");
        const ProgramRun result = run(all);
        EXPECT_EQ(result.status, 0) << result.err;
        return snapshotRows(dir.read("screen.txt"));
    }
    SnapshotPicture picture(const std::vector<std::string>& options, const std::string& name = "screen.png") {
        std::vector<std::string> all = options;
        all.push_back("--snapshot=" + name);
        const ProgramRun result = run(all);
        EXPECT_EQ(result.status, 0) << result.err;
        return readSnapshotPicture(dir.path() / name);
    }
    ScratchDirectory dir;
};

TEST_F(ViewChoicesProgram, TheHorizontalYagiInEachField) {
    // The 5-element Yagi lies flat with its boom along x: E(theta) is almost
    // nothing, E(phi) and the total field are its main lobe towards the x mark,
    // the total one reaching the outer ring.
    struct Field {
        const char* option;
        const char* name;
        int gainColumn;  // 0: today's gain text
    };
    const Field fields[] = {{"theta", "", 0}, {"phi", "E(PHI)", 4}, {"total", "TOTAL", 5}};
    for (const auto& sample : {fixture("yagi5_near3000.out"), fixture("nec2c_yagi5_near3000.out")}) {
        SCOPED_TRACE(sample.filename().string());
        use(sample, "vp");
        const std::string todaysGain = rows({"--keys=2"})[4];
        int thetaRight = 0;
        for (const Field& f : fields) {
            SCOPED_TRACE(f.option);
            const std::vector<std::string> text = rows({"--keys=2", std::string("--field=") + f.option});
            EXPECT_EQ(trimmed(text[5]), f.name);
            if (f.gainColumn == 0) {
                EXPECT_EQ(text[4], todaysGain);
            } else {
                EXPECT_EQ(trimmed(text[4]), "NORM. GAIN=  " + twoDecimals(largestGain(sample, f.gainColumn)) + "  dBi");
            }
            const SnapshotPicture plot = picture({"--keys=2", std::string("--field=") + f.option});
            const int right = count(plot, 14, 321, 640, 80, 432), left = count(plot, 14, 0, 319, 80, 432);
            const int atTheRing = count(plot, 14, 516, 523, 236, 245);
            if (f.gainColumn == 0) {
                thetaRight = right;
            } else {
                EXPECT_GT(right, 4 * thetaRight);
                EXPECT_GT(right, 400);
                EXPECT_GT(right, 10 * left);
                EXPECT_GT(atTheRing, 0);  // both reach the ring: E(phi) holds the largest field
            }
        }
    }
}

TEST_F(ViewChoicesProgram, FCyclesTheFieldsWithoutLeavingThePlot) {
    use(fixture("nec2c_yagi5_near3000.out"), "both");
    const auto bytes = [&](const std::string& name) { return dir.read(name); };
    picture({"--keys=2"}, "today.png");
    picture({"--keys=2F"}, "f.png");
    picture({"--field=phi", "--keys=2"}, "phi.png");
    picture({"--keys=2fff"}, "round.png");
    picture({"--keys=2FF"}, "ff.png");
    picture({"--field=total", "--keys=2"}, "total.png");
    EXPECT_EQ(bytes("f.png"), bytes("phi.png"));
    EXPECT_EQ(bytes("ff.png"), bytes("total.png"));
    EXPECT_NE(bytes("f.png"), bytes("today.png"));
    // Round to E(theta): today's screen, pixel for pixel, prompt included.
    EXPECT_EQ(bytes("round.png"), bytes("today.png"));
    // The field is the run's: the wire view entered next draws it too.
    EXPECT_EQ(trimmed(rows({"--keys=2F{ESC}3"})[5]).substr(0, 6), "E(PHI)");
    // Other keys still leave.
    const std::vector<std::string> menu = rows({"--keys=2F{ESC}"});
    EXPECT_TRUE(std::any_of(menu.begin(), menu.end(),
                            [](const std::string& row) { return row.find("N E C") != std::string::npos; }));
}

TEST_F(ViewChoicesProgram, TheFormSettingAndTheFormOption) {
    use(fixture("yagi5_near3000.out"), "hp", "lpolar");
    picture({"--keys=2", "--field=total"}, "setting.png");
    const std::vector<std::string> logPolar = rows({"--keys=2", "--field=total"});
    use(fixture("yagi5_near3000.out"), "hp", "polar");
    picture({"--keys=2", "--field=total", "--form=lpolar"}, "option.png");
    EXPECT_EQ(dir.read("setting.png"), dir.read("option.png"));
    for (const auto& [row, label] : std::vector<std::pair<int, std::string>>{{3, "0"}, {5, "-3"}, {9, "-10"}, {13, "-30"}})
        EXPECT_EQ(trimmed(logPolar[row - 1].substr(41, 3)), label) << row;

    const std::vector<std::string> chart = rows({"--keys=2", "--field=total", "--form=linear"});
    EXPECT_EQ(chart[6].substr(11, 3), "  0");
    EXPECT_EQ(chart[26].substr(11, 3), "-40");
    EXPECT_NE(chart[27].find("180"), std::string::npos);
    EXPECT_NE(chart[27].find("360"), std::string::npos);
    // The peak (phi 0, on the boom) is on the 0 dB line at the left.
    const SnapshotPicture linear = picture({"--keys=2", "--field=total", "--form=linear"});
    EXPECT_GT(count(linear, 15, 118, 126, 100, 108), 0);

    for (const char* bad : {"--form=log", "--form=", "--field=PHI", "--cut=north", "--cut=1e999"}) {
        SCOPED_TRACE(bad);
        const ProgramRun result = run({bad, "--keys=2"});
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find(std::string(bad).substr(0, std::string(bad).find('='))), std::string::npos);
    }
}

TEST_F(ViewChoicesProgram, AnyCutOfTheWholeSphere) {
    // A 2-element Yagi, boom along x, whole sphere at 3 degrees.
    use(fixture("nec2c_yagi2_sphere3.out"), "vp");
    EXPECT_EQ(trimmed(rows({"--keys=2", "--cut=90"})[5]), kCutColumn + "PHI= 90");
    EXPECT_EQ(trimmed(rows({"--keys=2", "--cut=91"})[5]), kCutColumn + "PHI= 90");  // the nearest held angle
    // The total field's peak lies on the boom, in the plane phi 0: the steps
    // go on from there.
    EXPECT_EQ(trimmed(rows({"--keys=2>", "--field=total"})[5]), "TOTAL    PHI= 3");
    EXPECT_EQ(trimmed(rows({"--keys=2>><", "--field=total"})[5]), "TOTAL    PHI= 3");
    EXPECT_EQ(trimmed(rows({"--keys=2<", "--field=total"})[5]), "TOTAL    PHI= 0");  // the first held angle
    EXPECT_EQ(trimmed(rows({"--keys=2>F", "--field=phi"})[5]), "TOTAL    PHI= 3");
    // Phi 90 is the plane of the elements, where E(phi) is all but nothing.
    const SnapshotPicture across = picture({"--keys=2", "--cut=90", "--field=phi"});
    const SnapshotPicture along = picture({"--keys=2", "--cut=0", "--field=phi"});
    EXPECT_GT(count(along, 14, 0, 640, 80, 432), 4 * count(across, 14, 0, 640, 80, 432));

    use(fixture("nec2c_yagi2_sphere3.out"), "hp");
    const std::vector<std::string> cone = rows({"--keys=2", "--cut=60", "--field=total"});
    EXPECT_EQ(trimmed(cone[5]), "TOTAL    THETA= 60");
    // The horizon's cut of E(phi): the beam lies along +x, on the outer ring
    // at the x mark.
    const SnapshotPicture horizon = picture({"--keys=2", "--cut=90", "--field=phi"});
    EXPECT_GT(count(horizon, 15, 516, 523, 236, 245), 0);
    EXPECT_EQ(count(horizon, 15, 300, 341, 30, 120), 0);  // none along the elements (phi 90)
}

TEST_F(ViewChoicesProgram, TheWireViewsFieldFitAndHide) {
    use(fixture("yagi5_near3000.out"), "vp");
    // The overlay's width across the picture: E(theta) is a small blob at the
    // origin, E(phi) the main lobe reaching out along the boom.
    const auto overlay = [](const SnapshotPicture& p) {
        int first = 640, last = -1;
        for (int y = 10; y <= 290; ++y)
            for (int x = 10; x <= 450; ++x)
                if (p.at(x, y) == rgb(14)) first = std::min(first, x), last = std::max(last, x);
        return last < 0 ? 0 : last - first + 1;
    };
    const int theta = overlay(picture({"--keys=3"})), phi = overlay(picture({"--keys=3F"}));
    EXPECT_GT(phi, 3 * theta);
    EXPECT_EQ(overlay(picture({"--keys=3", "--field=phi"})), phi);
    EXPECT_EQ(overlay(picture({"--keys=3fV"})), 0);
    EXPECT_EQ(overlay(picture({"--keys=3fVv"})), phi);

    const std::vector<std::string> named = rows({"--keys=3FF"});
    EXPECT_EQ(trimmed(named[5].substr(0, 10)), "TOTAL");
    EXPECT_EQ(trimmed(named[8].substr(67)), "F FIELD");
    EXPECT_EQ(trimmed(named[9].substr(67)), "A FIT SCALE");
    EXPECT_EQ(trimmed(named[10].substr(67)), "V PATTERN");
    EXPECT_EQ(trimmed(rows({"--keys=3"})[8].substr(67)), "");

    // At the starting 1 mA every segment of this 1 V-fed model is in the top
    // class (light red); A puts only the largest current there, and a tenth
    // more of scale puts none.
    const auto topClass = [](const SnapshotPicture& p) { return count(p, 12, 10, 451, 10, 291); };
    const int before = topClass(picture({"--keys=3"}));
    const int fitted = topClass(picture({"--keys=3A"}));
    EXPECT_GT(fitted, 0);
    EXPECT_LT(fitted, before / 4);
    EXPECT_EQ(topClass(picture({"--keys=3a*"})), 0);
}

}  // namespace
}  // namespace kelvane::testing
