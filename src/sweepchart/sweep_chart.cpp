#include "sweepchart/sweep_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "charts/chart_grid.h"
#include "charts/chart_text.h"
#include "console/console.h"

namespace kelvane {

namespace {

// The plot area's left and right edge, in pixels; labels stand left of it.
// A panel runs from the middle of its top text row to the middle of its
// bottom one, five steps high, a text row each, so that every step's label
// stands level with its line.
constexpr double kLeft = kPlotLeft, kRight = 616;
// The SWR axis reaches no higher than needed for this; higher SWRs are drawn
// at the panel's top.
constexpr double kSwrCeiling = 10;

constexpr int kFrameColour = 8, kTextColour = 7, kTitleColour = 15;
constexpr int kSwrColour = 14, kResistanceColour = 10, kReactanceColour = 12, kGainColour = 11;
constexpr int kCursorColour = 15;

struct Panel {
    int topRow;
    int bottomRow;
    AxisRange range;
    // Halves first: a range across most of the double range has no finite width.
    double y(double value) const {
        const double top = rowMiddle(topRow), bottom = rowMiddle(bottomRow);
        return bottom - (value / 2 - range.low / 2) / (range.high / 2 - range.low / 2) * (bottom - top);
    }
};

// Frame, a dotted line at every step, and the step values left of it.
void drawPanel(Console& console, const Panel& panel, const std::string& title, int titleColour, int frameColour,
               int labelColour, bool scaled = true) {
    writeAt(console, panel.topRow - 1, 1, title, titleColour);
    const double top = rowMiddle(panel.topRow), bottom = rowMiddle(panel.bottomRow);
    console.drawLine(kLeft, top, kRight, top, frameColour);
    console.drawLine(kLeft, bottom, kRight, bottom, frameColour);
    console.drawLine(kLeft, top, kLeft, bottom, frameColour);
    console.drawLine(kRight, top, kRight, bottom, frameColour);
    if (!scaled) return;
    const AxisRange& r = panel.range;
    for (int i = 0; i <= kAxisSteps; ++i) {
        const double value = r.low + i * r.step;
        const double y = panel.y(value);
        if (std::isfinite(y)) drawAxisStep(console, kRight, y, axisLabel(value, r.step), frameColour, labelColour);
    }
}

using Value = std::function<bool(const SweepPoint&, double&)>;

// Joins the points that have a value in increasing frequency, but never
// across a gap between FR groups; a lone point is a dot. Of points at one
// frequency (executions repeated, FR cards overlapping) the first in the
// file is joined, the others are dots. A value or frequency that is no
// finite number is left out.
void drawCurve(Console& console, const std::vector<SweepPoint>& points, const FrequencyAxis& axis,
               const Panel& panel, const Value& value, int colour) {
    const FrequencyCoverage coverage(points);
    bool havePrevious = false;
    double px = 0, py = 0, previousFrequency = 0;
    int previous = 0;
    for (const int i : frequencyOrder(points)) {
        const SweepPoint& p = points[std::size_t(i)];
        double v = 0;
        if (!value(p, v) || !std::isfinite(v) || !std::isfinite(p.frequency)) continue;
        v = std::clamp(v, panel.range.low, panel.range.high);
        const double x = axis.pixel(p.frequency), y = panel.y(v);
        const bool repeated = havePrevious && p.frequency == previousFrequency;
        // Each line from the point earlier in the file, as a sweep in file
        // order was always drawn: a sweep down in frequency keeps its pixels.
        if (havePrevious && !repeated && coverage.joins(previousFrequency, p.frequency)) {
            if (previous < i) console.drawLine(px, py, x, y, colour);
            else console.drawLine(x, y, px, py, colour);
        }
        console.drawCircle(x, y, 1.5, colour);
        if (!repeated) px = x, py = y, previousFrequency = p.frequency, previous = i, havePrevious = true;
    }
}

// The range of the finite values `pick` gives.
template <typename Pick>
bool rangeOf(const std::vector<SweepPoint>& points, Pick pick, double& low, double& high) {
    bool any = false;
    for (const SweepPoint& p : points) {
        double v = 0;
        if (!pick(p, v) || !std::isfinite(v)) continue;
        low = any ? std::min(low, v) : v;
        high = any ? std::max(high, v) : v;
        any = true;
    }
    return any;
}

// Frequencies with a figure that is no finite number, or no frequency that is.
int undrawable(const std::vector<SweepPoint>& points) {
    int count = 0;
    for (const SweepPoint& p : points) {
        const bool finite = std::isfinite(p.frequency) &&
                            (!p.hasImpedance || (std::isfinite(p.resistance) && std::isfinite(p.reactance))) &&
                            (!p.hasGain || std::isfinite(p.peakGain));
        count += !finite || p.impedanceUnreadable;
    }
    return count;
}

std::string gainText(double gain) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", gain);
    return buffer;
}

}  // namespace

