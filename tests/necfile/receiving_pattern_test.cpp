// A receiving pattern (PT 2 with a plane wave swept round a y-directed
// half-wave dipole, E horizontal): nec2c's normalized receiving pattern is
// the result's pattern table, its magnitudes the field, so the gains drawn
// are its dB. The numbers expected are read from the output file by hand.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "necfile/execution_starts.h"
#include "necfile/nec2c_rows.h"
#include "necfile/nec_index_reader.h"
#include "records/result_figures.h"
#include "../support/fixture_index.h"

namespace kelvane::testing {
namespace {

constexpr const char* kFile = "nec2c_receiving_pattern.out";

TEST(ReceivingPattern, IsTheResultsTableDrivenByAPlaneWaveWithoutAFeed) {
    const NecIndex index = fixtureIndex(kFile);
    ASSERT_EQ(index.resultCount(), 1);
    const FrequencyBlock& block = index.blockOf(1);
    EXPECT_EQ(block.excitation, Excitation::PlaneWave);
    EXPECT_FALSE(block.hasImpedance);
    // No currents table: the wire view shows the wires alone.
    EXPECT_TRUE(block.currents.empty());
    EXPECT_TRUE(index.hasWires);
    EXPECT_EQ(index.segments.size(), 11u);
    const StoredPattern* pattern = index.patternOf(1);
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->gainKind, GainKind::Receiving);
    EXPECT_EQ(pattern->rowCount, 37u);
    EXPECT_DOUBLE_EQ(pattern->peakTotalGain, 0.0);
}

TEST(ReceivingPattern, TheGainsDrawnAreTheTablesDecibels) {
    NecIndex index = fixtureIndex(kFile);
    const PatternRows rows = readResultRows(index, 1, "TEST.OUT");
    ASSERT_EQ(rows.rows.size(), 37u);
    EXPECT_EQ(rows.passedOver, 0u);
    EXPECT_FLOAT_EQ(rows.peakGainTotal, 0.0f);
    const std::vector<double> gains = rowGains(rows.rows, rows.peakGainTotal, DrawnField::Total);
    // phi, MAGNITUDE and DB of the file's rows.
    struct Row {
        std::size_t at;
        float phi, magnitude;
        double db;
    };
    for (const Row& row : {Row{0, 0, 1.0f, 0.0}, Row{4, 40, 6.9340E-01f, -3.18}, Row{8, 80, 1.3681E-01f, -17.28},
                           Row{9, 90, 3.9900E-12f, -227.98}, Row{14, 140, 6.9340E-01f, -3.18},
                           Row{36, 360, 1.0f, 0.0}}) {
        SCOPED_TRACE(row.at);
        const PatternRow& read = rows.rows[row.at];
        EXPECT_FLOAT_EQ(read.angle, 90.0f);
        EXPECT_FLOAT_EQ(read.secondAngle, row.phi);
        EXPECT_FLOAT_EQ(read.vertical, row.magnitude);
        EXPECT_FLOAT_EQ(read.horizontal, 0.0f);
        EXPECT_NEAR(gains[row.at], row.db, 0.006);
    }
    // Read with the index for the result shown, the rows are the same.
    AppState state;
    state.fileName = std::string(KELVANE_FIXTURES) + "/" + kFile;
    NecIndex shown = readNecIndex(state.fileName, state, "vp", kMostIndexBytes, 1);
    const PatternRows kept = takeResultRows(shown, 1, "TEST.OUT");
    ASSERT_EQ(kept.rows.size(), rows.rows.size());
    EXPECT_FLOAT_EQ(kept.rows[4].vertical, rows.rows[4].vertical);
}

TEST(ReceivingPattern, RowsStandInAPatternRowsClassicColumns) {
    const std::optional<std::string> row = classicReceivingRow("                      90.00    40.00     -3.18   6.9340E-01");
    ASSERT_TRUE(row);
    EXPECT_EQ(*row, "   90.00    40.00      -3.18 -999.99   -3.18    0.00000     0.00  LINEAR     6.9340E-01"
                    "     0.00    0.00000E+00     0.00");
    // The parameters' table of the segment's current, and column names, are no such rows.
    EXPECT_FALSE(classicReceivingRow("                        90.00    90.00    3.4826E-13   162.40      6"));
    EXPECT_FALSE(classicReceivingRow("                      (DEG)    (DEG)       DB     MAGNITUDE"));

    EXPECT_EQ(excitationNamedBy("                        -------- RECEIVING PATTERN PARAMETERS --------"),
              Excitation::PlaneWave);
    EXPECT_EQ(excitationNamedBy("                     ---- NORMALIZED RECEIVING PATTERN ----"), Excitation::Voltage);
}

}  // namespace
}  // namespace kelvane::testing
