#pragma once
// nec2c's pattern rows taken apart from masks with a bit for each character:
// the way through long tables, built for the baseline processor and for one
// with AVX2, and chosen when the program starts.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "necfile/nec2c_rows.h"

namespace kelvane {

struct PatternRow;
struct RowTemplate;
struct AngleCache;

// Rows shorter than this are taken apart from masks.
inline constexpr std::size_t kMaskedRow = 128;

// splitPatternRow for a row shorter than kMaskedRow, of which kMaskedRow
// bytes from its start may be read; `wanted` is at most the fields' number.
bool splitMaskedRow(std::string_view row, PatternRowFields& fields, std::size_t wanted);

// The lines from `text` (`available` characters of the file's, and
// kMaskedRow more that may be read, whatever stands there), split one after
// another as splitMaskedRow splits them, each row's fields handed to
// `take(context, fields)`: up to the first line that is no row, or does not
// end with a LF among its first kMaskedRow characters and before
// `available` (a CR, a longer line, the buffer's end). Gives the number of
// characters of the rows taken, their LFs included.
using TakeRow = void (*)(void* context, const PatternRowFields& fields);
std::size_t splitMaskedLines(const char* text, std::size_t available, std::size_t wanted, TakeRow take,
                             void* context);

// What a scan keeps of a column of two-decimal numbers (see twoDecimalOrder
// in number_field.h): the rows taken, and the largest order among them.
struct TwoDecimalColumn {
    std::size_t rows = 0;
    std::int64_t largest = 0;
};

// Takes the rows from `text` as splitMaskedLines does, while field `field`
// of each (one before the sense) is a two-decimal number of at most `width`
// characters: counts them into `column` and keeps the largest order. Stops
// before the first line that is not such a row; gives the characters taken.
// A table's largest gain is so found without taking its rows apart.
std::size_t scanTwoDecimalColumn(const char* text, std::size_t available, std::size_t field, unsigned width,
                                 TwoDecimalColumn& column);

// What takeTemplateRows took: the bytes of the rows, their number, and the
// largest TOTAL gain among them.
struct TemplateRowsTaken {
    std::size_t bytes = 0;
    std::size_t rows = 0;
    double largestTotal = 0;
};

// Takes the rows from `text` (as splitMaskedLines) while each matches
// `rowTemplate` (row_template.h), at most `room` of them: each row's angles
// and field magnitudes into `out` as the sweep's figures keep them (E(theta)
// as 0 where `logTrace`), its TOTAL gain into the largest. Every row so
// taken is one splitMaskedLines takes and readFixedRowValues reads, or,
// where a field magnitude's power is beyond 10^22 (the fixed form's range),
// one FigureRows reads the general way; with the same values. It stops
// before any other (a field beyond a float among them).
void takeTemplateRows(const char* text, std::size_t available, const RowTemplate& rowTemplate, bool logTrace,
                      AngleCache& angles, PatternRow* out, std::size_t room, TemplateRowsTaken& taken);

// Takes the rows from `text` while each matches `rowTemplate`, as
// takeTemplateRows does, with only their TOTAL gains: counts them into
// `column` and keeps the largest order (scanTwoDecimalColumn's, the TOTAL
// gain being the row's field 4 and the template's column its width). Every
// row so taken is one scanTwoDecimalColumn takes, with the same order; it
// stops before any other. Gives the characters taken.
std::size_t scanTemplateTotals(const char* text, std::size_t available, const RowTemplate& rowTemplate,
                               TwoDecimalColumn& column);

// One build of the five above, and the builds this processor runs (the
// baseline first, then AVX2 and AVX-512BW where it has them); the program
// uses the last.
// The tests hold each against the plain split.
struct MaskedSplitBuild {
    const char* name;
    bool (*splitRow)(std::string_view row, PatternRowFields& fields, std::size_t wanted);
    std::size_t (*splitLines)(const char* text, std::size_t available, std::size_t wanted, TakeRow take,
                              void* context);
    std::size_t (*scanColumn)(const char* text, std::size_t available, std::size_t field, unsigned width,
                              TwoDecimalColumn& column);
    void (*takeTemplate)(const char* text, std::size_t available, const RowTemplate& rowTemplate, bool logTrace,
                         AngleCache& angles, PatternRow* out, std::size_t room, TemplateRowsTaken& taken);
    std::size_t (*scanTemplateTotals)(const char* text, std::size_t available, const RowTemplate& rowTemplate,
                                      TwoDecimalColumn& column);
};
std::vector<MaskedSplitBuild> runnableMaskedSplitBuilds();

// Each build's own (the AVX2 one compiled for its processor, and the
// baseline where the compiler cannot build it).
MaskedSplitBuild baselineMaskedSplit();
MaskedSplitBuild avx2MaskedSplit();
MaskedSplitBuild avx512MaskedSplit();
MaskedSplitBuild avx512vbmiMaskedSplit();

}  // namespace kelvane
