// The rows held against a template (row_template.h), included by the files
// that build the masked row split: internal linkage, compiler built-ins
// only, as there (masked_row_split_body.h), but for the rare field
// magnitude read as the general reader reads it (numberField).
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__AVX2__)
#include <immintrin.h>
#endif

#include "necfile/masked_row_split.h"
#include "necfile/masked_row_split_body.h"
#include "necfile/number_field.h"
#include "necfile/row_template.h"
#include "records/pattern_table.h"

namespace kelvane {
namespace {

// Bits of one row's kMaskedRow characters, as two halves.
struct RowBits {
    std::uint64_t low = 0, high = 0;
};

// A row's places whose class its template does not allow, its blanks and
// its signs.
struct TemplateMatch {
    RowBits misfits, blanks, signs;
};

// The classes of each character, as characterClass gives them: the
// baseline build's look-up, and the AVX-512VBMI build's below 128.
struct ClassByCharacter {
    std::uint8_t of[256];
    constexpr ClassByCharacter() : of{} {
        for (int c = 0; c < 256; ++c) of[c] = characterClass(static_cast<char>(c));
    }
};
inline constexpr ClassByCharacter kClassByCharacter{};

// The classes of a row's kMaskedRow characters, as the build's registers
// hold them.
#if defined(__AVX512BW__)
struct RowClasses {
    __m512i low, high;
};

#if defined(__AVX512VBMI__)
// 64 characters' classes by one look-up in the first 128 bytes of
// kClassByCharacter (a character from 128 on, which has none, zeroed by its
// top bit).
inline RowClasses rowClasses(const char* text) {
    const __m512i below64 = _mm512_loadu_si512(kClassByCharacter.of);
    const __m512i from64 = _mm512_loadu_si512(kClassByCharacter.of + 64);
    const auto block = [&](int at) {
        const __m512i characters = _mm512_loadu_si512(text + at);
        return _mm512_maskz_permutex2var_epi8(~_mm512_movepi8_mask(characters), below64, characters, from64);
    };
    return {block(0), block(64)};
}
#else
inline RowClasses rowClasses(const char* text) {
    const __m512i byLow = _mm512_loadu_si512(kClassTables.byLow);
    const __m512i byHigh = _mm512_loadu_si512(kClassTables.byHigh);
    const __m512i halfByte = _mm512_set1_epi8(0x0F);
    const auto block = [&](int at) {
        const __m512i characters = _mm512_loadu_si512(text + at);
        return _mm512_and_si512(_mm512_shuffle_epi8(byLow, _mm512_and_si512(characters, halfByte)),
                                _mm512_shuffle_epi8(byHigh, _mm512_and_si512(_mm512_srli_epi16(characters, 4), halfByte)));
    };
    return {block(0), block(64)};
}
#endif

// Classes no row can have (no character has every class), which no row's
// are the same as.
inline RowClasses impossibleClasses() { return {_mm512_set1_epi8(-1), _mm512_set1_epi8(-1)}; }

// Whether two rows have the same classes in each place before the
// template's LF.
inline bool sameClasses(const RowClasses& a, const RowClasses& b, const RowTemplate& t) {
    return (_mm512_mask_cmpneq_epi8_mask(t.lineLow, a.low, b.low) |
            _mm512_mask_cmpneq_epi8_mask(t.lineHigh, a.high, b.high)) == 0;
}

// The bits of each test straight from a mask register, 64 places at a time.
inline TemplateMatch matchClasses(const RowClasses& c, const RowTemplate& t) {
    const auto block = [&](const __m512i& classes, int at, std::uint64_t& misfits, std::uint64_t& blanks,
                           std::uint64_t& signs) {
        misfits = _mm512_testn_epi8_mask(classes, _mm512_loadu_si512(t.allowed + at));
        blanks = _mm512_test_epi8_mask(classes, _mm512_set1_epi8(kClassBlank));
        signs = _mm512_test_epi8_mask(classes, _mm512_set1_epi8(kClassSign));
    };
    TemplateMatch m;
    block(c.low, 0, m.misfits.low, m.blanks.low, m.signs.low);
    block(c.high, 64, m.misfits.high, m.blanks.high, m.signs.high);
    return m;
}
#elif defined(__AVX2__)
struct RowClasses {
    __m256i block[4];
};

inline RowClasses rowClasses(const char* text) {
    const __m256i byLow = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kClassTables.byLow));
    const __m256i byHigh = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kClassTables.byHigh));
    const __m256i halfByte = _mm256_set1_epi8(0x0F);
    RowClasses c;
    for (int b = 0; b < 4; ++b) {
        const __m256i characters = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + 32 * b));
        c.block[b] = _mm256_and_si256(_mm256_shuffle_epi8(byLow, _mm256_and_si256(characters, halfByte)),
                                      _mm256_shuffle_epi8(byHigh, _mm256_and_si256(_mm256_srli_epi16(characters, 4), halfByte)));
    }
    return c;
}

inline RowClasses impossibleClasses() {
    const __m256i all = _mm256_set1_epi8(-1);
    return {{all, all, all, all}};
}

