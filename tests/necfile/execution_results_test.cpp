// A result per execution: runs after a changed load, each port of a
// coupling calculation, a repeated excitation, a plane wave's incidence
// angles and a current element, each from a small deck run through nec2c.
// The numbers expected are read from the output files by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "necfile/execution_starts.h"
#include "necfile/nec_index_reader.h"
#include "necfile/table_words.h"
#include "sweepchart/sweep_screen.h"
#include "../support/fixture_index.h"

namespace kelvane::testing {
namespace {

// One result as the file prints it: its impedance ("" for none), its input
// power ("" where no budget is printed), segment 4's current, its pattern's
// peak TOTAL gain (none without a pattern).
struct ExpectedResult {
    std::string impedanceRe;
    std::string inputPower;
    float segment4Current;
    std::optional<double> peakTotalGain;
};

struct Case {
    const char* file;
    std::size_t segments;
    Excitation excitation;
    std::vector<ExpectedResult> results;
};

TEST(ExecutionResults, EachExecutionIsAResultWithItsOwnImpedanceCurrentsBudgetAndPattern) {
    for (const Case& c : {
             // XQ, then LD 50 ohms at the feed and RP: the load's run alone has
             // the pattern, and its budget is the loaded one.
             Case{"nec2c_run_loaded_rerun.out", 7,
                  Excitation::Voltage,
                  {{"7.1994E+01", "6.9426E-03", 0, std::nullopt}, {"1.2199E+02", "4.0981E-03", 0, -0.18}}},
             // CP: each port driven in turn by its own EX and XQ.
             Case{"nec2c_coupling_two_ports.out", 14,
                  Excitation::Voltage,
                  {{"3.9900E+01", "8.7869E-03", 2.0987E-02f, std::nullopt},
                   {"3.9900E+01", "8.7869E-03", 1.6158E-02f, std::nullopt}}},
             // EX at 1 V then at 2 V, a pattern after each: four times the power.
             Case{"nec2c_repeated_excitation.out", 7,
                  Excitation::Voltage,
                  {{"7.1994E+01", "6.9426E-03", 0, 2.11}, {"7.1994E+01", "2.7770E-02", 0, 2.11}}},
             Case{"nec2c_plane_wave_two_angles.out", 7,
                  Excitation::PlaneWave,
                  {{"", "", 5.9474E-02f, -4.74}, {"", "", 4.8712E-02f, -6.48}}},
             Case{"nec2c_current_element.out", 7, Excitation::CurrentElement, {{"", "", 8.1894E-03f, -37.03}}},
         }) {
        SCOPED_TRACE(c.file);
        const NecIndex index = fixtureIndex(c.file);
        ASSERT_EQ(index.resultCount(), static_cast<int>(c.results.size()));
        ASSERT_EQ(index.blocks.size(), c.results.size());
        for (int number = 1; number <= index.resultCount(); ++number) {
            SCOPED_TRACE(number);
            const ExpectedResult& expected = c.results[std::size_t(number - 1)];
            const FrequencyBlock& block = index.blockOf(number);
            EXPECT_EQ(block.frequencyText, index.blocks.front().frequencyText);
            EXPECT_EQ(block.excitation, c.excitation);
            EXPECT_EQ(block.hasImpedance, !expected.impedanceRe.empty());
            // The classic columns the field stands in end with a blank.
            EXPECT_EQ(block.impedanceRe.substr(0, block.impedanceRe.find_last_not_of(' ') + 1), expected.impedanceRe);
            EXPECT_EQ(block.budget.inputPower, expected.inputPower);
            ASSERT_EQ(block.currents.size(), c.segments);
            if (expected.segment4Current > 0) {
                EXPECT_NEAR(block.currents[3].magnitude, expected.segment4Current, 1e-7);
            }
            const StoredPattern* pattern = index.patternOf(number);
            ASSERT_EQ(pattern != nullptr, expected.peakTotalGain.has_value());
            if (!pattern) continue;
            EXPECT_DOUBLE_EQ(pattern->peakTotalGain, *expected.peakTotalGain);
            // A field's run has no input power: its table is a cross-section.
            EXPECT_EQ(pattern->gainKind,
                      c.excitation == Excitation::Voltage ? GainKind::Power : GainKind::Scattering);
        }
    }
}

TEST(ExecutionResults, TheLoadedRunsEfficiencyIsItsOwn) {
    const NecIndex index = fixtureIndex("nec2c_run_loaded_rerun.out");
    ASSERT_EQ(index.resultCount(), 2);
    EXPECT_EQ(index.blockOf(1).budget.efficiency, "100.00");
    EXPECT_EQ(index.blockOf(2).budget.efficiency, "59.01");
    EXPECT_EQ(index.blockOf(2).budget.radiatedPower, "2.4184E-03");
}

TEST(ExecutionResults, TheCouplingBelongsToTheLastPortsExecution) {
    const NecIndex index = fixtureIndex("nec2c_coupling_two_ports.out");
    ASSERT_EQ(index.resultCount(), 2);
    EXPECT_TRUE(index.blockOf(1).couplings.empty());
    const std::vector<SegmentCoupling>& couplings = index.blockOf(2).couplings;
    ASSERT_EQ(couplings.size(), 1u);
    EXPECT_EQ(couplings[0].tag1, 1);
    EXPECT_EQ(couplings[0].segment1, 4);
    EXPECT_EQ(couplings[0].tag2, 2);
    EXPECT_EQ(couplings[0].segment2, 4);
    EXPECT_EQ(couplings[0].db, "-7.077");
    // Each port's execution names its own source (nec2c writes the
    // segment's number in the whole structure).
    ASSERT_EQ(index.blockOf(1).sources.size(), 1u);
    ASSERT_EQ(index.blockOf(2).sources.size(), 1u);
    EXPECT_EQ(index.blockOf(1).sources[0].tag, 1);
    EXPECT_EQ(index.blockOf(2).sources[0].tag, 2);
    EXPECT_EQ(index.blockOf(2).sources[0].segment, 11);
}

// The readers that walk the file again find each result's own tables.
TEST(ExecutionResults, TheTablesReadAgainAreTheResultsOwn) {
    const NecIndex waves = fixtureIndex("nec2c_plane_wave_two_angles.out");
    for (const auto& [number, magnitude] : {std::pair{1, "5.9474E-02"}, std::pair{2, "4.8712E-02"}}) {
        const std::optional<std::vector<CurrentWords>> rows = readCurrentWords(waves, number, "TEST.OUT");
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), 7u);
        EXPECT_EQ((*rows)[3].magnitude, magnitude);
    }
    const std::optional<PatternTableWords> second = readPatternWords(waves, 2, "TEST.OUT");
    ASSERT_TRUE(second);
    ASSERT_EQ(second->rows.size(), 3u);
    EXPECT_EQ(second->rows[1][4], "-6.48");

