#include "console/typed_answers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "console/letter_case.h"
#include "console/program_stop.h"
#include "console/rounding.h"

namespace kelvane {

namespace {

// More significant digits than a double can tell apart; the rest only count
// for the magnitude.
constexpr std::size_t kMaxSignificantDigits = 18;

// Exponents are clamped well beyond where any double over- or underflows, so
// an absurdly long exponent text cannot overflow the integer holding it.
constexpr std::int64_t kExponentLimit = 100000;

constexpr std::int16_t kSmallestInteger = -32768;
constexpr std::int16_t kLargestInteger = 32767;

// Characters a number reads straight through, and which may trail an answer.
bool isNumberBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Characters skipped before a text answer and trimmed after an unquoted one.
bool isTextBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool isOctalDigit(char c) { return c >= '0' && c <= '7'; }
bool isHexDigit(char c) { return isDecimalDigit(c) || (c >= 'A' && c <= 'F'); }

bool onlyNumberBlanksFrom(std::string_view text, std::size_t from) {
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), isNumberBlank);
}

// Walks the text the way a number is read: letters are seen as capitals and,
// while blanks are being skipped, they are stepped over without being taken.
// `end` only moves when a character is taken, so blanks skipped while looking
// for more of the number never count as part of it.
class NumberCursor {
public:
    explicit NumberCursor(std::string_view text) : text_(text) {}

    // The next character the number could use, or '\0' at the end.
    char peek() {
        if (skipBlanks_) {
            while (pos_ < text_.size() && isNumberBlank(text_[pos_])) ++pos_;
        }
        return pos_ < text_.size() ? toCapital(text_[pos_]) : '\0';
    }

    void take() { end_ = ++pos_; }

    // After "&" the radix letter and digits must follow directly.
    void stopSkippingBlanks() { skipBlanks_ = false; }

    std::size_t end() const { return end_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool skipBlanks_ = true;
};

[[noreturn]] void stopWithOverflow() { throw ProgramStop(kOverflow, kTypedNumberOperation); }

// strtod rounds exactly; the texts handed to it carry no decimal point, so
// the locale's radix character never matters.
double convertExactly(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    if (std::isinf(value)) stopWithOverflow();
    return value;
}

// A decimal number as significant digits times a power of ten. Every field
// of a NEC file goes through here, so the digits are kept in place and
// converted without building strings.
class DecimalDigits {
public:
    void add(char digit, bool afterPoint) {
        if (count_ == 0 && digit == '0') {
            // A leading zero is not significant; after the point it still
            // shifts every following digit one place down.
            if (afterPoint) --exponent_;
        } else if (count_ < kMaxSignificantDigits) {
            text_[count_++] = digit;
            mantissa_ = mantissa_ * 10 + std::uint64_t(digit - '0');
            if (afterPoint) --exponent_;
        } else if (!afterPoint) {
            // Dropped, but the digits before the point still set the size.
            ++exponent_;
        }
    }

    void scale(std::int64_t exponent) { exponent_ += exponent; }

    // Converted exactly, rounded to the nearest double.
    double value() const {
        if (count_ == 0) return 0;  // no exponent makes zero overflow
        // Up to 15 digits and a power of ten up to 1e22 are both exact
        // doubles, so one multiplication or division rounds correctly: the
        // short path for nearly every number a file holds.
        if (count_ <= 15 && exponent_ >= -22 && exponent_ <= 22) {
            const double digits = double(mantissa_);
            return exponent_ < 0 ? digits / kPowersOfTen[-exponent_] : digits * kPowersOfTen[exponent_];
        }
        const std::int64_t exponent = std::clamp(exponent_, -kExponentLimit, kExponentLimit);
        std::array<char, kMaxSignificantDigits + 24> text = text_;
        text[count_] = 'e';
        char* const end = std::to_chars(text.data() + count_ + 1, text.data() + text.size(), exponent).ptr;
        double value = 0;
        if (std::from_chars(text.data(), end, value).ec == std::errc{}) return value;
        // Out of range: too large, or too small for any double but zero.
        if (std::int64_t(count_) - 1 + exponent >= 0) stopWithOverflow();
        return 0;
    }

private:
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

    std::array<char, kMaxSignificantDigits + 24> text_{};
    std::uint64_t mantissa_ = 0;  // the digits kept, while they fit
    std::size_t count_ = 0;
    std::int64_t exponent_ = 0;
};

// The exponent after "E" or "D": taken only when digits follow, so a lone
// letter (or letter and sign) is left for whoever reads after the number.
void scanExponent(NumberCursor& cursor, DecimalDigits& digits) {
    NumberCursor ahead = cursor;
    ahead.take();  // the exponent letter
    bool negative = false;
    const char sign = ahead.peek();
    if (sign == '+' || sign == '-') {
        negative = sign == '-';
        ahead.take();
    }
    if (!isDecimalDigit(ahead.peek())) return;

    std::int64_t exponent = 0;
    for (char c = ahead.peek(); isDecimalDigit(c); c = ahead.peek()) {
        exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), kExponentLimit);
        ahead.take();
    }
    digits.scale(negative ? -exponent : exponent);
    cursor = ahead;
}

