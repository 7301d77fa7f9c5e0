// The pattern plot's plan, by number: which cuts in which colours, the
// scale, the references' colours, which message wins, the labels and the
// prompt; and the view's cut kept at an angle the table holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "../console/console_test_support.h"
#include "frontend/snapshot.h"
#include "hand_table.h"
#include "patternplot/cut_choice.h"
#include "patternplot/pattern_plan.h"

namespace kelvane::testing {
namespace {

// Two sweeps of theta (0, 45, 90) at phi 0 and 90; the peak, 1.0, at theta
// 90 in the plane phi 0.
HandTable twoPlanes() {
    return handTable({{0, 0.2f, 0}, {45, 0.6f, 0}, {90, 1.0f, 0}, {0, 0.2f, 90}, {45, 0.6f, 90}, {90, 0.9f, 90}});
}

// One plane, phi 0 only.
HandTable onePlane() { return handTable({{0, 0.2f, 0}, {45, 1.0f, 0}, {90, 0.4f, 0}}); }

RunRecords recordsOf(const HandTable& hand, const std::string& traceSelect = "vp") {
    RunRecords run;
    run.state = hand.state;
    run.table = hand.table;
    run.settings.traceSelect = traceSelect;
    run.settings.plotForm = "polar";
    return run;
}

PlotScreenChoices choicesOf(const HandTable& hand) {
    PlotScreenChoices choices;
    choices.statisticsScale = hand.plotScale;
    return choices;
}

// A reference: the hand table with every field value times `factor`.
Reference referenceOf(const std::string& name, HandTable hand, float factor) {
    for (int row = 1; row < hand.state.nextRow; ++row) hand.table.at(PatternTable::kVertical, row) *= factor;
    Reference reference;
    reference.fileName = name;
    reference.legend = name + " LEGEND";
    reference.state = hand.state;
    reference.table = hand.table;
    return reference;
}

struct CutSeen {
    int colour;
    bool vertical;
    std::optional<double> angle;
    bool operator==(const CutSeen&) const = default;
};

std::vector<CutSeen> cutsOf(const PatternPlan& plan) {
    std::vector<CutSeen> seen;
    for (const PlannedCut& cut : plan.cuts) seen.push_back({cut.colour, cut.vertical, cut.angle});
    return seen;
}

TEST(PatternPlan, TheCutsTheTraceSelectAndTheViewChoose) {
    struct Case {
        const char* what;
        const char* traceSelect;
        std::optional<double> cutAngle;
        bool fieldAsked;
        std::vector<CutSeen> cuts;
    };
    const Case cases[] = {
        // The rules: the plane through the peak, the ring at the largest
        // theta of the first n (2) rows.
        {"vp", "vp", std::nullopt, false, {{14, true, 0}}},
        {"hp", "hp", std::nullopt, false, {{15, false, 45}}},
        {"both", "both", std::nullopt, false, {{14, true, 0}, {15, false, 45}}},
        {"an unnamed select", "log", std::nullopt, false, {{12, false, 45}}},
        // A fixed angle applies to the chosen cut; the other goes through the peak.
        {"vp at phi 90", "vp", 90, true, {{14, true, 90}}},
        {"both at phi 90", "both", 90, true, {{14, true, 90}, {15, false, 90}}},
        {"hp at theta 45", "hp", 45, true, {{15, false, 45}}},
        // A field asked for: every cut through the drawn field's peak.
        {"both, field asked", "both", std::nullopt, true, {{14, true, 0}, {15, false, 90}}},
    };
    const HandTable hand = twoPlanes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunRecords run = recordsOf(hand, c.traceSelect);
        run.view.cutAngle = c.cutAngle;
        run.view.fieldOrCutAsked = c.fieldAsked;
        const PatternPlan plan = planPatternPicture(run, choicesOf(hand));
        EXPECT_EQ(cutsOf(plan), c.cuts);
        for (const PlannedCut& cut : plan.cuts) EXPECT_FALSE(cut.samples.empty());
    }
}

TEST(PatternPlan, ATableOfOnePlaneDrawsItForEveryCut) {
    RunRecords run = recordsOf(onePlane(), "both");
    run.view.fieldOrCutAsked = true;
    const PatternPlan plan = planPatternPicture(run, choicesOf(onePlane()));
    EXPECT_EQ(cutsOf(plan), (std::vector<CutSeen>{{14, true, 0}, {15, true, 0}}));
    // Labelled, the one plane is named once.
    run.view.labelled = true;
    EXPECT_EQ(planPatternPicture(run, choicesOf(onePlane())).labels, (std::vector<CutLabel>{{true, 0}}));
}

TEST(PatternPlan, TheScaleOfTheFieldAndOfTheReferences) {
    struct Case {
        const char* what;
        DrawnField field;
        float referenceFactor;  // 0: no reference
        float referenceGain;    // its peak total gain less the shown one's, dB
        double reference;       // the value on the outer ring
        double plotScale;
    };
    const HandTable hand = twoPlanes();
    // The shown result's largest total field is 1 and its peak gain 0 dBi:
    // its values are its gains' fields as they stand (a field of 1 is 0 dBi).
    ASSERT_EQ(hand.state.peakGainTotal, 0);
    const double sixDb = std::pow(10.0, 6.0 / 20);
    const Case cases[] = {
        {"the statistics' scale", DrawnField::Theta, 0, 0, 1.0, hand.plotScale},
        {"the total field's own", DrawnField::Total, 0, 0, 1.0, 200},
        // Four times the field at the same gain: a harder drive, the same
        // curve, so the shown peak on the outer ring.
        {"a reference driven harder", DrawnField::Theta, 4, 0, 1.0, 200},
        {"a reference driven harder, its total field", DrawnField::Total, 4, 0, 1.0, 200},
        // Half the field but 6 dB more gain: its peak, 6 dB up, outermost.
        {"a reference of more gain", DrawnField::Theta, 0.5f, 6, sixDb, float(200 / sixDb)},
        {"a reference of less gain, more field", DrawnField::Theta, 4, -3, 1.0, 200},
        // A reference whose gain is not known: every trace's field as read.
        {"a reference of no gain", DrawnField::Theta, 4, -1000, 4.0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunRecords run = recordsOf(hand);
        run.view.field = c.field;
        if (c.referenceFactor > 0) {
            run.references.pinned = referenceOf("PIN", hand, c.referenceFactor);
            run.references.pinned.state.peakGainTotal = hand.state.peakGainTotal + c.referenceGain;
            run.references.hasPinned = true;
        }
        const PatternPlan plan = planPatternPicture(run, choicesOf(hand));
        EXPECT_EQ(plan.frame.form, PlotForm::Polar);
        EXPECT_NEAR(plan.frame.reference, c.reference, 1e-5);
        EXPECT_NEAR(plan.frame.plotScale, c.plotScale, 1e-3);
        if (c.referenceFactor > 0 && c.referenceGain == 0) {
            // The same curve: the reference's samples are the shown cut's.
            ASSERT_EQ(plan.references.size(), 1u);
            ASSERT_EQ(plan.references[0].cuts.size(), 1u);
            const auto& shown = plan.cuts[0].samples;
            const auto& other = plan.references[0].cuts[0];
            ASSERT_GE(other.size(), 2u);
            for (const CutSample& sample : other) {
                const auto same = std::find_if(shown.begin(), shown.end(),
                                               [&](const CutSample& s) { return s.angle == sample.angle; });
                ASSERT_NE(same, shown.end()) << sample.angle;
                EXPECT_NEAR(sample.value, same->value, 1e-6) << sample.angle;
            }
        }
    }
    // No peak field: no scale, so no samples, though the cut is named.
    HandTable empty = hand;
    empty.state.peakField = 0;
    const PatternPlan plan = planPatternPicture(recordsOf(empty), choicesOf(empty));
    ASSERT_EQ(plan.cuts.size(), 1u);
    EXPECT_EQ(plan.cuts[0].angle, 0);
    EXPECT_TRUE(plan.cuts[0].samples.empty());
}

TEST(PatternPlan, ReferencesAreColouredInTheLegendsOrderThePreviousRunLast) {
    const HandTable hand = twoPlanes();
    RunRecords run = recordsOf(hand, "hp");
    PlotScreenChoices choices = choicesOf(hand);
    for (const char* name : {"A.OUT", "B.OUT"}) choices.fileReferences.push_back(referenceOf(name, hand, 0.5f));
    run.references.pinned = referenceOf("PINNED", hand, 0.5f);
    run.references.hasPinned = true;
    run.references.previous = referenceOf("BEFORE", hand, 0.5f);
    run.references.hasPrevious = true;
    const PatternPlan plan = planPatternPicture(run, choices);
    std::vector<int> traceColours;
    for (const ReferenceTrace& trace : plan.references) traceColours.push_back(trace.colour);
    EXPECT_EQ(traceColours, (std::vector<int>{10, 11, 13, 8}));
    // The legend: the shown result in its cut's colour, then each reference.
    std::vector<std::pair<std::string, int>> legend;
    for (const LegendLine& line : plan.legend) legend.emplace_back(line.text, line.colour);
    EXPECT_EQ(legend, (std::vector<std::pair<std::string, int>>{
                          {"", 15}, {"A.OUT LEGEND", 10}, {"B.OUT LEGEND", 11}, {"PINNED LEGEND", 13}, {"BEFORE LEGEND", 8}}));
    EXPECT_STREQ(plan.prompt, kPatternComparePrompt);

    // Past the eighth colour they come round again.
    std::vector<Reference> many(9, referenceOf("X", hand, 1));
    const std::vector<DrawnReference> drawn = drawnReferences(many, References{});
    ASSERT_EQ(drawn.size(), 9u);
    EXPECT_EQ(drawn[7].colour, 4);
    EXPECT_EQ(drawn[8].colour, 10);
    EXPECT_EQ(drawn[8].reference, &many[8]);
}

TEST(PatternPlan, OneMessageWinsTheRow) {
    struct Case {
        const char* what;
        std::string messageLine;
        std::string trouble;
        bool lackingReference;  // a reference of one plane, phi 0, against the cut at phi 90
        bool difference;
        std::optional<double> cutAngle;
        HandTable table;
        std::string message;
    };
    const std::string lacking = "PLANE has no cut at PHI= 90 ";
    const Case cases[] = {
        {"the file's message first", "file changed", "B: cannot read", true, false, 90, twoPlanes(), "file changed"},
        {"a reference lacking the cut", "", "B: cannot read", true, false, 90, twoPlanes(), lacking},
        {"a reference that could not be read", "", "B: cannot read", false, false, 90, twoPlanes(), "B: cannot read"},
        {"D with nothing to compare", "", "", false, true, std::nullopt, twoPlanes(), kNoReferenceText},
        {"the one plane a table holds", "", "", false, false, 0, onePlane(), kOnlyPlaneText},
        {"nothing to say", "", "", false, false, 90, twoPlanes(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunRecords run = recordsOf(c.table);
        run.state.messageLine = c.messageLine;
        run.view.cutAngle = c.cutAngle;
        run.view.fieldOrCutAsked = c.cutAngle.has_value();
        PlotScreenChoices choices = choicesOf(c.table);
        choices.referenceTrouble = c.trouble;
        choices.difference = c.difference;
        if (c.lackingReference) choices.fileReferences.push_back(referenceOf("PLANE", onePlane(), 1));
        EXPECT_EQ(planPatternPicture(run, choices).message, c.message);
    }
}

TEST(PatternPlan, LabelsAndPromptFollowTheView) {
    struct Case {
        const char* what;
        const char* traceSelect;
        DrawnField field;
        std::optional<double> cutAngle;
        bool labelled;
        std::vector<CutLabel> labels;
        const char* prompt;
    };
    const Case cases[] = {
        {"today's picture", "both", DrawnField::Theta, std::nullopt, false, {}, kPatternPrompt},
        {"a cut given: its label alone", "both", DrawnField::Theta, 90, false, {{true, 90}}, kPatternViewPrompt},
        {"labelled: every cut's", "both", DrawnField::Theta, std::nullopt, true, {{true, 0}, {false, 45}},
         kPatternPrompt},
        {"another field", "hp", DrawnField::Total, std::nullopt, true, {{false, 45}}, kPatternViewPrompt},
    };
    const HandTable hand = twoPlanes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunRecords run = recordsOf(hand, c.traceSelect);
        run.view.field = c.field;
        run.view.cutAngle = c.cutAngle;
        run.view.fieldOrCutAsked = c.cutAngle.has_value();
        run.view.labelled = c.labelled;
        const PatternPlan plan = planPatternPicture(run, choicesOf(hand));
        EXPECT_EQ(plan.field, c.field);
        EXPECT_EQ(plan.labels, c.labels);
        EXPECT_STREQ(plan.prompt, c.prompt);
    }
}

TEST(PatternPlan, OnceLabelledThePolarFormsNameTheirAxes) {
    struct Case {
        const char* what;
        const char* traceSelect;
        const char* form;
        std::optional<double> cutAngle;
        bool labelled;
        std::vector<AxisName> names;
    };
    const Case cases[] = {
        {"today's picture keeps its x and y marks", "both", "polar", std::nullopt, false, {}},
        // The horizontal cut is drawn with phi 0 to the right and phi 90 up.
        {"the ring", "hp", "polar", std::nullopt, true, {{"+X", 15, false}, {"+Y", 15, true}}},
        // The plane at phi 0: its own direction to the right, the zenith up.
        {"the plane at phi 0", "vp", "lpolar", std::nullopt, true, {{"+X", 14, false}, {"+Z", 14, true}}},
        {"the plane at phi 90", "vp", "polar", 90, true, {{"+Y", 14, false}, {"+Z", 14, true}}},
        // Both: the direction they share once, in the mark colour.
        {"both", "both", "polar", std::nullopt, true,
         {{"+X", kMarkColour, false}, {"+Z", 14, true}, {"+Y", 15, true}}},
        {"both at phi 90", "both", "polar", 90, true,
         {{"+Y", 14, false}, {"+Z", 14, true}, {"+X", 15, false}, {"+Y", 15, true}}},
        {"the chart has no directions", "both", "linear", std::nullopt, true, {}},
    };
    const HandTable hand = twoPlanes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunRecords run = recordsOf(hand, c.traceSelect);
        run.settings.plotForm = c.form;
        run.view.cutAngle = c.cutAngle;
        run.view.fieldOrCutAsked = c.cutAngle.has_value();
        run.view.labelled = c.labelled;
        EXPECT_EQ(planPatternPicture(run, choicesOf(hand)).axisNames, c.names);
    }
    EXPECT_EQ(planeDirectionName(180), "-X");
    EXPECT_EQ(planeDirectionName(-90), "-Y");
    EXPECT_EQ(planeDirectionName(450), "+Y");
    EXPECT_EQ(planeDirectionName(45), "PHI= 45 ");
}

TEST(PatternPlan, AnEmptyFieldIsNotedOnceLabelled) {
    const HandTable hand = twoPlanes();
    RunRecords run = recordsOf(hand);
    run.state.peakGainPhi = kGainFloor;
    run.view.field = DrawnField::Phi;
    EXPECT_FALSE(planPatternPicture(run, choicesOf(hand)).emptyFieldNote);
    run.view.labelled = true;
    EXPECT_TRUE(planPatternPicture(run, choicesOf(hand)).emptyFieldNote);
    run.view.field = DrawnField::Theta;
    EXPECT_FALSE(planPatternPicture(run, choicesOf(hand)).emptyFieldNote);
}

TEST(PatternPlan, TheDifferenceWithTheFirstReference) {
    const HandTable hand = twoPlanes();
    RunRecords run = recordsOf(hand, "both");
    // Half the field at a peak gain 3 dB lower: 3 dB less at every angle.
    run.references.pinned = referenceOf("PIN", hand, 0.5f);
    run.references.pinned.state.peakGainTotal = run.state.peakGainTotal - 3;
    run.references.hasPinned = true;
    PlotScreenChoices choices = choicesOf(hand);
    choices.difference = true;
    const PatternPlan plan = planPatternPicture(run, choices);
    ASSERT_TRUE(plan.difference);
    EXPECT_EQ(plan.difference->title, "DIFFERENCE  - PIN LEGEND");
    EXPECT_EQ(plan.difference->colours, (std::vector<int>{14, 15}));
    ASSERT_EQ(plan.difference->cuts.size(), 2u);
    for (const auto& points : plan.difference->cuts) {
        ASSERT_FALSE(points.empty());
        for (const DifferencePoint& point : points) EXPECT_NEAR(point.db, 3, 1e-4);
    }
    EXPECT_TRUE(plan.legend.empty());  // the title names both
    EXPECT_STREQ(plan.prompt, kPatternComparePrompt);
    EXPECT_FALSE(plan.figures);

    // With the run before a reload drawn, D shows what the edit changed:
    // against it, 1 dB stronger, not against the pinned one listed first.
    run.references.previous = referenceOf("BEFORE", hand, 1);
    run.references.previous.kind = ReferenceKind::Previous;
    run.references.previous.state.peakGainTotal = run.state.peakGainTotal + 1;
    run.references.hasPrevious = true;
    const PatternPlan edited = planPatternPicture(run, choices);
    ASSERT_TRUE(edited.difference);
    EXPECT_EQ(edited.difference->title, "DIFFERENCE  - BEFORE LEGEND");
    for (const auto& points : edited.difference->cuts)
        for (const DifferencePoint& point : points) EXPECT_NEAR(point.db, -1, 1e-4);
}

TEST(PatternPlan, FiguresStandBelowTheLegendWithEachCutsMarks) {
    const HandTable hand = twoPlanes();
    RunRecords run = recordsOf(hand, "both");
    run.index.blocks.emplace_back();
    run.index.results.push_back({0, -1});
    PlotScreenChoices choices = choicesOf(hand);
    choices.figuresShown = true;
    const PatternPlan alone = planPatternPicture(run, choices);
    ASSERT_TRUE(alone.figures);
    EXPECT_EQ(alone.figures->firstRow, 1);
    EXPECT_EQ(alone.figures->marks.size(), 2u);
    EXPECT_FALSE(alone.figures->lines.empty());

    choices.fileReferences.push_back(referenceOf("A.OUT", hand, 0.5f));
    EXPECT_EQ(planPatternPicture(run, choices).figures->firstRow, 3);  // below the legend's two lines
    // A result without a pattern: the panel, no marks.
    run.state.nextRow = 1;
    const PatternPlan none = planPatternPicture(run, choices);
    EXPECT_FALSE(none.hasPattern);
    EXPECT_TRUE(none.figures->marks.empty());
}

TEST(PatternPlan, DrawingThePlanChangesNothingButTheScreen) {
    const HandTable hand = twoPlanes();
    RunRecords run = recordsOf(hand, "both");
    run.view.labelled = true;
    const PatternPlan plan = planPatternPicture(run, choicesOf(hand));
    ScriptedConsole first, second;
    drawPatternPlan(first.console, plan);
    drawPatternPlan(second.console, plan);
    EXPECT_EQ(first.console.mode(), 12);
    EXPECT_EQ(first.console.pixels(), second.console.pixels());
    EXPECT_EQ(textSnapshot(first.console), textSnapshot(second.console));
    EXPECT_EQ(first.row(30), kPatternPrompt);
    EXPECT_EQ(first.row(6).substr(9), "PHI= 0  THETA= 45");
}

TEST(CutChoice, AFixedAngleIsKeptAtOneTheTableHolds) {
    struct Case {
        const char* what;
        const char* traceSelect;
        HandTable table;
        std::optional<double> asked;
        std::optional<double> kept;
    };
    const Case cases[] = {
        {"none stays none", "vp", twoPlanes(), std::nullopt, std::nullopt},
        {"the nearest plane", "vp", twoPlanes(), 60, 90},
        {"the nearest theta of the ring", "hp", twoPlanes(), 60, 45},
        {"a held one stays", "vp", twoPlanes(), 90, 90},
        {"a table that holds none", "vp", handTable({}), 60, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunRecords run = recordsOf(c.table, c.traceSelect);
        run.view.cutAngle = c.asked;
        snapCut(run.view, run.state, run.table, run.settings);
        EXPECT_EQ(run.view.cutAngle, c.kept);
    }
}

TEST(CutChoice, StepsFromTheCutOnTheScreen) {
    struct Case {
        const char* what;
        const char* traceSelect;
        std::optional<double> from;
        int step;
        double to;
    };
    const Case cases[] = {
        {"> from the rules' plane", "vp", std::nullopt, +1, 90},
        {"< from the rules' plane stays at the first", "vp", std::nullopt, -1, 0},
        {"< from the rules' ring", "hp", std::nullopt, -1, 0},
        {"> from the rules' ring", "hp", std::nullopt, +1, 90},
        {"> from a fixed theta", "hp", 0, +1, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunRecords run = recordsOf(twoPlanes(), c.traceSelect);
        run.view.cutAngle = c.from;
        stepCut(run.view, run.state, run.table, run.settings, c.step);
        EXPECT_EQ(run.view.cutAngle, c.to);
        EXPECT_TRUE(run.view.fieldOrCutAsked);
        EXPECT_TRUE(run.view.labelled);
    }
}

}  // namespace
}  // namespace kelvane::testing
