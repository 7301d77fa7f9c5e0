#pragma once
// The order of a two-decimal field ("-12.34") read in one piece: the core of
// twoDecimalOrder (number_field.h), for the files that build the masked row
// split too. Internal linkage: each file that includes it has its own copy,
// built for its own processor.
#include <cstdint>
#include <cstring>

namespace kelvane {
namespace {

// The field of `length` characters ending at `end`, of which the eight
// characters before `end` may be read: its order, when it is a two-decimal
// number of up to five digits.
inline bool twoDecimalOrderAt(const char* end, unsigned length, std::int64_t& order) {
    if (length < 4 || length > 8 || end[-3] != '.') return false;
    const bool negative = end[-static_cast<int>(length)] == '-';
    const unsigned wholeDigits = length - 3 - negative;
    if (wholeDigits < 1) return false;
    // The eight characters up to the field's end as one word, the last as
    // its highest byte; zeros before the first digit and in place of the
    // point make eight digits.
    std::uint64_t word = 0;
    std::memcpy(&word, end - 8, 8);
    const unsigned before = 8 - wholeDigits - 3;
    const std::uint64_t filled = ((std::uint64_t{1} << (8 * before)) - 1) | (std::uint64_t{0xFF} << 40);
    word = (word & ~filled) | (0x3030303030303030u & filled);
    if ((((word + 0x4646464646464646u) | (word - 0x3030303030303030u)) & 0x8080808080808080u) != 0) return false;
    // Read as a number with the first digit highest, the digits order as
    // the values; a sign reverses the order.
    const auto magnitude = static_cast<std::int64_t>(__builtin_bswap64(word));
    order = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace
}  // namespace kelvane
