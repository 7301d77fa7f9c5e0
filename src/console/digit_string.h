#pragma once
// A number as the decimal digits that written text is made from: significant
// digits, a power of ten and a sign.
#include <cstdint>
#include <string>

namespace kelvane {

// The value is (digits read as a whole number) x 10^exponent. Trailing zeros
// are never kept; zero has no digits at all.
struct DigitString {
    std::string digits;
    int exponent = 0;
    bool negative = false;  // stays set when a negative value rounds to zero

    bool isZero() const { return digits.empty(); }
    int size() const { return static_cast<int>(digits.size()); }
    // Digits before the decimal point; zero or less below 1 (0.05 gives -1).
    int pointPosition() const { return exponent + size(); }
    // The digit worth 10^place, '0' outside the digit string.
    char digitAt(int place) const;
};

// Exact digits of an integer.
DigitString digitStringOf(std::int16_t value);

// A real's exact binary value expanded to 16 significant digits. Zero,
// negative zero included, is unsigned. Stops with "Overflow" when not finite.
DigitString digitStringOf(float value);

// Keeps `keep` significant digits: the first dropped digit rounds up from 5,
// carrying leftwards. A negative count leaves no digits (zero); the sign stays.
DigitString roundToDigits(DigitString number, int keep);

}  // namespace kelvane
