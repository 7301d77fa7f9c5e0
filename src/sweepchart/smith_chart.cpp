#include "sweepchart/smith_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "charts/chart_grid.h"
#include "charts/chart_text.h"
#include "console/console.h"

namespace kelvane {

namespace {

// The unit circle's centre and radius, in pixels: the centre stands in the
// middle of text row 14, so the real axis runs between two text rows.
constexpr double kCentreX = 232, kCentreY = 216, kRadius = 184;
// The column the cursor's figures start in, right of the chart.
constexpr int kFiguresColumn = 57;
constexpr int kBandRow = 28, kPromptRow = 30;
// Points beyond the unit circle (no positive resistance) are drawn on this
// circle just outside it.
constexpr double kOutermost = 1.04;

constexpr double kGridValues[] = {0.2, 0.5, 1, 2, 5};

constexpr int kFrameColour = 8, kTextColour = 7, kTitleColour = 15, kCircleColour = 7;
constexpr int kLimitColour = 14, kLocusColour = 11, kCursorColour = 15;

std::string valueLabel(double value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::complex<double> gammaOf(std::complex<double> normalised) { return (normalised - 1.0) / (normalised + 1.0); }

void drawGrid(Console& console, int frame, int circle, int text) {
    console.drawCircle(kCentreX, kCentreY, kRadius, circle);
    console.drawLine(kCentreX - kRadius, kCentreY, kCentreX + kRadius, kCentreY, circle);
    for (double r : kGridValues) {
        // Resistance r: the circle through G = 1 whose left end is (r - 1) / (r + 1).
        console.drawCircle(kCentreX + kRadius * r / (1 + r), kCentreY, kRadius / (1 + r), frame);
        const double left = kCentreX + kRadius * (r - 1) / (r + 1);
        writeAt(console, rowOf(kCentreY) - 1, columnOf(left) + 1, valueLabel(r), text);
    }
    for (double magnitude : kGridValues) {
        for (double x : {magnitude, -magnitude}) {
            // Reactance x: from the unit circle (r = 0) to G = 1 (r infinite).
            ChartPixel previous = smithPixel(gammaOf({0, x}));
            constexpr int kSteps = 80;
            for (int i = 1; i <= kSteps; ++i) {
                const double t = static_cast<double>(i) / kSteps;
                const ChartPixel next =
                    i == kSteps ? smithPixel(1.0) : smithPixel(gammaOf({t / (1 - t), x}));
                console.drawLine(previous.x, previous.y, next.x, next.y, frame);
                previous = next;
            }
            const std::complex<double> end = gammaOf({0, x}) * 1.07;
            const ChartPixel at = smithPixel(end);
            const std::string label = valueLabel(x);
            const int column = end.real() < -0.05 ? columnOf(at.x) - static_cast<int>(label.size()) + 1
                               : end.real() > 0.05 ? columnOf(at.x)
                                                   : columnOf(at.x) - static_cast<int>(label.size()) / 2;
            writeAt(console, rowOf(at.y), column, label, text);
        }
    }
}

// The circle |G| = (S - 1) / (S + 1), dashed.
void drawLimitCircle(Console& console, double swrLimit, int colour) {
    const double radius = kRadius * (swrLimit - 1) / (swrLimit + 1);
    constexpr int kDashes = 96;
    for (int i = 0; i < kDashes; i += 2) {
        const double a1 = 2 * M_PI * i / kDashes, a2 = 2 * M_PI * (i + 1) / kDashes;
        console.drawLine(kCentreX + radius * std::cos(a1), kCentreY - radius * std::sin(a1),
                         kCentreX + radius * std::cos(a2), kCentreY - radius * std::sin(a2), colour);
    }
}

ChartPixel drawnPixel(const SweepPoint& p) {
    const double magnitude = std::abs(p.gamma);
    if (!(magnitude <= kOutermost)) return smithPixel(std::polar(kOutermost, std::arg(p.gamma)));
    return smithPixel(p.gamma);
}

std::string fixed(const char* format, double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The columns right of the chart, from kFiguresColumn to the screen's edge.
constexpr std::size_t kFiguresRoom = 80 - kFiguresColumn + 1;

// `text` where it fits the figures' columns, else the same figures with
// fewer digits (5, 3, 2, 1 significant ones, `shorter` making the text of
// a precision), so that an extreme value stays in its column, off the chart.
template <typename Shorter>
std::string fitted(std::string text, Shorter shorter) {
    for (const int digits : {5, 3, 2, 1}) {
        if (text.size() <= kFiguresRoom) break;
        text = shorter(digits);
    }
    return text;
}

std::string significant(double value, int digits) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return buffer;
}

}  // namespace

ChartPixel smithPixel(std::complex<double> gamma) {
    return {kCentreX + kRadius * gamma.real(), kCentreY - kRadius * gamma.imag()};
}

std::string impedanceText(const SweepPoint& point) {
    const std::string& x = point.reactanceText;
    const bool negative = !x.empty() && x.front() == '-';
    return "Z= " + point.resistanceText + (negative ? " -J" : " +J") + (negative ? x.substr(1) : x);
}

void drawSmithChart(Console& console, const std::vector<SweepPoint>& points, double referenceOhms, int cursor,
                    double swrLimit, const std::string& source, bool forPrinter) {
    // As the sweep chart: for the printer, frame lines in 5 and all else in 15.
    const auto ink = [forPrinter](int colour) { return !forPrinter ? colour : colour == kFrameColour ? 5 : 15; };
    console.setMode(12);
    console.setTextWindow();

    char z0[64];
    std::snprintf(z0, sizeof z0, "Z0= %g OHMS", referenceOhms);
    writeAt(console, 1, 1, "SMITH CHART   " + std::string(z0), ink(kTitleColour));
    if (!source.empty()) writeAt(console, 1, kFiguresColumn, source, ink(kTitleColour));

    drawGrid(console, ink(kFrameColour), ink(kCircleColour), ink(kTextColour));
    drawLimitCircle(console, swrLimit, ink(kLimitColour));
    writeAt(console, 25, kFiguresColumn, "SWR " + swrLimitText(swrLimit) + " CIRCLE", ink(kLimitColour));

    // The locus in increasing frequency, a dot at each, broken at the gaps
    // between FR groups; its two ends named.
    const std::vector<int> order = increasingPoints(points);
    const FrequencyCoverage coverage(points);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const ChartPixel at = drawnPixel(points[std::size_t(order[k])]);
        if (k > 0 && coverage.joins(points[std::size_t(order[k - 1])].frequency, points[std::size_t(order[k])].frequency)) {
            const ChartPixel from = drawnPixel(points[std::size_t(order[k - 1])]);
            console.drawLine(from.x, from.y, at.x, at.y, ink(kLocusColour));
        }
        console.drawCircle(at.x, at.y, 1.5, ink(kLocusColour));
    }
    for (std::size_t k : {std::size_t(0), order.size() - 1}) {
        if (order.empty() || (k > 0 && order.size() == 1)) break;
        const ChartPixel at = drawnPixel(points[std::size_t(order[k])]);
        writeAt(console, rowOf(at.y), columnOf(at.x) + 1, points[std::size_t(order[k])].frequencyText,
                ink(kLocusColour));
    }