RoundTicks roundFrequencies(double low, double high, int columns) {
    RoundTicks ticks;
    if (!(high > low) || !std::isfinite(high - low) || columns < 1) return ticks;
    // Room for this many labels side by side along the axis.
    const double most = std::max(1.0, std::floor((kRight - kLeft) / 8 / columns));
    double power = std::pow(10.0, std::floor(std::log10((high - low) / most)));
    for (int tries = 0; tries < 4; ++tries, power *= 10) {
        for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
            const double step = factor * power;
            const double first = std::ceil(low / step - 1e-9), last = std::floor(high / step + 1e-9);
            if (!(last - first + 1 <= most)) continue;
            ticks.step = step;
            // Counted, not stepped: past 2^53 adding one to a multiple gives it back.
            const int count = static_cast<int>(last - first) + 1;
            for (int k = 0; k < count; ++k) {
                const double value = (first + k) * step;
                if (ticks.values.empty() || value > ticks.values.back()) ticks.values.push_back(value);
            }
            return ticks;
        }
    }
    return ticks;
}

FrequencyAxis frequencyAxisOf(const std::vector<SweepPoint>& points) {
    FrequencyAxis axis;
    rangeOf(points, [](const SweepPoint& p, double& v) { return v = p.frequency, true; }, axis.low, axis.high);
    return axis;
}

double FrequencyAxis::pixel(double frequency) const {
    if (!(high > low)) return (kLeft + kRight) / 2;
    return kLeft + (frequency / 2 - low / 2) / (high / 2 - low / 2) * (kRight - kLeft);
}

