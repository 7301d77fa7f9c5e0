#pragma once
// nec2c's pattern rows taken apart from masks with a bit for each character:
// the way through long tables, built twice, for the baseline processor and
// for one with AVX2, and chosen when the program starts.
#include <cstddef>
#include <string_view>

#include "necfile/nec2c_rows.h"

namespace kelvane {

// Rows shorter than this are taken apart from masks.
inline constexpr std::size_t kMaskedRow = 128;

// splitPatternRow for a row shorter than kMaskedRow, of which kMaskedRow
// bytes from its start may be read; `wanted` is at most the fields' number.
bool splitMaskedRow(std::string_view row, PatternRowFields& fields, std::size_t wanted);

// The line starting at `text`, split as splitMaskedRow splits it, where it
// ends with a LF among its first kMaskedRow characters, before `available`
// (the file's characters from `text`; kMaskedRow may be read, whatever
// stands past them); `length` is then the line's length, without the LF.
// NoLine where it does not end so (a CR, a longer line, the buffer's end).
enum class MaskedLine { Row, NotRow, NoLine };
MaskedLine splitMaskedLine(const char* text, std::size_t available, PatternRowFields& fields, std::size_t wanted,
                           std::size_t& length);

// The two builds, for the tests to hold against each other; the AVX2 one
// only where avx2Runs() says it runs.
bool splitMaskedRowBaseline(std::string_view row, PatternRowFields& fields, std::size_t wanted);
bool splitMaskedRowAvx2(std::string_view row, PatternRowFields& fields, std::size_t wanted);
MaskedLine splitMaskedLineBaseline(const char* text, std::size_t available, PatternRowFields& fields,
                                   std::size_t wanted, std::size_t& length);
MaskedLine splitMaskedLineAvx2(const char* text, std::size_t available, PatternRowFields& fields, std::size_t wanted,
                               std::size_t& length);
bool avx2Runs();

}  // namespace kelvane
