#pragma once
// A pattern table's rows as the figures want them (the sweep reads one table
// of every frequency for them): each row's angles and field magnitudes, and
// the table's peak TOTAL gain. Of a row whose words have the fixed form the
// engines print, only those the figures use are read, the quick way;
// every other line as WholeRows reads it, so the rows and the peak are the
// same as read whole.
#include <cfloat>
#include <string_view>

#include "console/rounding.h"
#include "necfile/fixed_pattern_row.h"
#include "necfile/pattern_row_reading.h"

namespace kelvane {

class FigureRows {
public:
    static constexpr std::size_t kFieldsRead = WholeRows::kFieldsRead;

    FigureRows(PatternRows& out, bool logTrace, bool axisGains)
        : out_(out), logTrace_(logTrace), whole_(out, logTrace, axisGains, [] {}) {}

    // The rows read ahead, taken apart as WholeRows takes them.
    template <typename Counted>
    void takeBuffered(NecLineReader& file, StoredPattern&, Counted counted) {
        file.takeBufferedNec2cPatternRows([&](const PatternRowFields& row) { counted(nec2cRow(row)); }, kFieldsRead);
    }

    double nec2cRow(const PatternRowFields& fields) {
        FixedRowValues values;
        return readFixedRowValues(fields, values) ? fixedRow(values) : whole_.nec2cRow(fields);
    }
    double classicRow(std::string_view line) {
        FixedRowValues values;
        return readFixedClassicRowValues(line, values) ? fixedRow(values) : whole_.classicRow(line);
    }

private:
    // What WholeRows keeps of such a row that the figures use, the same way.
    double fixedRow(const FixedRowValues& values) {
        const double total = values.totalGain;
        // A fixed-form value fitting its column is always within a float.
        if (static_cast<float>(total) > out_.peakGainTotal) out_.peakGainTotal = static_cast<float>(total);
        PatternRow row;
        row.vertical = toStored(logTrace_ ? 0.0 : values.thetaField);
        row.horizontal = toStored(values.phiField);
        row.angle = toStored(values.theta);
        row.secondAngle = toStored(values.phi);
        out_.rows.push_back(row);
        return total;
    }

    PatternRows& out_;
    bool logTrace_;
    WholeRows whole_;
};

}  // namespace kelvane
