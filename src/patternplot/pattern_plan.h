#pragma once
// The pattern plot's picture as plain data. `planPatternPicture` works it out
// from the run's records and the screen's own choices, changing nothing;
// `drawPatternPlan` draws it, changing nothing but the screen. The screen's
// keys change the choices, and the picture is planned and drawn anew.
#include <optional>
#include <string>
#include <vector>

#include "patternplot/compare_traces.h"
#include "patternplot/difference_plot.h"
#include "patternplot/figures_panel.h"
#include "patternplot/pattern_cuts.h"
#include "patternplot/pattern_plot.h"
#include "records/references.h"
#include "records/run_records.h"
#include "records/view_choices.h"

namespace kelvane {

class Console;

inline constexpr const char* kPatternPrompt =
    "                                                     P to print , <ESC> to exit";
// The prompt once the picture is not today's default one, or a view key was
// used: the view keys that fit too, and "?" for the whole list.
inline constexpr const char* kPatternViewPrompt =
    "    ? keys , I figures , R pin , F field , < > cut , P to print , <ESC> to exit";
// The prompt while the shown result is compared with a reference.
inline constexpr const char* kPatternComparePrompt =
    " ? keys , D difference , R pin , F field , < > cut , P to print , <ESC> to exit";

// The text row the plot's message line uses: below the texts at the top left
// and the view's labels.
inline constexpr int kPatternMessageRow = 7;

inline constexpr const char* kNoReferenceText =
    "no reference to compare with: name another file, or pin a result with R";

// What the plot screen holds of its own beside the run's records.
struct PlotScreenChoices {
    double statisticsScale = 0;  // the statistics' scale of the shown table
    bool figuresShown = false;  // "I": the figures panel and the cuts' marks
    bool difference = false;    // "D": the difference plot instead
    bool viewKeyUsed = false;   // a key beyond "P": the prompt names the view keys
    // The other files' results matching the shown one, and why one of them
    // could not be read ("" when all were).
    std::vector<Reference> fileReferences;
    std::string referenceTrouble;
};

// One cut of the shown result: its colour, whether it is a vertical plane,
// the angle it is fixed at (none where the rules draw no cut) and its
// samples (none without a scale).
struct PlannedCut {
    int colour = kVerticalTraceColour;
    bool vertical = false;
    std::optional<double> angle;
    std::vector<CutSample> samples;
};

// "D" with a reference: the difference plot drawn instead, its title naming
// both results, each cut's points in the cut's colour. It compares with the
// run before a reload where one is drawn, else with the first reference.
struct DifferencePicture {
    std::string title;
    std::vector<std::vector<DifferencePoint>> cuts;
    std::vector<int> colours;
};

// "I": the figures panel's lines from row `firstRow` (below the legend) and
// each cut's marks (none for a result without a pattern).
struct FiguresPicture {
    std::vector<std::string> lines;
    int firstRow = 1;
    std::vector<CutMarks> marks;
};

// Everything the plot draws, in the order it is drawn. With the difference
// plot, the frame, the cuts and the labels are those of the picture it
// stands for, and only the labels, the message and the prompt are written
// beside it.
struct PatternPlan {
    PlotFrame frame;  // the form and the scale the shown cuts and references share
    // The result's texts, and the drawn field's peak gain beside them; a
    // result without a pattern shows the texts and says so.
    ResultTexts texts;
    float gain = 0;
    bool hasPattern = false;
    std::vector<ReferenceTrace> references;  // drawn first, under the shown cuts
    std::vector<PlannedCut> cuts;            // the chosen cut first
    std::vector<LegendLine> legend;          // none without a reference
    DrawnField field = DrawnField::Theta;
    std::vector<CutLabel> labels;
    // Once the picture is labelled, a polar form's axes named in words
    // instead of the small x and y marks; none before, or on the chart.
    std::vector<AxisName> axisNames;
    std::string resultLabel;      // "" unless the picture is labelled
    bool emptyFieldNote = false;  // the drawn field has nothing above the floor
    std::string message;          // the one message the row shows, "" for none
    const char* prompt = kPatternPrompt;
    std::optional<DifferencePicture> difference;
    std::optional<FiguresPicture> figures;
};

// The picture of the shown result in the view's field, form and cut, with
// the references: then every trace on one gain scale (onGainScale), the
// largest gain of any on the outer ring. The view's cut angle is taken as it stands:
// the screen keeps it one the table holds (snapCut).
PatternPlan planPatternPicture(const RunRecords& run, const PlotScreenChoices& choices);

// Whether the plan holds more than a printout of the screen as it stands
// keeps: a legend, references, the figures or the difference plot.
bool plansMoreThanTheScreenPrints(const PatternPlan& plan);

// The plan as the printout takes `area` of the screen: drawn, every colour
// the printer leaves blank given one it prints (the grid's kept), and the
// whole screen fitted into the area, its shape kept.
void drawPatternPlanForPaper(Console& console, const PatternPlan& plan, int left, int top, int right, int bottom);

// The plan on the screen, in mode 12: grid, references, cuts and texts, or
// the difference plot; then the labels, the message and the prompt, and the
// figures over them.
void drawPatternPlan(Console& console, const PatternPlan& plan);

}  // namespace kelvane
