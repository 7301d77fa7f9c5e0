#pragma once
// The plot's chosen cut, the one a fixed angle applies to (the first cut
// config.dat's trace select names), and the view's cut as the plot changes
// it: kept at an angle the table holds, stepped by "<" and ">".
#include "records/pattern_table.h"
#include "records/settings.h"
#include "records/shown_result_record.h"
#include "records/view_choices.h"

namespace kelvane {

// Once a field or a cut was asked for, cuts not fixed go through the drawn
// field's peak over the whole table; before, the cut rules pick them.
bool cutsThroughPeak(const ViewChoices& view);

// Whether the chosen cut is a vertical one, as the table `drawn` can draw it.
bool chosenCutIsVertical(const ShownResultRecord& state, const PatternTable& drawn, const Settings& settings);

// The view's fixed angle becomes the nearest one the table holds for the
// chosen cut (one given on the command line, one another result held):
// whenever the table or the settings are taken anew.
void snapCut(ViewChoices& view, const ShownResultRecord& state, const PatternTable& table, const Settings& settings);

// "<" (step -1) or ">" (+1): the previous or next angle the table holds,
// from the fixed angle or, the first time, from the angle of the cut on the
// screen; the cut is then asked for and the picture labelled.
void stepCut(ViewChoices& view, const ShownResultRecord& state, const PatternTable& table, const Settings& settings,
             int step);

}  // namespace kelvane
