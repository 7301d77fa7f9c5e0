#pragma once
// The texts of the wire view: the key panel, the segment data below the
// picture, the current legend and the antenna texts over the picture.
#include <cstddef>
#include <string>
#include <string_view>

#include "records/shown_result_record.h"
#include "wireview/class_colours.h"
#include "wireview/view_transform.h"
#include "wireview/wire_model.h"

namespace kelvane {

class Console;

enum class CurrentForm { Short, Long };

void writeKeyPanel(Console& console, const ViewTransform& view);
void writeAxisLength(Console& console, const ViewTransform& view);
void writeViewAngles(Console& console, const ViewTransform& view);

// The column heading, then the data row and current line of segment `number`.
void writeSegmentHeader(Console& console);
void writeSegmentData(Console& console, const WireSegment& segment, int number, CurrentForm form);

// The lower limit of each current class 1 to 10, in its class's colour of `colours`.
void writeLegend(Console& console, float currentScale, const ClassColours& colours);

// Below the legend, in its colour, the key to segments without a current
// (`shown`), or blanks where it stood.
void writeNoCurrentKey(Console& console, bool shown);

// What the message row says of a model where `withCurrent` of its
// `segments` segments have a current: why the others are drawn without
// one; "" when every one has a current, or there are none.
std::string currentsNote(std::size_t withCurrent, std::size_t segments);

// Impedance, the two frequency texts and the peak gain `gain`, from row 2.
void writeAntennaTexts(Console& console, const ShownResultRecord& state, float gain);

// The overlay's field, on the row below the antenna texts.
void writeFieldName(Console& console, std::string_view name);

// Which result the view shows ("RESULT k/n"), on the row above the antenna
// texts; nothing for "".
void writeResultLabel(Console& console, std::string_view label);

// The keys F, A, V, W and C, and "?" for the whole list, in the panel's
// free rows.
void writeViewKeys(Console& console);

}  // namespace kelvane
