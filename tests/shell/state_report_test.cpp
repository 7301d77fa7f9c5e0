// The --info listing of the state.
#include <gtest/gtest.h>

#include "shell/state_report.h"

namespace kelvane::testing {
namespace {

TEST(StateReport, ListsEveryFieldInOrderWithQuotedTextsAndRoundTrippingReals) {
    AppState state;
    state.fileName = "DIPOLE.OUT";
    state.tableSize = 3000;
    state.nextRow = 713;
    state.firstAngle = -90;
    state.peakGain = 0.1f;
    state.impedanceRe = "6.82621E+01";
    state.impedanceIm = "-2.67129E+01";
    state.frequencyText = "FREQUENCY= 1.4200E+01 MHZ";
    state.frequencyText2 = "  two blanks";
    state.angleStep = 10;
    state.maxAngle = 180;
    state.peakField = 1.0f / 3.0f;
    state.tracedCut = TraceCut::Vertical;
    state.typedFileName = "dipole.out";  // not a listed field
    EXPECT_EQ(describeState(state),
              "fileName: \"DIPOLE.OUT\"\n"
              "tableSize: 3000\n"
              "nextRow: 713\n"
              "firstAngle: -90\n"
              "peakGain: 0.100000001\n"
              "impedanceRe: \"6.82621E+01\"\n"
              "impedanceIm: \"-2.67129E+01\"\n"
              "frequencyText: \"FREQUENCY= 1.4200E+01 MHZ\"\n"
              "frequencyText2: \"  two blanks\"\n"
              "angleStep: 10\n"
              "maxAngle: 180\n"
              "peakField: 0.333333343\n"
              "traceColumn: 2\n"
              "menuKey: \"\"\n");
}

TEST(StateReport, TheTracedCutIsListedAsItsTraceColumn) {
    struct Case {
        std::optional<TraceCut> cut;
        const char* line;
    };
    const Case cases[] = {
        {std::nullopt, "traceColumn: 0\n"},
        {TraceCut::Vertical, "traceColumn: 2\n"},
        {TraceCut::Horizontal, "traceColumn: 3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        AppState state;
        state.tracedCut = c.cut;
        EXPECT_NE(describeState(state).find(c.line), std::string::npos);
    }
}

// Texts from the file or a file name with control characters: escaped, so
// that nothing retitles or clears the terminal, or forges a line.
TEST(StateReport, ControlCharactersInTextsAreWrittenAsEscapes) {
    AppState state;
    state.fileName = "A.OUT\nPEAKGAIN: 99";
    state.impedanceRe = "\x1b]0;owned\a";
    state.frequencyText = "FREQUENCY= 1.4200E+01 MHZ";
    const std::string report = describeState(state);
    EXPECT_EQ(report.substr(0, report.find('\n') + 1), "fileName: \"A.OUT\\nPEAKGAIN: 99\"\n");
    EXPECT_NE(report.find("impedanceRe: \"\\x1b]0;owned\\a\"\n"), std::string::npos) << report;
    EXPECT_NE(report.find("frequencyText: \"FREQUENCY= 1.4200E+01 MHZ\"\n"), std::string::npos);
    EXPECT_EQ(report.find('\x1b'), std::string::npos);
    EXPECT_EQ(report.find('\a'), std::string::npos);
}

}  // namespace
}  // namespace kelvane::testing
