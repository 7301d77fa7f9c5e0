#pragma once
// The references on the plot: each one's cut, taken at the shown result's
// cut, drawn in a colour of its own on the scale shared with the shown
// result, and the legend naming each file and frequency.
#include <optional>
#include <string>
#include <vector>

#include "patternplot/pattern_cuts.h"
#include "patternplot/pattern_plot.h"
#include "records/references.h"
#include "records/view_choices.h"

namespace kelvane {

class Console;

// The references' colours in the order the legend lists them: none is the
// grid's, the marks', the texts' or a shown cut's (12, 14 and 15), and there
// is one for every file named after the first and a pinned result. The run
// before a reload is drawn dimmer, in dark grey.
inline constexpr int kReferenceColours[] = {10, 11, 13, 9, 3, 2, 6, 4};
inline constexpr int kPreviousRunColour = 8;

// A reference as the plot draws it, in its colour.
struct DrawnReference {
    const Reference* reference = nullptr;
    int colour = 0;
};

// The references drawn, in the legend's order: the other files' results,
// then the pinned one, in kReferenceColours' order (round again past the
// last); the run before a reload last, in kPreviousRunColour.
std::vector<DrawnReference> drawnReferences(const std::vector<Reference>& fileReferences,
                                            const References& references);

// One cut of the shown picture: vertical or horizontal, the angle it is
// fixed at (none where the rules draw no cut), and its samples.
struct ShownCut {
    bool vertical = true;
    std::optional<double> angle;
    std::vector<CutSample> samples;
};

// A reference's samples of each shown cut, its colour, and the first shown
// cut its table lacks (fewer than two of the cut's angles), if any.
struct ReferenceTrace {
    std::vector<std::vector<CutSample>> cuts;
    int colour = 0;
    std::optional<std::size_t> lackedCut;
};

// The reference's drawn field cut at each shown cut's angle, kept to the
// angles along the cut the shown samples have (the rules' vertical cut
// holds one half of the plane), each once; in the reference's colour.
ReferenceTrace referenceTrace(const DrawnReference& compared, DrawnField field, const std::vector<ShownCut>& cuts);

// A trace on the gain scale every trace of a comparison shares: each value
// times 10^(offset / 20), `offset` being the gain in dBi of a field of 1 in
// the trace's own result (gainOffset), so that 20 log10 of a value is its
// gain in dBi. Two results of the same pattern and gain then draw the same
// curve whatever their drive, and the greater gain the greater lobe.
void onGainScale(std::vector<CutSample>& samples, double offset);

// The largest value of any sample, 0 when none is positive: the shared
// scale's outer ring.
double largestValue(const std::vector<std::vector<CutSample>>& cuts);

// The legend, at the top right of the screen (right-aligned to column 80,
// from row 1), each line in its colour; the text colour is kept.
struct LegendLine {
    std::string text;
    int colour = 15;
};
void writeCompareLegend(Console& console, const std::vector<LegendLine>& lines);

// "NAME has no cut at PHI=0" (or THETA=) for the message row.
std::string lackingCutText(const std::string& name, const ShownCut& cut);

}  // namespace kelvane
