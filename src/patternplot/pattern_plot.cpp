#include "patternplot/pattern_plot.h"

#include <cmath>
#include <utility>

#include "console/console.h"
#include "console/number_text.h"
#include "console/program_stop.h"
#include "console/rounding.h"
#include "patternplot/pattern_cuts.h"

namespace kelvane {

namespace {

constexpr double kGridRadians = 0.01745;
constexpr double kOuterRadius = 200;
constexpr double kInnerRadius = 20;

// Lines are cut to a little more than the screen in real arithmetic first, so
// a point far off screen keeps its true direction, and one that is not a
// number draws nothing.
constexpr double kClipLeft = -64, kClipTop = -64, kClipRight = 640 + 64, kClipBottom = 480 + 64;

bool clipToScreen(PlotPoint& a, PlotPoint& b) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return false;
    // Measured from the end nearer the plot, the cut points keep their
    // precision however far off the other end lies.
    auto farness = [](const PlotPoint& p) { return std::fabs(p.x - kPlotCentreX) + std::fabs(p.y - kPlotCentreY); };
    if (farness(a) > farness(b)) std::swap(a, b);
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0, t1 = 1;
    auto edge = [&](double p, double q) {  // keeps the part where p * t <= q
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
        return true;
    };
    if (!edge(-dx, a.x - kClipLeft) || !edge(dx, kClipRight - a.x) || !edge(-dy, a.y - kClipTop) ||
        !edge(dy, kClipBottom - a.y))
        return false;
    const PlotPoint from = a;
    if (t1 < 1) b = {from.x + t1 * dx, from.y + t1 * dy};
    if (t0 > 0) a = {from.x + t0 * dx, from.y + t0 * dy};
    return true;
}

void drawPlotLine(Console& console, PlotPoint a, PlotPoint b, int colour) {
    if (clipToScreen(a, b)) console.drawLine(a.x, a.y, b.x, b.y, colour);
}

int traceColour(float traceColumn) {
    const double colour = roundHalfEven(double(traceColumn) + 12);
    if (!(colour >= 0 && colour <= 15)) throw ProgramStop(kIllegalFunctionCall, "drawPatternTrace");
    return static_cast<int>(colour);
}

void writeAnnotation(Console& console, const AppState& state, bool withGain = true) {
    console.setTextWindow();
    console.moveCursor(2, 1);
    console.writeText("IMPEDANCE= ");
    console.writeText(state.impedanceRe);
    console.writeText(" +j ");
    console.writeText(state.impedanceIm, true);
    // The line after the frequency line comes first.
    console.writeText(state.frequencyText2, true);
    console.writeText(state.frequencyText, true);
    if (!withGain) return;
    console.writeText("NORM. GAIN= ");
    console.writeText(formatNumber(state.peakGain));
    console.writeText(" dBi", true);
}

void writeLegend(Console& console) {
    console.setTextWindow(28, 29);
    console.setColour(14);
    console.writeText("Vertical", true);
    console.setColour(15);
    console.writeText("Horizontal");
}

}  // namespace

void drawPatternGrid(Console& console) {
    for (int k = 1; k <= 10; ++k)
        console.drawCircle(kPlotCentreX, kPlotCentreY, kOuterRadius * k / 10, kGridColour);
    for (int a = 0; a <= 350; a += 10) {
        const double r = a * kGridRadians;
        console.drawLine(kPlotCentreX - kInnerRadius * std::sin(r), kPlotCentreY - kInnerRadius * std::cos(r),
                         kPlotCentreX - kOuterRadius * std::sin(r), kPlotCentreY - kOuterRadius * std::cos(r),
                         kGridColour);
    }
    // A small x right of the grid and a small y below it.
    console.drawLine(540, 244, 544, 236, kMarkColour);
    console.drawLine(540, 236, 544, 244, kMarkColour);
    console.drawLine(320, 465, 325, 455, kMarkColour);
    console.drawLine(320, 455, 323, 458, kMarkColour);
}

void drawPatternTrace(Console& console, const AppState& state, const PatternTable& table, float traceColumn,
                      float plotScale) {
    const int colour = traceColour(traceColumn);
    writeAnnotation(console, state);
    writeLegend(console);
    const std::vector<PlotPoint> cut = patternCut(state, table, traceColumn, plotScale);
    for (std::size_t i = 1; i < cut.size(); ++i) drawPlotLine(console, cut[i - 1], cut[i], colour);
}

void writeNoPatternTexts(Console& console, const AppState& state) {
    writeAnnotation(console, state, false);
    console.lineEnd();
    console.writeText(kNoPatternText, true);
}

}  // namespace kelvane