// The bits of a register's 32 places where `mask` is true.
inline std::uint64_t placeBits(__m256i mask) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(mask)));
}

inline bool sameClasses(const RowClasses& a, const RowClasses& b, const RowTemplate& t) {
    std::uint64_t changed[4];
    for (int i = 0; i < 4; ++i) changed[i] = ~placeBits(_mm256_cmpeq_epi8(a.block[i], b.block[i])) & 0xFFFFFFFFu;
    return (((changed[0] | changed[1] << 32) & t.lineLow) | ((changed[2] | changed[3] << 32) & t.lineHigh)) == 0;
}

inline TemplateMatch matchClasses(const RowClasses& c, const RowTemplate& t) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i blank = _mm256_set1_epi8(kClassBlank);
    const __m256i sign = _mm256_set1_epi8(kClassSign);
    // The bits of one block of 32 places, `at` from the row's start.
    struct Block {
        std::uint64_t misfits, blanks, signs;
    };
    const auto block = [&](int b) {
        const __m256i classes = c.block[b];
        const __m256i allowed = _mm256_load_si256(reinterpret_cast<const __m256i*>(t.allowed + 32 * b));
        return Block{placeBits(_mm256_cmpeq_epi8(_mm256_and_si256(classes, allowed), zero)),
                     placeBits(_mm256_cmpeq_epi8(_mm256_and_si256(classes, blank), blank)),
                     placeBits(_mm256_cmpeq_epi8(_mm256_and_si256(classes, sign), sign))};
    };
    const Block b0 = block(0), b1 = block(1), b2 = block(2), b3 = block(3);
    return TemplateMatch{{b0.misfits | b1.misfits << 32, b2.misfits | b3.misfits << 32},
                         {b0.blanks | b1.blanks << 32, b2.blanks | b3.blanks << 32},
                         {b0.signs | b1.signs << 32, b2.signs | b3.signs << 32}};
}
#else
struct RowClasses {
    std::uint8_t of[kMaskedRow];
};

inline RowClasses rowClasses(const char* text) {
    RowClasses c;
    for (std::size_t at = 0; at < kMaskedRow; ++at)
        c.of[at] = kClassByCharacter.of[static_cast<unsigned char>(text[at])];
    return c;
}

inline RowClasses impossibleClasses() {
    RowClasses c;
    std::memset(c.of, 0xFF, sizeof c.of);
    return c;
}

inline bool sameClasses(const RowClasses& a, const RowClasses& b, const RowTemplate& t) {
    return std::memcmp(a.of, b.of, t.length) == 0;
}

inline TemplateMatch matchClasses(const RowClasses& c, const RowTemplate& t) {
    TemplateMatch m;
    for (std::size_t at = 0; at < kMaskedRow; ++at) {
        const std::uint8_t classes = c.of[at];
        const std::uint64_t bit = std::uint64_t{1} << (at % 64);
        if ((classes & t.allowed[at]) == 0) (at < 64 ? m.misfits.low : m.misfits.high) |= bit;
        if ((classes & kClassBlank) != 0) (at < 64 ? m.blanks.low : m.blanks.high) |= bit;
        if ((classes & kClassSign) != 0) (at < 64 ? m.signs.low : m.signs.high) |= bit;
    }
    return m;
}
#endif

