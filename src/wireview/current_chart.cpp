#include "wireview/current_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "charts/chart_grid.h"
#include "charts/chart_text.h"
#include "console/console.h"

namespace kelvane {

namespace {

// The plot area's edges in pixels: the magnitude's labels stand left of it,
// the phase's right of it. The plot runs from the middle of text row 4 to the
// middle of row 24, so that every magnitude step (four rows) and every phase
// step (five rows) has a row for its label.
constexpr double kLeft = kPlotLeft, kRight = 560;
constexpr int kTopRow = 4, kBottomRow = 24;
constexpr double kPhaseLow = -180, kPhaseHigh = 180, kPhaseStep = 90;

constexpr int kFrameColour = 8, kTextColour = 7, kTitleColour = 15;
constexpr int kMagnitudeColour = 14, kPhaseColour = 11, kMarkColour = 15;

double top() { return rowMiddle(kTopRow); }
double bottom() { return rowMiddle(kBottomRow); }

std::string numberText(double value, int decimals) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

}  // namespace

std::vector<std::int16_t> wireTags(const std::vector<SegmentRow>& segments) {
    std::vector<std::int16_t> tags;
    for (const SegmentRow& s : segments)
        if (std::find(tags.begin(), tags.end(), s.tag) == tags.end()) tags.push_back(s.tag);
    return tags;
}

WireCurrents wireCurrents(const WireRows& wires, std::int16_t tag) {
    WireCurrents wire;
    wire.tag = tag;
    for (std::size_t i = 0; i < wires.segments.size(); ++i) {
        const SegmentRow& s = wires.segments[i];
        if (s.tag != tag) continue;
        WirePoint point;
        point.segment = static_cast<int>(i) + 1;
        point.distance = wire.length + double(s.length) / 2;
        if (i < wires.currents.size() && wires.currents[i].printed) {
            point.magnitude = wires.currents[i].magnitude;
            point.phase = wires.currents[i].phase;
            point.hasCurrent = true;
        }
        wire.length += double(s.length);
        wire.points.push_back(point);
    }
    return wire;
}

double ChartFrame::x(double metres) const {
    return kLeft + (metres - distance.low) / (distance.high - distance.low) * (kRight - kLeft);
}

double ChartFrame::magnitudeY(double milliamperes) const {
    return bottom() - (milliamperes - magnitude.low) / (magnitude.high - magnitude.low) * (bottom() - top());
}

double ChartFrame::phaseY(double degrees) const {
    return bottom() - (degrees - kPhaseLow) / (kPhaseHigh - kPhaseLow) * (bottom() - top());
}

ChartFrame chartFrame(const WireCurrents& wire) {
    double largest = 0;
    for (const WirePoint& p : wire.points)
        if (p.hasCurrent) largest = std::max(largest, p.magnitude * 1000);
    ChartFrame frame;
    frame.distance = lengthRange(wire.length > 0 ? wire.length : 1);
    frame.magnitude = roundRange(0, largest > 0 ? largest : 1);
    return frame;
}

std::string magnitudeUnit(const std::string& voltageRe, const std::string& voltageIm) {
    const auto value = [](const std::string& text, double& v) {
        char* end = nullptr;
        v = std::strtod(text.c_str(), &end);
        return !text.empty() && *end == '\0';
    };
    double re = 0, im = 0;
    return value(voltageRe, re) && value(voltageIm, im) && re == 1 && im == 0 ? "mA at 1 V" : "mA";
}

void drawCurrentChart(Console& console, const WireCurrents& wire, int highlighted, const ChartTexts& texts,
                      bool forPrinter) {
    // The printer puts dots only where the screen has colour 5, 14 or 15.
    const auto ink = [forPrinter](int colour) { return !forPrinter ? colour : colour == kFrameColour ? 5 : 15; };
    console.setMode(12);
    console.setTextWindow();
    const ChartFrame frame = chartFrame(wire);

    writeAt(console, 1, 1, texts.title, ink(kTitleColour));
    writeAt(console, 2, 1, "MAGNITUDE (" + texts.unit + ")", ink(kMagnitudeColour));
    const std::string phase = "PHASE (DEG)";
    writeAt(console, 2, 81 - static_cast<int>(phase.size()), phase, ink(kPhaseColour));

    console.drawLine(kLeft, top(), kRight, top(), ink(kFrameColour));
    console.drawLine(kLeft, bottom(), kRight, bottom(), ink(kFrameColour));
    console.drawLine(kLeft, top(), kLeft, bottom(), ink(kFrameColour));
    console.drawLine(kRight, top(), kRight, bottom(), ink(kFrameColour));
    // The magnitude's steps: dotted across, labelled left.
    const AxisRange& m = frame.magnitude;
    for (int i = 0; i <= static_cast<int>(std::lround((m.high - m.low) / m.step)); ++i) {
        const double value = m.low + i * m.step;
        drawAxisStep(console, kRight, frame.magnitudeY(value), axisLabel(value, m.step), ink(kFrameColour),
                     ink(kMagnitudeColour));
    }
    // The phase's: ticked on the right edge, labelled right of it.
    for (double value = kPhaseLow; value <= kPhaseHigh; value += kPhaseStep) {
        const double y = frame.phaseY(value);
        console.drawLine(kRight - 6, y, kRight, y, ink(kPhaseColour));
        if (const int row = rowLevelWith(y)) writeAt(console, row, columnNearest(kRight) + 1, numberText(value, 0), ink(kPhaseColour));
    }
    // The distance's: ticked below, labelled under the plot.
    const AxisRange& d = frame.distance;
    for (int i = 0; i <= static_cast<int>(std::lround((d.high - d.low) / d.step)); ++i) {
        const double value = d.low + i * d.step, x = frame.x(value);
        console.drawLine(x, bottom(), x, bottom() + 4, ink(kTextColour));
        const std::string label = axisLabel(value, d.step);
        writeAt(console, kBottomRow + 1, columnNearest(x) - static_cast<int>(label.size()) / 2, label, ink(kTextColour));
    }
    const std::string axis = "DISTANCE FROM THE WIRE'S FIRST END (M)";
    writeAt(console, kBottomRow + 2, columnNearest((kLeft + kRight) / 2) - static_cast<int>(axis.size()) / 2, axis,
            ink(kTextColour));

    // Each segment's point at its centre, joined in order along the wire; a
    // phase that wraps round (a step of more than 180 degrees) is not joined
    // across the chart, nor a point to one beyond a segment without a current.
    const WirePoint* previous = nullptr;
    for (const WirePoint& p : wire.points) {
        if (!p.hasCurrent) {
            previous = nullptr;
            continue;
        }
        const double x = frame.x(p.distance);
        if (previous != nullptr) {
            const double px = frame.x(previous->distance);
            console.drawLine(px, frame.magnitudeY(previous->magnitude * 1000), x, frame.magnitudeY(p.magnitude * 1000),
                             ink(kMagnitudeColour));
            if (std::fabs(p.phase - previous->phase) <= 180)
                console.drawLine(px, frame.phaseY(previous->phase), x, frame.phaseY(p.phase), ink(kPhaseColour));
        }
        for (const auto& [y, colour] : {std::pair{frame.magnitudeY(p.magnitude * 1000), kMagnitudeColour},
                                        std::pair{frame.phaseY(p.phase), kPhaseColour}}) {
            console.drawCircle(x, y, 1.5, ink(colour));
            console.setPixel(x, y, ink(colour));
        }
        previous = &p;
    }

    // The highlighted segment: a dotted line through the plot, its points
    // ringed, its figures written below.
    for (const WirePoint& p : wire.points) {
        if (p.segment != highlighted) continue;
        const double x = frame.x(p.distance);
        for (double y = top(); y <= bottom(); y += 3) console.setPixel(x, y, ink(kMarkColour));
        const std::string place = "SEGMENT " + std::to_string(p.segment) + "   AT " + numberText(p.distance, 4) + " M   ";
        if (!p.hasCurrent) {
            writeAt(console, kBottomRow + 3, 1, place + "NO CURRENT PRINTED", ink(kMarkColour));
            continue;
        }
        console.drawCircle(x, frame.magnitudeY(p.magnitude * 1000), 4, ink(kMarkColour));
        console.drawCircle(x, frame.phaseY(p.phase), 4, ink(kMarkColour));
        writeAt(console, kBottomRow + 3, 1,
                place + numberText(p.magnitude * 1000, 4) + " " + texts.unit + "   " + numberText(p.phase, 2) + " DEG",
                ink(kMarkColour));
    }
    if (!wire.points.empty() &&
        std::none_of(wire.points.begin(), wire.points.end(), [](const WirePoint& p) { return p.hasCurrent; }))
        writeAt(console, (kTopRow + kBottomRow) / 2, columnNearest((kLeft + kRight) / 2) - static_cast<int>(texts.none.size()) / 2,
                texts.none, ink(kTitleColour));
    writeAt(console, 30, 1, kCurrentChartPrompt, ink(kTextColour));
}

}  // namespace kelvane
