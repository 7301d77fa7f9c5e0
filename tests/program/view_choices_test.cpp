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
#include "../support/palette_rgb.h"

namespace kelvane::testing {
namespace {

std::string trimmed(std::string row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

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
            // The field's name, then the angle of the plane through its peak.
            EXPECT_EQ(trimmed(text[5].substr(0, 9)), f.name);
            EXPECT_EQ(text[5].substr(9, 5), "PHI= ");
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
                // The whole plane along the boom (phi 0 and 180): the back
                // lobes on the left, smaller than the beam.
                EXPECT_EQ(trimmed(text[5].substr(9)), "PHI= 0");
                EXPECT_GT(left, 0);
                EXPECT_GT(right, 3 * left);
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
    // "I" twice: no figures, but a view key used, as "f" is.
    picture({"--field=theta", "--keys=2II"}, "theta.png");
    EXPECT_EQ(bytes("f.png"), bytes("phi.png"));
    EXPECT_EQ(bytes("ff.png"), bytes("total.png"));
    EXPECT_NE(bytes("f.png"), bytes("today.png"));
    // Round to E(theta): the field chosen as --field chooses it, the cuts
    // through its peak and labelled, pixel for pixel; the prompt names the
    // view keys once one was used.
    EXPECT_EQ(bytes("round.png"), bytes("theta.png"));
    EXPECT_EQ(rows({"--keys=2fff"})[29], "    ? keys , I figures , R pin , F field , < > cut , P to print , <ESC> to exit ");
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

TEST_F(ViewChoicesProgram, OnceAFieldOrCutIsAskedForTheCutsGoThroughThePeakOfTheWholeTable) {
    // The 3-element Yagi turned to face +y, a whole sphere in 5-degree steps:
    // its peak, E(phi) 1.3478 V/m at theta 90 and phi 90, lies past the
    // first sweeps, where the rules look.
    use(fixture("nec2c_yagi3_turned.out"), "hp");
    // Today's rule: the theta of the first sweep's largest value (0, the
    // zenith, a small circle), and no label.
    const std::vector<std::string> today = rows({"--keys=2"});
    EXPECT_EQ(trimmed(today[5]), "");
    EXPECT_EQ(count(picture({"--keys=2"}), 15, 315, 326, 36, 45), 0);
    // The total field's horizontal cut at the peak's theta: phi 90 (straight
    // up on the plot) on the outer ring.
    EXPECT_EQ(trimmed(rows({"--keys=2", "--field=total"})[5]), "TOTAL    THETA= 90");
    EXPECT_GT(count(picture({"--keys=2", "--field=total"}), 15, 315, 326, 36, 45), 0);

    // The vertical cut is the whole plane through the peak: phi 90 on the
    // right, its theta 90 on the outer ring, and phi 270 on the left, where
    // theta 90 holds 0.56176 V/m: 200 x 0.56176 / 1.3478 = 83.4 pixels out.
    use(fixture("nec2c_yagi3_turned.out"), "vp");
    EXPECT_EQ(trimmed(rows({"--keys=2", "--field=phi"})[5]), "E(PHI)   PHI= 90");
    const SnapshotPicture plane = picture({"--keys=2", "--field=phi"});
    EXPECT_GT(count(plane, 14, 516, 524, 236, 245), 0);
    EXPECT_GT(count(plane, 14, 232, 242, 236, 245), 0);
    // A cut asked for turns the other cut of "both" through the peak too.
    use(fixture("nec2c_yagi3_turned.out"), "both");
    EXPECT_EQ(trimmed(rows({"--keys=2", "--field=total", "--cut=0"})[5]), "TOTAL    PHI= 0  THETA= 90");
}

TEST_F(ViewChoicesProgram, ATableOfOneThetaOrOnePhiKeepsTheCutItCanDraw) {
    const std::string prompt = "    ? keys , I figures , R pin , F field , < > cut , P to print , <ESC> to exit";
    // An azimuth ring: theta 90 only, E(phi) its beam along +x.
    for (const auto& sample : {example("yagi3_hcut.out"), fixture("nec2c_yagi3_hcut.out")}) {
        SCOPED_TRACE(sample.filename().string());
        use(sample, "vp");
        const SnapshotPicture ring = picture({"--keys=2", "--field=phi"}, "ring.png");
        EXPECT_GT(count(ring, 14, 0, 640, 30, 460), 300);
        for (const char* asked : {"--keys=2>", "--keys=2<", "--keys=2>>"}) {
            SCOPED_TRACE(asked);
            const SnapshotPicture kept = picture({asked, "--field=phi"}, "kept.png");
            // The same ring; only the message row (row 7) says why.
            int same = 0, all = 0;
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x)
                    if (y < 96 || y >= 112) same += kept.at(x, y) == ring.at(x, y), ++all;
            EXPECT_EQ(same, all);
            const std::vector<std::string> text = rows({asked, "--field=phi"});
            EXPECT_EQ(trimmed(text[5]), "E(PHI)   THETA= 90");
            EXPECT_EQ(trimmed(text[6]), "the table holds one theta, so one horizontal cut: < and > keep it");
            EXPECT_EQ(text[29].substr(0, prompt.size()), prompt);
        }
        // --cut names a phi of the vertical cut the table cannot draw: the ring.
        const std::vector<std::string> cut = rows({"--keys=2", "--cut=95"});
        EXPECT_EQ(trimmed(cut[5]), kCutColumn + "THETA= 90");
        // E(theta) of this flat Yagi is at the floor in every row: one line says so.
        EXPECT_EQ(trimmed(cut[7]), "NO E(THETA) ABOVE THE FLOOR OF -999.99 DB: F DRAWS THE OTHER FIELDS");
        EXPECT_EQ(trimmed(rows({"--keys=2"})[7]), "") << "the default screen as it was";
        EXPECT_EQ(trimmed(rows({"--keys=2", "--field=phi"})[7]), "");
    }
    // One plane: phi 0 only. "hp" asks for a horizontal cut the table holds
    // as single points; < and > keep the plane.
    use(fixture("nec2c_vert_quarter_pgnd.out"), "hp");
    const std::vector<std::string> plane = rows({"--keys=2>"});
    EXPECT_EQ(trimmed(plane[5]), kCutColumn + "PHI= 0");
    EXPECT_EQ(trimmed(plane[6]), "the table holds one phi, so one vertical plane: < and > keep it");
    EXPECT_GT(count(picture({"--keys=2>"}), 15, 0, 640, 30, 460), 300);
}

TEST_F(ViewChoicesProgram, PicturesSayWhichResultAndWhichCutOnceAViewKeyIsUsed) {
    // Two pattern tables of one frequency: an elevation cut (phi 0), then an
    // azimuth ring at theta 60.
    use(fixture("nec2c_loop_tworp.out"), "vp");
    struct Case {
        std::vector<std::string> options;
        std::string result;  // row 1
        std::string cut;     // row 6
        std::string up;      // row 1 over the grid: what is up in the cut drawn
    };
    for (const Case& c : {
             Case{{"--keys=2"}, "", "", ""},  // today's screen
             Case{{"--keys=2]"}, "RESULT 2/2", kCutColumn + "THETA= 60", "+Y"},
             Case{{"--keys=2][["}, "RESULT 1/2", kCutColumn + "PHI= 0", "+Z"},
             Case{{"--keys=2", "--result=2"}, "RESULT 2/2", kCutColumn + "THETA= 60", "+Y"},
             Case{{"--keys=2", "--form=linear"}, "RESULT 1/2", kCutColumn + "PHI= 0", ""},
         }) {
        SCOPED_TRACE(c.options.front() + (c.options.size() > 1 ? " " + c.options.back() : ""));
        const std::vector<std::string> text = rows(c.options);
        EXPECT_EQ(trimmed(text[0].substr(0, 39)), c.result);
        EXPECT_EQ(trimmed(text[0].substr(39)), c.up);
        EXPECT_EQ(trimmed(text[5]), c.cut);
    }
    // The wire view says the result likewise, above its antenna texts.
    EXPECT_EQ(trimmed(rows({"--keys=3"})[0].substr(0, 40)), "");
    EXPECT_EQ(trimmed(rows({"--keys=3]"})[0].substr(0, 40)), "RESULT 2/2");
    EXPECT_EQ(trimmed(rows({"--keys=3", "--result=1"})[0].substr(0, 40)), "RESULT 1/2");
    EXPECT_EQ(trimmed(rows({"--keys=3F"})[0].substr(0, 40)), "RESULT 1/2");
    // A file of one result has nothing to say of it.
    use(fixture("nec2c_yagi3_turned.out"), "vp");
    EXPECT_EQ(trimmed(rows({"--keys=2", "--field=phi"})[0].substr(0, 39)), "");
}

}  // namespace
}  // namespace kelvane::testing