// Eight digit characters as one number, the first highest.
inline std::uint64_t eightDigits(std::uint64_t word) {
    word ^= 0x3030303030303030u;
    word = word * 10 + (word >> 8);
    return (((word & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
            (((word >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
           32;
}

// The top bit of each of the five characters before a two-decimal word's point.
inline constexpr std::uint64_t kWholeTops = 0x0000008080808080u;

// The digits of a two-decimal word ending a word's eight characters, in
// which only blanks, digits and signs stand before the point: as eight
// characters, zeros before them and the point taken out (the first the
// lowest byte).
inline std::uint64_t twoDecimalDigits(std::uint64_t text) {
    const std::uint64_t digit = (text << 3) & kWholeTops;  // the digits are the only ones with 0x10
    const std::uint64_t digitBytes = (digit >> 7) * 0xFF;
    const std::uint64_t whole = ((text & digitBytes) | (0x3030303030u & ~digitBytes)) & 0x000000FFFFFFFFFFu;
    return whole << 8 | 0x30 | (text & 0xFFFF000000000000u);
}

// The two-decimal word ending at `end`, read from the eight characters
// before it (as a word, the last character highest), in which the template
// has its word start and nothing but blanks, digits and signs before the
// point. True where it has the form fixedFormValue reads (a digit before
// the point, no sign but a minus as its first character), with its digits
// as eight characters, zeros before them and the point taken out (the
// first the lowest byte), and its sign. No branch on what the row holds (the
// sign of a gain changes from row to row).
inline bool twoDecimalText(std::uint64_t text, std::uint64_t& digits, bool& negative) {
    // Blanks are the only characters of the five with no bit of 0x1F; the
    // digits the only ones with 0x10.
    const std::uint64_t written = ((text & 0x1F1F1F1F1Fu) + 0x7F7F7F7F7Fu) & kWholeTops;
    const std::uint64_t digit = (text << 3) & kWholeTops;
    const std::uint64_t sign = written & ~digit;
    const std::uint64_t minus = (text << 5) & kWholeTops;  // '-' has 0x04, '+' not
    digits = twoDecimalDigits(text);
    negative = sign != 0;
    return (sign & ~(written & (~written + 1))) == 0 && (sign & ~minus) == 0 && (digit & 0x0000008000000000u) != 0;
}

// Such a word's value, as fixedFormValue gives it: the division rounds a
// negative value as its magnitude, and zero has no sign.
inline double twoDecimalValue(std::uint64_t digits, bool negative) {
    const auto magnitude = static_cast<std::int64_t>(eightDigits(digits));
    return static_cast<double>(negative ? -magnitude : magnitude) / 100.0;
}

// The order of such words: their digits as one number, the first highest,
// less the zeros' characters, negated where negative (so that -0.00 is 0.00).
inline std::int64_t digitOrder(std::uint64_t digits, bool negative) {
    const auto magnitude = static_cast<std::int64_t>(__builtin_bswap64(digits) - 0x3030303030303030u);
    return negative ? -magnitude : magnitude;
}

// The order of a TOTAL gain from the eight characters its template reads
// it from (see twoDecimalText), a minus among the four before the digit
// before its point making it negative: a loop over a chunk's gains is
// vector code.
inline std::int64_t totalOrder(std::uint64_t text) {
    const std::uint32_t minusLess = static_cast<std::uint32_t>(text) ^ 0x2D2D2D2Du;  // a minus made a zero byte
    const bool negative = ((minusLess - 0x01010101u) & ~minusLess & 0x80808080u) != 0;
    return digitOrder(twoDecimalDigits(text), negative);
}

// The largest order of `count` (one or more) such gains.
inline std::int64_t largestTotalOrder(const std::uint64_t* texts, std::size_t count) {
    std::int64_t most = totalOrder(texts[0]);
    for (std::size_t i = 1; i < count; ++i) most = std::max(most, totalOrder(texts[i]));
    return most;
}

// The value of the word of that order.
inline double orderValue(std::int64_t order) {
    const std::uint64_t magnitude = static_cast<std::uint64_t>(order < 0 ? -order : order);
    return twoDecimalValue(__builtin_bswap64(magnitude + 0x3030303030303030u), order < 0);
}

// The eight characters of `row` before `end`, as one word.
inline std::uint64_t eightBefore(const char* row, unsigned end) {
    std::uint64_t text = 0;
    std::memcpy(&text, row + end - 8, 8);
    return text;
}

// Ten to the power of a field magnitude's scale (its power less its
// decimals) from -22 to 22, by the scale plus 22: the double nearest it, and
// what the digits are divided by and then multiplied by for the correctly
// rounded value, as fixedFormValue rounds it (one of the two is 1).
struct ScalePowers {
    double divisor[45];
    double multiplier[45];
    double nearest[45];  // the double nearest the power itself
    constexpr ScalePowers() : divisor{}, multiplier{}, nearest{} {
        double power = 1;
        for (int scale = 0; scale <= 22; ++scale) {
            divisor[22 - scale] = power;
            multiplier[22 - scale] = 1;
            divisor[22 + scale] = 1;
            multiplier[22 + scale] = power;
            nearest[22 + scale] = power;
            power *= 10;
        }
        for (int scale = 1; scale <= 22; ++scale) nearest[22 - scale] = 1 / divisor[22 - scale];
    }
};
inline constexpr ScalePowers kScalePowers{};

// The place in kScalePowers of a field magnitude's scale, from its power
// (signed) and decimals; the scale is within 10^22 where it is 0 to 44.
inline int scaleIndex(int power, unsigned decimals) { return power - static_cast<int>(decimals) + 22; }

// A double's bits a float lacks: where they are near half their range, the
// double is near the middle between two floats.
constexpr std::uint64_t kBelowFloat = (std::uint64_t{1} << 29) - 1;

// A field magnitude's value from its digits as numbers: its mantissa's, its
// power's, and the power's sign; true unless the power is beyond 10^22.
inline bool exponentValueOf(std::uint32_t mantissa, std::uint32_t power, bool negativePower, unsigned decimals,
                            float& value) {
    const int index = scaleIndex(negativePower ? -static_cast<int>(power) : static_cast<int>(power), decimals);
    const bool within = static_cast<unsigned>(index) <= 44;
    const int used = within ? index : 22;
    // Only the value as a float is kept: the digits times the nearest double
    // to the power (no division) are within four units of the last place
    // of the quotient, and round to the same float unless the two lie that
    // near the middle between two floats, where the quotient is worked out
    // (no mantissa of up to six digits does, at any power to 10^-22).
    const double product = static_cast<double>(mantissa) * kScalePowers.nearest[used];
    std::uint64_t bits = 0;
    std::memcpy(&bits, &product, sizeof bits);
    if (((bits & kBelowFloat) - (std::uint64_t{1} << 28) + 8) <= 16) [[unlikely]]
        value = static_cast<float>(static_cast<double>(mantissa) / kScalePowers.divisor[used] *
                                   kScalePowers.multiplier[used]);
    else
        value = static_cast<float>(product);
    return within;
}

#if defined(__AVX2__)
// A row's field magnitudes as numbers: their mantissas and powers read as
// four numbers at once (each field's sixteen characters from its start,
// less '0', shuffled into eight digits of mantissa and eight of power,
// zeros before them, then multiplied and added in pairs, then fours, then
// eights), in the order E(theta)'s mantissa, E(phi)'s, E(theta)'s power,
// E(phi)'s; and whether each power is negative (E(theta)'s, E(phi)'s).
struct FieldNumbers {
    __m128i ordered, negative;
};

// What the field pass takes from a template, held in registers through
// the pass (the rows' values are stored through pointers that might, for
// all the compiler knows, change the template).
struct FieldPlan {
    unsigned thetaStart, phiStart, thetaDecimals, phiDecimals;
    // Whether a product near the middle between two floats needs its
    // quotient: not for mantissas of up to six digits (see exponentValueOf),
    // nec2c's five among them.
    bool quotients;
    __m256i shuffle, signShuffle;
    __m128i base;  // each lane's scale index of a power of 0
    __m128 kept;   // the values kept: E(theta) as 0 in a trace of logarithmic scale
};

inline FieldPlan fieldPlan(const RowTemplate& t, bool logTrace) {
    const int thetaBase = scaleIndex(0, t.thetaField.decimals), phiBase = scaleIndex(0, t.phiField.decimals);
    return {t.thetaField.start,
            t.phiField.start,
            t.thetaField.decimals,
            t.phiField.decimals,
            std::max(t.thetaField.decimals, t.phiField.decimals) + 1 > 6,
            _mm256_load_si256(reinterpret_cast<const __m256i*>(t.fieldShuffle)),
            _mm256_load_si256(reinterpret_cast<const __m256i*>(t.fieldSignShuffle)),
            _mm_setr_epi32(thetaBase, phiBase, thetaBase, phiBase),
            _mm_castsi128_ps(_mm_setr_epi32(logTrace ? 0 : -1, -1, logTrace ? 0 : -1, -1))};
}

inline FieldNumbers fieldNumbers(const char* row, const FieldPlan& plan) {
    const __m128i zeros = _mm_set1_epi8('0');
    const auto charactersOf = [&](unsigned start) {
        return _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + start)), zeros);
    };
    const __m256i characters = _mm256_set_m128i(charactersOf(plan.phiStart), charactersOf(plan.thetaStart));
    __m256i numbers = _mm256_shuffle_epi8(characters, plan.shuffle);
    numbers = _mm256_maddubs_epi16(numbers, _mm256_set1_epi16(0x010A));      // 10 and 1
    numbers = _mm256_madd_epi16(numbers, _mm256_set1_epi32(0x00010064));     // 100 and 1
    numbers = _mm256_packus_epi32(numbers, numbers);
    numbers = _mm256_madd_epi16(numbers, _mm256_set1_epi32(0x00012710));     // 10000 and 1
    // Each power's sign alone in its lane's first number, less '0'.
    const __m256i signs = _mm256_shuffle_epi8(characters, plan.signShuffle);
    const __m256i lanes = _mm256_setr_epi32(0, 4, 1, 5, 0, 0, 0, 0);
    return {_mm256_castsi256_si128(_mm256_permutevar8x32_epi32(numbers, lanes)),
            _mm_cmpeq_epi32(_mm256_castsi256_si128(_mm256_permutevar8x32_epi32(signs, lanes)),
                            _mm_set1_epi32(static_cast<std::uint8_t>('-' - '0')))};
}

// Both field magnitudes of two rows (a row twice where there is one) into
// `a` and `b` as the general way rounds them (plan.kept): the four products
// of digits and powers of ten at once, the quotients only where a product
// is near the middle between two floats (see exponentValueOf). Gives the
// fields whose power is beyond 10^22, a bit each (E(theta) of `a`, E(phi)
// of `a`, then `b`'s): their values are read again the general way.
inline int fieldValuesOfTwo(const char* rowA, const char* rowB, const FieldPlan& plan, PatternRow& a, PatternRow& b) {
    static_assert(offsetof(PatternRow, horizontal) == offsetof(PatternRow, vertical) + sizeof(float));
    const FieldNumbers first = fieldNumbers(rowA, plan), second = fieldNumbers(rowB, plan);
    const __m128i mantissas = _mm_unpacklo_epi64(first.ordered, second.ordered);
    const __m128i unsignedPowers = _mm_unpackhi_epi64(first.ordered, second.ordered);
    const __m128i negative = _mm_unpacklo_epi64(first.negative, second.negative);
    const __m128i index = _mm_add_epi32(_mm_sub_epi32(_mm_xor_si128(unsignedPowers, negative), negative), plan.base);
    // A power beyond 10^22 is looked up as the nearest within, its value
    // read again.
    const __m128i beyond = _mm_or_si128(_mm_cmpgt_epi32(_mm_setzero_si128(), index), _mm_cmpgt_epi32(index, _mm_set1_epi32(44)));
    const __m256d scales = _mm256_mask_i32gather_pd(
        _mm256_setzero_pd(), kScalePowers.nearest, _mm_min_epi32(_mm_max_epi32(index, _mm_setzero_si128()), _mm_set1_epi32(44)),
        _mm256_castsi256_pd(_mm256_set1_epi64x(-1)), 8);
    const __m256d products = _mm256_mul_pd(_mm256_cvtepi32_pd(mantissas), scales);
    const auto nearTheMiddle = [&] {
        const __m256i below = _mm256_sub_epi64(_mm256_and_si256(_mm256_castpd_si256(products), _mm256_set1_epi64x(kBelowFloat)),
                                               _mm256_set1_epi64x((std::int64_t{1} << 28) - 8));
        const __m256i apart = _mm256_or_si256(_mm256_cmpgt_epi64(_mm256_setzero_si256(), below),
                                              _mm256_cmpgt_epi64(below, _mm256_set1_epi64x(16)));
        return _mm256_movemask_pd(_mm256_castsi256_pd(apart)) != 0xF;
    };
    __m128 values;
    if (plan.quotients && nearTheMiddle()) [[unlikely]] {
        alignas(16) std::uint32_t mantissa[4], power[4], minus[4];
        alignas(16) float value[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(mantissa), mantissas);
        _mm_store_si128(reinterpret_cast<__m128i*>(power), unsignedPowers);
        _mm_store_si128(reinterpret_cast<__m128i*>(minus), negative);
        for (int i = 0; i < 4; ++i)
            exponentValueOf(mantissa[i], power[i], minus[i] != 0, i % 2 == 0 ? plan.thetaDecimals : plan.phiDecimals,
                            value[i]);
        values = _mm_load_ps(value);
    } else {
        values = _mm256_cvtpd_ps(products);
    }
    values = _mm_and_ps(values, plan.kept);
    _mm_storel_pi(reinterpret_cast<__m64*>(&a.vertical), values);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&b.vertical), values);
    return _mm_movemask_ps(_mm_castsi128_ps(beyond));
}

#if defined(__AVX512BW__)
// The field magnitudes of two rows as numbers, as fieldNumbers gives them
// for one, in a register of four lanes (E(theta) of the first row, its
// E(phi), then the second's): each lane's first number its mantissa, its
// second its power; and each lane's power sign alone in its first number.
struct FieldNumbersOfTwo {
    __m512i numbers, signs;
};

inline FieldNumbersOfTwo fieldNumbersOfTwo(const char* rowA, const char* rowB, const FieldPlan& plan,
                                           const __m512i& shuffle, const __m512i& signShuffle) {
    const auto at = [](const char* row, unsigned start) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + start));
    };
    __m512i characters = _mm512_castsi128_si512(at(rowA, plan.thetaStart));
    characters = _mm512_inserti32x4(characters, at(rowA, plan.phiStart), 1);
    characters = _mm512_inserti32x4(characters, at(rowB, plan.thetaStart), 2);
    characters = _mm512_inserti32x4(characters, at(rowB, plan.phiStart), 3);
    characters = _mm512_sub_epi8(characters, _mm512_set1_epi8('0'));
    __m512i numbers = _mm512_shuffle_epi8(characters, shuffle);
    numbers = _mm512_maddubs_epi16(numbers, _mm512_set1_epi16(0x010A));   // 10 and 1
    numbers = _mm512_madd_epi16(numbers, _mm512_set1_epi32(0x00010064));  // 100 and 1
    numbers = _mm512_packus_epi32(numbers, numbers);
    numbers = _mm512_madd_epi16(numbers, _mm512_set1_epi32(0x00012710));  // 10000 and 1
    return {numbers, _mm512_shuffle_epi8(characters, signShuffle)};
}

