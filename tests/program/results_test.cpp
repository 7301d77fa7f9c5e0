// Every result of a file as a user meets it: --result, the ] and [ keys in
// the plot and the wire view, files of impedances only, the sweep chart
// (menu "4") and the --sweep CSV.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "frontend/palette.h"
#include "program_runner.h"
#include "snapshot_picture.h"
#include "../support/palette_rgb.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
        out.push_back(line.substr(from, comma - from));
    out.push_back(line.substr(from));
    return out;
}

int countColour(const SnapshotPicture& picture, int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += picture.at(x, y) == rgb(colour);
    return n;
}

class Results : public ::testing::Test {
protected:
    void SetUp() override {
        dir.writeDefaultConfig();
        for (const char* name : {"sweep_dipole", "vert_zsweep", "loop_tworp"})
            dir.copyIn(fixture(std::string("nec2c_") + name + ".out"), std::string(name) + ".out");
        dir.copyIn(fixture("invvee_sweep.out"), "invvee.out");
    }
    ProgramRun run(std::vector<std::string> arguments) const { return dir.run(arguments); }
    // The text grid after `keys`.
    std::vector<std::string> rowsAfter(const std::string& keys, const std::string& file,
                                       std::vector<std::string> more = {}) {
        more.insert(more.end(), {"--keys=" + keys, "--snapshot=screen.txt", file});
        const ProgramRun r = run(more);
        EXPECT_EQ(r.status, 0) << r.err;
        return snapshotRows(dir.read("screen.txt"));
    }
    SnapshotPicture pictureAfter(const std::string& keys, const std::string& file,
                                 std::vector<std::string> more = {}) {
        more.insert(more.end(), {"--keys=" + keys, "--snapshot=screen.png", file});
        const ProgramRun r = run(more);
        EXPECT_EQ(r.status, 0) << r.err;
        return readSnapshotPicture(dir.path() / "screen.png");
    }
    ScratchDirectory dir;
};

TEST_F(Results, ResultOptionStartsAtThatResult) {
    struct Case {
        const char* file;
        const char* result;
        const char* frequencyText;
        const char* nextRow;
        const char* tableSize;
    };
    for (const Case& c : {Case{"sweep_dipole.out", "15", "\"FREQUENCY : 1.4500E+01 MHz\"", "74", "3000"},
                          Case{"loop_tworp.out", "2", "\"FREQUENCY : 1.4150E+01 MHz\"", "122", "3000"},
                          Case{"invvee.out", "3", "\"FREQUENCY= 7.2000E+00 MHZ\"", "93", "3000"},
                          Case{"vert_zsweep.out", "25", "\"FREQUENCY : 7.7000E+00 MHz\"", "1", "3000"}}) {
        SCOPED_TRACE(std::string(c.file) + " " + c.result);
        const ProgramRun r = run({"--info", std::string("--result=") + c.result, c.file});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(infoValue(r.out, "frequencyText"), c.frequencyText);
        EXPECT_EQ(infoValue(r.out, "nextRow"), c.nextRow);
        EXPECT_EQ(infoValue(r.out, "tableSize"), c.tableSize);
    }
}

TEST_F(Results, AResultTheFileDoesNotHoldIsAUsageError) {
    struct Case {
        const char* option;
        const char* file;
        const char* says;
    };
    for (const Case& c : {Case{"--result=16", "sweep_dipole.out", "holds 15 results"},
                          Case{"--result=3", "loop_tworp.out", "holds 2 results"},
                          Case{"--result=0", "loop_tworp.out", "--result needs a whole number"},
                          Case{"--result=x", "loop_tworp.out", "--result needs a whole number"},
                          Case{"--result=99999999999", "loop_tworp.out", "--result needs a whole number"}}) {
        SCOPED_TRACE(c.option);
        for (const char* mode : {"--info", "--keys=2"}) {
            const ProgramRun r = run({mode, c.option, c.file});
            EXPECT_EQ(r.status, 2);
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
            EXPECT_EQ(r.out, "");
        }
    }
}

