// The sweep chart's lower panel ("G"): its turns from the peak gain through
// the figures it shows and back, each turn's titles and cursor texts, and the
// points it draws from each block's figures.
#include "sweepchart/lower_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane::testing {
namespace {

TEST(LowerPanel, TurnsThroughItsFiguresBackToThePeakGain) {
    struct Turn {
        std::string title, emptyTitle, cursorLabel, cursorUnit, cursorNone;
    };
    const std::vector<Turn> turns = {
        {"PEAK GAIN (DBI)", "PEAK GAIN (DBI): NO PATTERN", "GAIN= ", " DBI", "NO PATTERN"},
        {"FRONT-TO-BACK (DB)", "FRONT-TO-BACK (DB): NONE", "F/B= ", " DB", "F/B N/A"},
        {"ELEVATION OF THE PEAK (DEG)", "ELEVATION OF THE PEAK (DEG): NO PATTERN", "ELEV= ", " DEG", "NO PATTERN"},
    };
    LowerFigure figure = LowerFigure::PeakGain;
    for (std::size_t press = 0; press <= turns.size(); ++press) {
        const Turn& turn = turns[press % turns.size()];
        SCOPED_TRACE(turn.title);
        EXPECT_EQ(figure == LowerFigure::PeakGain, press % turns.size() == 0);
        const LowerPanel panel = lowerPanelOf(figure);
        EXPECT_EQ(panel.title, turn.title);
        EXPECT_EQ(panel.emptyTitle, turn.emptyTitle);
        EXPECT_EQ(panel.cursorLabel, turn.cursorLabel);
        EXPECT_EQ(panel.cursorUnit, turn.cursorUnit);
        EXPECT_EQ(panel.cursorNone, turn.cursorNone);
        figure = nextLowerFigure(figure);
    }
}

TEST(LowerPanel, PointsTakeTheBlocksFigureInPlaceOfTheirGain) {
    std::vector<SweepPoint> points(3);
    for (SweepPoint& point : points) {
        point.hasGain = true;
        point.peakGain = 7.5;
    }
    // The first block has a front-to-back ratio, the second none; the third
    // has no figures read at all.
    std::vector<BlockFigures> figures(2);
    figures[0].pattern.frontToBack = 18.25;
    figures[0].pattern.elevation = 12;
    figures[1].pattern.elevation = 40;

    const std::vector<SweepPoint> gains = withLowerFigure(points, figures, LowerFigure::PeakGain);
    for (const SweepPoint& point : gains) EXPECT_TRUE(point.hasGain && point.peakGain == 7.5);

    const LowerFigure frontToBack = nextLowerFigure(LowerFigure::PeakGain);
    const std::vector<SweepPoint> ratios = withLowerFigure(points, figures, frontToBack);
    EXPECT_TRUE(ratios[0].hasGain);
    EXPECT_EQ(ratios[0].peakGain, 18.25);
    EXPECT_FALSE(ratios[1].hasGain);
    EXPECT_FALSE(ratios[2].hasGain);

    const std::vector<SweepPoint> elevations = withLowerFigure(points, figures, nextLowerFigure(frontToBack));
    EXPECT_EQ(elevations[0].peakGain, 12);
    EXPECT_EQ(elevations[1].peakGain, 40);
    EXPECT_TRUE(elevations[1].hasGain);
    EXPECT_FALSE(elevations[2].hasGain);
}

}  // namespace
}  // namespace kelvane::testing