// A register's low half, as _mm512_castsi512_si256 gives it (which GCC 12
// builds from an extraction into an undefined register, and then warns of).
inline __m256i lowHalf(__m512i wide) {
    using Eight = long long __attribute__((vector_size(64)));
    return reinterpret_cast<__m256i>(__builtin_shufflevector(reinterpret_cast<Eight>(wide),
                                                              reinterpret_cast<Eight>(wide), 0, 1, 2, 3));
}

// Both field magnitudes of four rows, as fieldValuesOfTwo gives them for
// two, eight at once: a bit each of the fields beyond 10^22 (E(theta) of
// `a`, E(phi) of `a`, then `b`'s, `c`'s and `d`'s).
inline int fieldValuesOfFour(const char* const rows[4], const FieldPlan& plan, PatternRow* const out[4]) {
    const __m512i shuffle = _mm512_maskz_broadcast_i64x4(0xFF, plan.shuffle);
    const __m512i signShuffle = _mm512_maskz_broadcast_i64x4(0xFF, plan.signShuffle);
    const FieldNumbersOfTwo first = fieldNumbersOfTwo(rows[0], rows[1], plan, shuffle, signShuffle);
    const FieldNumbersOfTwo second = fieldNumbersOfTwo(rows[2], rows[3], plan, shuffle, signShuffle);
    // Each lane's first number, in the lanes' order, then each lane's second.
    const __m512i firsts = _mm512_setr_epi32(0, 4, 8, 12, 16, 20, 24, 28, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m512i seconds = _mm512_setr_epi32(1, 5, 9, 13, 17, 21, 25, 29, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m512i mantissas = _mm512_permutex2var_epi32(first.numbers, firsts, second.numbers);
    const __m512i powers = _mm512_permutex2var_epi32(first.numbers, seconds, second.numbers);
    const __mmask16 negative = _mm512_cmpeq_epi32_mask(_mm512_permutex2var_epi32(first.signs, firsts, second.signs),
                                                       _mm512_set1_epi32(static_cast<std::uint8_t>('-' - '0')));
    const __m512i base = _mm512_maskz_broadcast_i32x4(0xFFFF, plan.base);
    const __m512i index = _mm512_add_epi32(_mm512_mask_sub_epi32(powers, negative, _mm512_setzero_si512(), powers), base);
    // A power beyond 10^22 is looked up as the nearest within, its value
    // read again.
    const int beyond = static_cast<int>(_mm512_cmpgt_epu32_mask(index, _mm512_set1_epi32(44)) & 0xFF);
    const __m512i within =
        _mm512_maskz_min_epi32(0xFFFF, _mm512_maskz_max_epi32(0xFFFF, index, _mm512_setzero_si512()), _mm512_set1_epi32(44));
    const __m512d scales =
        _mm512_mask_i32gather_pd(_mm512_setzero_pd(), 0xFF, lowHalf(within), kScalePowers.nearest, 8);
    const __m512d products = _mm512_mul_pd(_mm512_maskz_cvtepi32_pd(0xFF, lowHalf(mantissas)), scales);
    __m256 values;
    const auto nearTheMiddle = [&] {
        const __m512i below = _mm512_sub_epi64(_mm512_and_si512(_mm512_castpd_si512(products), _mm512_set1_epi64(kBelowFloat)),
                                               _mm512_set1_epi64((std::int64_t{1} << 28) - 8));
        return _mm512_cmpgt_epu64_mask(below, _mm512_set1_epi64(16)) != 0xFF;
    };
    if (plan.quotients && nearTheMiddle()) [[unlikely]] {
        alignas(64) std::uint32_t mantissa[16], power[16];
        alignas(32) float value[8];
        _mm512_store_si512(mantissa, mantissas);
        _mm512_store_si512(power, powers);
        for (int i = 0; i < 8; ++i)
            exponentValueOf(mantissa[i], power[i], (negative >> i & 1) != 0,
                            i % 2 == 0 ? plan.thetaDecimals : plan.phiDecimals, value[i]);
        values = _mm256_load_ps(value);
    } else {
        values = _mm512_maskz_cvtpd_ps(0xFF, products);
    }
    values = _mm256_and_ps(values, _mm256_set_m128(plan.kept, plan.kept));
    const __m128 low = _mm256_castps256_ps128(values), high = _mm256_extractf128_ps(values, 1);
    _mm_storel_pi(reinterpret_cast<__m64*>(&out[0]->vertical), low);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&out[1]->vertical), low);
    _mm_storel_pi(reinterpret_cast<__m64*>(&out[2]->vertical), high);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&out[3]->vertical), high);
    return beyond;
}
#endif
#else
// Both field magnitudes of a row, one after the other. Gives the fields
// whose power is beyond 10^22, a bit each (E(theta), then E(phi)).
inline int fieldValues(const char* row, const RowTemplate& t, float& thetaField, float& phiField) {
    // A field's mantissa (its first digit and decimals, zeros before them as
    // eight digits) and power, each from its characters.
    const auto valueOf = [&](const RowTemplate::ExponentWord& word, float& value) {
        const char* at = row + word.start;
        std::uint64_t text = 0;
        std::memcpy(&text, at, 8);
        const unsigned digits = 1 + word.decimals;
        const std::uint64_t decimals = (text >> 16) & ((std::uint64_t{1} << (8 * word.decimals)) - 1);
        const std::uint64_t zeros = 0x3030303030303030u & ((std::uint64_t{1} << (8 * (8 - digits))) - 1);
        const auto mantissa = static_cast<std::uint32_t>(
            eightDigits(zeros | (text & 0xFF) << (8 * (8 - digits)) | decimals << (8 * (9 - digits))));
        const char* power = at + 3 + word.decimals;
        const auto size = static_cast<std::uint32_t>((power[1] - '0') * 10 + (power[2] - '0'));
        return exponentValueOf(mantissa, size, power[0] == '-', word.decimals, value);
    };
    const bool thetaWithin = valueOf(t.thetaField, thetaField);
    const bool phiWithin = valueOf(t.phiField, phiField);
    return (thetaWithin ? 0 : 1) | (phiWithin ? 0 : 2);
}
#endif

