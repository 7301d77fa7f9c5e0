#pragma once
// The floors the folders under src/ stand on, as src/floors.txt gives them
// and as docs/architecture.md shows them. What may use what is checked by
// scripts/check-floors (check_floors_test.cpp).
#include <istream>
#include <map>
#include <string>

namespace kelvane::testing {

// Folder (or main.cpp, the one file outside a folder) to its floor.
using FloorTable = std::map<std::string, int>;

// Reads src/floors.txt: one line a floor, "2: necfile settings", "#" to the
// line's end a comment. Throws std::runtime_error on any other line and on a
// name given twice.
FloorTable readFloorTable(std::istream& in);

// Reads the table docs/architecture.md shows between the lines
// "<!-- floors -->" and "<!-- /floors -->": rows "| 2 | `necfile`, `settings` |",
// other rows (the heading, the rule under it) skipped. Throws
// std::runtime_error when the markers are missing or a name is given twice.
FloorTable readDocsFloorTable(std::istream& in);

}  // namespace kelvane::testing
