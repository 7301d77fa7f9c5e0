#pragma once
// Turns the lines of a nec2c output file, one after another, into the lines
// a classic NEC-2 output file has in their place, so that the fixed-column
// readers find their landmarks and fields where they look for them. Lines
// the readers never use pass unchanged.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// True for the line of nec2c's banner that names the engine, or of nec2++'s:
// nec2++ writes nec2c's layout with a few spellings of its own ("FREQUENCY=",
// "NO." column names, "*****  DATA CARD N0." echoes), which are translated
// alike.
bool isNec2cBanner(std::string_view line);

class Nec2cTranslator {
public:
    // Appends to `out` the classic lines standing for `line`: usually one,
    // more where the classic layout has extra blank lines, and none while the
    // lines between a heading and its table are held back to be counted.
    void translate(std::string_view line, std::deque<std::string>& out) {
        if (translateOrKeep(line, out)) out.emplace_back(line);
    }
    // The same, but a line that stands as it is (most lines) is left to the
    // caller, to take after what `out` holds: true for such a line. A reader
    // so copies it only into its own line.
    bool translateOrKeep(std::string_view line, std::deque<std::string>& out);

    // At the end of the file: appends whatever is still held back.
    void finish(std::deque<std::string>& out);

    // Whether the lines now translated are a pattern table's rows.
    bool readsPatternRows() const { return rows_ == Table::Pattern && heldFor_ == Table::None; }
    // Whether the lines now translated are a currents table's rows.
    bool readsCurrentRows() const { return rows_ == Table::Currents && heldFor_ == Table::None; }
    // Whether the lines now translated are the segmentation table's rows.
    bool readsSegmentRows() const { return rows_ == Table::Segments && heldFor_ == Table::None; }
    // Translates on as inside a pattern table, for reading that starts at its rows.
    void resumePatternRows() { *this = Nec2cTranslator(); rows_ = Table::Pattern; }

private:
    // A receiving pattern's rows are translated into a pattern table's but
    // are never read in nec2c's words, nor from where they start: they are
    // not `readsPatternRows`, so the reader keeps them when it reads them.
    enum class Table { None, InputParameters, Segments, Currents, Pattern, ReceivingPattern };

    bool translateTableRow(std::string_view line, std::deque<std::string>& out);
    void holdHeadingBlock(std::string_view line, std::deque<std::string>& out);

    Table rows_ = Table::None;      // the table whose rows are being translated
    Table heldFor_ = Table::None;   // the table whose heading block is being held
    std::size_t blockLines_ = 0;    // lines between that heading and its first row, classically
    std::vector<std::string> held_;
    bool frequencyFollowUp_ = false;
    bool receivingHeadingSeen_ = false;  // a receiving pattern's heading, its units line still to come
};

}  // namespace kelvane
