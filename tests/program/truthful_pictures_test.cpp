// Pictures that say what they show, on decks of their own run through
// nec2c: the wire view's classes against its background once its own keys
// are used, the plot's axes named once the view is labelled, and the
// currents chart's distance axis ending at the wire's length.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "frontend/palette.h"
#include "program_runner.h"
#include "snapshot_picture.h"
#include "../support/palette_rgb.h"

namespace kelvane::testing {
namespace {

class TruthfulPictures : public ::testing::Test {
protected:
    void SetUp() override { dir.writeDefaultConfig(); }
    std::vector<std::string> rowsAfter(const std::string& keys, const std::string& file,
                                       const std::vector<std::string>& options = {}) {
        std::vector<std::string> arguments = options;
        arguments.insert(arguments.end(), {"--keys=" + keys, "--snapshot=screen.txt", fixture(file).string()});
        const ProgramRun run = dir.run(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return snapshotRows(dir.read("screen.txt"));
    }
    SnapshotPicture pictureAfter(const std::string& keys, const std::string& file) {
        const ProgramRun run = dir.run({"--keys=" + keys, "--snapshot=screen.png", fixture(file).string()});
        EXPECT_EQ(run.status, 0) << run.err;
        return readSnapshotPicture(dir.path() / "screen.png");
    }
    ScratchDirectory dir;
};

// Pixels of `colour` in the text cells of row `row`, columns `first` to
// `last` (from 1), on the wire view's 8 x 8 cells.
int pixelsInCells(const SnapshotPicture& picture, int row, int first, int last, int colour) {
    int n = 0;
    for (int y = (row - 1) * 8; y < row * 8; ++y)
        for (int x = (first - 1) * 8; x < last * 8; ++x) n += picture.at(x, y) == rgb(colour);
    return n;
}

// The quad 10 m up after W and A: its currents from 0.53 to 5.3 mA fill
// every class; class 6 (dark grey, the background's colour) is keyed on
// row 14 in red instead, the spare colour no class, axis, overlay or
// highlight has. Before A its key stands in the colour it always had.
TEST_F(TruthfulPictures, NoCurrentClassIsKeyedInTheBackgroundsColour) {
    const SnapshotPicture fitted = pictureAfter("3WA", "nec2c_quad_10m_up.out");
    EXPECT_EQ(pixelsInCells(fitted, 14, 58, 64, 8), 0);
    EXPECT_GT(pixelsInCells(fitted, 14, 58, 64, 4), 0);
    // Every other class keeps its colour: class 5 light grey on row 15.
    EXPECT_GT(pixelsInCells(fitted, 15, 58, 64, 7), 0);
    const SnapshotPicture first = pictureAfter("3", "nec2c_quad_10m_up.out");
    EXPECT_GT(pixelsInCells(first, 14, 58, 64, 8), 0);
}

// The 5.6 m wire's currents chart: its distance axis runs 0 to 6 m in
// steps of 1 (labels on row 25), not 0 to 10.
TEST_F(TruthfulPictures, TheCurrentsChartsAxisEndsAtTheWiresLength) {
    const std::vector<std::string> rows = rowsAfter("3C", "nec2c_wire_5m6.out");
    ASSERT_GE(rows.size(), 25u);
    std::vector<std::string> labels;
    std::stringstream in(rows[24]);
    for (std::string word; in >> word;) labels.push_back(word);
    EXPECT_EQ(labels, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"})) << rows[24];
}

// The axes' names: none with today's picture (its x and y marks stay);
// once the view is labelled, the vertical plane at phi 0 has +X at the
// right (row 15, column 67) and +Z over the grid (row 1, centred on
// column 41).
TEST_F(TruthfulPictures, OnceLabelledThePlotNamesItsAxes) {
    const std::vector<std::string> today = rowsAfter("2", "nec2c_fig_yagi3_ground.out");
    EXPECT_EQ(today[0].find("+Z"), std::string::npos);
    EXPECT_EQ(today[14].find("+X"), std::string::npos);
    const std::vector<std::string> labelled = rowsAfter("2", "nec2c_fig_yagi3_ground.out", {"--field=total"});
    EXPECT_EQ(labelled[14].substr(66, 2), "+X") << labelled[14];
    EXPECT_EQ(labelled[0].substr(39, 2), "+Z") << labelled[0];
}

}  // namespace
}  // namespace kelvane::testing
