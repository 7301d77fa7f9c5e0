// The pattern plot's plan on the screen; nothing but the screen changes.
#include <algorithm>
#include <cmath>

#include "console/console.h"
#include "console/message_line.h"
#include "patternplot/pattern_plan.h"

namespace kelvane {

namespace {

void drawTraces(Console& console, const PatternPlan& plan) {
    drawPlotGrid(console, plan.frame, !plan.axisNames.empty());
    if (!plan.hasPattern) {
        writeNoPatternTexts(console, plan.texts);
        return;
    }
    for (const ReferenceTrace& trace : plan.references)
        for (const auto& samples : trace.cuts) drawSamples(console, samples, plan.frame, trace.colour);
    for (const PlannedCut& cut : plan.cuts) drawCutTrace(console, plan.texts, cut.samples, plan.frame, cut.colour, plan.gain);
}

void drawFigures(Console& console, const FiguresPicture& figures, const PlotFrame& frame) {
    writeFiguresPanel(console, figures.lines, figures.firstRow);
    for (const CutMarks& marks : figures.marks) drawCutMarks(console, marks, frame);
}

// The colours a printout puts dots for: the grid's and the texts' (and the
// vertical cut's); the rest it leaves blank.
constexpr int kPaperGridColour = kGridColour;
constexpr int kPaperInk = 15;

// Every pixel drawn in a colour the printout would leave blank given one it
// prints: the grid stays the grid's, anything else drawn is ink.
void inkForPaper(Console& console) {
    const int background = console.background();
    const int width = console.width();
    for (int y = 0; y < console.height(); ++y)
        for (int x = 0; x < width; ++x) {
            const int colour = console.pixels()[static_cast<std::size_t>(y * width + x)];
            if (colour != background && colour != kPaperGridColour && colour != kPaperInk)
                console.setPixel(x, y, kPaperInk);
        }
}

}  // namespace

bool plansMoreThanTheScreenPrints(const PatternPlan& plan) {
    return !plan.legend.empty() || !plan.references.empty() || plan.figures || plan.difference;
}

void drawPatternPlanForPaper(Console& console, const PatternPlan& plan, int left, int top, int right, int bottom) {
    drawPatternPlan(console, plan);
    inkForPaper(console);
    // The whole screen scaled by the same factor across and down, so the
    // polar plot's rings stay round, centred in the area.
    const double across = double(right - left + 1) / console.width();
    const double down = double(bottom - top + 1) / console.height();
    const double scale = std::min(across, down);
    const int wide = static_cast<int>(std::floor(console.width() * scale));
    const int high = static_cast<int>(std::floor(console.height() * scale));
    const int fromLeft = left + (right - left + 1 - wide) / 2, fromTop = top + (bottom - top + 1 - high) / 2;
    console.fitPictureInto(fromLeft, fromTop, fromLeft + wide - 1, fromTop + high - 1);
}

void drawPatternPlan(Console& console, const PatternPlan& plan) {
    console.setMode(12);
    if (plan.difference) {
        drawDifferencePlot(console, plan.difference->title, plan.difference->cuts, plan.difference->colours);
    } else {
        drawTraces(console, plan);
        if (!plan.legend.empty()) writeCompareLegend(console, plan.legend);
    }
    if (!plan.difference) writeAxisNames(console, plan.axisNames);
    writeViewLabels(console, plan.field, plan.labels);
    writeResultLabel(console, plan.resultLabel);
    if (plan.emptyFieldNote) writeEmptyFieldNote(console, plan.field);
    drawMessageLine(console, kPatternMessageRow, plan.message);
    console.setTextWindow(30, 30);
    console.writeText(plan.prompt);
    if (plan.figures) drawFigures(console, *plan.figures, plan.frame);
}

}  // namespace kelvane
