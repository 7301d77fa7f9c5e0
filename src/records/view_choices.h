#pragma once
// What the person chose to see: which field is drawn, in which plot form, and
// which cut. Run state like the other records, changed by options and keys
// and handed to the drawing code as arguments; it outlives every screen.
#include <optional>
#include <string>
#include <string_view>

#include "records/settings.h"

namespace kelvane {

// E(theta) is the table's column 2, E(phi) its column 3, the total field
// sqrt(E(theta)^2 + E(phi)^2).
enum class DrawnField { Theta, Phi, Total };

// "polar": radius in proportion to the field; "lpolar": the log-periodic dB
// scale; "linear": a rectangular chart of dB against angle.
enum class PlotForm { Polar, LogPolar, Linear };

struct ViewChoices {
    DrawnField field = DrawnField::Theta;
    // The field was chosen (--field, F): the figures of a result are then
    // the drawn field's, else the total field's.
    bool fieldChosen = false;
    std::optional<PlotForm> form;    // overrides the plot form setting for the run
    std::optional<double> cutAngle;  // the cut's fixed angle; none: the cut rules pick the cut
    // A field or a cut was asked for (--field, F; --cut, <, >): the cuts not
    // fixed go through the drawn field's peak over the whole table.
    bool fieldOrCutAsked = false;
    // Any of the view's options or keys was used (those, --form, --result,
    // ], [): the pictures say which result and which cut they show.
    bool labelled = false;
};

// "RESULT k/n" for result `shown` of `count`, once the pictures are
// labelled and the file has more than one; else "".
std::string resultLabel(const ViewChoices& choices, int shown, int count);

// theta, phi, total, then theta again.
DrawnField nextField(DrawnField field);

// The "F" key of the plot and the wire view: the next field, now the
// person's choice (the figures follow it, the cuts go through its peak, the
// pictures are labelled).
void stepField(ViewChoices& choices);

// The name the screens write: "E(THETA)", "E(PHI)", "TOTAL".
const char* fieldName(DrawnField field);

// The command line's words ("theta", "phi", "total"; "polar", "lpolar",
// "linear"); nothing for any other text.
std::optional<DrawnField> parseDrawnField(std::string_view word);
std::optional<PlotForm> parsePlotForm(std::string_view word);

// The settings' field, when they name one, taken as --field takes its word:
// drawn from the start, the figures and cuts following it. Nothing changes
// when they name none.
void takeConfiguredField(ViewChoices& choices, const Settings& settings);

// The form a plot form setting names; any text but "lpolar" and "linear" is
// today's polar plot.
PlotForm plotFormOfSetting(const std::string& plotForm);

// The form in effect: the run's choice, else the setting's.
PlotForm plotFormInEffect(const ViewChoices& choices, const std::string& plotFormSetting);

}  // namespace kelvane
