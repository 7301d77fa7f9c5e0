#include "patternplot/difference_plot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <set>

#include "charts/chart_text.h"
#include "console/console.h"
#include "necfile/drawn_field.h"
#include "patternplot/pattern_plot.h"
#include "records/result_figures.h"

namespace kelvane {

namespace {

// The chart stands across where the plot's rectangular form stands, its top
// line on text row 8, below the message row: 8 steps of 38 pixels, zero in
// the middle.
constexpr double kLeft = 120, kRight = 600, kTop = 120, kBottom = 424;
constexpr int kStepsEachSide = 4;
constexpr int kLabelEnd = 14;
constexpr double kAngleStep = 30;
constexpr double kMostAngleLines = 24;
constexpr double kSameAngle = 1e-6;
// The engine writes -999.99 for a gain below -200 dB (a power ratio under
// 1e-20): a field that small is at its floor.
constexpr double kFloorDb = -200;

std::string fixed2(double value, bool sign) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr;
    std::string out(text, end);
    if (sign && value >= 0) out = "+" + out;
    return out;
}

std::string wholeAngle(double angle) {
    const double whole = std::round(angle);
    return std::fabs(whole) < 1e6 ? std::to_string(static_cast<long>(whole)) : std::string();
}

// Step labels: "+2 dB", "0 dB", "-0.5 dB".
std::string stepLabel(double db) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, std::fabs(db)).ptr;
    const std::string magnitude(text, end);
    if (db == 0) return "0 dB";
    return (db > 0 ? "+" : "-") + magnitude + " dB";
}

int textRowOf(double y) { return static_cast<int>(std::floor(y / 16)) + 1; }

// The text column that centres a text `width` long on pixel column x; none
// for a place off the row (or no number at all).
std::optional<int> textColumnCentredOn(double x, std::size_t width) {
    const double column = std::round((x - 4.0 * double(width)) / 8) + 1;
    if (!(column >= 1 && column <= 80)) return std::nullopt;
    return static_cast<int>(column);
}

}  // namespace

std::optional<double> gainOffset(const ShownResultRecord& state, const PatternTable& table) {
    return fieldGainOffset(fieldReference(state, table, DrawnField::Total), state.peakGainTotal);
}

std::vector<DifferencePoint> differencePoints(const std::vector<CutSample>& shown, double shownOffset,
                                              const std::vector<CutSample>& reference, double referenceOffset) {
    const auto atFloor = [](double value, double offset) {
        return !(value > 0) || !std::isfinite(value) || fieldGain(value, offset) < kFloorDb;
    };
    // The reference's samples by angle, sorted once (the first of equal
    // angles kept), so each shown sample finds its pair in log n steps.
    std::vector<CutSample> byAngle;
    byAngle.reserve(reference.size());
    for (const CutSample& sample : reference)
        if (std::isfinite(sample.angle)) byAngle.push_back(sample);
    const auto earlier = [](const CutSample& a, const CutSample& b) { return a.angle < b.angle; };
    std::stable_sort(byAngle.begin(), byAngle.end(), earlier);
    byAngle.erase(std::unique(byAngle.begin(), byAngle.end(),
                              [](const CutSample& a, const CutSample& b) { return a.angle == b.angle; }),
                  byAngle.end());
    // The reference's sample nearest `angle`, if within kSameAngle.
    const auto pairOf = [&](double angle) -> const CutSample* {
        const auto after = std::lower_bound(byAngle.begin(), byAngle.end(), CutSample{0, 0, angle}, earlier);
        const CutSample* nearest = nullptr;
        if (after != byAngle.end()) nearest = &*after;
        if (after != byAngle.begin() &&
            (!nearest || angle - std::prev(after)->angle <= nearest->angle - angle))
            nearest = &*std::prev(after);
        return nearest && std::fabs(nearest->angle - angle) < kSameAngle ? nearest : nullptr;
    };
    std::vector<DifferencePoint> points;
    std::set<double> pointAngles;  // a repeated angle is left out
    const auto repeated = [&](double angle) {
        const auto after = pointAngles.lower_bound(angle);
        if (after != pointAngles.end() && std::fabs(*after - angle) < kSameAngle) return true;
        return after != pointAngles.begin() && std::fabs(*std::prev(after) - angle) < kSameAngle;
    };
    for (const CutSample& sample : shown) {
        if (!std::isfinite(sample.angle) || atFloor(sample.value, shownOffset) || repeated(sample.angle)) continue;
        const CutSample* match = pairOf(sample.angle);
        if (!match || atFloor(match->value, referenceOffset)) continue;
        points.push_back({sample.angle, 20 * std::log10(sample.value / match->value) + shownOffset - referenceOffset});
        pointAngles.insert(sample.angle);
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const DifferencePoint& a, const DifferencePoint& b) { return a.angle < b.angle; });
    return points;
}

