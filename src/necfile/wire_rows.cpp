#include "necfile/wire_rows.h"

#include <limits>

#include "console/program_stop.h"
#include "console/rounding.h"
#include "necfile/current_rows.h"
#include "necfile/fixed_columns.h"
#include "necfile/nec_landmarks.h"
#include "necfile/number_field.h"
#include "necfile/overflow_stop.h"
#include "necfile/pattern_row_reading.h"

namespace kelvane {

namespace {

float field(std::string_view line, int first, int last) {
    return toStored(numberField(columnView(line, first, last)));
}

float field(std::string_view line, ClassicField column) { return field(line, column.first, column.last); }

// A 16-bit integer field's value: nearest integer, ties to even; beyond the
// range (or not a number at all) the program stops rather than wrapping.
std::int16_t integerValue(double read, const std::string& shownName) {
    const double value = roundHalfEven(read);
    if (!(value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max()))
        throw ProgramStop(kOverflow, kWireOperation, shownName);
    return static_cast<std::int16_t>(value);
}

std::int16_t integerField(std::string_view line, int first, int last, const std::string& shownName) {
    return integerValue(numberField(columnView(line, first, last)), shownName);
}

template <typename Landmark>
void readUntil(NecLineReader& file, Landmark isLandmark) {
    while (!isLandmark(file.readLine())) {
    }
}

void skipLines(NecLineReader& file, int count) {
    for (int i = 0; i < count; ++i) file.readLine();
}

WireRows readRows(const std::string& path, const std::string& shownName) {
    NecLineReader file(path, kWireOperation, shownName);
    WireRows wires;
    readUntil(file, isSegmentationHeading);
    skipLines(file, kLinesAfterSegmentationHeading);
    // The table ends at its first empty line. Wire-grid models run to
    // thousands of segments, so the model grows as far as its 16-bit count.
    const auto add = [&](const auto& row) {
        if (wires.segments.size() >= kMostSegments) throw ProgramStop(kOverflow, kWireOperation, shownName);
        wires.segments.push_back(segmentRow(row, shownName));
    };
    readSegmentationRows(file, add, [] {});
    readUntil(file, isExcitationCard);
    readUntil(file, isCurrentsHeading);
    skipLines(file, kLinesAfterCurrentsHeading);
    wires.currents = readCurrentTable(file, wires.segments.size());
    return wires;
}

}  // namespace

bool isSegmentationRow(std::string_view line) {
    // The fields a row is read by; the connection data, which nothing reads,
    // may run together where the segment numbers are long.
    constexpr std::size_t kRead[] = {0, 1, 2, 3, 4, 5, 6, 7, 11};
    for (const std::size_t read : kRead) {
        const ClassicField& column = kClassicSegmentFields[read];
        const std::string_view field = columnView(line, column.first, column.last);
        const std::size_t first = field.find_first_not_of(' ');
        if (first == std::string_view::npos) continue;  // an absent value
        // One word, not run on from the column before it.
        const std::size_t end = field.find(' ', first);
        if (end != std::string_view::npos && field.find_first_not_of(' ', end) != std::string_view::npos) return false;
        const auto before = static_cast<std::size_t>(column.first - 2);
        if (first == 0 && column.first > 1 && line[before] != ' ') return false;
    }
    return true;
}

SegmentRow segmentRow(std::string_view line, const std::string& shownName) {
    return namingOverflowFile(kWireOperation, shownName, [&] {
        SegmentRow row;
        row.tag = integerField(line, 95, 100, shownName);
        row.x = field(line, 8, 16), row.y = field(line, 18, 26), row.z = field(line, 28, 36);
        row.length = field(line, 38, 46);
        row.alpha = field(line, 48, 57), row.beta = field(line, 58, 67);
        row.radius = field(line, 69, 77);
        return row;
    });
}

bool fitsClassicSegmentFields(const SegmentRowFields& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (static_cast<int>(fields[i].size()) > kClassicSegmentFields[i].width()) return false;
    return true;
}

SegmentRow segmentRow(const SegmentRowFields& fields, const std::string& shownName) {
    return namingOverflowFile(kWireOperation, shownName, [&] {
        // A word that fits its field is what the field's columns hold.
        const auto value = [&](std::size_t i) { return toStored(numberField(fields[i])); };
        SegmentRow row;
        row.tag = integerValue(numberField(fields[11]), shownName);
        row.x = value(1), row.y = value(2), row.z = value(3);
        row.length = value(4);
        row.alpha = value(5), row.beta = value(6);
        row.radius = value(7);
        return row;
    });
}

std::string classicSegmentLine(const SegmentRowFields& fields) {
    std::string words;
    for (const std::string_view field : fields) (words += field) += ' ';
    return classicSegmentRow(words).value_or(std::string());
}

std::vector<SegmentCurrent> readCurrentTable(NecLineReader& file, std::size_t segmentCount,
                                             std::size_t* passedOver) {
    std::vector<SegmentCurrent> currents(segmentCount, SegmentCurrent{0, 0, false});
    const std::size_t passed = readCurrentRows(file, [&](std::size_t segment, const CurrentRowFields* fields, std::string_view line) {
        if (segment < 1 || segment > segmentCount) throw ProgramStop(kOverflow, kWireOperation);
        SegmentCurrent& current = currents[segment - 1];
        // nec2c's rows taken apart where they stand, as the pattern's.
        enum { kMagnitude = 8, kPhase = 9 };
        current = fields != nullptr
                      ? SegmentCurrent{toStored(fittedField((*fields)[kMagnitude], kClassicCurrentMagnitude.width())),
                                       toStored(fittedField((*fields)[kPhase], kClassicCurrentPhase.width()))}
                      : SegmentCurrent{field(line, kClassicCurrentMagnitude), field(line, kClassicCurrentPhase)};
    });
    if (passedOver != nullptr) *passedOver += passed;
    return currents;
}

WireRows readWireRows(const std::string& path, const std::string& shownName) {
    return namingOverflowFile(kWireOperation, shownName, [&] { return readRows(path, shownName); });
}

}  // namespace kelvane