TEST_F(Results, TheWholeSphereTableIsReadAndScaledWhole) {
    dir.copyIn(fixture("nec2c_yagi2_sphere3.out"), "sphere.out");
    const ProgramRun r = run({"--info", "sphere.out"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(infoValue(r.out, "tableSize"), "7381");
    EXPECT_EQ(infoValue(r.out, "nextRow"), "7382");
    // The largest E(theta) or E(phi) magnitude of all 7381 rows, read off the file.
    double largest = 0;
    std::ifstream in(fixture("nec2c_yagi2_sphere3.out"));
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find(" DEGREES ") == 0) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.size() < 11) break;
        largest = std::max({largest, std::stod(w[w.size() - 4]), std::stod(w[w.size() - 2])});
    }
    EXPECT_NEAR(std::stod(infoValue(r.out, "peakField")), largest, 1e-6);
}

TEST_F(Results, BracketKeysStepThroughThePlotsAndStopAtTheEnds) {
    struct Case {
        const char* keys;
        const char* sameAs;  // the plain plot of this result
        const char* startAt;
    };
    for (const Case& c : {Case{"2]", "2", "1"}, Case{"2]]]", "4", "1"}, Case{"2]][", "2", "1"},
                          Case{"2[", "1", "1"}, Case{"2]", "15", "15"}, Case{"2P]", "2", "1"}}) {
        SCOPED_TRACE(c.keys);
        const auto stepped = rowsAfter(c.keys, "sweep_dipole.out", {std::string("--result=") + c.startAt});
        // "I" twice: no figures, but a view key used, as "]" and "[" are.
        const auto direct = rowsAfter("2II", "sweep_dipole.out", {std::string("--result=") + c.sameAs});
        EXPECT_EQ(stepped, direct);
        const SnapshotPicture a = pictureAfter(c.keys, "sweep_dipole.out", {std::string("--result=") + c.startAt});
        const SnapshotPicture b = pictureAfter("2II", "sweep_dipole.out", {std::string("--result=") + c.sameAs});
        EXPECT_TRUE(a.pixels == b.pixels);
    }
    // The stepped texts are the result's own; Escape still leaves for the menu.
    const auto plot = rowsAfter("2]", "loop_tworp.out");
    EXPECT_NE(plot[3].find("FREQUENCY : 1.4150E+01 MHz"), std::string::npos);
    EXPECT_NE(plot[4].find("NORM. GAIN= -3.55"), std::string::npos);  // the second table's
    const auto menu = rowsAfter("2]{ESC}", "loop_tworp.out");
    EXPECT_EQ(menu, rowsAfter("", "loop_tworp.out"));
}

