#include "necfile/nec2c_rows.h"

#include "necfile/blank_runs.h"
#include "necfile/masked_row_split.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <vector>

namespace kelvane {

namespace {

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> found;
    forEachWord(line, [&](std::string_view word) {
        found.push_back(word);
        return true;
    });
    return found;
}

bool isNumber(std::string_view word) {
    if (word.empty()) return false;
    std::size_t at = (word[0] == '-' || word[0] == '+') ? 1 : 0;
    // Compared directly, not through the locale's table: every row's fields come here.
    return at < word.size() && ((word[at] >= '0' && word[at] <= '9') || word[at] == '.');
}

// What nec2c writes where a value is no number: "nan", "-nan", "inf" and the like.
bool isNotANumberWord(std::string_view word) {
    if (!word.empty() && (word[0] == '-' || word[0] == '+')) word.remove_prefix(1);
    const auto lowered = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    if (word.size() != 3) return false;
    const std::string text{lowered(word[0]), lowered(word[1]), lowered(word[2])};
    return text == "nan" || text == "inf";
}

bool allNumbers(const std::vector<std::string_view>& fields) {
    for (std::string_view field : fields)
        if (!isNumber(field)) return false;
    return true;
}

void putAt(std::string& line, int first, std::string_view text) {
    const auto from = static_cast<std::size_t>(first - 1);
    if (line.size() < from + text.size()) line.resize(from + text.size(), ' ');
    line.replace(from, text.size(), text);
}

// Numbers end at the field's last column, as fixed-format output writes them.
void putRight(std::string& line, ClassicField field, std::string_view number) {
    const std::string text = fittedNumber(number, field.width());
    putAt(line, std::max(1, field.last - static_cast<int>(text.size()) + 1), text);
}

std::string rightAligned(const std::vector<ClassicField>& fields, const std::vector<std::string_view>& values) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) putRight(line, fields[i], values[i]);
    return line;
}

}  // namespace

const std::array<ClassicField, 12> kClassicPatternFields = {{
    {1, 8}, {10, 17}, {19, 28}, {30, 36}, {38, 44}, {46, 55}, {57, 64},  // angles .. tilt
    {67, 72}, {75, 87}, {90, 96}, {100, 111}, {114, 120},                // sense, fields
}};

// A number that does not fit its classic field is written again with fewer
// decimals (or, failing that, fewer digits in exponent form), so that the
// field's columns still hold the whole number rather than its tail.
std::string fittedNumber(std::string_view number, int width) {
    if (static_cast<int>(number.size()) <= width) return std::string(number);
    const std::string text(number);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return text;
    char buffer[64];
    for (int decimals = 6; decimals >= 0; --decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        if (static_cast<int>(std::string_view(buffer).size()) <= width) return buffer;
    }
    for (int digits = 6; digits >= 0; --digits) {
        std::snprintf(buffer, sizeof buffer, "%.*E", digits, value);
        if (static_cast<int>(std::string_view(buffer).size()) <= width) return buffer;
    }
    return text;
}

namespace {


// A row of any length, word by word, each field but the sense taken where
// `accepted` takes it.
template <typename Accepted = bool (*)(std::string_view)>
bool splitLongPatternRow(std::string_view row, PatternRowFields& fields, Accepted accepted = isNumber) {
    constexpr std::size_t kSense = 7;
    std::size_t count = 0;
    forEachWord(row, [&](std::string_view word) {
        if (count < fields.size()) fields[count] = word;
        return ++count <= fields.size();
    });
    if (count == 11) {
        for (std::size_t i = 11; i > kSense; --i) fields[i] = fields[i - 1];
        fields[kSense] = {};
    } else if (count != 12) {
        return false;
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (i != kSense && !accepted(fields[i])) return false;
    return true;
}

}  // namespace

bool splitPatternRow(std::string_view row, PatternRowFields& fields, std::size_t wanted) {
    if (row.size() >= kMaskedRow) return splitLongPatternRow(row, fields);
    // Copied into a block that may be read whole; the fields still point into `row`.
    char block[kMaskedRow];
    std::memcpy(block, row.data(), row.size());
    if (!splitMaskedRow({block, row.size()}, fields, std::min(wanted, fields.size()))) return false;
    for (std::size_t i = 0; i < std::min(wanted, fields.size()); ++i)
        if (!fields[i].empty()) fields[i] = row.substr(static_cast<std::size_t>(fields[i].data() - block), fields[i].size());
    return true;
}

bool splitReadablePatternRow(std::string_view row, PatternRowFields& fields, std::size_t wanted) {
    return row.size() < kMaskedRow ? splitMaskedRow(row, fields, std::min(wanted, fields.size()))
                                   : splitLongPatternRow(row, fields);
}

bool splitPatternRowWithNonNumbers(std::string_view row, PatternRowFields& fields) {
    return splitLongPatternRow(row, fields, [](std::string_view word) { return isNumber(word) || isNotANumberWord(word); });
}

std::optional<std::string> classicPatternRow(std::string_view row) {
    PatternRowFields fields;
    if (!splitPatternRow(row, fields)) return std::nullopt;
    constexpr std::size_t kSense = 7;
    std::string line;
    line.reserve(kClassicPatternFields.back().last);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i == kSense) {
            putAt(line, 67, fields[i]);
        } else {
            putRight(line, kClassicPatternFields[i], fields[i]);
        }
    }
    return line;
}

