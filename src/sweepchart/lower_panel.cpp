/*
 * Cycles the sweep chart's lower panel through the peak gain and each figure of the figure table
 * that has a chart title, and builds that panel's texts and points. nextLowerFigure steps through
 * the titled figures in sweepFigures' order and wraps back to the peak gain. lowerPanelOf gives
 * the titles and cursor texts for the chosen figure. withLowerFigure writes the figure's values
 * into the points' peak gain so the chart draws them as gain.
 */
#include "sweepchart/lower_panel.h"

#include <algorithm>
#include <string>

#include "records/gain_kind.h"

namespace kelvane {

namespace {

std::vector<const Figure*> panelFigures() {
    std::vector<const Figure*> figures = sweepFigures();
    // Figures with no chart title are dropped, so the cycle never reaches them.
    std::erase_if(figures, [](const Figure* figure) { return figure->chartTitle == nullptr; });
    return figures;
}

}  // namespace

LowerFigure nextLowerFigure(LowerFigure figure) {
    const std::vector<const Figure*> figures = panelFigures();
    // From the peak gain, the first titled figure follows; with no titled figure, the peak gain
    // stays.
    if (figure == LowerFigure::PeakGain) return figures.empty() ? figure : LowerFigure{figures.front()};
    const auto at = std::find(figures.begin(), figures.end(), figure.figure);
    // A figure that is not among the titled ones also leads back to the peak gain.
    return at == figures.end() || at + 1 == figures.end() ? LowerFigure::PeakGain : LowerFigure{*(at + 1)};
}

LowerPanel lowerPanelOf(LowerFigure figure, GainKind kind) {
    if (figure == LowerFigure::PeakGain) {
        const GainLabels& labels = gainLabels(kind);
        const std::string title = std::string(labels.chartTitle) + " (" + labels.chartUnit + ")";
        return {title, title + ": NO PATTERN", labels.cursorLabel, std::string(" ") + labels.chartUnit, "NO PATTERN"};
    }
    const Figure& shown = *figure.figure;
    const std::string unit = shown.unit;
    const std::string title = std::string(shown.chartTitle) + " (" + unit + ")";
    const std::string label = shown.label;
    if (shown.missingOnlyWithoutPattern) return {title, title + ": NO PATTERN", label + "= ", " " + unit, "NO PATTERN"};
    return {title, title + ": NONE", label + "= ", " " + unit, label + " N/A"};
}

std::vector<SweepPoint> withLowerFigure(std::vector<SweepPoint> points, const std::vector<BlockFigures>& figures,
                                        LowerFigure figure) {
    if (figure == LowerFigure::PeakGain) return points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const BlockFigures none;
        // A point past the end of `figures` reads an empty BlockFigures; a missing value leaves
        // hasGain false and peakGain 0.
        const std::optional<double> value = figure.figure->value(i < figures.size() ? figures[i] : none);
        points[i].hasGain = value.has_value();
        points[i].peakGain = value.value_or(0);
    }
    return points;
}

}  // namespace kelvane