// An optional sign, digits with at most one point, then an optional exponent.
double scanDecimal(NumberCursor& cursor) {
    bool negative = false;
    const char sign = cursor.peek();
    if (sign == '+' || sign == '-') {
        negative = sign == '-';
        cursor.take();
    }

    DecimalDigits digits;
    bool sawDigit = false;
    bool sawPoint = false;
    for (char c = cursor.peek();; c = cursor.peek()) {
        if (isDecimalDigit(c)) {
            digits.add(c, sawPoint);
            sawDigit = true;
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            break;
        }
        cursor.take();
    }

    // Without mantissa digits the value is 0 whatever follows, so an "E"
    // there is not read as an exponent.
    const char letter = cursor.peek();
    if (sawDigit && (letter == 'E' || letter == 'D')) scanExponent(cursor, digits);

    const double value = digits.value();
    return negative ? -value : value;
}

// Octal digits regrouped as hexadecimal ones, so both radixes reach strtod
// in the one form it converts exactly.
std::string octalToHex(std::string_view octal) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string hex;
    unsigned bits = 0;
    int bitCount = 0;
    for (auto it = octal.rbegin(); it != octal.rend(); ++it) {
        bits |= static_cast<unsigned>(*it - '0') << bitCount;
        bitCount += 3;
        while (bitCount >= 4) {
            hex += kHexDigits[bits & 0xFu];
            bits >>= 4;
            bitCount -= 4;
        }
    }
    if (bitCount > 0) hex += kHexDigits[bits];
    std::reverse(hex.begin(), hex.end());
    return hex;
}

// "&H" hexadecimal, "&O" or "&digits" octal; the "&" is already taken.
double scanRadixInteger(NumberCursor& cursor) {
    cursor.stopSkippingBlanks();
    const char radix = cursor.peek();
    const bool hexadecimal = radix == 'H';
    if (radix == 'H' || radix == 'O') cursor.take();

    std::string digits;
    for (char c = cursor.peek(); hexadecimal ? isHexDigit(c) : isOctalDigit(c); c = cursor.peek()) {
        digits += c;
        cursor.take();
    }
    if (digits.empty()) return 0;
    return convertExactly("0x" + (hexadecimal ? digits : octalToHex(digits)));
}

}  // namespace

NumberScan scanNumber(std::string_view text) {
    NumberCursor cursor(text);
    double value = 0;
    if (cursor.peek() == '&') {
        cursor.take();
        value = scanRadixInteger(cursor);
    } else {
        value = scanDecimal(cursor);
    }
    // A sign on zero ("-0", "-") is not kept: it would show as "-0".
    return {value == 0 ? 0.0 : value, cursor.end()};
}

double parseNumber(std::string_view text) { return scanNumber(text).value; }

namespace {

TypedItem refusedItem(bool overflow = false) {
    TypedItem item;
    item.refused = true;
    item.overflow = overflow;
    return item;
}

TypedItem parseTypedText(std::string_view line) {
    const std::size_t start =
        static_cast<std::size_t>(std::find_if_not(line.begin(), line.end(), isTextBlank) - line.begin());
    TypedItem item;
    if (start == line.size()) return item;  // an empty answer is the empty text

    std::size_t end = 0;
    if (line[start] == '"') {
        // Quoted: commas and blanks are kept; an unclosed quote runs to the end.
        const std::size_t close = line.find('"', start + 1);
        end = close == std::string_view::npos ? line.size() : close + 1;
        item.text = line.substr(start + 1, (close == std::string_view::npos ? line.size() : close) - start - 1);
    } else {
        // Unquoted: a comma ends the item, and is then left over.
        end = std::min(line.find(',', start), line.size());
        std::string_view text = line.substr(start, end - start);
        while (!text.empty() && isTextBlank(text.back())) text.remove_suffix(1);
        item.text = text;
    }
    if (!onlyNumberBlanksFrom(line, end)) return refusedItem();
    return item;
}

TypedItem parseTypedNumber(std::string_view line, bool integer) {
    const NumberScan scan = scanNumber(line);
    // A malformed line is refused before its size is judged, so "Overflow"
    // is only reported for an answer that was otherwise well formed.
    if (!onlyNumberBlanksFrom(line, scan.end)) return refusedItem();

    TypedItem item;
    item.number = scan.value;
    if (integer) {
        const double rounded = roundHalfEven(scan.value);
        if (rounded < kSmallestInteger || rounded > kLargestInteger) return refusedItem(true);
        item.number = rounded == 0 ? 0.0 : rounded;  // -0.4 rounds to -0
    }
    return item;
}

}  // namespace

TypedItem parseTypedItem(std::string_view line, ItemKind kind) {
    if (kind == ItemKind::Text) return parseTypedText(line);
    return parseTypedNumber(line, kind == ItemKind::Integer);
}

}  // namespace kelvane