DifferenceExtremes differenceExtremes(const std::vector<std::vector<DifferencePoint>>& cuts) {
    DifferenceExtremes extremes;
    for (const auto& cut : cuts)
        for (const DifferencePoint& point : cut) {
            if (point.db > 0 && (!extremes.gain || point.db > extremes.gain->db)) extremes.gain = point;
            if (point.db < 0 && (!extremes.loss || point.db < extremes.loss->db)) extremes.loss = point;
        }
    return extremes;
}

double differenceStep(const std::vector<std::vector<DifferencePoint>>& cuts) {
    double largest = 0;
    for (const auto& cut : cuts)
        for (const DifferencePoint& point : cut) largest = std::fmax(largest, std::fabs(point.db));
    for (double decade = 0.1;; decade *= 10)
        for (const double step : {decade * 5, decade * 10, decade * 20})
            if (largest <= step * kStepsEachSide || step > 1e6) return step;
}

void drawDifferencePlot(Console& console, const std::string& title,
                        const std::vector<std::vector<DifferencePoint>>& cuts, const std::vector<int>& colours) {
    console.setTextWindow();
    writeAt(console, 2, 1, title.substr(0, 79));
    const DifferenceExtremes extremes = differenceExtremes(cuts);
    bool any = false;
    for (const auto& cut : cuts) any = any || !cut.empty();
    if (!any) {
        writeAt(console, 3, 1, kNoDifferenceText);
    } else {
        writeAt(console, 3, 1,
                "LARGEST GAIN " + (extremes.gain ? fixed2(extremes.gain->db, true) + " dB AT " +
                                                       wholeAngle(extremes.gain->angle)
                                                 : std::string("NONE")));
        writeAt(console, 4, 1,
                "LARGEST LOSS " + (extremes.loss ? fixed2(extremes.loss->db, true) + " dB AT " +
                                                       wholeAngle(extremes.loss->angle)
                                                 : std::string("NONE")));
    }

    // The angle axis holds every point, in whole multiples of 30 degrees.
    std::vector<std::vector<CutSample>> asSamples;
    for (const auto& cut : cuts) {
        std::vector<CutSample> samples;
        for (const DifferencePoint& point : cut) samples.push_back({0, 0, point.angle});
        asSamples.push_back(std::move(samples));
    }
    const ChartAxis axis = chartAxisFor(asSamples);
    const double span = axis.last - axis.first;
    const double step = differenceStep(cuts);
    const double pixelsPerDb = (kBottom - kTop) / (2 * kStepsEachSide * step);
    const double zeroY = (kTop + kBottom) / 2;

    for (int line = -kStepsEachSide; line <= kStepsEachSide; ++line) {
        const double y = zeroY - line * step * pixelsPerDb;
        console.drawLine(kLeft, y, kRight, y, line == 0 ? kMarkColour : kGridColour);
        const std::string label = stepLabel(line * step);
        writeAt(console, textRowOf(y), kLabelEnd - int(label.size()) + 1, label);
    }
    const double angleStep = kAngleStep * std::ceil(span / kAngleStep / kMostAngleLines);
    const double lineColumns = angleStep / span * (kRight - kLeft) / 8;
    const int labelEvery = lineColumns >= 6 ? 1 : 2;
    // Counted, not stepped to the end: an axis that cannot be parted draws
    // no lines rather than looping.
    const int lines = angleStep > 0 && span >= angleStep
                          ? static_cast<int>(std::min(std::floor(span / angleStep), kMostAngleLines)) + 1
                          : 0;
    for (int line = 0; line < lines; ++line) {
        const double angle = axis.first + line * angleStep;
        const double x = kLeft + (angle - axis.first) / span * (kRight - kLeft);
        console.drawLine(x, kTop, x, kBottom, kGridColour);
        if (line % labelEvery == 0) {
            const std::string label = wholeAngle(angle);
            if (const std::optional<int> column = textColumnCentredOn(x, label.size()))
                writeAt(console, textRowOf(kBottom + 16), *column, label);
        }
    }
    // The zero line again over the angle lines, so it stays marked.
    console.drawLine(kLeft, zeroY, kRight, zeroY, kMarkColour);

    const auto place = [&](const DifferencePoint& point) {
        const double db = std::clamp(point.db, -kStepsEachSide * step, kStepsEachSide * step);
        return std::pair{kLeft + (point.angle - axis.first) / span * (kRight - kLeft), zeroY - db * pixelsPerDb};
    };
    for (std::size_t c = 0; c < cuts.size(); ++c) {
        const int colour = c < colours.size() ? colours[c] : 14;
        const auto& cut = cuts[c];
        for (std::size_t i = 1; i < cut.size(); ++i) {
            const auto [x1, y1] = place(cut[i - 1]);
            const auto [x2, y2] = place(cut[i]);
            console.drawLine(x1, y1, x2, y2, colour);
        }
        if (cut.size() == 1) {
            const auto [x, y] = place(cut.front());
            console.setPixel(x, y, colour);
        }
    }
}

}  // namespace kelvane