// An angle's value from the cache where the eight characters of its word
// are there, else read and put there; false where it is not of the form.
inline bool angleValue(std::uint64_t text, AngleCache::Entry* cache, float& value) {
    // The characters folded onto themselves first, so that the digits that
    // change from row to row (the last, the highest bytes) reach the top
    // bits of the product: a sweep of angles so takes places of its own.
    AngleCache::Entry& entry =
        cache[((text ^ (text >> 29)) * 0x9E3779B97F4A7C15u) >> (64 - AngleCache::kEntryBits)];
    if (entry.text == text) {
        value = entry.value;
        return true;
    }
    std::uint64_t digits = 0;
    bool negative = false;
    if (!twoDecimalText(text, digits, negative)) return false;
    value = static_cast<float>(twoDecimalValue(digits, negative));
    entry = {text, value};
    return true;
}

// Whether a row of classes `classes`, its LF where the template's stands,
// is of the template's shape, a whole row at a time: each place holds a
// character of a class the template allows there, there are as many words
// as the template's, and the words read stand where they are read from.
// Gives where its words start.
inline bool shapedAsTemplate(const RowClasses& classes, const RowTemplate& t, RowBits& wordStarts) {
    const TemplateMatch m = matchClasses(classes, t);
    if (((m.misfits.low & t.lineLow) | (m.misfits.high & t.lineHigh)) != 0) return false;
    // One word in each word's place: as many words as the template's, each
    // place ending in a word and the place before it blank.
    const std::uint64_t wordLow = ~m.blanks.low & t.lineLow, wordHigh = ~m.blanks.high & t.lineHigh;
    const RowBits starts{wordLow & ~(wordLow << 1), wordHigh & ~(wordHigh << 1 | wordLow >> 63)};
    if (bitCount(starts.low) + bitCount(starts.high) != 12) return false;
    // A sign is never followed by another (a word of numbers starts with a
    // sign and a digit or point, or a digit or point); in the TOTAL gain it
    // starts the word.
    const RowBits signs{m.signs.low & t.lineLow, m.signs.high & t.lineHigh};
    if (((signs.low & (signs.low >> 1 | signs.high << 63)) | (signs.high & (signs.high >> 1))) != 0) return false;
    if ((signs.low & ~starts.low & t.totalSigns) != 0) return false;
    // Each word read stands in the characters it is read from, and fits its
    // column.
    if (((starts.low & t.forbiddenStartsLow) | (starts.high & t.forbiddenStartsHigh)) != 0) return false;
    wordStarts = starts;
    return true;
}

