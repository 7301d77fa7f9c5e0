#include "necfile/nec2c_translator.h"

#include <optional>

#include "necfile/blank_runs.h"
#include "necfile/current_rows.h"
#include "necfile/nec2c_rows.h"

namespace kelvane {

namespace {

// The classic landmarks, in the columns the readers look for them.
const std::string kInputParameterHeading = std::string(42, ' ') + "- - - ANTENNA INPUT PARAMETERS - - -";
const std::string kSegmentationHeading = std::string(33, ' ') + "- - - - SEGMENTATION DATA - - - -";
const std::string kCurrentsHeading = std::string(29, ' ') + "- - - CURRENTS AND LOCATION - - -";
const std::string kPatternUnits =
    "  DEGREES  DEGREES       DB      DB      DB        RATIO     DEG.              VOLTS/M    "
    "DEGREES      VOLTS/M    DEGREES";
constexpr std::size_t kFrequencyColumn = 37;

// Lines from a heading up to the first table row, in the classic layout:
// the row follows the heading after this many lines.
constexpr std::size_t kInputParameterBlock = 3;
constexpr std::size_t kSegmentationBlock = 8;
constexpr std::size_t kCurrentsBlock = 6;
// nec2c's own blocks are a few lines long; a heading that is not followed by
// its column names within this many lines is left as it stands.
constexpr std::size_t kMostHeldLines = 12;

bool isBlank(std::string_view line) { return firstNotBlank(line) == std::string_view::npos; }

// "---------- SEGMENTATION DATA ----------" gives "SEGMENTATION DATA";
// `text` is a line after its blanks.
std::string_view headingName(std::string_view text) {
    if (!startsWith(text, "---")) return {};  // most lines, before their end is looked at
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.size() < 8 || text.substr(text.size() - 3) != "---") return {};
    const std::size_t first = text.find_first_not_of('-');
    const std::size_t last = text.find_last_not_of('-');
    if (first == std::string_view::npos) return {};
    text = text.substr(first, last - first + 1);
    const std::size_t from = text.find_first_not_of(' '), to = text.find_last_not_of(' ');
    return from == std::string_view::npos ? std::string_view{} : text.substr(from, to - from + 1);
}

std::string atFrequencyColumn(std::string_view line) {
    return std::string(kFrequencyColumn - 1, ' ') + std::string(afterBlanks(line));
}

}  // namespace

bool isNec2cBanner(std::string_view line) {
    return line.find("NUMERICAL ELECTROMAGNETICS CODE (nec2c)") != std::string_view::npos ||
           line.find("NUMERICAL ELECTROMAGNETICS CODE (nec2++)") != std::string_view::npos;
}

bool Nec2cTranslator::translateOrKeep(std::string_view line, std::deque<std::string>& out) {
    if (frequencyFollowUp_) {
        frequencyFollowUp_ = false;
        if (!isBlank(line)) {
            out.push_back(atFrequencyColumn(line));
            return false;
        }
    }
    if (heldFor_ != Table::None) {
        holdHeadingBlock(line, out);
        return false;
    }
    if (rows_ != Table::None && translateTableRow(line, out)) return false;
    if (receivingHeadingSeen_ && startsWith(afterBlanks(line), "(DEG)")) {
        // The receiving pattern's units line: its rows follow, read as a
        // pattern table's.
        receivingHeadingSeen_ = false;
        out.push_back(kPatternUnits);
        rows_ = Table::ReceivingPattern;
        return false;
    }

    const std::string_view text = afterBlanks(line);
    const std::string_view heading = headingName(text);
    const auto startBlock = [&](Table table, const std::string& classic, std::size_t blockLines) {
        out.push_back(classic);
        heldFor_ = table;
        blockLines_ = blockLines;
    };
    if (heading == "ANTENNA INPUT PARAMETERS") {
        startBlock(Table::InputParameters, kInputParameterHeading, kInputParameterBlock);
    } else if (heading == "SEGMENTATION DATA") {
        startBlock(Table::Segments, kSegmentationHeading, kSegmentationBlock);
    } else if (heading == "CURRENTS AND LOCATION") {
        startBlock(Table::Currents, kCurrentsHeading, kCurrentsBlock);
    } else if (heading == "NORMALIZED RECEIVING PATTERN") {
        receivingHeadingSeen_ = true;
        out.emplace_back(line);
    } else if (line.substr(0, 9).find("DEGREES") != std::string::npos) {
        out.push_back(kPatternUnits);
        rows_ = Table::Pattern;
    } else if (startsWith(text, "FREQUENCY :") || startsWith(text, "FREQUENCY=")) {
        out.push_back(atFrequencyColumn(line));
        frequencyFollowUp_ = true;
    } else if (std::optional<std::string> card = classicDataCardLine(line)) {
        out.push_back(std::move(*card));
    } else {
        return true;
    }
    return false;
}

// A table ends at its first blank line; a line of another shape ends it too
// (inside a pattern table, only the next card's echo) and is then looked at
// like any other line.
bool Nec2cTranslator::translateTableRow(std::string_view line, std::deque<std::string>& out) {
    const Table table = rows_;
    if (isBlank(line)) {
        rows_ = Table::None;
        out.emplace_back();
        return true;
    }
    std::optional<std::string> classic;
    switch (table) {
    case Table::InputParameters: classic = classicInputParameterRow(line); break;
    case Table::Segments: classic = classicSegmentRow(line); break;
    case Table::Currents: classic = classicCurrentRow(line); break;
    case Table::Pattern: classic = classicPatternRow(line); break;
    case Table::ReceivingPattern: classic = classicReceivingRow(line); break;
    case Table::None: break;
    }
    const bool patternTable = table == Table::Pattern || table == Table::ReceivingPattern;
    const bool wireTable = table == Table::Segments || table == Table::Currents;
    if (!classic && (patternTable || wireTable) && !classicDataCardLine(line) &&
        !(wireTable && endsCurrentTable(line))) {
        // A pattern table ends at a blank line or the next card's echo only,
        // the segmentation and currents tables at a blank line or another
        // heading: a line of another shape inside one is handed on as it
        // stands, for the reader to pass over, and the rows after it are
        // still rows.
        out.emplace_back(line);
        return true;
    }
    if (!classic) {
        rows_ = Table::None;
        return false;
    }
    out.push_back(std::move(*classic));
    return true;
}

// The lines between a heading and its table are counted out to the classic
// number: blank lines are added after the heading when nec2c has fewer, and
// the first ones dropped when it has more. The block ends at the column
// names' second line, which begins "No:" (nec2++: "NO." above the input
// parameters).
void Nec2cTranslator::holdHeadingBlock(std::string_view line, std::deque<std::string>& out) {
    held_.emplace_back(line);
    if (startsWith(afterBlanks(line), "No:") || startsWith(afterBlanks(line), "NO.")) {
        for (std::size_t i = held_.size(); i < blockLines_; ++i) out.emplace_back();
        const std::size_t from = held_.size() > blockLines_ ? held_.size() - blockLines_ : 0;
        out.insert(out.end(), held_.begin() + static_cast<std::ptrdiff_t>(from), held_.end());
        rows_ = heldFor_;
    } else if (held_.size() < kMostHeldLines) {
        return;
    } else {
        out.insert(out.end(), held_.begin(), held_.end());
    }
    held_.clear();
    heldFor_ = Table::None;
}

void Nec2cTranslator::finish(std::deque<std::string>& out) {
    out.insert(out.end(), held_.begin(), held_.end());
    held_.clear();
    heldFor_ = Table::None;
}

}  // namespace kelvane
