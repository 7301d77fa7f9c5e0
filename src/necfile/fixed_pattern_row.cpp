#include "necfile/fixed_pattern_row.h"

#include <cstdint>

#include "necfile/fixed_columns.h"

namespace kelvane {

namespace {

bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
std::uint64_t digit(char c) { return std::uint64_t(c - '0'); }

// `digits` times ten to `scale` (within 10^22): both exact doubles, so one
// operation rounds the value correctly.
double scaled(std::uint64_t digits, int scale) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return scale < 0 ? double(digits) / kPowers[-scale] : double(digits) * kPowers[scale];
}

// Whether `word` fits the classic column of field `index` as written.
bool fits(const PatternRowFields& fields, std::size_t index) {
    return static_cast<int>(fields[index].size()) <= kClassicPatternFields[index].width();
}

// The word in characters `first` to `last` of `line` (counted from 1), of
// the fixed form: blanks around it, none within.
bool classicColumnValue(std::string_view line, int first, int last, double& value) {
    std::string_view text = columnView(line, first, last);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return fixedFormValue(text, value);
}

}  // namespace

bool fixedFormValue(std::string_view word, double& value) {
    const bool negative = !word.empty() && word.front() == '-';
    if (negative) word.remove_prefix(1);
    const std::size_t size = word.size();
    std::uint64_t digits = 0;
    int scale = 0;
    if ((size == 10 || size == 11) && word[size - 4] == 'E') {
        // d.ddddE+dd or d.dddddE+dd
        const std::size_t decimals = size - 6;
        if (word[1] != '.' || !isDigit(word[0]) || (word[size - 3] != '-' && word[size - 3] != '+') ||
            !isDigit(word[size - 2]) || !isDigit(word[size - 1]))
            return false;
        digits = digit(word[0]);
        for (std::size_t i = 2; i < 2 + decimals; ++i) {
            if (!isDigit(word[i])) return false;
            digits = digits * 10 + digit(word[i]);
        }
        const int power = int(digit(word[size - 2]) * 10 + digit(word[size - 1]));
        scale = (word[size - 3] == '-' ? -power : power) - int(decimals);
        if (scale < -22 || scale > 22) return false;
    } else {
        // d+.dd, at most twelve digits
        if (size < 4 || size > 13 || word[size - 3] != '.' || !isDigit(word[size - 2]) || !isDigit(word[size - 1]))
            return false;
        for (std::size_t i = 0; i + 3 < size; ++i) {
            if (!isDigit(word[i])) return false;
            digits = digits * 10 + digit(word[i]);
        }
        digits = digits * 100 + digit(word[size - 2]) * 10 + digit(word[size - 1]);
        scale = -2;
    }
    const double magnitude = scaled(digits, scale);
    value = negative && magnitude != 0 ? -magnitude : magnitude;
    return true;
}

bool readFixedRowValues(const PatternRowFields& fields, FixedRowValues& values) {
    enum { kTheta = 0, kPhi = 1, kVerticalGain = 2, kTotalGain = 4, kThetaField = 8, kPhiField = 10 };
    const std::string_view vertical = fields[kVerticalGain];
    // The vertical gain is not used, but a row whose gain could stop the
    // whole reading (a power of ten beyond a float's) is left to it.
    if (!fits(fields, kVerticalGain) || vertical.size() < 3 || vertical[vertical.size() - 3] != '.') return false;
    for (const std::size_t index : {kTheta, kPhi, kTotalGain, kThetaField, kPhiField})
        if (!fits(fields, index)) return false;
    return fixedFormValue(fields[kTheta], values.theta) && fixedFormValue(fields[kPhi], values.phi) &&
           fixedFormValue(fields[kTotalGain], values.totalGain) &&
           fixedFormValue(fields[kThetaField], values.thetaField) && fixedFormValue(fields[kPhiField], values.phiField);
}

bool readFixedClassicRowValues(std::string_view line, FixedRowValues& values) {
    // The columns WholeRows reads them from; the vertical gain is not used,
    // but a row whose gain is no number would stop the whole reading.
    double vertical = 0;
    return classicColumnValue(line, 1, 9, values.theta) && classicColumnValue(line, 10, 17, values.phi) &&
           classicColumnValue(line, 18, 28, vertical) && classicColumnValue(line, 37, 44, values.totalGain) &&
           classicColumnValue(line, 75, 89, values.thetaField) && classicColumnValue(line, 100, 113, values.phiField);
}

}  // namespace kelvane
