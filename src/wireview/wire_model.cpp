#include "wireview/wire_model.h"

#include <algorithm>
#include <cmath>

#include "console/rounding.h"
#include "necfile/overflow_stop.h"
#include "necfile/wire_rows.h"

namespace kelvane {

namespace {

double squared(float value) { return double(value) * double(value); }

// Centre, length and the two orientation angles give the end points.
WireSegment segmentOf(const SegmentRow& row) {
    WireSegment segment;
    segment.tag = row.tag;
    segment.radius = row.radius;
    const double half = double(row.length) / 2;
    const double a = double(row.alpha) * degToRad(), b = double(row.beta) * degToRad();
    const float dx = toStored(half * std::cos(a) * std::cos(b));
    const float dy = toStored(half * std::cos(a) * std::sin(b));
    const float dz = toStored(half * std::sin(a));
    segment.end1X = toStored(double(row.x) - dx), segment.end2X = toStored(double(row.x) + dx);
    segment.end1Y = toStored(double(row.y) - dy), segment.end2Y = toStored(double(row.y) + dy);
    segment.end1Z = toStored(double(row.z) - dz), segment.end2Z = toStored(double(row.z) + dz);
    return segment;
}

void setCurrents(WireModel& model, const std::vector<SegmentCurrent>& currents) {
    for (std::size_t i = 0; i < model.segments.size(); ++i) {
        const SegmentCurrent current = i < currents.size() ? currents[i] : SegmentCurrent{0, 0, false};
        model.segments[i].currentMagnitude = current.magnitude;
        model.segments[i].currentPhase = current.phase;
        model.segments[i].hasCurrent = current.printed;
    }
}

WireModel modelOf(const std::vector<SegmentRow>& rows, const std::vector<SegmentCurrent>& currents) {
    WireModel model;
    model.segments.reserve(rows.size());
    for (const SegmentRow& row : rows) {
        const WireSegment& segment = model.segments.emplace_back(segmentOf(row));
        const double reach = squared(segment.end1X) + squared(segment.end1Y) + squared(segment.end1Z);
        if (reach > model.firstEndReachSquared) model.firstEndReachSquared = toStored(reach);
    }
    model.segmentCount = static_cast<std::int16_t>(model.segments.size());
    setCurrents(model, currents);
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

WireModel wireModelOf(const WireRows& wires, const std::string& shownName) {
    return namingOverflowFile(kWireOperation, shownName, [&] { return modelOf(wires.segments, wires.currents); });
}

WireModel readWireModel(const std::string& path, const std::string& shownName) {
    return wireModelOf(readWireRows(path, shownName), shownName);
}

bool hasWiresOf(const NecIndex& index, const FrequencyBlock& block) {
    const bool noTable = block.currents.empty() && !block.currentsUnreadable;
    return index.hasWires && (block.currents.size() == index.segments.size() || noTable);
}

WireModel wireModelFromIndex(const NecIndex& index, const FrequencyBlock& block, const std::string& shownName) {
    return namingOverflowFile(kWireOperation, shownName, [&] { return modelOf(index.segments, block.currents); });
}

void setCurrents(WireModel& model, const FrequencyBlock& block) { setCurrents(model, block.currents); }

std::size_t segmentsWithCurrent(const WireModel& model) {
    return static_cast<std::size_t>(
        std::count_if(model.segments.begin(), model.segments.end(), [](const WireSegment& s) { return s.hasCurrent; }));
}

}  // namespace kelvane
