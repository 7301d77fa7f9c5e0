#include "wireview/pattern_overlay.h"

#include <algorithm>
#include <cmath>

#include "console/console.h"
#include "console/rounding.h"
#include "wireview/far_points.h"
#include "wireview/wire_model.h"

namespace kelvane {

namespace {

// The row a real row number selects; anything past `lastRow` (or not a
// number) is reported as lastRow + 1, which ends the polyline.
int rowOf(float rowNumber, int lastRow) {
    const double row = roundHalfEven(rowNumber);
    return row >= 1 && row <= lastRow ? static_cast<int>(row) : lastRow + 1;
}

// A table that holds one ring: its first angle does not change.
std::vector<OverlayPolyline> ringPolyline(const ShownResultRecord& state, int lastRow) {
    const int last = state.nextRow - 1;
    if (last < 1) return {};
    const int end = std::min(last, lastRow);
    OverlayPolyline ring;
    for (int row = 1; row <= end; ++row) ring.push_back(row);
    return {ring};
}

}  // namespace

std::vector<OverlayPolyline> overlayPolylines(const ShownResultRecord& state, int lastRow) {
    if (state.angleStep == 0) return ringPolyline(state, lastRow);
    if (!(state.angleStep > 0)) return {};
    // A span or step count beyond single range is one that cannot be formed.
    const double spanValue = double(state.maxAngle) - state.firstAngle;
    if (!withinSingleRange(spanValue)) return {};
    const float span = toStored(spanValue);
    const double stepsValue = double(span) / state.angleStep;
    // Fewer than one step in the span never comes from a table (the largest
    // angle is at least row 2's) and would make the row numbers crawl.
    if (!withinSingleRange(stepsValue) || !(stepsValue >= 1)) return {};
    const float steps = toStored(stepsValue);

    std::vector<OverlayPolyline> polylines;
    float i = 1;
    for (;;) {
        const int first = rowOf(i, lastRow);
        if (first > lastRow) break;
        OverlayPolyline polyline{first};
        // Past the last row everything stops, so sums beyond single range
        // are simply the largest single.
        const float last =
            toStoredWithin(double(toStoredWithin(double(toStored(double(i) + 2)) + steps)) + 1);
        for (float j = toStored(double(i) + 1); j <= last; j = toStored(double(j) + 1)) {
            const int row = rowOf(j, lastRow);
            if (row > lastRow) break;
            polyline.push_back(row);
        }
        polylines.push_back(std::move(polyline));

        const float next = toStoredWithin(double(steps) + i);
        if (!(next > i)) break;  // a step too small to move on: stop, never spin
        i = next;
        if (double(state.nextRow) - span < i) break;
    }
    return polylines;
}

std::vector<OverlayPolyline> overlayNet(const PatternTable& table, int loadedRows, float spacing) {
    const int last = std::min(loadedRows, table.rows());
    // Angles a hair under the spacing apart (single-precision steps) are as far as it.
    const double reach = double(spacing) - 1e-3;
    std::vector<OverlayPolyline> lines;
    bool anyLine = false;
    float keptPhi = 0;
    for (int first = 1; first <= last;) {
        const float phi = table.at(PatternTable::kSecondAngle, first);
        int end = first;
        while (end < last && table.at(PatternTable::kSecondAngle, end + 1) == phi) ++end;
        anyLine = anyLine || end > first;
        if (lines.empty() || std::fabs(double(phi) - keptPhi) >= reach) {
            OverlayPolyline line{first};
            float keptTheta = table.at(PatternTable::kAngle, first);
            for (int row = first + 1; row <= end; ++row) {
                const float theta = table.at(PatternTable::kAngle, row);
                if (row == end || std::fabs(double(theta) - keptTheta) >= reach) {
                    line.push_back(row);
                    keptTheta = theta;
                }
            }
            lines.push_back(std::move(line));
            keptPhi = phi;
        }
        first = end + 1;
    }
    if (!anyLine) return {};
    return lines;
}

std::vector<OverlayPolyline> overlayLines(const ShownResultRecord& state, const PatternTable& table) {
    const double loaded = double(state.nextRow) - 1;
    if (state.angleStep != 0 && loaded > kClassicTableRows) {
        std::vector<OverlayPolyline> net = overlayNet(table, static_cast<int>(std::min(loaded, double(table.rows()))), kNetSpacing);
        if (!net.empty()) return net;
    }
    return overlayPolylines(state, table.rows());
}

float overlayRadiusPerValue(float reach, float peakField) {
    const double perValue = double(reach) / peakField;
    return peakField > 0 && withinSingleRange(perValue) ? toStored(perValue) : 0.0f;
}

OverlayPoint overlayPoint(const PatternTable& table, int patternColumn, int row, float radiusPerValue) {
    const float value = table.at(patternColumn, row);
    const double t = double(table.at(PatternTable::kAngle, row)) * degToRad();
    const double p = double(table.at(PatternTable::kSecondAngle, row)) * degToRad();
    const float sinT = toStored(std::sin(t)), cosT = toStored(std::cos(t));
    const float sinP = toStored(std::sin(p)), cosP = toStored(std::cos(p));
    // A stray value far above the peak lies far outside the picture; it is
    // kept within single range rather than stopping the program.
    const float radial = toStoredWithin(double(radiusPerValue) * value);
    return {toStored(double(toStored(double(radial) * sinT)) * cosP),
            toStored(double(toStored(double(radial) * sinT)) * sinP), toStored(double(radial) * cosT)};
}

OverlayPlace framedOverlayPlace(const WireModel& model) {
    if (model.segments.empty()) return {};
    double low[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, high[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    auto take = [&](double x, double y, double z) {
        const double p[3] = {x, y, z};
        for (int i = 0; i < 3; ++i) low[i] = std::min(low[i], p[i]), high[i] = std::max(high[i], p[i]);
    };
    for (const WireSegment& s : model.segments) {
        take(s.end1X, s.end1Y, s.end1Z);
        take(s.end2X, s.end2Y, s.end2Z);
    }
    OverlayPlace place;
    place.centre = {toStoredWithin(low[0] / 2 + high[0] / 2), toStoredWithin(low[1] / 2 + high[1] / 2),
                    toStoredWithin(low[2] / 2 + high[2] / 2)};
    double farthest = 0;
    auto reach = [&](double x, double y, double z) {
        farthest = std::max(farthest, std::hypot(x - place.centre.x, y - place.centre.y, z - place.centre.z));
    };
    for (const WireSegment& s : model.segments) {
        reach(s.end1X, s.end1Y, s.end1Z);
        reach(s.end2X, s.end2Y, s.end2Z);
    }
    place.reach = toStoredWithin(farthest);
    return place;
}

void drawPatternOverlay(Console& console, const ShownResultRecord& state, const PatternTable& table,
                        const ViewTransform& view, int patternColumn, float radiusPerValue, int colour,
                        const OverlayPoint& centre) {
    const Projection projection(view);
    auto drawn = [&](int row) {
        const OverlayPoint point = overlayPoint(table, patternColumn, row, radiusPerValue);
        const double x = double(centre.x) + point.x, y = double(centre.y) + point.y, z = double(centre.z) + point.z;
        return std::pair{projection.u(x, y, z), projection.v(x, y, z)};
    };
    for (const OverlayPolyline& polyline : overlayLines(state, table)) {
        auto from = drawn(polyline.front());
        for (std::size_t k = 1; k < polyline.size(); ++k) {
            const auto to = drawn(polyline[k]);
            // A row whose value is absent (no number in the file) is no point of the net.
            if (std::isfinite(from.first + from.second + to.first + to.second))
                console.drawLine(from.first, from.second, to.first, to.second, colour);
            from = to;
        }
    }
}

}  // namespace kelvane
