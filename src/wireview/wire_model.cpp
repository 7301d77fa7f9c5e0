#include "wireview/wire_model.h"

#include <cmath>
#include <limits>

#include "console/program_stop.h"
#include "console/rounding.h"
#include "console/typed_answers.h"
#include "necfile/nec_line_reader.h"
#include "necfile/fixed_columns.h"
#include "necfile/number_field.h"
#include "necfile/overflow_stop.h"

namespace kelvane {

namespace {

constexpr const char* kOperation = "readWireModel";
constexpr const char* kSegmentationHeading = "- - - - SEGMENTATION DATA - - - -";
constexpr const char* kCurrentsHeading = "- - - CURRENTS AND LOCATION - - -";
constexpr int kLinesAfterSegmentationHeading = 8;
constexpr int kLinesAfterCurrentsHeading = 6;

// The heading must fill characters 34 to 66 and end the line there.
bool isSegmentationHeading(const std::string& line) { return columns(line, 34, 67) == kSegmentationHeading; }

bool isExcitationCard(const std::string& line) { return columns(line, 27, 28) == "EX"; }

bool isCurrentsHeading(const std::string& line) { return columns(line, 30, 62) == kCurrentsHeading; }

template <typename Landmark>
void readUntil(NecLineReader& file, Landmark isLandmark) {
    while (!isLandmark(file.readLine())) {
    }
}

void skipLines(NecLineReader& file, int count) {
    for (int i = 0; i < count; ++i) file.readLine();
}

float field(const std::string& line, int first, int last) {
    return toStored(numberField(columnView(line, first, last)));
}

// A 16-bit integer field: nearest integer, ties to even; beyond the range
// (or not a number at all) the program stops rather than wrapping.
std::int16_t integerField(const std::string& line, int first, int last, const std::string& shownName) {
    const double value = roundHalfEven(numberField(columnView(line, first, last)));
    if (!(value >= std::numeric_limits<std::int16_t>::min() &&
          value <= std::numeric_limits<std::int16_t>::max()))
        throw ProgramStop(kOverflow, kOperation, shownName);
    return static_cast<std::int16_t>(value);
}

double squared(float value) { return double(value) * double(value); }

// One row of the segmentation table: centre, length and the two orientation
// angles give the end points.
WireSegment segmentFromRow(const std::string& line, const std::string& shownName) {
    WireSegment segment;
    segment.tag = integerField(line, 95, 100, shownName);
    const float x = field(line, 8, 16), y = field(line, 18, 26), z = field(line, 28, 36);
    const float length = field(line, 38, 46);
    const float alpha = field(line, 48, 57), beta = field(line, 58, 67);
    segment.radius = field(line, 69, 77);

    const double half = double(length) / 2;
    const double a = double(alpha) * degToRad(), b = double(beta) * degToRad();
    const float dx = toStored(half * std::cos(a) * std::cos(b));
    const float dy = toStored(half * std::cos(a) * std::sin(b));
    const float dz = toStored(half * std::sin(a));
    segment.end1X = toStored(double(x) - dx), segment.end2X = toStored(double(x) + dx);
    segment.end1Y = toStored(double(y) - dy), segment.end2Y = toStored(double(y) + dy);
    segment.end1Z = toStored(double(z) - dz), segment.end2Z = toStored(double(z) + dz);
    return segment;
}

void addSegment(WireModel& model, const std::string& line, const std::string& shownName) {
    if (model.segments.size() >= std::size_t(std::numeric_limits<std::int16_t>::max()))
        throw ProgramStop(kOverflow, kOperation, shownName);
    const WireSegment& segment = model.segments.emplace_back(segmentFromRow(line, shownName));
    const double reach = squared(segment.end1X) + squared(segment.end1Y) + squared(segment.end1Z);
    if (reach > model.firstEndReachSquared) model.firstEndReachSquared = toStored(reach);
}

WireModel modelFromIndex(const NecIndex& index, const FrequencyBlock& block, const std::string& shownName) {
    WireModel model;
    for (const std::string& line : index.segmentationRows) addSegment(model, line, shownName);
    model.segmentCount = static_cast<std::int16_t>(model.segments.size());
    setCurrents(model, block);
    return model;
}

WireModel readModel(const std::string& path, const std::string& shownName) {
    NecLineReader file(path, kOperation, shownName);
    WireModel model;

    readUntil(file, isSegmentationHeading);
    skipLines(file, kLinesAfterSegmentationHeading);
    // The table ends at its first empty line. Wire-grid models run to
    // thousands of segments, so the model grows as far as its 16-bit count.
    for (;;) {
        const std::string& line = file.readLine();
        if (line.empty()) break;
        addSegment(model, line, shownName);
    }
    model.segmentCount = static_cast<std::int16_t>(model.segments.size());

    readUntil(file, isExcitationCard);
    readUntil(file, isCurrentsHeading);
    skipLines(file, kLinesAfterCurrentsHeading);
    // Currents belong to the segments by row order alone.
    for (WireSegment& segment : model.segments) {
        const std::string& line = file.readLine();
        segment.currentMagnitude = field(line, 74, 84);
        segment.currentPhase = field(line, 86, 93);
    }
    return model;
}

}  // namespace

float degToRad() {
    static const float factor = toStored(4.0 * std::atan(1.0) / 180.0);
    return factor;
}

WireSegment WireModel::segmentOrBlank(int number) const {
    if (number < 1 || number > static_cast<int>(segments.size())) return {};
    return segments[static_cast<std::size_t>(number - 1)];
}

WireModel readWireModel(const std::string& path, const std::string& shownName) {
    return namingOverflowFile(kOperation, shownName, [&] { return readModel(path, shownName); });
}

bool hasWiresOf(const NecIndex& index, const FrequencyBlock& block) {
    return index.hasWires && block.currents.size() == index.segmentationRows.size();
}

WireModel wireModelFromIndex(const NecIndex& index, const FrequencyBlock& block, const std::string& shownName) {
    return namingOverflowFile(kOperation, shownName, [&] { return modelFromIndex(index, block, shownName); });
}

void setCurrents(WireModel& model, const FrequencyBlock& block) {
    for (std::size_t i = 0; i < model.segments.size(); ++i) {
        const SegmentCurrent current = i < block.currents.size() ? block.currents[i] : SegmentCurrent{};
        model.segments[i].currentMagnitude = current.magnitude;
        model.segments[i].currentPhase = current.phase;
    }
}

}  // namespace kelvane
