// The pattern plot's plan on the screen; nothing but the screen changes.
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

}  // namespace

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
