/*
 * Writes numbers in free format or through a picture, and works out print-zone spacing. Each value
 * becomes a DigitString, is rounded there, and is read place by place through digitsAt, which pads
 * with zeros outside the stored digits. A picture is split into text before and after one field;
 * pictureField fills the field, handing over to exponentField when the value outgrows it by more
 * than kGrowthAllowed places.
 */
#include "console/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "console/digit_string.h"
#include "console/program_stop.h"

namespace kelvane {

namespace {

constexpr int kFreeFormatDigits = 7;
constexpr int kGrowthAllowed = 4;  // digits a picture field may grow by before exponent form

std::string signText(const DigitString& number) { return number.negative ? "-" : " "; }

// Checked before digitStringOf so the stop names the caller's operation rather than digitStringOf.
float requireFinite(float value, const char* operation) {
    if (!std::isfinite(value)) throw ProgramStop(kOverflow, operation);
    return value;
}

// "E+07", "E-45": the exponent with its sign and at least two digits.
std::string exponentText(int power) {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, std::abs(power)).ptr;
    std::string text = power < 0 ? "E-" : "E+";
    if (end - digits < 2) text += '0';
    return text.append(digits, end);
}

// Places from `highest` down to `lowest` (powers of ten), padded with zeros.
std::string digitsAt(const DigitString& number, int highest, int lowest) {
    std::string text;
    for (int place = highest; place >= lowest; --place) text += number.digitAt(place);
    return text;
}

std::string freeFormatReal(const DigitString& number) {
    if (number.isZero()) return "0";
    const int n = number.size();
    const int e = number.exponent;
    // 12345678 rounds to "1234568" with e 1; e + n is 8, more than 7 places, so it becomes
    // "1.234568E+07".
    if (std::abs(e) > kFreeFormatDigits || e + n > kFreeFormatDigits) {
        std::string text(1, number.digits.front());
        if (n > 1) text += '.' + number.digits.substr(1);
        return text + exponentText(e + n - 1);
    }
    const int p = e + n;
    // 0.05 is "5" with p -1, giving ".05"; "12" with e 3 gives "12000"; "12345" with e -2 gives
    // "123.45".
    if (p <= 0) return '.' + std::string(static_cast<std::size_t>(-p), '0') + number.digits;
    if (p >= n) return number.digits + std::string(static_cast<std::size_t>(p - n), '0');
    return number.digits.substr(0, static_cast<std::size_t>(p)) + '.' +
           number.digits.substr(static_cast<std::size_t>(p));
}

// A picture: the text around its one numeric field and the field's shape.
struct Picture {
    std::string_view before;
    std::string_view after;
    int integerPlaces = 0;   // "#" before the point
    int decimalPlaces = 0;   // "#" after it
    bool hasPoint = false;
};

Picture parsePicture(std::string_view text) {
    std::size_t start = 0;
    // Only this first field is read; any later '#' goes out in `after` as plain text.
    while (start < text.size() && text[start] != '#' &&
           !(text[start] == '.' && start + 1 < text.size() && text[start + 1] == '#'))
        ++start;
    if (start == text.size()) throw ProgramStop(kIllegalFunctionCall, "formatPicture");
    Picture picture;
    picture.before = text.substr(0, start);
    std::size_t end = start;
    for (; end < text.size() && text[end] == '#'; ++end) ++picture.integerPlaces;
    if (end < text.size() && text[end] == '.') {
        picture.hasPoint = true;
        for (++end; end < text.size() && text[end] == '#'; ++end) ++picture.decimalPlaces;
    }
    picture.after = text.substr(end);
    return picture;
}

std::string decimalsText(const Picture& picture, const DigitString& number) {
    if (!picture.hasPoint) return {};
    return '.' + digitsAt(number, -1, -picture.decimalPlaces);
}

// The field overflows by more than the allowed growth: "%", the sign place
// (which shows "0" for a positive value when it is the only place), P - 1
// digits, the decimals and the exponent.
std::string exponentField(const Picture& picture, const DigitString& exact) {
    const int leading = std::max(picture.integerPlaces - 1, 0);
    // Example: 1234567 through "##.##" outgrows two places by 5; rounded to 3 digits it is "123"
    // at point position 7, shifted to 1.23, giving "% 1.23E+06".
    const DigitString number = roundToDigits(exact, leading + picture.decimalPlaces);
    // A value rounded to zero takes its power from the exact one: 400000 through "#" shows
    // "%0E+06".
    const int pointPosition = number.isZero() ? exact.pointPosition() : number.pointPosition();
    // Shift the point so that `leading` digits stand before it.
    DigitString shifted = number;
    shifted.exponent -= pointPosition - leading;
    const std::string signPlace = number.negative ? "-" : (leading == 0 ? "0" : " ");
    return "%" + signPlace + digitsAt(shifted, leading - 1, 0) + decimalsText(picture, shifted) +
           exponentText(pointPosition - leading);
}

std::string pictureField(const Picture& picture, const DigitString& exact) {
    // The keep count reaches the picture's last decimal place and goes negative for tiny values,
    // leaving zero. Width is measured after rounding since a carry adds a digit: 9.96 through
    // "#.#" becomes "%10.0".
    const DigitString number = roundToDigits(exact, exact.pointPosition() + picture.decimalPlaces);
    const int integerDigits = number.isZero() ? 0 : std::max(number.pointPosition(), 0);
    const int width = integerDigits + (number.negative ? 1 : 0);
    const int excess = width - picture.integerPlaces;
    if (excess > kGrowthAllowed) return exponentField(picture, exact);

    std::string text;
    if (excess > 0) {
        text = "%";
    } else {
        // Below 1 a "0" stands before the point when there is room for it.
        const bool leadingZero = integerDigits == 0 && excess < 0;
        // 0.5 through "##.#" has excess -2: one blank, then "0", then ".5", giving " 0.5".
        text.assign(static_cast<std::size_t>(-excess - (leadingZero ? 1 : 0)), ' ');
        if (number.negative) text += '-';
        if (leadingZero) text += '0';
    }
    if (excess > 0 && number.negative) text += '-';
    text += digitsAt(number, integerDigits - 1, 0);
    return text + decimalsText(picture, number);
}

std::string formatThroughPicture(std::string_view pictureText, const DigitString& number) {
    const Picture picture = parsePicture(pictureText);
    return std::string(picture.before) + pictureField(picture, number) + std::string(picture.after);
}

}  // namespace

