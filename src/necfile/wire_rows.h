#pragma once
// The wires of a NEC output file: the rows of its segmentation table and the
// currents of the table after the excitation card, as plain records.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "necfile/nec_line_reader.h"
#include "records/nec_index.h"

namespace kelvane {

// The most segments a model may have: their count is a 16-bit integer.
inline constexpr std::size_t kMostSegments = 32767;

// Whether a line inside the segmentation table has a row's shape: each of
// the classic fields read blank or one word, not run on from the field before
// (as the engines write every row, and a row cut short). Any other line (a
// stray text, a page heading) is left out, so no segment is made of it and
// the rows after it keep their numbers.
bool isSegmentationRow(std::string_view line);

// One row of the segmentation table. Stops with "Overflow" for a tag beyond
// the 16-bit range (or no number at all) and for a number beyond the 32-bit
// one; `shownName` names the file in the stop.
SegmentRow segmentRow(std::string_view line, const std::string& shownName);

// The same row as nec2c prints it, taken apart where it stands (see
// NecLineReader::readNec2cSegmentRow), where each of its words fits its
// classic field as it is (fitsClassicSegmentFields): the values its classic
// line holds, without making the line. classicSegmentLine makes it, for
// any other such row.
bool fitsClassicSegmentFields(const SegmentRowFields& fields);
SegmentRow segmentRow(const SegmentRowFields& fields, const std::string& shownName);
std::string classicSegmentLine(const SegmentRowFields& fields);

// Reads a segmentation table whose heading's lines were just read, up to
// the blank line that ends it (read too) or the file's end: `take` is
// handed each row, as nec2c's words where they stand and fit the classic
// fields, else as the classic line (both as segmentRow takes them), and
// `passOver` is called for each line of the table that is no row.
template <typename Take, typename PassOver>
void readSegmentationRows(NecLineReader& file, Take take, PassOver passOver) {
    while (!file.atEnd()) {
        SegmentRowFields fields;
        std::string classic;
        if (file.readNec2cSegmentRow(fields)) {
            if (fitsClassicSegmentFields(fields)) {
                take(fields);
                continue;
            }
            classic = classicSegmentLine(fields);
        }
        const std::string& line = classic.empty() ? file.readLine() : classic;
        if (line.empty()) return;
        if (isSegmentationRow(line)) take(std::string_view(line));
        else passOver();
    }
}

// A currents table whose heading's lines were just read, from its first row
// to the line that ends it: one current for each of the model's
// `segmentCount` segments, given by the row that names the segment
// (unprinted where none does). Stops as reading a field does, past the
// file's end (a table the file ends in), and with "Overflow" for a row that
// names no segment of the model. Lines of no row's shape inside it are
// left out, and counted in `passedOver` where given.
std::vector<SegmentCurrent> readCurrentTable(NecLineReader& file, std::size_t segmentCount,
                                             std::size_t* passedOver = nullptr);

// Reads the file at `path` again for its wires: the segmentation table and
// the first currents table after the excitation card. Stops the program
// (in readWireModel) when the file lacks one of them or ends early, and with
// "Overflow" for a row segmentRow refuses or more than kMostSegments rows.
// Lines of no row's shape in either table are left out.
WireRows readWireRows(const std::string& path, const std::string& shownName);

}  // namespace kelvane
