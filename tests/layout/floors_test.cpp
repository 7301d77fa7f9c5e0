// The floors: src/floors.txt read as the build reads it, and
// docs/architecture.md showing the same table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "floor_check.h"

namespace kelvane::testing {
namespace {

const std::filesystem::path kSource = KELVANE_SOURCE_DIR;

std::string wholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

FloorTable tableFrom(const std::string& text) {
    std::istringstream in(text);
    return readFloorTable(in);
}

FloorTable docsTableFrom(const std::string& text) {
    std::istringstream in(text);
    return readDocsFloorTable(in);
}

FloorTable realFloors() { return tableFrom(wholeFile(kSource / "src/floors.txt")); }

const char* const kSmallTable =
    "# A small building.\n"
    "0: base   # the ground\n"
    "\n"
    "1: left right\n"
    "  2 :top\n"
    "3: main.cpp\n";

TEST(FloorCheck, ReadsOneLineAFloorWithoutItsComments) {
    const FloorTable expected{{"base", 0}, {"left", 1}, {"right", 1}, {"top", 2}, {"main.cpp", 3}};
    EXPECT_EQ(tableFrom(kSmallTable), expected);
}

TEST(FloorCheck, RefusesALineThatIsNoFloorAndANameOnTwoFloors) {
    for (const char* text : {"x: base\n", "1 base\n", "0: base\n1: left base\n", "-1: base\n"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(tableFrom(text), std::runtime_error);
    }
}

TEST(FloorCheck, ReadsTheDocsTableBetweenItsMarkersOnly) {
    const std::string docs =
        "## Floors\n| 9 | `before` |\n<!-- floors -->\n| Floor | Folders |\n| ---: | --- |\n| 0 | `base` |\n"
        "| 1 | `left`, `right` (beside it) |\n<!-- /floors -->\n| 5 | `after` |\n";
    const FloorTable expected{{"base", 0}, {"left", 1}, {"right", 1}};
    EXPECT_EQ(docsTableFrom(docs), expected);
    for (const char* broken : {"| 0 | `base` |\n", "<!-- floors -->\n| 0 | `base` |\n",
                               "<!-- floors -->\n| 0 | `base` |\n| 1 | `base` |\n<!-- /floors -->\n"}) {
        SCOPED_TRACE(broken);
        EXPECT_THROW(docsTableFrom(broken), std::runtime_error);
    }
}

TEST(Floors, TheArchitectureDocsShowTheSameTable) {
    EXPECT_EQ(docsTableFrom(wholeFile(kSource / "docs/architecture.md")), realFloors());
}

}  // namespace
}  // namespace kelvane::testing
