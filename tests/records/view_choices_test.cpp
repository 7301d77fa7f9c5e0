// The view choices: the words the command line takes, the field cycle, and
// which plot form is in effect.
#include <gtest/gtest.h>

#include "records/view_choices.h"

namespace kelvane::testing {
namespace {

TEST(ViewChoices, FieldsCycleAndParse) {
    EXPECT_EQ(nextField(DrawnField::Theta), DrawnField::Phi);
    EXPECT_EQ(nextField(DrawnField::Phi), DrawnField::Total);
    EXPECT_EQ(nextField(DrawnField::Total), DrawnField::Theta);
    EXPECT_STREQ(fieldName(DrawnField::Phi), "E(PHI)");
    EXPECT_STREQ(fieldName(DrawnField::Total), "TOTAL");
    EXPECT_EQ(parseDrawnField("phi"), DrawnField::Phi);
    EXPECT_EQ(parseDrawnField("total"), DrawnField::Total);
    for (const char* bad : {"", "PHI", "Theta", "phi ", "vertical"}) EXPECT_FALSE(parseDrawnField(bad)) << bad;
}

TEST(ViewChoices, TheFieldKeyStepsTheFieldAndMarksItAsked) {
    for (const DrawnField from : {DrawnField::Theta, DrawnField::Phi, DrawnField::Total}) {
        SCOPED_TRACE(fieldName(from));
        ViewChoices view;
        view.field = from;
        view.form = PlotForm::Linear;
        view.cutAngle = 30;
        stepField(view);
        EXPECT_EQ(view.field, nextField(from));
        EXPECT_TRUE(view.fieldChosen);
        EXPECT_TRUE(view.fieldOrCutAsked);
        EXPECT_TRUE(view.labelled);
        // The form and the cut stay as they were.
        EXPECT_EQ(view.form, PlotForm::Linear);
        EXPECT_EQ(view.cutAngle, 30);
    }
}

TEST(ViewChoices, TheRunsFormOverridesTheSetting) {
    struct Case {
        std::optional<PlotForm> run;
        const char* setting;
        PlotForm inEffect;
    };
    const Case cases[] = {
        {std::nullopt, "polar", PlotForm::Polar},   {std::nullopt, "lpolar", PlotForm::LogPolar},
        {std::nullopt, "linear", PlotForm::Linear}, {std::nullopt, "LINEAR", PlotForm::Polar},
        {std::nullopt, "", PlotForm::Polar},        {PlotForm::Linear, "lpolar", PlotForm::Linear},
        {PlotForm::Polar, "linear", PlotForm::Polar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        ViewChoices view;
        view.form = c.run;
        EXPECT_EQ(plotFormInEffect(view, c.setting), c.inEffect);
    }
    EXPECT_EQ(parsePlotForm("lpolar"), PlotForm::LogPolar);
    EXPECT_FALSE(parsePlotForm("log"));
}

}  // namespace
}  // namespace kelvane::testing