// Rows matched one after another against a template: a row whose classes
// are those of the last row matched, in every place before the LF, has its
// shape, and is taken without the tests (most rows of a long table), which
// are made, from the same classes, only of a row that differs.
class ShapeOfLastRow {
public:
    // Whether the row at `row` is of the template's shape, its LF where
    // the template's stands.
    bool matches(const char* row, const RowTemplate& t) {
        if (row[t.length] != '\n') return false;
        const RowClasses classes = rowClasses(row);
        if (sameClasses(classes, last_, t)) return true;
        if (!shapedAsTemplate(classes, t, starts_)) return false;
        last_ = classes;
        return true;
    }
    // Where the words of the last row matched start.
    const RowBits& wordStarts() const { return starts_; }

private:
    RowClasses last_ = impossibleClasses();
    RowBits starts_;
};

// A field magnitude whose power is beyond 10^22 (a null's E(theta) of
// 3.5E-23, say), read as the general reader reads it: false where the
// value is beyond a float, where that reader stops the table's figures.
inline bool farFieldValue(const char* row, const RowTemplate::ExponentWord& word, float& value) {
    const double read = numberField(std::string_view(row + word.start, 6 + word.decimals));
    if (!(std::fabs(read) <= double(FLT_MAX))) return false;
    value = static_cast<float>(read);
    return true;
}

