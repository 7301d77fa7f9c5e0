#pragma once
// The isolation data a coupling calculation (CP) prints after its last
// port's execution: a heading, a few lines naming the columns, then a row
// for each pair of segments (tag, segment, segment number of each, the
// largest coupling in dB, then the impedances for it). Both engines write
// the rows as words apart, so they are read by words.
#include <optional>
#include <string_view>

#include "records/nec_index.h"

namespace kelvane {

// Lines between the heading and its first row, at most.
inline constexpr int kMostLinesBeforeIsolationRows = 6;

bool isIsolationHeading(std::string_view line);

// A row of the table, or none for a line of any other shape.
std::optional<SegmentCoupling> isolationRow(std::string_view line);

}  // namespace kelvane