std::optional<std::string> classicSegmentRow(std::string_view row) {
    const std::vector<std::string_view> fields = words(row);
    if (fields.size() != 12 || !allNumbers(fields)) return std::nullopt;
    return rightAligned({kClassicSegmentFields.begin(), kClassicSegmentFields.end()}, fields);
}

namespace {

// A row of exactly as many words as `fields` holds, every one a number.
template <std::size_t N>
bool splitNumberRow(std::string_view row, std::array<std::string_view, N>& fields) {
    std::size_t count = 0;
    forEachWord(row, [&](std::string_view word) {
        if (count < fields.size()) fields[count] = word;
        return ++count <= fields.size();
    });
    return count == fields.size() && std::all_of(fields.begin(), fields.end(), isNumber);
}

}  // namespace

const std::array<ClassicField, 12> kClassicSegmentFields = {{
    {1, 6}, {8, 16}, {18, 26}, {28, 36}, {38, 46}, {48, 57}, {59, 67}, {69, 77}, {79, 83}, {85, 88}, {90, 93}, {95, 100},
}};

const std::array<ClassicField, 10> kClassicCurrentFields = {{
    {1, 6}, {8, 11}, {13, 20}, {22, 29}, {31, 38}, {40, 47}, {49, 60}, {62, 72}, {74, 84}, {86, 93},
}};

bool splitSegmentRow(std::string_view row, SegmentRowFields& fields) { return splitNumberRow(row, fields); }

bool splitCurrentRow(std::string_view row, CurrentRowFields& fields) { return splitNumberRow(row, fields); }

std::optional<std::string> classicReceivingRow(std::string_view row) {
    std::array<std::string_view, 4> fields;
    if (!splitNumberRow(row, fields)) return std::nullopt;
    const auto [theta, phi, db, magnitude] = fields;
    const std::string words = std::string(theta) + ' ' + std::string(phi) + ' ' + std::string(db) + " -999.99 " +
                              std::string(db) + " 0.00000 0.00 LINEAR " + std::string(magnitude) +
                              " 0.00 0.00000E+00 0.00";
    return classicPatternRow(words);
}

std::optional<std::string> classicCurrentRow(std::string_view row) {
    const std::vector<std::string_view> fields = words(row);
    if (fields.size() != 10 || !allNumbers(fields)) return std::nullopt;
    return rightAligned({kClassicCurrentFields.begin(), kClassicCurrentFields.end()}, fields);
}

std::optional<std::string> classicInputParameterRow(std::string_view row) {
    const std::vector<std::string_view> fields = words(row);
    // The tag and segment are numbers; a value may be one nec2c writes for
    // no number ("-nan"): the source keeps its place, its value is absent.
    if (fields.size() != 11 || !isNumber(fields[0]) || !isNumber(fields[1])) return std::nullopt;
    for (std::size_t i = 2; i < fields.size(); ++i)
        if (!isNumber(fields[i]) && !isNotANumberWord(fields[i])) return std::nullopt;
    std::string line;
    putRight(line, {1, 6}, fields[0]);
    putRight(line, {7, 12}, fields[1]);
    // Twelve columns per value, the first kept for its sign: an unsigned
    // value starts one column later, as a classic file writes it, so the
    // impedance's real part stands in the same columns whatever its sign.
    for (std::size_t i = 2; i < fields.size(); ++i) {
        const int signColumn = 13 + 12 * static_cast<int>(i - 2);
        const bool hasSign = fields[i][0] == '-' || fields[i][0] == '+';
        const std::string text = fittedNumber(fields[i], hasSign ? 12 : 11);
        putAt(line, hasSign ? signColumn : signColumn + 1, text);
    }
    return line;
}

std::optional<std::string> classicDataCardLine(std::string_view line) {
    // nec2c's "DATA CARD No:" starts the line's text; nec2++ writes
    // "*****  DATA CARD N0." (a zero for the letter O).
    std::string_view text = afterBlanks(line);
    if (text.substr(0, 5) == "*****") text = afterBlanks(text.substr(5));
    constexpr std::size_t kLabelSize = 13;
    if (text.substr(0, kLabelSize) != "DATA CARD No:" && text.substr(0, kLabelSize) != "DATA CARD N0.")
        return std::nullopt;
    std::string_view rest = text.substr(kLabelSize);
    const std::size_t number = rest.find_first_not_of(' ');
    if (number == std::string_view::npos) return std::nullopt;
    const std::size_t numberEnd = std::min(rest.find(' ', number), rest.size());
    const std::string_view cardNumber = rest.substr(number, numberEnd - number);
    if (!isNumber(cardNumber) || numberEnd + 3 > rest.size()) return std::nullopt;
    // One blank, the two-letter card name, then its fields as they stand.
    const std::string_view card = rest.substr(numberEnd + 1);

    std::string classic = " ***** DATA CARD NO.";
    putRight(classic, {21, 23}, cardNumber);
    putAt(classic, 27, card);
    return classic;
}

}  // namespace kelvane