// The field magnitudes of rows `from` to `to` (not included), rowBytes
// apart from `row`, into `out` from `from` on: each row's is a long chain
// of steps, and the rows' chains overlap here. Gives the first row with a
// field beyond a float, or `to`.
inline std::size_t takeFieldValues(const char* row, std::size_t rowBytes, const RowTemplate& t, bool logTrace,
                                   PatternRow* out, std::size_t from, std::size_t to) {
    const auto rowAt = [&](std::size_t k) { return row + (k - from) * rowBytes; };
    // Row k's fields beyond 10^22 (`far`: E(theta) a bit, E(phi) the next)
    // read the general way; E(theta) of a trace of logarithmic scale is 0,
    // and not read.
    const auto farFields = [&](std::size_t k, int far) {
        return ((far & 1) == 0 || logTrace || farFieldValue(rowAt(k), t.thetaField, out[k].vertical)) &&
               ((far & 2) == 0 || farFieldValue(rowAt(k), t.phiField, out[k].horizontal));
    };
#if defined(__AVX2__)
    const FieldPlan plan = fieldPlan(t, logTrace);
    std::size_t k = from;
#if defined(__AVX512BW__)
    for (; k + 4 <= to; k += 4) {
        const char* const rows[4] = {rowAt(k), rowAt(k + 1), rowAt(k + 2), rowAt(k + 3)};
        PatternRow* const kept[4] = {&out[k], &out[k + 1], &out[k + 2], &out[k + 3]};
        if (const int far = fieldValuesOfFour(rows, plan, kept); far != 0) [[unlikely]] {
            for (std::size_t i = 0; i < 4; ++i)
                if (!farFields(k + i, far >> (2 * i) & 3)) return k + i;
        }
    }
#endif
    for (; k + 2 <= to; k += 2) {
        if (const int far = fieldValuesOfTwo(rowAt(k), rowAt(k + 1), plan, out[k], out[k + 1]); far != 0) [[unlikely]] {
            if (!farFields(k, far & 3)) return k;
            if (!farFields(k + 1, far >> 2)) return k + 1;
        }
    }
    if (k < to) {
        PatternRow unused;
        if (const int far = fieldValuesOfTwo(rowAt(k), rowAt(k), plan, out[k], unused) & 3; far != 0 && !farFields(k, far))
            return k;
    }
#else
    for (std::size_t k = from; k < to; ++k) {
        float thetaField = 0, phiField = 0;
        const int far = fieldValues(rowAt(k), t, thetaField, phiField);
        out[k].vertical = logTrace ? 0.0f : thetaField;
        out[k].horizontal = phiField;
        if (far != 0 && !farFields(k, far)) [[unlikely]]
            return k;
    }
#endif
    return to;
}

