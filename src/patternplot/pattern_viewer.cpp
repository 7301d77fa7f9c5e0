#include "patternplot/pattern_viewer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/message_line.h"
#include "console/rounding.h"
#include "console/program_stop.h"
#include "necfile/drawn_field.h"
#include "necfile/pattern_statistics.h"
#include "records/result_figures.h"
#include "patternplot/figures_panel.h"
#include "necfile/reference_results.h"
#include "patternplot/compare_traces.h"
#include "patternplot/difference_plot.h"
#include "patternplot/pattern_cuts.h"
#include "patternplot/pattern_plot.h"
#include "settings/settings_file.h"

namespace kelvane {

namespace {

// The text row the plot's message line uses: below the texts at the top left
// and the view's labels.
constexpr int kPatternMessageRow = 7;

constexpr const char* kNoReferenceText = "no reference to compare with: name another file, or pin a result with R";

// One cut of the picture: the cut traced and its colour, its samples,
// and whether it is vertical and at which fixed angle (for its label and
// the references cut where it is).
struct DrawnCut {
    TracedCut traced;
    std::vector<CutSample> samples;
    bool vertical = false;
    std::optional<double> angle;
};

// What the picture is compared with: the references in the legend's order,
// whether the difference is drawn, and the shown result's legend text.
struct Comparison {
    std::vector<const Reference*> references;
    bool difference = false;
    std::string shownLegend;
    std::string trouble;  // a reference that could not be read
};

// Where the references are cut: the plane and fixed angle of a shown cut.
ShownCut shownCutOf(const DrawnCut& cut) { return {cut.vertical, cut.angle, {}}; }

// The difference of the shown result and the first reference, each cut at
// the shown cut; the title names both.
void drawDifference(Console& console, const AppState& state, const PatternTable& table, const ViewChoices& view,
                    const std::vector<DrawnCut>& cuts, const std::vector<CutLabel>& labels,
                    const Comparison& comparison) {
    const Reference& reference = *comparison.references.front();
    const std::optional<double> shownOffset = gainOffset(state, table);
    const std::optional<double> referenceOffset = gainOffset(reference.state, reference.table);
    std::vector<std::vector<DifferencePoint>> points;
    std::vector<int> colours;
    std::string lacking;
    for (const DrawnCut& cut : cuts) {
        colours.push_back(cut.traced.colour);
        if (!cut.angle || !shownOffset || !referenceOffset) {
            points.emplace_back();
            continue;
        }
        ShownCut shown = shownCutOf(cut);
        shown.samples = cut.samples;
        const ReferenceTrace trace = referenceTrace(reference, view.field, {shown});
        if (trace.lackedCut && lacking.empty()) lacking = lackingCutText(reference.fileName, shownCutOf(cut));
        points.push_back(differencePoints(cut.samples, *shownOffset, trace.cuts.front(), *referenceOffset));
    }
    // The title names both: no legend.
    drawDifferencePlot(console, "DIFFERENCE " + comparison.shownLegend + " - " + reference.legend, points, colours);
    writeViewLabels(console, view.field, labels);
    const std::string& message = !state.messageLine.empty() ? state.messageLine
                                 : !lacking.empty()         ? lacking
                                                            : comparison.trouble;
    drawMessageLine(console, kPatternMessageRow, message);
    console.setTextWindow(30, 30);
    console.writeText(kPatternComparePrompt);
}

// The cut the fixed angle applies to: the first one traced.
TraceCut chosenCut(const Settings& settings) { return tracedCuts(settings.traceSelect).front().cut; }

// The kind of the chosen cut, as the table can draw it.
bool chosenCutKind(const AppState& state, const PatternTable& drawn, const Settings& settings) {
    return drawableCutIsVertical(state, drawn, chosenCut(settings) == TraceCut::Vertical);
}

bool isDefaultView(const ViewChoices& view, PlotForm form) {
    return view.field == DrawnField::Theta && form == PlotForm::Polar && !view.cutAngle;
}

// Once a field or a cut was asked for, cuts not fixed go through the drawn
// field's peak over the whole table; before, the cut rules pick them.
bool cutsThroughPeak(const ViewChoices& view) { return view.fieldOrCutAsked || view.cutAngle.has_value(); }

// The cut `traced` names: at the view's fixed angle when it is the chosen
// cut, else through the peak or as the rules pick it; no samples without a
// scale.
DrawnCut cutFor(const AppState& state, const PatternTable& drawn, const ViewChoices& view, bool chosen,
                const TracedCut& traced, bool scaled) {
    DrawnCut cut{traced, {}, false, std::nullopt};
    if ((chosen && view.cutAngle) || cutsThroughPeak(view)) {
        cut.vertical = drawableCutIsVertical(state, drawn, traced.cut == TraceCut::Vertical);
        cut.angle = chosen && view.cutAngle ? view.cutAngle : peakCutAngle(state, drawn, cut.vertical);
        if (scaled && cut.angle) cut.samples = fixedAngleCut(state, drawn, cut.vertical, *cut.angle);
        return cut;
    }
    cut.vertical = ruleCutIsVertical(state, traced.cut);
    cut.angle = ruleCutAngle(state, drawn, traced.cut);
    if (scaled) cut.samples = patternCutSamples(state, drawn, traced.cut);
    return cut;
}

// What was drawn, for the figures drawn over it.
struct DrawnPicture {
    PlotFrame frame;
    std::vector<DrawnCut> cuts;
    bool verticalChosen = false;  // the chosen cut is a vertical one
    bool difference = false;      // the difference plot was drawn instead
    int legendRows = 0;           // the rows the references' legend takes at the top right
};

// The angle labels of the cuts drawn, once the picture is labelled: each
// cut's fixed angle, the same one once. Before, the chosen cut's alone.
std::vector<CutLabel> cutLabels(const std::vector<DrawnCut>& cuts, const ViewChoices& view, bool chosenVertical) {
    std::vector<CutLabel> labels;
    if (!view.labelled) {
        if (view.cutAngle) labels.push_back({chosenVertical, *view.cutAngle});
        return labels;
    }
    for (const DrawnCut& cut : cuts) {
        if (!cut.angle) continue;
        const CutLabel label{cut.vertical, *cut.angle};
        if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
    }
    return labels;
}

// Why < and > leave the cut as it is: the table holds no other of its kind.
std::string onlyCutNote(const AppState& state, const PatternTable& drawn, const ViewChoices& view,
                        bool chosenVertical) {
    if (!view.cutAngle || !holdsOneCutAngle(state, drawn, chosenVertical)) return {};
    return chosenVertical ? kOnlyPlaneText : kOnlyRingText;
}

DrawnPicture drawPicture(Console& console, const RunRecords& run, const AppState& state, const PatternTable& table,
                         const Settings& settings, ViewChoices& view, float statisticsScale,
                         const Comparison& comparison) {
    const PlotForm form = plotFormInEffect(view, settings.plotForm);
    const PatternTable drawn = withDrawnField(table, view.field);
    const float reference = fieldReference(state, table, view.field);
    PlotFrame frame{form, statisticsScale, reference, {}};
    if (view.field == DrawnField::Total)
        frame.plotScale = reference > 0 ? toStored(double(kPlotRadius) / double(reference)) : 0.0f;
    const bool scaled = state.peakField != 0 && std::isfinite(frame.plotScale) && reference > 0;

    // A cut angle given on the command line becomes the nearest the table holds.
    const bool vertical = chosenCutKind(state, drawn, settings);
    if (view.cutAngle) view.cutAngle = nearestHeldAngle(heldCutAngles(state, drawn, vertical), *view.cutAngle);

    std::vector<DrawnCut> cuts;
    const std::vector<TracedCut> traced = tracedCuts(settings.traceSelect);
    for (std::size_t i = 0; i < traced.size(); ++i) cuts.push_back(cutFor(state, drawn, view, i == 0, traced[i], scaled));
    std::vector<std::vector<CutSample>> allSamples;
    for (const DrawnCut& cut : cuts) allSamples.push_back(cut.samples);

    // The references, cut where the shown cuts are, share one scale with them.
    std::vector<ReferenceTrace> traces;
    std::string lacking;
    if (state.nextRow > 1) {
        std::vector<ShownCut> shownCuts;
        for (const DrawnCut& cut : cuts) {
            shownCuts.push_back(shownCutOf(cut));
            shownCuts.back().samples = cut.samples;
        }
        for (const Reference* reference : comparison.references) {
            traces.push_back(referenceTrace(*reference, view.field, shownCuts));
            if (const auto cut = traces.back().lackedCut; cut && lacking.empty())
                lacking = lackingCutText(reference->fileName, shownCuts[*cut]);
            for (const auto& samples : traces.back().cuts) allSamples.push_back(samples);
        }
    }
    if (!traces.empty() && scaled) {
        const double largest = largestValue(allSamples);
        if (largest > 0) {
            frame.reference = largest;
            frame.plotScale = toStored(double(kPlotRadius) / largest);
        }
    }
    frame.axis = chartAxisFor(allSamples);

    console.setMode(12);
    if (comparison.difference && !comparison.references.empty() && state.nextRow > 1) {
        drawDifference(console, state, table, view, cuts, cutLabels(cuts, view, vertical), comparison);
        return {frame, cuts, vertical, true};
    }
    drawPlotGrid(console, frame);
    const float gain = fieldPeakGain(state, view.field);
    const bool hasPattern = state.nextRow > 1;
    if (!hasPattern) {
        // A result with no pattern table: its texts, and nothing to draw.
        writeNoPatternTexts(console, resultTextsOf(state));
    } else {
        for (const ReferenceTrace& trace : traces)
            for (const auto& samples : trace.cuts) drawSamples(console, samples, frame, trace.colour);
        for (const DrawnCut& cut : cuts)
            drawCutTrace(console, resultTextsOf(state), cut.samples, frame, cut.traced.colour, gain);
    }
    if (!comparison.references.empty()) {
        const int colour = cuts.front().traced.colour;
        std::vector<LegendLine> legend{{comparison.shownLegend, colour}};
        for (const Reference* reference : comparison.references)
            legend.push_back({reference->legend, reference->colour});
        writeCompareLegend(console, legend);
    }
    writeViewLabels(console, view.field, cutLabels(cuts, view, vertical));
    if (view.labelled) {
        writeResultLabel(console, resultLabel(view, run.shownResult, run.index.resultCount()));
        if (hasPattern && gain <= kGainFloor) writeEmptyFieldNote(console, view.field);
    }
    std::string message = state.messageLine;
    if (message.empty()) message = lacking;
    if (message.empty()) message = comparison.trouble;
    if (message.empty() && comparison.difference && comparison.references.empty())
        message = kNoReferenceText;
    if (message.empty()) message = onlyCutNote(state, drawn, view, vertical);
    drawMessageLine(console, kPatternMessageRow, message);

    console.setTextWindow(30, 30);
    const bool compared = !comparison.references.empty() || comparison.difference;
    console.writeText(compared                    ? kPatternComparePrompt
                      : isDefaultView(view, form) ? kPatternPrompt
                                                  : kPatternViewPrompt);
    const int legendRows = comparison.references.empty() ? 0 : 1 + int(comparison.references.size());
    return {frame, cuts, vertical, false, legendRows};
}
// "I": the panel of the result's figures and each cut's marks.
void drawFigures(Console& console, const RunRecords& run, const DrawnPicture& picture) {
    const FrequencyBlock& block = run.index.blockOf(run.shownResult);
    const PatternFigures figures = shownPatternFigures(run.state, run.table, block, figuresField(run.view));
    writeFiguresPanel(console, figuresPanelLines(figures, budgetFigures(block)), 1 + picture.legendRows);
    if (run.state.nextRow <= 1) return;
    for (std::size_t i = 0; i < picture.cuts.size(); ++i) {
        const DrawnCut& cut = picture.cuts[i];
        // The first cut is the chosen one, fixed at the view's angle if any.
        const bool vertical = i == 0 && run.view.cutAngle ? picture.verticalChosen
                                                          : ruleCutIsVertical(run.state, cut.traced.cut);
        drawCutMarks(console, cutMarks(cut.samples, vertical, block.overGround), picture.frame);
    }
}

// "<" or ">": the previous or next angle the table holds, from the fixed
// angle or, the first time, from the angle of the cut on the screen.
void stepCut(const AppState& state, const PatternTable& table, const Settings& settings, ViewChoices& view,
             int step) {
    const PatternTable drawn = withDrawnField(table, view.field);
    const bool vertical = chosenCutKind(state, drawn, settings);
    std::optional<double> from = view.cutAngle;
    if (!from) {
        const TraceCut rule = chosenCut(settings);
        // The rules' cut is of another kind on a table that can draw only one.
        if (!cutsThroughPeak(view) && ruleCutIsVertical(state, rule) == vertical)
            from = ruleCutAngle(state, drawn, rule);
        else
            from = peakCutAngle(state, drawn, vertical);
    }
    const std::vector<double> held = heldCutAngles(state, drawn, vertical);
    if (from) view.cutAngle = steppedHeldAngle(held, *from, step);
    else if (!held.empty()) view.cutAngle = step > 0 ? held.front() : held.back();
    view.fieldOrCutAsked = true;
    view.labelled = true;
}

}  // namespace

PatternViewer::PatternViewer(RunRecords& run)
    : Screen(kPatternMessageRow, KeyTable({letterKey('P', [](Console&) { return Next::Print; }),
                                           letterKey('F',
                                                     [this](Console&) {
                                                         stepField(run_.view);
                                                         return Next::Redraw;
                                                     }),
                                           exactKey("<",
                                                    [this](Console&) {
                                                        stepCut(run_.state, run_.table, run_.settings, run_.view, -1);
                                                        return Next::Redraw;
                                                    }),
                                           exactKey(">",
                                                    [this](Console&) {
                                                        stepCut(run_.state, run_.table, run_.settings, run_.view, +1);
                                                        return Next::Redraw;
                                                    }),
                                           letterKey('I',
                                                     [this](Console&) {
                                                         figuresShown_ = !figuresShown_;
                                                         return Next::Redraw;
                                                     }),
                                           letterKey('R',
                                                     [this](Console&) {
                                                         References& references = run_.references;
                                                         references.hasPinned = !references.hasPinned;
                                                         if (references.hasPinned)
                                                             references.pinned = shownAsReference(run_, ReferenceKind::Pinned, " PINNED");
                                                         return Next::Redraw;
                                                     }),
                                           letterKey('D',
                                                     [this](Console&) {
                                                         difference_ = !difference_;
                                                         return Next::Redraw;
                                                     }),
                                           letterKey('X',
                                                     [this](Console&) {
                                                         run_.references.keepPrevious = !run_.references.keepPrevious;
                                                         return Next::Redraw;
                                                     }),
                                           exactKey("]", [](Console&) { return Next::NextResult; }),
                                           exactKey("[", [](Console&) { return Next::PreviousResult; })},
                                          [](Console&) { return Next::Leave; })),
      run_(run) {}

void PatternViewer::open(Console& console) {
    std::string noMode;
    configureSettings(console, noMode, run_.settings, run_.viewedFiles());
    plotScale_ = computePatternStatistics(run_.state, run_.table);
    readFileReferences();
}

void PatternViewer::draw(Console& console) {
    Comparison comparison;
    comparison.references = drawnReferences();
    comparison.difference = difference_;
    comparison.trouble = referenceTrouble_;
    if (run_.shownResult >= 1 && run_.shownResult <= run_.index.resultCount())
        comparison.shownLegend =
            legendText(legendFileName(run_.state.fileName), run_.index.blockOf(run_.shownResult));
    const DrawnPicture picture =
        drawPicture(console, run_, run_.state, run_.table, run_.settings, run_.view, plotScale_, comparison);
    if (figuresShown_ && !picture.difference) drawFigures(console, run_, picture);
}

void PatternViewer::readFileReferences() {
    fileReferences_.clear();
    referenceTrouble_.clear();
    for (const ReferenceFile& file : run_.references.files) {
        const int number = matchingResult(file.index, run_.index, run_.shownResult);
        if (number == 0) continue;
        try {
            fileReferences_.push_back(
                referenceOf(file, number, ReferenceKind::File, legendFileName(file.state.fileName)));
        } catch (const ProgramStop& stop) {
            if (referenceTrouble_.empty()) referenceTrouble_ = legendFileName(file.state.fileName) + ": " + stop.message();
        }
    }
}

std::vector<const Reference*> PatternViewer::drawnReferences() {
    std::vector<Reference*> listed;
    for (Reference& reference : fileReferences_) listed.push_back(&reference);
    if (run_.references.hasPinned) listed.push_back(&run_.references.pinned);
    for (std::size_t i = 0; i < listed.size(); ++i)
        listed[i]->colour = kReferenceColours[i % std::size(kReferenceColours)];
    // The run before a reload, dimmer, last.
    if (run_.references.hasPrevious) {
        run_.references.previous.colour = kPreviousRunColour;
        listed.push_back(&run_.references.previous);
    }
    return {listed.begin(), listed.end()};
}

void PatternViewer::close(Console& console) { console.setMode(0); }

void PatternViewer::resultShown(Console&) {
    plotScale_ = computePatternStatistics(run_.state, run_.table);
    readFileReferences();
}

// Entered again, as after leaving: settings and statistics taken anew.
Next PatternViewer::fileTakenIn(Console& console, bool) {
    open(console);
    return Next::Redraw;
}

}  // namespace kelvane