    const NecIndex ports = fixtureIndex("nec2c_coupling_two_ports.out");
    const std::optional<std::vector<CurrentWords>> driven = readCurrentWords(ports, 2, "TEST.OUT");
    ASSERT_TRUE(driven);
    EXPECT_EQ((*driven)[3].magnitude, "1.6158E-02");
}

// Several executions at one frequency are no sweep: the menu offers no
// sweep chart for them, as for one execution.
TEST(ExecutionResults, ExecutionsAtOneFrequencyAreNoSweep) {
    for (const char* name : {"nec2c_run_loaded_rerun.out", "nec2c_coupling_two_ports.out",
                             "nec2c_plane_wave_two_angles.out", "nec2c_current_element.out"}) {
        const NecIndex index = fixtureIndex(name);
        EXPECT_FALSE(hasSweep(index)) << name;
    }
    EXPECT_TRUE(hasSweep(fixtureIndex("invvee_sweep.out")));
}

TEST(ExecutionResults, ExecutionsStartWhereTheFileBeginsAnotherRun) {
    ExecutionStarts starts;
    const std::string frequency = std::string(36, ' ') + "FREQUENCY= 2.9000E+01 MHZ";
    const std::string input = std::string(48, ' ') + "ANTENNA INPUT PARAMETERS";
    const std::string currents = std::string(29, ' ') + "- - - CURRENTS AND LOCATION - - -";
    const std::string pattern = " DEGREES   DEGREES        DB";
    const std::string wave = "  PLANE WAVE - THETA:   30.00 deg";
    const std::vector<std::pair<std::string, ExecutionStart>> lines = {
        {input, ExecutionStart::None},  // before any frequency: no execution yet
        {frequency, ExecutionStart::Frequency},
        {input, ExecutionStart::None},
        {currents, ExecutionStart::None},
        {pattern, ExecutionStart::None},
        {pattern, ExecutionStart::None},  // a second table of one execution
        {input, ExecutionStart::SameFrequency},
        {currents, ExecutionStart::None},
        {wave, ExecutionStart::SameFrequency},
        {currents, ExecutionStart::None},
        {pattern, ExecutionStart::None},
        {currents, ExecutionStart::SameFrequency},  // a further angle with no excitation line
        {frequency, ExecutionStart::Frequency},
        {wave, ExecutionStart::None},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(starts.see(lines[i].first), lines[i].second) << i;
}

}  // namespace
}  // namespace kelvane::testing
