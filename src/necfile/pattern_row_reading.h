#pragma once
// How a pattern table's rows are read, the two ways the reader wants them:
// only their TOTAL gains (the index pass, which reads every table once) or
// whole, with the peak gains of each field (a table about to be shown).
// Both read the same lines the same way, up to the line that ends the table.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <tuple>

#include "necfile/nec_line_reader.h"
#include "necfile/row_template.h"
#include "records/nec_index.h"

namespace kelvane {

// A pattern table ends at an empty line; after a file's last table both
// engines go straight on with the echo of the next data card.
bool endsPattern(std::string_view line);

// Where a nec2c pattern row's fields stand among its words.
enum Nec2cField {
    kTheta = 0, kPhi = 1, kVerticalGain = 2, kHorizontalGain = 3, kTotalGain = 4, kThetaField = 8, kPhiField = 10
};

// A nec2c field as a classic column `width` characters wide would hold it.
double fittedField(std::string_view word, int width);

// Whether a line that is no nec2c row has the shape of a pattern row in the
// classic columns the rows are read from: each of the angles and gains
// blank or one word with a blank before it. A line of any other shape inside a table (a
// stray line, a row of another layout) is passed over, never read in
// columns that do not hold its numbers.
bool isClassicPatternRow(std::string_view line);

// Whether an angle's word (a nec2c word, or a classic column's text without
// its blanks) holds the number a row is placed by: a row without both
// angles is left out.
bool hasPatternAngle(std::string_view word);

// Reads the rows of the pattern table whose heading was just read, up to the
// line that ends it, handing each to `rows`: nec2c's rows that stand whole
// in the bytes read ahead as `rows` takes them from there, the others taken
// apart one by one (also where the file's headings are out of order), any
// other line (and every line of a classic file) in its classic columns where
// it has their shape, else passed over and counted.
// Each gives back the row's TOTAL gain (NaN where it is no number, or `rows`
// keeps it itself). False when the file ends inside the table. The line
// that ends it, when asked for, is valid until the next read.
template <typename Rows>
bool readRows(NecLineReader& file, Rows& rows, StoredPattern& pattern, std::string_view* endingLine = nullptr) {
    const auto counted = [&pattern](double total) {
        ++pattern.rowCount;
        if (std::isfinite(total) && (!pattern.hasTotalGain || total > pattern.peakTotalGain)) {
            pattern.peakTotalGain = total;
            pattern.hasTotalGain = true;
        }
    };
    PatternRowFields fields;
    for (;;) {
        rows.takeBuffered(file, pattern, counted);
        if (file.readNec2cPatternRow(fields, Rows::kFieldsRead)) {
            counted(rows.nec2cRow(fields));
            continue;
        }
        if (file.atEnd()) return false;
        const std::string_view line = file.readLineView();
        if (endsPattern(line)) {
            if (endingLine) *endingLine = line;
            return true;
        }
        if (file.isNec2c() && splitPatternRowWithNonNumbers(line, fields))
            counted(rows.nec2cRow(fields));
        else if (isClassicPatternRow(line))
            counted(rows.classicRow(line));
        else
            ++pattern.passedOverLines;
    }
}

// Of each row, only the TOTAL gain: what the index keeps of a table whose
// rows are read again when they are shown. Gains written with two decimals
// are compared by their order, and only the largest converted; any other
// comes back.
class TotalGainOnly {
public:
    static constexpr std::size_t kFieldsRead = kTotalGain + 1;

    // The rows whose gain has two decimals, scanned without being taken apart.
    template <typename Counted>
    void takeBuffered(NecLineReader& file, StoredPattern& pattern, Counted) {
        TwoDecimalColumn column;
        file.takeBufferedNec2cPatternLines([&](std::string_view rest) { return scanRows(rest, column); });
        pattern.rowCount += column.rows;
        if (column.rows > 0) keep(column.largest);
    }

    double nec2cRow(const PatternRowFields& fields);
    double classicRow(std::string_view line);

    // The largest of those compared by their order, into the table's peak.
    void addTo(StoredPattern& pattern) const;

private:
    // The classic column's width: a wider gain is fitted into it first.
    static unsigned width();
    // Scans the rows that stand whole in `rest` into `column`, those of the
    // template's shape a whole row at a time, each other one on its own (a
    // template taken from one such row in every kRowsPerTemplate); gives the
    // bytes taken, up to the first line that is no such row.
    std::size_t scanRows(std::string_view rest, TwoDecimalColumn& column);
    bool ordered(std::string_view line, std::string_view field);
    void keep(std::int64_t order);

    std::int64_t most_ = 0;
    bool any_ = false;
    RowTemplate rowTemplate_;
    std::size_t rowsScannedAlone_ = 0;
};

// Every row whole, with the peak gains of each field.
class WholeRows {
public:
    static constexpr std::size_t kFieldsRead = std::tuple_size_v<PatternRowFields>;

    // `onRow` is called before each row is kept (to count what is kept).
    WholeRows(PatternRows& out, bool logTrace, bool axisGains, std::function<void()> onRow)
        : out_(out), logTrace_(logTrace), axisGains_(axisGains), onRow_(std::move(onRow)) {}

    template <typename Counted>
    void takeBuffered(NecLineReader& file, StoredPattern&, Counted counted) {
        file.takeBufferedNec2cPatternRows([&](const PatternRowFields& row) { counted(nec2cRow(row)); }, kFieldsRead);
    }

    double nec2cRow(const PatternRowFields& fields);
    double classicRow(std::string_view line);

private:
    // The E(phi) and total peak gains of the table, raised by one row's; the
    // row's TOTAL gain comes back (NaN where it is no number).
    template <typename Read>
    double otherGains(Read horizontalGain, Read totalGain, Read eTheta, Read ePhi);
    double addRow(double angle, double secondAngle, double gain, double vertical, double horizontal, double total);

    PatternRows& out_;
    bool logTrace_;
    bool axisGains_;
    std::function<void()> onRow_;
};

}  // namespace kelvane
