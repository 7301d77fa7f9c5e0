/*
 * Turns int16 and float values into DigitString form and rounds such forms to a count of
 * significant digits; number_text reads its output from these. Every result goes through
 * setDigits, which trims trailing zeros and derives the exponent from the point position it is
 * given, so callers only say how many digits stand before the point.
 */
#include "console/digit_string.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "console/program_stop.h"

namespace kelvane {

namespace {

constexpr int kExpandedDigits = 16;

// Sets the digits with their point position, dropping trailing zeros.
void setDigits(DigitString& number, std::string digits, int pointPosition) {
    const auto last = digits.find_last_not_of('0');
    digits.erase(last == std::string::npos ? 0 : last + 1);
    number.exponent = digits.empty() ? 0 : pointPosition - static_cast<int>(digits.size());
    number.digits = std::move(digits);
}

}  // namespace

char DigitString::digitAt(int place) const {
    // For "125" with exponent -1 (12.5) the point position is 2, so place 1 is index 0, '1', and
    // place -1 is index 2, '5'.
    const int index = pointPosition() - 1 - place;
    return index >= 0 && index < size() ? digits[static_cast<std::size_t>(index)] : '0';
}

DigitString digitStringOf(std::int16_t value) {
    DigitString number;
    const int magnitude = std::abs(static_cast<int>(value));
    char text[8];
    const auto end = std::to_chars(text, text + sizeof text, magnitude).ptr;
    number.negative = value < 0;
    setDigits(number, std::string(text, end), static_cast<int>(end - text));
    return number;
}

DigitString digitStringOf(float value) {
    if (!std::isfinite(value)) throw ProgramStop(kOverflow, "digitStringOf");
    DigitString number;
    if (value == 0) return number;
    number.negative = value < 0;
    // The float widened to double is exact; to_chars rounds that exact value
    // to nearest at the 16th significant digit (no locale, no double rounding):
    // "d.ddddddddddddddde±XX".
    char text[32];
    const double magnitude = std::fabs(static_cast<double>(value));
    const auto end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, kExpandedDigits - 1)
            .ptr;
    std::string digits;
    digits += text[0];
    digits.append(text + 2, text + 1 + kExpandedDigits);
    int power = 0;
    // With 15 digits after the point, 'e' sits at index 17, so this is the exponent's sign;
    // from_chars takes no leading '+'. 1234.5 gives power 3, point position 4, digits "12345",
    // exponent -1.
    const char* exponentText = text + 2 + kExpandedDigits;  // just after 'e'
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, end, power);
    setDigits(number, std::move(digits), power + 1);
    return number;
}

DigitString roundToDigits(DigitString number, int keep) {
    if (keep >= number.size()) return number;
    if (keep < 0) {
        setDigits(number, {}, 0);
        return number;
    }
    int pointPosition = number.pointPosition();
    // Carry example: "1996" kept to 3 rounds "199" up to "200", stored as "2" with exponent 3;
    // "9995" kept to 3 becomes "1000", the point one place further right.
    const bool roundUp = number.digits[static_cast<std::size_t>(keep)] >= '5';
    std::string kept = number.digits.substr(0, static_cast<std::size_t>(keep));
    if (roundUp) {
        auto digit = kept.rbegin();
        for (; digit != kept.rend() && *digit == '9'; ++digit) *digit = '0';
        if (digit == kept.rend()) {
            kept.insert(kept.begin(), '1');  // all nines: one more digit before the point
            ++pointPosition;
        } else {
            ++*digit;
        }
    }
    setDigits(number, std::move(kept), pointPosition);
    return number;
}

}  // namespace kelvane