// A table is read when its result is shown: one with a number beyond its
// range stops the program only where it is asked for at the start; a step
// passes over it to the next readable result, the message line saying which
// was skipped and why, and is refused where no readable result follows.
TEST_F(Results, AStepPassesOverATableThatCannotBeReadAndSaysWhy) {
    // The sweep with the vertical gain of table `bad`'s first row beyond the range.
    const auto withBadTable = [&](int bad) {
        std::string text = dir.read("sweep_dipole.out");
        std::size_t heading = 0;
        for (int table = 0; table < bad; ++table) heading = text.find("DEGREES   DEGREES", heading + 1);
        const std::size_t rowStart = text.find('\n', heading) + 1;
        const std::size_t rowEnd = text.find('\n', rowStart);
        std::istringstream words(text.substr(rowStart, rowEnd - rowStart));
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        EXPECT_EQ(w.size(), 12u);
        w[2] = "1.0E+39";  // the vertical gain
        std::string row;
        for (const std::string& word : w) row += "  " + word;
        return text.replace(rowStart, rowEnd - rowStart, row);
    };
    dir.write("bad.out", withBadTable(2));

    const auto containing = [](const std::vector<std::string>& rows, const std::string& part) {
        return std::count_if(rows.begin(), rows.end(),
                             [&](const std::string& r) { return r.find(part) != std::string::npos; });
    };
    for (const char* keys : {"2]", "3]"}) {
        SCOPED_TRACE(keys);
        const auto rows = rowsAfter(keys, "bad.out");
        EXPECT_EQ(containing(rows, "result 2 skipped: Overflow in loadPatternFile, file bad.out"), 1);
        EXPECT_EQ(containing(rows, "1.3900E+01"), 1);  // the third frequency
        EXPECT_EQ(containing(rows, "1.3850E+01"), 0);
    }
    // Back from the third: passed over again, to the first.
    for (const auto& [keys, options] : {std::pair<const char*, std::vector<std::string>>{"2][", {}},
                                        {"2[", {"--result=3"}}}) {
        SCOPED_TRACE(keys);
        const auto back = rowsAfter(keys, "bad.out", options);
        EXPECT_EQ(containing(back, "1.3800E+01"), 1);
        EXPECT_EQ(containing(back, "result 2 skipped: Overflow in loadPatternFile, file bad.out"), 1);
    }

    const ProgramRun sweep = run({"--sweep", "bad.out"});
    EXPECT_EQ(sweep.status, 0) << sweep.err;
    EXPECT_EQ(lines(sweep.out).size(), 16u);
    // The sweep needs each table's peak only: one that cannot be read whole,
    // the first too, leaves it whole.
    dir.write("bad-first.out", withBadTable(1));
    const ProgramRun sweepFirst = run({"--sweep", "bad-first.out"});
    EXPECT_EQ(sweepFirst.status, 0) << sweepFirst.err;
    // Today's columns are the same; the figure columns after them are empty
    // for the table that cannot be read, each file's own.
    const auto todays = [](const std::string& csv) {
        std::vector<std::string> kept;
        for (const std::string& line : lines(csv)) {
            const std::vector<std::string> f = fields(line);
            EXPECT_EQ(f.size(), 12u) << line;
            kept.push_back(line.substr(0, line.size() - (f.size() < 12 ? 0 : (f[8] + f[9] + f[10] + f[11]).size() + 4)));
        }
        return kept;
    };
    EXPECT_EQ(todays(sweepFirst.out), todays(sweep.out));
    const auto figureColumns = [](const std::string& line) {
        const std::vector<std::string> f = fields(line);
        return f.size() == 12 ? f[8] + "," + f[9] + "," + f[10] : std::string("?");
    };
    EXPECT_EQ(figureColumns(lines(sweep.out)[2]), ",,");
    EXPECT_NE(figureColumns(lines(sweep.out)[1]), ",,");
    EXPECT_EQ(figureColumns(lines(sweepFirst.out)[1]), ",,");
    EXPECT_NE(figureColumns(lines(sweepFirst.out)[2]), ",,");
    EXPECT_NE(run({"--info", "bad-first.out"}).status, 0);
    const ProgramRun asked = run({"--info", "--result=2", "bad.out"});
    EXPECT_NE(asked.status, 0);
    EXPECT_NE(asked.err.find("kelvane: Overflow in loadPatternFile, file bad.out"), std::string::npos) << asked.err;
}

TEST_F(Results, AFileOfImpedancesOnlyOpensAndSaysItHasNoPattern) {
    const auto plot = rowsAfter("2", "vert_zsweep.out");
    EXPECT_NE(plot[1].find("IMPEDANCE= 3.0022E+01"), std::string::npos);
    EXPECT_EQ(plot[4].substr(0, 25), "NO PATTERN IN THIS RESULT");
    const auto last = rowsAfter("2]]]]]]]]]]]]]]]]]]]]]]]]]]]]]", "vert_zsweep.out");
    EXPECT_NE(last[3].find("7.7000E+00"), std::string::npos);
    // The wire view shows the wires and the frequency's currents.
    const auto first = rowsAfter("3", "vert_zsweep.out"), next = rowsAfter("3]", "vert_zsweep.out");
    EXPECT_NE(first[3].find("6.5000E+00"), std::string::npos);
    EXPECT_NE(next[3].find("6.5500E+00"), std::string::npos);
    const auto currentRow = [](const std::vector<std::string>& rows) {
        for (const std::string& row : rows)
            if (row.find("current:") != std::string::npos) return row;
        return std::string("<none>");
    };
    // The highlighted segment's current, read off the file at each frequency.
    EXPECT_NE(currentRow(first).find("%18.176001 mA   56.9 deg."), std::string::npos) << currentRow(first);
    EXPECT_NE(currentRow(next).find("milliamps"), std::string::npos) << currentRow(next);
    EXPECT_NE(currentRow(next).substr(18, 10), currentRow(first).substr(18, 10));
}

