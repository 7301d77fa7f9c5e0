#include "console/csv_cell.h"

#include "console/printable_name.h"

namespace kelvane {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one point among them, at least one digit; where they end.
std::size_t digitsEnd(std::string_view text, std::size_t at, bool allowPoint) {
    bool digit = false, point = false;
    for (; at < text.size(); ++at) {
        if (isDigit(text[at])) digit = true;
        else if (text[at] == '.' && allowPoint && !point) point = true;
        else break;
    }
    return digit ? at : std::string_view::npos;
}

// "nan" or "inf" in any case.
bool isNotANumberWord(std::string_view word) {
    if (word.size() != 3) return false;
    std::string lowered;
    for (const char c : word) lowered += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lowered == "nan" || lowered == "inf";
}

}  // namespace

bool isNumberCell(std::string_view text) {
    std::size_t at = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (isNotANumberWord(text.substr(at))) return true;
    at = digitsEnd(text, at, true);
    if (at == std::string_view::npos) return false;
    if (at == text.size()) return true;
    if (text[at] != 'E' && text[at] != 'e') return false;
    ++at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    return digitsEnd(text, at, false) == text.size();
}

std::string csvCell(std::string_view text) {
    std::string cell = printableName(text);
    // A spreadsheet runs a cell that begins so as a formula.
    if (!cell.empty() && cell.find_first_of("=+-@") == 0 && !isNumberCell(cell)) cell.insert(0, 1, '\'');
    if (cell.find_first_of(",\"") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace kelvane
