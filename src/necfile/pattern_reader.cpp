#include "necfile/pattern_reader.h"

#include <cfloat>
#include <cmath>

#include "console/program_stop.h"
#include "console/rounding.h"
#include "console/typed_answers.h"
#include "necfile/fixed_columns.h"
#include "files/file_lookup.h"
#include "necfile/nec_line_reader.h"

namespace kelvane {

namespace {

constexpr const char* kOperation = "loadPatternFile";

bool isFrequencyLine(const std::string& line) { return columns(line, 37, 45) == "FREQUENCY"; }

bool isInputParameterHeading(const std::string& line) {
    return columns(line, 49, 68) == "ANTENNA INPUT PARAME";
}

bool isPatternHeading(const std::string& line) {
    return columns(line, 1, 9).find("DEGREES") != std::string::npos;
}

// Both NEC engines end a pattern table with an empty line; what follows it
// (other frequencies, currents, run times) is no part of the table.
bool endsTable(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

template <typename Landmark>
const std::string& readUntil(NecLineReader& file, Landmark isLandmark) {
    for (;;) {
        const std::string& line = file.readLine();
        if (isLandmark(line)) return line;
    }
}

float fieldValue(const std::string& line, int first, int last) {
    return toStored(parseNumber(columnView(line, first, last)));
}

// A gain that only the other fields' peak gains take part in: a field that
// holds no usable number takes no part, and never stops the program.
double optionalValue(const std::string& line, int first, int last) {
    try {
        const double value = parseNumber(columnView(line, first, last));
        return std::fabs(value) <= double(FLT_MAX) ? value : NAN;
    } catch (const ProgramStop&) {
        return NAN;
    }
}

// The E(phi) gain of a row whose gains are major/minor-axis ones: the total
// gain less the share of E(phi) in the field's power.
double phiGainFromShare(double totalGain, double eTheta, double ePhi) {
    const double power = eTheta * eTheta + ePhi * ePhi;
    if (!(power > 0) || !(ePhi > 0)) return NAN;
    return totalGain + 10 * std::log10(ePhi * ePhi / power);
}

void raiseTo(float& peak, double gain) {
    if (std::fabs(gain) <= double(FLT_MAX) && static_cast<float>(gain) > peak) peak = static_cast<float>(gain);
}

// The other fields' peak gains: E(phi) from the HOR. column (or worked out
// from the total where the gains are major/minor axis) and the TOTAL column.
void takeOtherGains(const std::string& line, AppState& state) {
    const double total = optionalValue(line, 37, 44);
    const double phiGain = state.axisGains
                               ? phiGainFromShare(total, optionalValue(line, 75, 89), optionalValue(line, 100, 113))
                               : optionalValue(line, 29, 36);
    raiseTo(state.peakGainPhi, phiGain);
    raiseTo(state.peakGainTotal, total);
}

// The column names above the units line say MAJOR and MINOR where the gains
// are those of the polarisation ellipse's axes (both engines write them so).
bool namesAxisGains(const std::string& line) { return line.find("MAJOR") != std::string::npos; }

}  // namespace

void parsePatternLine(const std::string& line, const std::string& traceSelect, AppState& state,
                      PatternTable& table) {
    if (line.empty()) return;
    const float vertical = traceSelect == "log" ? 0.0f : fieldValue(line, 75, 89);
    const float horizontal = fieldValue(line, 100, 113);
    const float gain = fieldValue(line, 18, 28);
    if (gain > state.peakGain) state.peakGain = gain;
    takeOtherGains(line, state);

    const int row = static_cast<int>(roundHalfEven(state.nextRow));
    table.at(PatternTable::kAngle, row) = fieldValue(line, 1, 9);
    table.at(PatternTable::kVertical, row) = vertical;
    table.at(PatternTable::kHorizontal, row) = horizontal;
    table.at(PatternTable::kSecondAngle, row) = fieldValue(line, 10, 17);
    state.firstAngle = table.at(PatternTable::kAngle, 1);
}

namespace {

void readPatternFile(AppState& state, PatternTable& table, const std::string& traceSelect) {
    state.nextRow = 1;
    NecLineReader file(locateFile({state.typedFileName, state.fileName}), kOperation, state.fileName);

    const std::string& frequencyLine = readUntil(file, isFrequencyLine);
    state.frequencyText = columns(frequencyLine, 37, 64);
    state.frequencyText2 = columns(file.readLine(), 37, 68);

    readUntil(file, isInputParameterHeading);
    for (int skipped = 0; skipped < 3; ++skipped) file.readLine();
    const std::string& impedanceLine = file.readLine();
    // The real part's field starts one column earlier than its digits; a
    // negative resistance keeps its sign there.
    state.impedanceRe = columns(impedanceLine, 61, 61) == "-" ? columns(impedanceLine, 61, 72)
                                                              : columns(impedanceLine, 62, 72);
    state.impedanceIm = columns(impedanceLine, 73, 84);

    state.axisGains = false;
    for (;;) {
        const std::string& line = file.readLine();
        if (isPatternHeading(line)) break;
        state.axisGains = namesAxisGains(line);
    }
    state.peakGain = -999.999f;
    state.peakGainPhi = state.peakGain;
    state.peakGainTotal = state.peakGain;
    // The table ends at its first empty or blank line, and the file is read
    // no further. Rows past the table's last one are not read: long tables
    // (fine grids) load their first rows instead of being refused.
    bool ended = false;
    while (!file.atEnd() && state.nextRow <= state.tableSize) {
        const std::string& line = file.readLine();
        if ((ended = endsTable(line))) break;
        parsePatternLine(line, traceSelect, state, table);
        state.nextRow = toStored(double(state.nextRow) + 1);
    }
    // A file that ends inside the table was cut off (a full disk, a copy
    // still being written): it is shown, and said to be incomplete.
    if (!ended && state.nextRow <= state.tableSize) {
        const std::string& name = state.typedFileName.empty() ? state.fileName : state.typedFileName;
        state.messageLine = name + " is incomplete: its pattern table is cut off by the end of the file";
        state.warnings.push_back(state.messageLine);
    }
}

}  // namespace

void loadPatternFile(AppState& state, PatternTable& table, const std::string& traceSelect) {
    try {
        readPatternFile(state, table, traceSelect);
    } catch (const ProgramStop& stop) {
        // A number too large for its field stops the program; say which file held it.
        if (stop.message() != kOverflow || !stop.fileName().empty()) throw;
        throw ProgramStop(kOverflow, kOperation, state.fileName);
    }
}

}  // namespace kelvane
