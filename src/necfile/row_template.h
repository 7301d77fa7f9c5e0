#pragma once
// A long nec2c table's rows stand in fixed columns: every number is printed
// right-aligned in a field of its own width, so each row is as long as the
// others and each of its words ends where theirs do. One row read the
// general way gives the template the rows after it are held against, a
// whole row at a time: the class of character each place may hold, and
// where the words the figures use end. A row that matches is read from
// those places alone (see takeTemplateRows); any other is left to the
// general way, so a template only ever takes rows that way would take, with
// the same values.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "necfile/masked_row_split.h"

namespace kelvane {

// The classes of character a row template tells apart, one bit each; a
// character of none (a tab, a CR, the LF, any other) matches no place.
enum CharacterClass : std::uint8_t {
    kClassBlank = 1,
    kClassDigit = 2,
    kClassPoint = 4,
    kClassSign = 8,
    kClassExponent = 16,  // 'E', which is also a letter
    kClassLetterAToO = 32,
    kClassLetterPToZ = 64,
    kClassMinus = 128,  // '-', which is also a sign
};
constexpr std::uint8_t characterClass(char c) {
    if (c == ' ') return kClassBlank;
    if (c >= '0' && c <= '9') return kClassDigit;
    if (c == '.') return kClassPoint;
    if (c == '+') return kClassSign;
    if (c == '-') return kClassSign | kClassMinus;
    if (c == 'E') return kClassExponent | kClassLetterAToO;
    if (c >= 'A' && c <= 'O') return kClassLetterAToO;
    if (c >= 'P' && c <= 'Z') return kClassLetterPToZ;
    return 0;
}

// A character's classes are those of its low half-byte's characters and of
// its high half-byte's in common, so that a register of characters is
// classified by two look-ups (a shuffle each): the two tables, said four
// times over for the widest registers' four lanes of 16. The classes are
// chosen so that no two characters sharing a half-byte give a third one a
// class it lacks (the letters are two classes for that).
struct ClassTables {
    std::uint8_t byLow[64];
    std::uint8_t byHigh[64];
    constexpr ClassTables() : byLow{}, byHigh{} {
        for (int c = 0; c < 128; ++c) {
            const std::uint8_t classes = characterClass(static_cast<char>(c));
            for (int lane = 0; lane < 4; ++lane) {
                byLow[16 * lane + (c & 0x0F)] |= classes;
                byHigh[16 * lane + (c >> 4)] |= classes;
            }
        }
    }
};
inline constexpr ClassTables kClassTables{};

struct RowTemplate {
    // A word of two decimals the figures read: where it ends (the place
    // after it). It is read from the eight characters before that.
    struct TwoDecimalWord {
        unsigned end = 0;
    };
    // A field magnitude, "6.7536E-01": where it starts, and its decimals.
    struct ExponentWord {
        unsigned start = 0;
        unsigned decimals = 0;
    };

    bool usable = false;
    // Where no word may start for its row to be read from the template:
    // before the eight characters a word read is read from, or so far
    // before its end that it would not fit its column (nor where the
    // vertical gain would not).
    std::uint64_t forbiddenStartsLow = 0, forbiddenStartsHigh = 0;
    unsigned length = 0;  // characters before the LF
    // The classes each place may hold; from the LF on, any (the LF is
    // looked for where it stands).
    alignas(32) std::uint8_t allowed[kMaskedRow] = {};
    std::uint64_t lineLow = 0, lineHigh = 0;  // places before the LF
    // The places before the TOTAL gain's digit before its point, among the
    // first 64: a sign there (a minus, as its classes say) starts the word.
    std::uint64_t totalSigns = 0;
    TwoDecimalWord theta, phi, totalGain;
    ExponentWord thetaField, phiField;
    // The field magnitudes' sixteen characters from their starts, less '0',
    // E(theta)'s then E(phi)'s, put in the order that makes eight digits of
    // the mantissa (its first digit and decimals, zeros before) and eight
    // of the power (two digits, zeros before); 0x80 puts a zero. And the
    // order that puts the power's sign first and zeros after it.
    alignas(32) std::uint8_t fieldShuffle[32] = {};
    alignas(32) std::uint8_t fieldSignShuffle[32] = {};
};

// The angles of the rows read last, by the eight characters their words
// stand in (see takeTemplateRows): a table's angles repeat from row to row,
// and reading one is most of a row's work. An angle's value is that of its
// characters alone, so the cache holds for any table, template and angle
// that has the same characters.
struct AngleCache {
    struct Entry {
        std::uint64_t text = 0;  // no row's characters are all zero
        float value = 0;
    };
    static constexpr unsigned kEntryBits = 10;
    Entry theta[1u << kEntryBits];
    Entry phi[1u << kEntryBits];
};

// The template of `row` (a line without its LF): usable when the row has
// twelve words in the shape nec2c prints (numbers of two or more decimals,
// field magnitudes in exponent form, the sense in capitals), the words the
// figures read in the forms they are read quickly, and a LF among the
// first kMaskedRow characters.
RowTemplate rowTemplate(std::string_view row);

// A reader takes a new template from one in this many rows it reads
// another way: rows of another shape cost little more so.
inline constexpr std::size_t kRowsPerTemplate = 64;

}  // namespace kelvane
