#include "records/view_choices.h"

namespace kelvane {

DrawnField nextField(DrawnField field) {
    switch (field) {
    case DrawnField::Theta: return DrawnField::Phi;
    case DrawnField::Phi: return DrawnField::Total;
    case DrawnField::Total: break;
    }
    return DrawnField::Theta;
}

void stepField(ViewChoices& choices) {
    choices.field = nextField(choices.field);
    choices.fieldChosen = true;
    choices.fieldOrCutAsked = true;
    choices.labelled = true;
}

const char* fieldName(DrawnField field) {
    switch (field) {
    case DrawnField::Theta: return "E(THETA)";
    case DrawnField::Phi: return "E(PHI)";
    case DrawnField::Total: break;
    }
    return "TOTAL";
}

std::optional<DrawnField> parseDrawnField(std::string_view word) {
    if (word == "theta") return DrawnField::Theta;
    if (word == "phi") return DrawnField::Phi;
    if (word == "total") return DrawnField::Total;
    return std::nullopt;
}

std::optional<PlotForm> parsePlotForm(std::string_view word) {
    if (word == "polar") return PlotForm::Polar;
    if (word == "lpolar") return PlotForm::LogPolar;
    if (word == "linear") return PlotForm::Linear;
    return std::nullopt;
}

void takeConfiguredField(ViewChoices& choices, const Settings& settings) {
    if (!settings.defaultField) return;
    const std::optional<DrawnField> field = parseDrawnField(*settings.defaultField);
    if (!field) return;
    choices.field = *field;
    choices.fieldChosen = true;
    choices.fieldOrCutAsked = true;
    choices.labelled = true;
}

PlotForm plotFormOfSetting(const std::string& plotForm) {
    if (plotForm == "lpolar") return PlotForm::LogPolar;
    if (plotForm == "linear") return PlotForm::Linear;
    return PlotForm::Polar;
}

PlotForm plotFormInEffect(const ViewChoices& choices, const std::string& plotFormSetting) {
    return choices.form.value_or(plotFormOfSetting(plotFormSetting));
}

std::string resultLabel(const ViewChoices& choices, int shown, int count) {
    if (!choices.labelled || count < 2) return {};
    return "RESULT " + std::to_string(shown) + "/" + std::to_string(count);
}

}  // namespace kelvane