TEST_F(Results, TheWireViewStepsKeepingTheView) {
    // Turned and zoomed, then stepped: the picture of the second frequency
    // seen from the same place.
    const std::string view = "3{LEFT}{LEFT}{UP}{PGDN}66+";
    const std::string steps(14, ']');
    const SnapshotPicture stepped = pictureAfter(view + steps + "[]]", "sweep_dipole.out");
    const SnapshotPicture direct = pictureAfter(view, "sweep_dipole.out", {"--result=15"});
    const SnapshotPicture first = pictureAfter(view, "sweep_dipole.out");
    int differing = 0, differingFromFirst = 0;
    for (int y = 70; y < 290; ++y)  // below the antenna texts
        for (int x = 10; x < 450; ++x) {
            differing += stepped.at(x, y) != direct.at(x, y);
            differingFromFirst += stepped.at(x, y) != first.at(x, y);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(differingFromFirst, 0);  // the pattern net changed with the frequency
    const auto rows = rowsAfter(view + "]", "sweep_dipole.out");
    EXPECT_NE(rows[3].find("1.3850E+01"), std::string::npos);
}

TEST_F(Results, TheMenuHasTheSweepRowOnlyForSweeps) {
    const auto sweep = rowsAfter("", "sweep_dipole.out");
    const auto single = rowsAfter("", "loop_tworp.out");
    ASSERT_EQ(sweep.size(), single.size());
    int differing = 0;
    for (std::size_t i = 0; i < sweep.size(); ++i) differing += sweep[i] != single[i];
    EXPECT_EQ(differing, 3);  // the new row, and the two rows it moved down
    std::string row = "                         '4'  Frequency sweep";
    row.resize(80, ' ');
    EXPECT_NE(std::find(sweep.begin(), sweep.end(), row), sweep.end());
    // On a one-frequency file "4" only redraws the menu.
    EXPECT_EQ(rowsAfter("4", "loop_tworp.out"), single);
}

double swrOf(double r, double x, double z0) {
    const double g = std::abs((std::complex<double>(r, x) - z0) / (std::complex<double>(r, x) + z0));
    return (1 + g) / (1 - g);
}

TEST_F(Results, SweepPrintsOneCsvLinePerFrequency) {
    struct Case {
        const char* file;
        const char* z0;
        std::size_t frequencies;
        const char* firstLine;
        bool gains;
    };
    for (const Case& c : {Case{"sweep_dipole.out", "50", 15, "13.800,67.843,-44.330,", true},
                          Case{"invvee.out", "50", 3, "7.0000,48.3720,17.5527,", true},
                          Case{"vert_zsweep.out", "75", 25, "6.5000,30.022,-46.103,", false},
                          Case{"loop_tworp.out", "300", 1, "14.150,102.84,-150.47,", true}}) {
        SCOPED_TRACE(c.file);
        const ProgramRun r = run({"--sweep", std::string("--z0=") + c.z0, c.file});
        ASSERT_EQ(r.status, 0) << r.err;
        // Standard error has the SWR band lines only.
        for (const std::string& line : lines(r.err)) EXPECT_EQ(line.rfind("SWR<=2: ", 0), 0u) << line;
        const std::vector<std::string> csv = lines(r.out);
        ASSERT_EQ(csv.size(), c.frequencies + 1);
        EXPECT_EQ(csv[0],
                  "frequency_mhz,r_ohm,x_ohm,swr,peak_gain_dbi,return_loss_db,gamma_mag,gamma_deg,"
                  "front_to_back_db,elevation_deg,beamwidth_az_deg,efficiency_pct");
        EXPECT_EQ(csv[1].rfind(c.firstLine, 0), 0u) << csv[1];
        double previousFrequency = 0;
        for (std::size_t i = 1; i < csv.size(); ++i) {
            const std::vector<std::string> f = fields(csv[i]);
            ASSERT_EQ(f.size(), 12u) << csv[i];
            EXPECT_GT(std::stod(f[0]), previousFrequency);
            previousFrequency = std::stod(f[0]);
            const double z0 = std::stod(c.z0);
            const std::complex<double> z(std::stod(f[1]), std::stod(f[2]));
            const std::complex<double> g = (z - z0) / (z + z0);
            EXPECT_NEAR(std::stod(f[3]), swrOf(z.real(), z.imag(), z0), 0.0006);
            EXPECT_EQ(f[4].empty(), !c.gains);
            EXPECT_NEAR(std::stod(f[5]), -20 * std::log10(std::abs(g)), 0.006);
            EXPECT_NEAR(std::stod(f[6]), std::abs(g), 0.00006);
            EXPECT_NEAR(std::stod(f[7]), std::arg(g) * 180 / M_PI, 0.006);
            // The first table's elevation is there with its pattern; every
            // block prints its power budget's efficiency.
            EXPECT_EQ(f[9].empty(), !c.gains);
            EXPECT_FALSE(f[11].empty());
        }
    }
    // Read off the files: the largest TOTAL gain of the 14.5 MHz table and
    // of the first of the two tables at 14.15 MHz.
    EXPECT_EQ(fields(lines(run({"--sweep", "sweep_dipole.out"}).out)[15])[4], "6.39");
    EXPECT_EQ(fields(lines(run({"--sweep", "loop_tworp.out"}).out)[1])[4], "8.05");
}

TEST_F(Results, ABadReferenceImpedanceIsAUsageError) {
    for (const char* value : {"0", "-50", "abc", "", "50x", "inf", "nan", "1e999"}) {
        SCOPED_TRACE(value);
        const ProgramRun r = run({"--sweep", std::string("--z0=") + value, "sweep_dipole.out"});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("--z0"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(Results, TheSweepChartShowsTheLowestSwrAndMovesItsCursor) {
    struct Case {
        const char* keys;
        const char* file;
        const char* top;     // the lowest SWR, read off the CSV
        const char* cursor;  // the line under the chart
    };
    for (const Case& c : {
             Case{"4", "sweep_dipole.out", "LOWEST SWR 1.445 AT 14.200 MHZ",
                  "14.200 MHZ   R= 71.999   X= -3.0220   SWR= 1.445   GAIN= 6.17 DBI"},
             Case{"4{RIGHT}{RIGHT}", "sweep_dipole.out", "LOWEST SWR 1.445 AT 14.200 MHZ",
                  "14.300 MHZ   R= 73.044   X= 7.3292   SWR= 1.488   GAIN= 6.24 DBI"},
             Case{"4{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}", "sweep_dipole.out",
                  "LOWEST SWR 1.445 AT 14.200 MHZ",
                  "13.800 MHZ   R= 67.843   X= -44.330   SWR= 2.223   GAIN= 5.89 DBI"},
             // The cursor stays where it was; (1 + |G|) / (1 - |G|) worked out by hand.
             Case{"4z75{ENTER}", "sweep_dipole.out", "LOWEST SWR 1.046 AT 14.250 MHZ",
                  "14.200 MHZ   R= 71.999   X= -3.0220   SWR= 1.060   GAIN= 6.17 DBI"},
             Case{"4z-3{ENTER}", "sweep_dipole.out", "Z0= 50 OHMS   ", "14.200 MHZ"},
             Case{"4", "vert_zsweep.out", "LOWEST SWR 1.380 AT 6.9500 MHZ",
                  "6.9500 MHZ   R= 36.424   X= 2.4916   SWR= 1.380   NO PATTERN"},
         }) {
        SCOPED_TRACE(c.keys);
        const auto rows = rowsAfter(c.keys, c.file);
        EXPECT_NE(rows[0].find(c.top), std::string::npos) << rows[0];
        EXPECT_EQ(rows[27].rfind(c.cursor, 0), 0u) << rows[27];
    }
    // --z0 sets the reference the chart starts with; Escape goes back to the menu.
    EXPECT_NE(rowsAfter("4", "sweep_dipole.out", {"--z0=75"})[0].find("Z0= 75 OHMS"), std::string::npos);
    EXPECT_EQ(rowsAfter("4{ESC}", "sweep_dipole.out"), rowsAfter("", "sweep_dipole.out"));
}

TEST_F(Results, TheSweepChartsZAsksAgainUntilZ0IsAPositiveNumber) {
    const std::string prompt = "Z0 in ohms, a positive number? ";
    struct Case {
        const char* keys;
        const char* z0;      // on the chart's top line
        std::string asking;  // row 30 when the script ends ("" the prompt gone)
    };
    for (const Case& c : {
             // Refused answers are asked for again, the row blanked: no retry text of typed answers.
             Case{"4z-5{ENTER}", "Z0= 50 OHMS", prompt},
             Case{"4zabc{ENTER}", "Z0= 50 OHMS", prompt},
             Case{"4z0{ENTER}", "Z0= 50 OHMS", prompt},
             Case{"4z1e999{ENTER}", "Z0= 50 OHMS", prompt},
             Case{"4z-5{ENTER}abc{ENTER}75{ENTER}", "Z0= 75 OHMS", ""},
             // Typed half-way the answer stands after the prompt.
             Case{"4z7", "Z0= 50 OHMS", prompt + "7"},
             // An empty answer keeps Z0.
             Case{"4z75{ENTER}z{ENTER}", "Z0= 75 OHMS", ""},
         }) {
        SCOPED_TRACE(c.keys);
        const auto rows = rowsAfter(c.keys, "sweep_dipole.out");
        EXPECT_NE(rows[0].find(c.z0), std::string::npos) << rows[0];
        if (!c.asking.empty()) EXPECT_EQ(rows[29], c.asking + std::string(80 - c.asking.size(), ' '));
        else EXPECT_EQ(rows[29].find(prompt), std::string::npos) << rows[29];
        for (const std::string& row : rows) EXPECT_EQ(row.find("Ricominciare"), std::string::npos) << row;
    }
}

TEST_F(Results, TheSweepChartDrawsEachCurveInItsPanel) {
    struct Case {
        const char* file;
        bool gains;
    };
    for (const Case& c : {Case{"sweep_dipole.out", true}, Case{"vert_zsweep.out", false}}) {
        SCOPED_TRACE(c.file);
        const SnapshotPicture chart = pictureAfter("4", c.file);
        ASSERT_EQ(chart.width, 640);
        ASSERT_EQ(chart.height, 480);
        // The panels' plot areas: SWR (yellow), R (light green) and X (light
        // red), gain (light cyan).
        EXPECT_GT(countColour(chart, 14, 73, 41, 615, 135), 200);
        EXPECT_EQ(countColour(chart, 14, 73, 169, 615, 390), 0);
        EXPECT_GT(countColour(chart, 10, 73, 169, 615, 263), 200);
        EXPECT_GT(countColour(chart, 12, 73, 169, 615, 263), 200);
        EXPECT_EQ(countColour(chart, 11, 73, 297, 615, 391) > 200, c.gains);
    }
    // SWRs beyond the axis (about 20 against 1000 ohms) lie on the panel's top line.
    const SnapshotPicture high = pictureAfter("4", "vert_zsweep.out", {"--z0=1000"});
    EXPECT_GT(countColour(high, 14, 73, 37, 615, 43), 200);
    EXPECT_EQ(countColour(high, 14, 73, 44, 615, 135), 0);
    // The curve's lowest point on screen is at the lowest SWR: the cursor's column.
    const SnapshotPicture chart = pictureAfter("4", "sweep_dipole.out");
    int lowestX = -1, lowestY = -1;
    for (int x = 73; x <= 615; ++x)
        for (int y = 41; y <= 135; ++y)
            if (chart.at(x, y) == rgb(14) && y > lowestY) lowestY = y, lowestX = x;
    int cursorX = -1;
    for (int x = 73; x <= 615 && cursorX < 0; ++x)
        if (chart.at(x, 300) == rgb(15) || chart.at(x, 301) == rgb(15) || chart.at(x, 302) == rgb(15)) cursorX = x;
    EXPECT_NEAR(lowestX, cursorX, 3);
}

TEST_F(Results, TheSweepChartPrints) {
    const ProgramRun r = run({"--keys=4P", "--printer=out.prn", "sweep_dipole.out"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::file_size(dir.path() / "out.prn"), 89490u);
    // Printed in the printer's colours, then shown again as it was.
    const SnapshotPicture printed = pictureAfter("4P", "sweep_dipole.out", {"--printer=out.prn"});
    EXPECT_TRUE(printed.pixels == pictureAfter("4", "sweep_dipole.out").pixels);
}

}  // namespace
}  // namespace kelvane::testing
