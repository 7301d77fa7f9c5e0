#include "patternplot/difference_plot.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "charts/chart_text.h"
#include "console/console.h"
#include "necfile/drawn_field.h"
#include "patternplot/pattern_plot.h"
#include "records/result_figures.h"

namespace kelvane {

namespace {

// The chart stands where the plot's rectangular form stands: 8 steps of 40
// pixels, zero in the middle.
constexpr double kLeft = 120, kRight = 600, kTop = 104, kBottom = 424;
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

}  // namespace

std::optional<double> gainOffset(const ShownResultRecord& state, const PatternTable& table) {
    return fieldGainOffset(fieldReference(state, table, DrawnField::Total), state.peakGainTotal);
}

std::vector<DifferencePoint> differencePoints(const std::vector<CutSample>& shown, double shownOffset,
                                              const std::vector<CutSample>& reference, double referenceOffset) {
    std::vector<DifferencePoint> points;
    const auto atFloor = [](double value, double offset) {
        return !(value > 0) || !std::isfinite(value) || fieldGain(value, offset) < kFloorDb;
    };
    for (const CutSample& sample : shown) {
        if (atFloor(sample.value, shownOffset)) continue;
        const auto same = [&](const CutSample& other) { return std::fabs(other.angle - sample.angle) < kSameAngle; };
        if (std::any_of(points.begin(), points.end(),
                        [&](const DifferencePoint& p) { return std::fabs(p.angle - sample.angle) < kSameAngle; }))
            continue;
        const auto match = std::find_if(reference.begin(), reference.end(), same);
        if (match == reference.end() || atFloor(match->value, referenceOffset)) continue;
        points.push_back({sample.angle, 20 * std::log10(sample.value / match->value) + shownOffset - referenceOffset});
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
    int line = 0;
    for (double angle = axis.first; angle <= axis.last; angle += angleStep, ++line) {
        const double x = kLeft + (angle - axis.first) / span * (kRight - kLeft);
        console.drawLine(x, kTop, x, kBottom, kGridColour);
        if (line % labelEvery == 0) {
            const std::string label = wholeAngle(angle);
            const double column = std::round((x - 4.0 * double(label.size())) / 8) + 1;
            writeAt(console, textRowOf(kBottom + 16), static_cast<int>(column), label);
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
