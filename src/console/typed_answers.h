#pragma once
// Text into numbers, and a typed line into the one item it answers.
#include <cstddef>
#include <string>
#include <string_view>

namespace kelvane {

// Where a number read from the front of a text ended.
struct NumberScan {
    double value = 0;
    std::size_t end = 0;  // index of the first character not taken by the number
};

// Reads a number from the front of `text`; blanks are skipped anywhere inside
// it, "&H"/"&O"/"&" give hexadecimal and octal integers, and text without
// digits gives 0. Stops the program with "Overflow" beyond the double range.
NumberScan scanNumber(std::string_view text);
double parseNumber(std::string_view text);

enum class ItemKind { Text, Real, Integer };

struct TypedItem {
    bool refused = false;   // ask again
    bool overflow = false;  // refused because an integer item is out of range
    std::string text;       // the text item
    double number = 0;      // the number item (integer items already rounded)
};

TypedItem parseTypedItem(std::string_view line, ItemKind kind);

}  // namespace kelvane
