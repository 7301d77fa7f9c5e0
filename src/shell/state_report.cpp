#include "shell/state_report.h"

#include <cstdio>

#include "console/printable_name.h"
#include "records/pattern_table.h"

namespace kelvane {

namespace {

// Texts come from the file and the command line: their control characters
// are written as escapes, so none reaches the terminal or starts a line.
void addText(std::string& out, const char* name, const std::string& value) {
    out += std::string(name) + ": \"" + printableName(value) + "\"\n";
}

void addReal(std::string& out, const char* name, float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    out += std::string(name) + ": " + buffer + "\n";
}

// The row counters are whole numbers listed as the reals they once were:
// the same text for every count a table can have (fewer than 2^24 rows).
void addCount(std::string& out, const char* name, int value) {
    addReal(out, name, static_cast<float>(value));
}

// The traced cut as the table column its trace column named; 0 for none.
float traceColumnOf(std::optional<TraceCut> cut) {
    if (!cut) return 0;
    return *cut == TraceCut::Vertical ? PatternTable::kVertical : PatternTable::kHorizontal;
}

}  // namespace

std::string describeState(const AppState& state) {
    std::string out;
    addText(out, "fileName", state.fileName);
    addCount(out, "tableSize", state.tableSize);
    addCount(out, "nextRow", state.nextRow);
    addReal(out, "firstAngle", state.firstAngle);
    addReal(out, "peakGain", state.peakGain);
    addText(out, "impedanceRe", state.impedanceRe);
    addText(out, "impedanceIm", state.impedanceIm);
    addText(out, "frequencyText", state.frequencyText);
    addText(out, "frequencyText2", state.frequencyText2);
    addReal(out, "angleStep", state.angleStep);
    addReal(out, "maxAngle", state.maxAngle);
    addReal(out, "peakField", state.peakField);
    addReal(out, "traceColumn", traceColumnOf(state.tracedCut));
    addText(out, "menuKey", state.menuKey);
    return out;
}

}  // namespace kelvane
