#include "wireview/wire_view_texts.h"

#include <string>
#include <utility>

#include "charts/chart_text.h"
#include "console/console.h"
#include "console/number_text.h"
#include "console/rounding.h"
#include "records/gain_kind.h"
#include "wireview/current_classes.h"

namespace kelvane {

namespace {

constexpr int kPanelColumn = 68;
constexpr int kAxisLengthRow = 4;
constexpr int kAnglesRow = 14;
constexpr int kHeaderRow = 39;
constexpr int kDataRow = 40;
constexpr int kCurrentRow = 41;
constexpr int kCurrentColumn = 10;
constexpr int kLegendColumn = 58;
constexpr int kNoCurrentKeyRow = 20;  // below class 1's limit
constexpr int kAntennaTextRow = 2;
constexpr int kFieldNameRow = 6;

constexpr const char* kHeader = "SEG#  TAG    X1       Y1       Z1       X2       Y2       Z2      RAD   ";
constexpr const char* kCoordinatePicture = " ###.####";

// Number pictures are never moved to a new line: they fill the row and wrap.
void writePictureText(Console& console, std::string_view text) {
    const std::size_t room = static_cast<std::size_t>(Console::kColumns - (console.cursorColumn() - 1));
    console.writeText(text.substr(0, room));
    if (text.size() > room) console.writeText(text.substr(room));
    console.lineEnd();
}

void writePictureAt(Console& console, int row, int column, std::string_view text) {
    console.moveCursor(row, column);
    writePictureText(console, text);
}

}  // namespace

void writeKeyPanel(Console& console, const ViewTransform& view) {
    static constexpr std::pair<int, const char*> kPanel[] = {
        {2, "AXIS LENGTH:"}, {6, " PGUP/PGDN "},  {7, "    KEYS"},       {8, "CHANGE SCALE"},
        {12, " PHI THETA"},  {16, " ARROW KEYS"}, {17, "  TO ROTATE"},   {20, "2-4-6-8-0:"},
        {21, " SHIFT AXES"}, {24, "  +/- KEY"},   {25, "TO HIGHLIGHT"},  {26, "   A WIRE:"},
        {27, " DATA BELOW"}, {31, "L,S,X,Y,Z"},   {32, "CHANGE COLORS"}, {34, "  <ESC>"},
        {35, "   TO"},       {36, "  QUIT"},
    };
    for (const auto& [row, text] : kPanel) {
        writeAt(console, row, kPanelColumn, text);
        if (row == 2) writeAxisLength(console, view);
        if (row == 12) writeViewAngles(console, view);
    }
}

void writeAxisLength(Console& console, const ViewTransform& view) {
    writePictureAt(console, kAxisLengthRow, kPanelColumn, formatPicture("#####.###", axisLength(view)));
}

void writeViewAngles(Console& console, const ViewTransform& view) {
    const float angles[] = {view.phi, view.theta};
    writePictureAt(console, kAnglesRow, kPanelColumn, formatPicture(" ###", angles));
}

void writeSegmentHeader(Console& console) { writeAt(console, kHeaderRow, 1, kHeader); }

void writeSegmentData(Console& console, const WireSegment& segment, int number, CurrentForm form) {
    const float coordinates[] = {segment.end1X, segment.end1Y, segment.end1Z, segment.end2X,
                                 segment.end2Y, segment.end2Z, segment.radius};
    writePictureAt(console, kDataRow, 1,
                   formatPicture("####", static_cast<std::int16_t>(number)) +
                       formatPicture(" ###", segment.tag) + formatPicture(kCoordinatePicture, coordinates));

    console.moveCursor(kCurrentRow, kCurrentColumn);
    console.writeText("current: ");
    if (!segment.hasCurrent) {
        // Blanks to the row's end cover a current written before.
        const std::string text = "not printed in the file";
        writePictureText(console, text + std::string(static_cast<std::size_t>(Console::kColumns - console.cursorColumn() + 1) -
                                                         text.size(), ' '));
        return;
    }
    const float milliamperes = toStored(double(segment.currentMagnitude) * 1000);
    writePictureText(console, formatPicture("#.######", milliamperes) +
                                  (form == CurrentForm::Short ? " mA " : " milliamps at ") +
                                  formatPicture("####.#", segment.currentPhase) + " deg.");
}

void writeLegend(Console& console, float currentScale, const ClassColours& colours) {
    for (int k = 1; k <= kTopCurrentClass; ++k) {
        console.setColour(colours[static_cast<std::size_t>(k)]);
        const float lowerLimit = toStored(double(toStored(k / 10.0)) * currentScale);
        writePictureAt(console, 20 - k, kLegendColumn, formatPicture("###.###", lowerLimit));
    }
}

void writeNoCurrentKey(Console& console, bool shown) {
    writeAt(console, kNoCurrentKeyRow, kLegendColumn, shown ? "   none" : "       ", kNoCurrentColour);
}

std::string currentsNote(std::size_t withCurrent, std::size_t segments) {
    if (withCurrent == segments) return {};
    if (withCurrent == 0) return "the file prints no currents for this result: the wires are drawn without them";
    return "currents printed for " + std::to_string(withCurrent) + " of " + std::to_string(segments) +
           " segments only: the others are drawn without";
}

void writeAntennaTexts(Console& console, const ShownResultRecord& state, float gain) {
    console.moveCursor(kAntennaTextRow, 1);
    if (!state.noFeed.empty()) {
        console.writeLine(state.noFeed);
    } else {
        console.writeText("IMPEDANCE= ");
        console.writeText(state.impedanceRe);
        console.writeText(" +j ");
        console.writeLine(state.impedanceIm);
    }
    console.writeLine(state.frequencyText2);
    console.writeLine(state.frequencyText);
    const GainLabels& labels = gainLabels(state.gainKind);
    console.writeText(labels.plotName);
    console.writeText(formatNumber(gain));
    console.writeLine(labels.plotUnit);
}

void writeFieldName(Console& console, std::string_view name) { writeAt(console, kFieldNameRow, 1, name); }

void writeResultLabel(Console& console, std::string_view label) {
    if (!label.empty()) writeAt(console, kAntennaTextRow - 1, 1, label);
}

void writeViewKeys(Console& console) {
    // F, A, V, W and C: no extended key the view uses has their scan codes
    // (F9, C's, opens the chart as C does; Shift+F4, W's, fits the view).
    static constexpr std::pair<int, const char*> kViewKeys[] = {
        {9, "F FIELD"}, {10, "A FIT SCALE"}, {11, "V PATTERN"}, {22, "? ALL KEYS"}, {29, "C CURRENTS"},
        {30, "W FIT VIEW"}};
    for (const auto& [row, text] : kViewKeys) writeAt(console, row, kPanelColumn, text);
}

}  // namespace kelvane
