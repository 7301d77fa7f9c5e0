#pragma once
// The rows of one result's tables as the words the file writes, every digit
// kept (a nec2c file's words as they stand, a classic file's fields taken
// from their columns): what the CSV exports write out.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "records/nec_index.h"

namespace kelvane {

// One segment: its number, tag, centre and length (metres) from the
// segmentation table, its current (amperes, degrees) from a currents table
// (empty words where the table leaves the segment out).
struct CurrentWords {
    std::string segment, tag;
    std::string x, y, z, length;
    std::string real, imaginary, magnitude, phase;
};

// The segments of the file with the currents of result `number`'s frequency
// block, in table order; nothing when the file has no segmentation table or
// that block no currents table after the excitation card. Stops as reading
// the file does (gone, or ending inside a table); `shownName` names the file.
std::optional<std::vector<CurrentWords>> readCurrentWords(const NecIndex& index, int number,
                                                          const std::string& shownName);

// A pattern row's twelve fields in the classic order: theta, phi, the
// vertical (or major-axis), horizontal (or minor-axis) and total gains,
// axial ratio, tilt, sense (empty where the row has none), E(theta)'s
// magnitude and phase, E(phi)'s magnitude and phase.
using PatternWords = std::array<std::string, 12>;

struct PatternTableWords {
    bool axisGains = false;  // the gains are the major and minor axes'
    std::vector<PatternWords> rows;
};

// The rows of result `number`'s pattern table in file order; nothing for a
// result without one. Stops as readCurrentWords does.
std::optional<PatternTableWords> readPatternWords(const NecIndex& index, int number, const std::string& shownName);

}  // namespace kelvane