std::string formatNumber(float value) {
    requireFinite(value, "formatNumber");
    const DigitString number = roundToDigits(digitStringOf(value), kFreeFormatDigits);
    return signText(number) + freeFormatReal(number) + ' ';
}

std::string formatNumber(std::int16_t value) {
    const DigitString number = digitStringOf(value);
    // Zero has no digits, so digitsAt would write nothing; 1200, stored as "12" with exponent 2,
    // gets its zeros back from places 3 to 0.
    if (number.isZero()) return " 0 ";
    return signText(number) + digitsAt(number, number.pointPosition() - 1, 0) + ' ';
}

std::string formatPicture(std::string_view picture, float value) {
    return formatThroughPicture(picture, digitStringOf(requireFinite(value, "formatPicture")));
}

std::string formatPicture(std::string_view picture, std::int16_t value) {
    return formatThroughPicture(picture, digitStringOf(value));
}

std::string formatPicture(std::string_view picture, std::span<const float> values) {
    std::string text;
    for (const float value : values) text += formatPicture(picture, value);
    return text;
}

std::optional<int> moveToNextZone(int column) {
    // On a zone boundary the move is a whole zone. It is taken only when a full zone still fits
    // after it: at column 20 it is 8 blanks; at 60 it would leave 10 columns, so the line ends.
    const int toZone = kZoneWidth - column % kZoneWidth;
    if (kLineWidth - column >= toZone + kZoneWidth) return toZone;
    return std::nullopt;
}

bool itemNeedsNewLine(int column, int length) {
    // At column 0 an item never moves down, however long.
    return column > 0 && length > kLineWidth - column;
}

}  // namespace kelvane
