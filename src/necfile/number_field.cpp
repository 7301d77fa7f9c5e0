#include "necfile/number_field.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "console/typed_answers.h"
#include "necfile/two_decimal_order.h"

namespace kelvane {

namespace {

// `digits` times ten to the `scale` (-22 to 22): both exact doubles, so one
// multiplication or division rounds the value correctly.
double scaled(std::uint64_t digits, int scale) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return scale < 0 ? double(digits) / kPowers[-scale] : double(digits) * kPowers[scale];
}

// "-12.345" or "1.2345E+01" with at most 15 digits and a power of ten within
// 1e22: the digits and the power are then exact doubles, and one
// multiplication or division rounds the value correctly. False for any other
// text, which is then read the longer way.
bool shortDecimal(const char* at, const char* end, double& value) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const bool negative = at != end && *at == '-';
    if (negative) ++at;
    // The whole part, then the decimals: leading zeros count no digit, and
    // the loops stay short and free of the point's bookkeeping.
    const char* const numberStart = at;
    while (at != end && *at == '0') ++at;
    std::uint64_t digits = 0;
    const char* const wholeStart = at;
    for (; at != end && isDigit(*at); ++at) digits = digits * 10 + std::uint64_t(*at - '0');
    std::ptrdiff_t significant = at - wholeStart;
    int scale = 0;
    bool sawDigit = at != numberStart;
    if (at != end && *at == '.') {
        const char* const decimals = ++at;
        if (digits == 0)
            while (at != end && *at == '0') ++at;
        const char* const counted = at;
        for (; at != end && isDigit(*at); ++at) digits = digits * 10 + std::uint64_t(*at - '0');
        significant += at - counted;
        scale = -static_cast<int>(std::min<std::ptrdiff_t>(at - decimals, 1000));
        sawDigit = sawDigit || at != decimals;
    }
    if (significant > 15) return false;
    if (!sawDigit) return false;
    if (at != end) {
        if (*at != 'E' || end - at < 3 || end - at > 5) return false;
        ++at;
        const bool down = *at == '-';
        if (*at != '-' && *at != '+') return false;
        int exponent = 0;
        for (++at; at != end; ++at) {
            if (*at < '0' || *at > '9') return false;
            exponent = exponent * 10 + (*at - '0');
        }
        scale += down ? -exponent : exponent;
    }
    if (scale < -22 || scale > 22) return false;
    const double magnitude = scaled(digits, scale);
    value = negative && magnitude != 0 ? -magnitude : magnitude;
    return true;
}

// "6.7536E-01" or "1.23456E-01", as nec2c and the classic layout write field
// strengths and currents: one digit, the point, some decimals and a two-digit
// power; the same value shortDecimal gives, in fewer steps.
bool scientificField(const char* at, const char* end, double& value) {
    const bool negative = *at == '-';
    if (negative) ++at;
    const std::ptrdiff_t decimals = end - at - 6;
    if (decimals < 1 || decimals > 14 || at[1] != '.' || end[-4] != 'E' || (end[-3] != '-' && end[-3] != '+'))
        return false;
    const auto digit = [](char c) { return static_cast<unsigned>(c - '0'); };
    if (digit(at[0]) > 9 || digit(end[-2]) > 9 || digit(end[-1]) > 9) return false;
    std::uint64_t digits = digit(at[0]);
    for (const char* decimal = at + 2; decimal != end - 4; ++decimal) {
        if (digit(*decimal) > 9) return false;
        digits = digits * 10 + digit(*decimal);
    }
    const int power = static_cast<int>(digit(end[-2]) * 10 + digit(end[-1]));
    const int scale = (end[-3] == '-' ? -power : power) - static_cast<int>(decimals);
    if (scale < -22 || scale > 22) return false;
    const double magnitude = scaled(digits, scale);
    value = negative && magnitude != 0 ? -magnitude : magnitude;
    return true;
}

// "-12.34", as nec2c writes its angles and gains: up to seven digits, the
// point and two decimals; its value in hundredths.
bool twoDecimals(const char* at, const char* end, std::int64_t& hundredths) {
    const std::ptrdiff_t length = end - at;
    if (length < 4 || length > 10 || end[-3] != '.') return false;
    const auto digit = [](char c) { return static_cast<unsigned>(c - '0'); };
    const bool negative = *at == '-';
    if (negative) ++at;
    if (at == end - 3) return false;  // no whole part
    std::int64_t digits = 0;
    for (; at != end - 3; ++at) {
        if (digit(*at) > 9) return false;
        digits = digits * 10 + digit(*at);
    }
    if (digit(end[-2]) > 9 || digit(end[-1]) > 9) return false;
    digits = digits * 100 + digit(end[-2]) * 10 + digit(end[-1]);
    hundredths = negative ? -digits : digits;
    return true;
}

void trimBlanks(std::string_view text, std::size_t& first, std::size_t& last) {
    first = 0, last = text.size();
    while (first < last && text[first] == ' ') ++first;
    while (last > first && text[last - 1] == ' ') --last;
}

// Anything but a plain decimal, out of the way of the quick path (which then
// needs no registers saved for it).
[[gnu::noinline]] double otherNumber(std::string_view text, std::size_t first, std::size_t last) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + first, text.data() + last, value);
    if (error == std::errc{} && end == text.data() + last && first < last && std::isfinite(value) &&
        text[first] != '+')
        return value == 0 ? 0.0 : value;
    return parseNumber(text);
}

}  // namespace

// A plain decimal the quick way, anything else (blanks inside, a "D"
// exponent, no number, beyond the range) as the program reads numbers
// everywhere; all of them round the decimal correctly, so they agree.
bool twoDecimalOrder(std::string_view line, std::string_view field, std::int64_t& order) {
    std::size_t first = 0, last = 0;
    trimBlanks(field, first, last);
    const char* const end = field.data() + last;
    return end - line.data() >= 8 && twoDecimalOrderAt(end, static_cast<unsigned>(last - first), order);
}

double twoDecimalValue(std::int64_t order) {
    const bool negative = order < 0;
    const std::uint64_t word = __builtin_bswap64(static_cast<std::uint64_t>(negative ? -order : order));
    std::int64_t hundredths = 0;
    for (int byte = 0; byte < 8; ++byte) {
        if (byte == 5) continue;  // where the point stood
        hundredths = hundredths * 10 + static_cast<std::int64_t>((word >> (8 * byte)) & 0xFF) - '0';
    }
    return fromHundredths(negative ? -hundredths : hundredths);
}

double numberField(std::string_view text) {
    std::size_t first = 0, last = 0;
    trimBlanks(text, first, last);
    // The most common field of all, in few steps: the same value shortDecimal
    // gives (the digits divided by a hundred, no sign on zero).
    std::int64_t hundredths = 0;
    if (twoDecimals(text.data() + first, text.data() + last, hundredths)) return fromHundredths(hundredths);
    double value = 0;
    if (last - first >= 7 && scientificField(text.data() + first, text.data() + last, value)) return value;
    if (shortDecimal(text.data() + first, text.data() + last, value)) return value;
    return otherNumber(text, first, last);
}

}  // namespace kelvane