void drawSweepChart(Console& console, const std::vector<SweepPoint>& points, double referenceOhms, int cursor,
                    double swrLimit, const std::string& source, bool forPrinter, const LowerPanel& lower,
                    const std::vector<ComparedSweep>& others, const std::string& shownName) {
    // The printer puts dots only where the screen has colour 5, 14 or 15: a
    // chart drawn for it has its frame lines in 5 and all else in 15.
    const auto ink = [forPrinter](int colour) { return !forPrinter ? colour : colour == kFrameColour ? 5 : 15; };
    console.setMode(12);
    console.setTextWindow();

    const Value swr = [](const SweepPoint& p, double& v) { return v = p.swr, p.hasImpedance; };
    const Value swrForAxis = [](const SweepPoint& p, double& v) {
        v = std::min(p.swr, kSwrCeiling);
        return p.hasImpedance;
    };
    const Value resistance = [](const SweepPoint& p, double& v) { return v = p.resistance, p.hasImpedance; };
    const Value reactance = [](const SweepPoint& p, double& v) { return v = p.reactance, p.hasImpedance; };
    const Value gain = [](const SweepPoint& p, double& v) { return v = p.peakGain, p.hasGain; };
    // The other files' points share the axis and the ranges.
    std::vector<SweepPoint> all = points;
    for (const ComparedSweep& other : others) all.insert(all.end(), other.points.begin(), other.points.end());
    const FrequencyAxis axis = frequencyAxisOf(all);

    double low = 1, high = 2;
    rangeOf(all, swrForAxis, low, high);
    // The SWR axis starts at 1, the best there is.
    Panel swrPanel{3, 8, roundRange(1, std::max(high, 2.0))};
    if (swrPanel.range.low < 1) {
        swrPanel.range.low = 1;
        swrPanel.range.high = 1 + kAxisSteps * swrPanel.range.step;
    }
    double rLow = 0, rHigh = 0, xLow = 0, xHigh = 0;
    const bool hasR = rangeOf(points, resistance, rLow, rHigh);
    rangeOf(points, reactance, xLow, xHigh);
    Panel rxPanel{11, 16, hasR ? roundRange(std::min({rLow, xLow, 0.0}), std::max({rHigh, xHigh, 0.0}), kLeastOhmsSpan)
                               : roundRange(0, 100)};
    double gLow = 0, gHigh = 0;
    const bool hasGain = rangeOf(all, gain, gLow, gHigh);
    Panel gainPanel{19, 24, hasGain ? roundRange(gLow, gHigh, kLeastGainSpan) : roundRange(0, 10)};

    char z0[64];
    std::snprintf(z0, sizeof z0, "Z0= %g OHMS", referenceOhms);
    writeAt(console, 1, 1, "FREQUENCY SWEEP   " + std::string(z0), ink(kTitleColour));
    const int lowest = lowestSwrPoint(points);
    if (lowest >= 0) {
        const SweepPoint& p = points[std::size_t(lowest)];
        writeAt(console, 1, 42, "LOWEST SWR " + swrText(p.swr) + " AT " + p.frequencyText + " MHZ", ink(kTitleColour),
                TextOverflow::RunOn);
    }

    drawPanel(console, swrPanel, "SWR", ink(kSwrColour), ink(kFrameColour), ink(kTextColour));
    // The bandwidth beside the panel's title, the ranges one after another as
    // far as the row has room before the source's name.
    const int sourceColumn = 81 - static_cast<int>(source.size());
    if (!source.empty()) writeAt(console, swrPanel.topRow - 1, sourceColumn, source, ink(kTitleColour));
    const std::size_t room = static_cast<std::size_t>(std::max(3, (source.empty() ? 80 : sourceColumn - 2) - 6));
    const std::string band = swrBandRow(points, swrLimit, room);
    writeAt(console, swrPanel.topRow - 1, 6, band, ink(kSwrColour));
    drawPanel(console, rxPanel, "", ink(kTextColour), ink(kFrameColour), ink(kTextColour));
    writeAt(console, rxPanel.topRow - 1, 1, "R", ink(kResistanceColour));
    writeAt(console, rxPanel.topRow - 1, 3, "X", ink(kReactanceColour));
    writeAt(console, rxPanel.topRow - 1, 5, "(OHMS)", ink(kTextColour));
    drawPanel(console, gainPanel, hasGain ? lower.title : lower.emptyTitle, ink(kGainColour),
              ink(kFrameColour), ink(kTextColour), hasGain);

    // Every point's frequency is ticked on the axis; the first, the last and
    // the cursor's are written.
    const double axisY = rowMiddle(gainPanel.bottomRow);
    for (const SweepPoint& p : points) {
        if (!std::isfinite(p.frequency)) continue;
        const double x = axis.pixel(p.frequency);
        console.drawLine(x, axisY, x, axisY + 4, ink(kTextColour));
    }
    if (!points.empty()) {
        writeAt(console, 26, 1, "MHZ", ink(kTextColour));
        const std::string first = points.front().frequencyText, last = points.back().frequencyText;
        const auto column = [&](double frequency) {
            const double x = axis.pixel(frequency);
            return std::isfinite(x) ? columnNearest(x) : 1;
        };
        // Texts written on the axis's row, as first and last columns.
        std::vector<std::pair<int, int>> taken{{1, 3}};
        // The first point's may stand at the right end (a sweep down in
        // frequency) and run on.
        const auto put = [&](int at, const std::string& text) {
            taken.push_back({std::max(1, at), std::max(1, at) + static_cast<int>(text.size()) - 1});
            writeAt(console, 26, at, text, ink(kTextColour), TextOverflow::RunOn);
        };
        put(column(points.front().frequency) - static_cast<int>(first.size()) / 2, first);
        put(std::min(81 - static_cast<int>(last.size()),
                     column(points.back().frequency) - static_cast<int>(last.size()) / 2),
            last);
        // Round frequencies between: a longer tick, a dotted line up through
        // the panels, and a label where it meets no other text.
        const int room = static_cast<int>(std::max(first.size(), last.size())) + 2;
        const RoundTicks ticks = roundFrequencies(axis.low, axis.high, room);
        for (const double frequency : ticks.values) {
            const double x = axis.pixel(frequency);
            for (const Panel* panel : {&swrPanel, &rxPanel, &gainPanel})
                for (double y = rowMiddle(panel->topRow) + 4; y < rowMiddle(panel->bottomRow); y += 4)
                    console.setPixel(x, y, ink(kFrameColour));
            console.drawLine(x, axisY, x, axisY + 6, ink(kTextColour));
            const std::string label = axisLabel(frequency, ticks.step);
            const int at = column(frequency) - static_cast<int>(label.size()) / 2;
            const int end = at + static_cast<int>(label.size()) - 1;
            const bool free = at >= 1 && end <= 80 && std::none_of(taken.begin(), taken.end(), [&](const auto& t) {
                                  return at <= t.second + 1 && end >= t.first - 1;
                              });
            if (free) put(at, label);
        }
    }

    for (const ComparedSweep& other : others) {
        drawCurve(console, other.points, axis, swrPanel, swr, ink(other.colour));
        drawCurve(console, other.points, axis, gainPanel, gain, ink(other.colour));
    }
    if (!others.empty()) {
        // The legend: the shown file in the SWR's colour, then the others.
        int column = 1;
        for (std::size_t i = 0; i <= others.size() && column <= 80; ++i) {
            const std::string& name = i == 0 ? shownName : others[i - 1].name;
            writeAt(console, 29, column, name.substr(0, std::size_t(81 - column)),
                    ink(i == 0 ? kSwrColour : others[i - 1].colour));
            column += static_cast<int>(name.size()) + 2;
        }
    }
    drawCurve(console, points, axis, swrPanel, swr, ink(kSwrColour));
    drawCurve(console, points, axis, rxPanel, resistance, ink(kResistanceColour));
    drawCurve(console, points, axis, rxPanel, reactance, ink(kReactanceColour));
    drawCurve(console, points, axis, gainPanel, gain, ink(kGainColour));
    const int leftOut = undrawable(points);
    if (leftOut > 0)
        writeAt(console, 27, 1,
                std::to_string(leftOut) + (leftOut == 1 ? " frequency" : " frequencies") +
                    " left out: the file gives no number that can be drawn",
                ink(kTextColour));

    if (cursor >= 0 && cursor < static_cast<int>(points.size())) {
        const SweepPoint& p = points[std::size_t(cursor)];
        const double x = std::isfinite(p.frequency) ? axis.pixel(p.frequency) : -1;
        for (const Panel* panel : {&swrPanel, &rxPanel, &gainPanel})
            for (double y = rowMiddle(panel->topRow); y <= rowMiddle(panel->bottomRow); y += 3)
                console.setPixel(x, y, ink(kCursorColour));
        std::string text = p.frequencyText + " MHZ";
        if (p.hasImpedance)
            text += "   R= " + p.resistanceText + "   X= " + p.reactanceText + "   SWR= " + swrText(p.swr);
        else
            text += "   " + p.noImpedanceText;
        text += "   " + (p.hasGain ? lower.cursorLabel + gainText(p.peakGain) + lower.cursorUnit : lower.cursorNone);
        writeAt(console, 28, 1, text, ink(kCursorColour), TextOverflow::RunOn);
    }
    writeAt(console, 30, 1, kSweepPrompt, ink(kTextColour));
}

}  // namespace kelvane
