#pragma once
// The sweeps of several files, as --sweep prints them: one CSV block per
// file, each line with the file's name first.
#include <string>

namespace kelvane {

// The block `csv` (a header line, then one line per frequency) with a
// `file` column first: "file" in the header, `fileName` on every other
// line (quoted where it holds a comma or a double quote).
std::string withFileColumn(const std::string& csv, const std::string& fileName);

// Each line of `text` with "NAME: " before it.
std::string withFilePrefix(const std::string& text, const std::string& fileName);

}  // namespace kelvane
