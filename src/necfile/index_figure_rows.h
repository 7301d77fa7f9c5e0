#pragma once
// A block's first table read once, in the index's own pass, for both what
// the index counts and what the sweep's figures use: each row's TOTAL gain
// as the index takes it, and its angles and fields as FigureRows keeps them.
// A row FigureRows cannot keep (a field beyond a float, which would stop a
// reading of the table whole) leaves the table without figures, and so does
// a table longer than `mostRows` (the sweep then reads it again, into room
// of its own size, rather than the rows growing here by copies); its gains
// are still counted, as TotalGainOnly counts them.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "console/program_stop.h"
#include "necfile/figure_rows.h"
#include "necfile/masked_row_split.h"
#include "necfile/pattern_row_reading.h"
#include "necfile/row_template.h"

namespace kelvane {

// The template rows are held against, and how many rows were read the
// general way since it was taken: a reader's, kept from table to table (the
// tables of a sweep are of one shape). With them the room the template's
// rows are written into before they join the table's: room made in the
// table itself for each run of them was cleared first, and most of it, as
// much as the bytes read ahead might hold, went unused.
struct HeldTemplate {
    RowTemplate shape;
    std::size_t generalRows = 0;
    std::vector<PatternRow> taken;
};

class IndexFigureRows {
public:
    static constexpr std::size_t kFieldsRead = FigureRows::kFieldsRead;

    // `angles` may hold the angles of other tables' rows: an angle is read
    // alike whatever the table. So may `held` be another table's template:
    // a row it takes is one the general way takes alike, and a row it does
    // not take is read that way.
    IndexFigureRows(PatternRows& out, bool logTrace, bool axisGains, std::size_t mostRows, AngleCache& angles,
                    HeldTemplate& held)
        : out_(out), figures_(out, logTrace, axisGains), mostRows_(mostRows), logTrace_(logTrace), angles_(angles),
          held_(held), rowTemplate_(held.shape) {}

    template <typename Counted>
    void takeBuffered(NecLineReader& file, StoredPattern& pattern, Counted counted) {
        if (!readable_) return totals_.takeBuffered(file, pattern, counted);
        file.takeBufferedNec2cPatternLines([&](std::string_view rest) { return takeLines(rest, pattern, counted); });
    }

    double nec2cRow(const PatternRowFields& fields) {
        return orTotal([&] { return figures_.nec2cRow(fields); }, [&] { return totals_.nec2cRow(fields); });
    }
    double classicRow(std::string_view line) {
        return orTotal([&] { return figures_.classicRow(line); }, [&] { return totals_.classicRow(line); });
    }

    // The gains TotalGainOnly kept itself, into the table's peak.
    void addTo(StoredPattern& pattern) const { totals_.addTo(pattern); }
    // Whether every row was kept for the figures.
    bool readable() const { return readable_; }

private:
    // The rows read ahead: those that match the template the quick way, each
    // other one the general way, the template taken from one such row in
    // every kRowsPerTemplate. Gives the bytes taken, up to the first line
    // that is no row standing whole.
    template <typename Counted>
    std::size_t takeLines(std::string_view rest, StoredPattern& pattern, Counted counted) {
        std::size_t taken = 0;
        for (;;) {
            if (rowTemplate_.usable && out_.rows.size() < mostRows_) {
                const std::size_t fit = (rest.size() - taken) / (rowTemplate_.length + 1);
                const std::size_t room = std::min(mostRows_ - out_.rows.size(), fit);
                std::vector<PatternRow>& into = held_.taken;
                if (into.size() < room) into.resize(room);
                TemplateRowsTaken fast;
                takeTemplateRows(rest.data() + taken, rest.size() - taken, rowTemplate_, logTrace_, angles_,
                                 into.data(), room, fast);
                out_.rows.insert(out_.rows.end(), into.begin(), into.begin() + static_cast<std::ptrdiff_t>(fast.rows));
                if (fast.rows > 0) {
                    taken += fast.bytes;
                    // A fixed-form value is within a float.
                    out_.peakGainTotal = std::max(out_.peakGainTotal, static_cast<float>(fast.largestTotal));
                    pattern.rowCount += fast.rows - 1;
                    counted(fast.largestTotal);
                }
            }
            // The next row, where it stands whole as the masked split takes
            // it: a LF among its first kMaskedRow characters, no CR before.
            const std::string_view left = rest.substr(taken);
            const std::size_t length = left.substr(0, kMaskedRow).find('\n');
            if (length == std::string_view::npos) return taken;
            const std::string_view row = left.substr(0, length);
            PatternRowFields fields;
            if (row.find('\r') != std::string_view::npos || !splitMaskedRow(row, fields, kFieldsRead)) return taken;
            counted(nec2cRow(fields));
            if (held_.generalRows++ % kRowsPerTemplate == 0) takeTemplateOf(row);
            taken += length + 1;
            if (!readable_) return taken;
        }
    }

    // A row of no template's shape (nec2c leaves a null's SENSE blank) leaves
    // a usable template as it is.
    void takeTemplateOf(std::string_view row) {
        RowTemplate taken = rowTemplate(row);
        if (taken.usable || !rowTemplate_.usable) rowTemplate_ = taken;
    }

    template <typename Figures, typename Total>
    double orTotal(Figures figures, Total total) {
        if (readable_ && out_.rows.size() >= mostRows_) readable_ = false;
        if (readable_) {
            try {
                return figures();
            } catch (const ProgramStop& stop) {
                if (stop.message() != kOverflow) throw;
                readable_ = false;
            }
        }
        return total();
    }

    PatternRows& out_;
    FigureRows figures_;
    std::size_t mostRows_;
    bool logTrace_;
    TotalGainOnly totals_;
    bool readable_ = true;
    AngleCache& angles_;
    HeldTemplate& held_;
    RowTemplate& rowTemplate_;  // held_'s
};

}  // namespace kelvane