inline void takeTemplateRowsHere(const char* text, std::size_t available, const RowTemplate& t, bool logTrace,
                                 AngleCache& angles, PatternRow* out, std::size_t room, TemplateRowsTaken& taken) {
    if (!t.usable) return;
    const std::size_t rowBytes = t.length + 1;
    const std::size_t first = taken.rows;
    // The gains compared by their digits; the largest's value at the end.
    std::int64_t largest = 0;
    // A chunk of rows at a time: the rows that match, then their field
    // magnitudes, which end the rows taken at the first beyond a float (a
    // rare row: the rest of its chunk was matched in vain).
    constexpr std::size_t kChunk = 64;
    std::uint64_t totals[kChunk];  // the chunk's TOTAL gains' characters, their orders worked out after
    std::uint64_t lastPhiText = 0;  // no row's characters are all zero
    float lastPhi = 0;
    ShapeOfLastRow shapes;
    for (bool more = true; more;) {
        const std::size_t start = taken.rows;
        const std::size_t startBytes = taken.bytes;
        const std::size_t end = std::min(room, start + kChunk);
        more = false;
        while (taken.rows < end) {
            if (available - taken.bytes <= t.length) break;
            const char* row = text + taken.bytes;
            if (!shapes.matches(row, t)) break;
            float theta = 0, phi = lastPhi;
            // Phi often stays from row to row.
            if (const std::uint64_t phiText = eightBefore(row, t.phi.end); phiText != lastPhiText) {
                if (!angleValue(phiText, angles.phi, phi)) break;
                lastPhiText = phiText;
                lastPhi = phi;
            }
            if (!angleValue(eightBefore(row, t.theta.end), angles.theta, theta)) break;
            PatternRow& kept = out[taken.rows];
            kept.angle = theta;
            kept.secondAngle = phi;
            // The TOTAL gain, in the form its template has for it.
            totals[taken.rows - start] = eightBefore(row, t.totalGain.end);
            ++taken.rows;
            taken.bytes += rowBytes;
        }
        if (taken.rows == start) break;
        more = taken.rows == end && end < room;
        const std::size_t within = takeFieldValues(text + startBytes, rowBytes, t, logTrace, out, start, taken.rows);
        if (within < taken.rows) [[unlikely]] {
            taken.rows = within;
            taken.bytes = startBytes + (within - start) * rowBytes;
            more = false;
            if (within == start) break;
        }
        const std::int64_t chunkLargest = largestTotalOrder(totals, taken.rows - start);
        if (start == first || chunkLargest > largest) largest = chunkLargest;
    }
    if (taken.rows > first) {
        const double value = orderValue(largest);
        if (first == 0 || value > taken.largestTotal) taken.largestTotal = value;
    }
}

// The start of the last word starting before place `end` of a row, by its
// words' starts.
inline unsigned lastStartBefore(const RowBits& starts, unsigned end) {
    const auto below = [](std::uint64_t bits, unsigned place) {
        return place >= 64 ? bits : bits & ((std::uint64_t{1} << place) - 1);
    };
    if (end > 64) {
        if (const std::uint64_t high = below(starts.high, end - 64); high != 0)
            return 127 - static_cast<unsigned>(__builtin_clzll(high));
    }
    return 63 - static_cast<unsigned>(__builtin_clzll(below(starts.low, end)));
}

inline std::size_t scanTemplateTotalsHere(const char* text, std::size_t available, const RowTemplate& t,
                                          TwoDecimalColumn& column) {
    if (!t.usable) return 0;
    const std::size_t rowBytes = t.length + 1;
    std::size_t taken = 0;
    ShapeOfLastRow shapes;
    while (available - taken > t.length) {
        const char* row = text + taken;
        if (!shapes.matches(row, t)) break;
        // The TOTAL gain, from its word's start (the row's fifth word
        // starts before its end, and not before its eight characters).
        const unsigned end = t.totalGain.end;
        std::int64_t order = 0;
        if (!twoDecimalOrderAt(row + end, end - lastStartBefore(shapes.wordStarts(), end), order)) break;
        if (column.rows == 0 || order > column.largest) column.largest = order;
        ++column.rows;
        taken += rowBytes;
    }
    return taken;
}

}  // namespace
}  // namespace kelvane
