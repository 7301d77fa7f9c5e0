#pragma once
// The floors the folders under src/ stand on (src/floors.txt), and which of a
// set of source files include a folder on their own floor or a higher one.
#include <istream>
#include <map>
#include <string>
#include <vector>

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

// A source file: its path under src/ ("necfile/nec_index.h") and its text.
struct SourceFile {
    std::string path;
    std::string text;
};

// The name under src/ that has a floor: the path's folder, or the path itself
// for a file outside a folder.
std::string floorNameOf(const std::string& path);

// One #include "..." a file may not have.
struct BadInclude {
    std::string file;    // the including file, as in SourceFile::path
    int line = 0;        // counted from 1
    std::string header;  // as written between the quotes
    std::string from;    // the including file's floor name
    std::string to;      // the included header's folder (empty when it has none on a floor)
    std::string why;     // the whole finding, naming file, line and both floors

    bool operator==(const BadInclude&) const = default;
};

// Every #include "..." in the files that names a folder other than the file's
// own on the same floor or a higher one, or names a folder with no floor, and
// every file in no floor's folder. A header without a folder ("local.h") is
// the file's own folder's.
std::vector<BadInclude> badIncludes(const FloorTable& floors, const std::vector<SourceFile>& files);

}  // namespace kelvane::testing
