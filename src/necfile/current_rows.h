#pragma once
// A currents table's rows. Each names its segment in its first column (SEG.
// NO.), and a PT card may have the engine print some segments only, so the
// table is read up to the blank line that ends it, never for as many rows
// as the model has segments.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "necfile/fixed_columns.h"
#include "necfile/nec2c_rows.h"
#include "necfile/nec_line_reader.h"

namespace kelvane {

// The segment number a currents row's first field holds (blanks, then
// digits, capped far beyond any model's count); nothing where it holds none:
// the line is no row (a blank line, a heading) and ends the table.
inline std::optional<std::size_t> currentRowSegment(std::string_view field) {
    constexpr std::size_t kBeyondEveryModel = 1000000;
    const std::size_t from = field.find_first_not_of(' ');
    if (from == std::string_view::npos) return std::nullopt;
    std::size_t number = 0;
    for (const char c : field.substr(from)) {
        if (c < '0' || c > '9') return std::nullopt;
        number = std::min(number * 10 + static_cast<std::size_t>(c - '0'), kBeyondEveryModel);
    }
    return number;
}

// Whether a line that names no segment ends a currents table: a blank line
// (as the engines end it) or another table's heading ("- - -", nec2c's
// "-----"). Any other
// such line inside the table (a stray text) is left out, the rows after it
// still read.
inline bool endsCurrentTable(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos || line.find("- - -") != std::string_view::npos ||
           line.find("-----") != std::string_view::npos;
}

// Reads a currents table from its first row to the line that ends it (read
// too), handing `take` each row's segment number (any whole number: a row
// may name a segment the model has not) and the row: nec2c's ten words
// where they stand (`fields`), else the classic line (`fields` null). Gives
// back how many lines inside it were left out. Stops, as reading a line
// does, past the file's end: a table the file ends in is cut off.
template <typename Take>
std::size_t readCurrentRows(NecLineReader& file, Take take) {
    std::size_t passedOver = 0;
    for (;;) {
        CurrentRowFields fields;
        if (file.readNec2cCurrentRow(fields)) {
            // A first word that is no whole number names no segment (0).
            take(currentRowSegment(fields[0]).value_or(0), &fields, std::string_view{});
            continue;
        }
        const std::string& line = file.readLine();
        const std::optional<std::size_t> segment =
            currentRowSegment(columnView(line, kClassicCurrentFields[0].first, kClassicCurrentFields[0].last));
        if (!segment) {
            if (endsCurrentTable(line)) return passedOver;
            ++passedOver;
            continue;
        }
        take(*segment, static_cast<const CurrentRowFields*>(nullptr), std::string_view(line));
    }
}

}  // namespace kelvane