    if (cursor >= 0 && cursor < static_cast<int>(points.size())) {
        const SweepPoint& p = points[std::size_t(cursor)];
        writeAt(console, 3, kFiguresColumn,
                fitted(p.frequencyText + " MHZ", [&](int digits) { return significant(p.frequency, digits + 3) + " MHZ"; }),
                ink(kCursorColour));
        if (p.hasImpedance) {
            const ChartPixel at = drawnPixel(p);
            // A cross around the point, leaving the point's dot as it is.
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
                console.drawLine(at.x + 4 * dx, at.y + 4 * dy, at.x + 10 * dx, at.y + 10 * dy, ink(kCursorColour));
            const std::string z = fitted(impedanceText(p), [&](int digits) {
                return "Z= " + significant(p.resistance, digits) + (p.reactance < 0 ? " -J" : " +J") +
                       significant(std::fabs(p.reactance), digits);
            });
            writeAt(console, 4, kFiguresColumn, z, ink(kCursorColour));
            writeAt(console, 5, kFiguresColumn,
                    fitted("SWR= " + swrText(p.swr), [&](int digits) { return "SWR= " + significant(p.swr, digits); }),
                    ink(kCursorColour));
            writeAt(console, 6, kFiguresColumn, "RL= " + returnLossText(p.returnLoss) + " DB", ink(kCursorColour));
            writeAt(console, 7, kFiguresColumn,
                    "G= " + fixed("%.4f", std::abs(p.gamma)) + " AT " + fixed("%.1f", gammaDegrees(p.gamma)) + " DEG",
                    ink(kCursorColour));
        } else {
            writeAt(console, 4, kFiguresColumn, p.noImpedanceText, ink(kCursorColour));
        }
    }
    writeAt(console, kBandRow, 1, swrBandRow(points, swrLimit, 79), ink(kTextColour));
    writeAt(console, kPromptRow, 1, kSmithPrompt, ink(kTextColour));
}

}  // namespace kelvane
