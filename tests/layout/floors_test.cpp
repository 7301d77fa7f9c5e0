// The floors: src/floors.txt read as the build reads it, every include under
// src/ going to a lower floor, and docs/architecture.md showing the same table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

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

std::vector<SourceFile> sourcesUnderSrc() {
    std::vector<SourceFile> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource / "src")) {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
            files.push_back({entry.path().lexically_relative(kSource / "src").generic_string(), wholeFile(entry.path())});
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return files;
}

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

TEST(FloorCheck, APathsFloorNameIsItsFolderOrItself) {
    for (const auto& [path, name] : std::vector<std::pair<std::string, std::string>>{
             {"necfile/nec_index.h", "necfile"}, {"console/fonts/font.h", "console"}, {"main.cpp", "main.cpp"}}) {
        EXPECT_EQ(floorNameOf(path), name) << path;
    }
}

TEST(FloorCheck, FindsIncludesOfTheSameFloorOrHigherAndOfFoldersWithoutAFloor) {
    struct Case {
        SourceFile file;
        std::vector<std::string> found;
    };
    const std::vector<Case> cases = {
        {{"left/a.cpp",
          "#include \"base/b.h\"\n#include \"left/c.h\"\n#include \"c.h\"\n#include <top/t.h>\n"
          "// #include \"top/t.h\"\n"},
         {}},
        {{"left/a.cpp", "#include <string>\n\n#include \"right/r.h\"\n"},
         {"left/a.cpp:3: includes right/r.h: left is on floor 1, right on floor 1"}},
        {{"base/deep/b.h", "#pragma once\n  #  include \"top/t.h\"  // for T\n#include \"base/b.h\"\n"},
         {"base/deep/b.h:2: includes top/t.h: base is on floor 0, top on floor 2"}},
        {{"main.cpp", "#include \"top/t.h\"\n#include \"base/b.h\"\n"}, {}},
        {{"left/a.cpp", "#include \"../top/t.h\"\n#include \"gone/g.h\"\n"},
         {"left/a.cpp:1: includes ../top/t.h: .. has no floor", "left/a.cpp:2: includes gone/g.h: gone has no floor"}},
        {{"stray/s.cpp", "#include \"base/b.h\"\n"}, {"stray/s.cpp: stray has no floor"}},
    };
    const FloorTable floors = tableFrom(kSmallTable);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.path + "\n" + c.file.text);
        std::vector<std::string> found;
        for (const BadInclude& bad : badIncludes(floors, {c.file})) found.push_back(bad.why);
        EXPECT_EQ(found, c.found);
    }
}

TEST(FloorCheck, NamesBothFoldersOfABadInclude) {
    const auto found =
        badIncludes(tableFrom(kSmallTable), {{"base/b.cpp", "#include \"base/b.h\"\n"}, {"left/a.h", "#include \"right/r.h\"\n"}});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].file, "left/a.h");
    EXPECT_EQ(found[0].line, 1);
    EXPECT_EQ(found[0].header, "right/r.h");
    EXPECT_EQ(found[0].from, "left");
    EXPECT_EQ(found[0].to, "right");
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

TEST(Floors, EveryIncludeUnderSrcGoesToALowerFloor) {
    const std::vector<SourceFile> files = sourcesUnderSrc();
    ASSERT_TRUE(std::any_of(files.begin(), files.end(), [](const auto& f) { return f.path == "main.cpp"; }));
    const std::vector<BadInclude> found = badIncludes(realFloors(), files);
    std::string report;
    for (const BadInclude& bad : found) report += bad.why + "\n";
    EXPECT_TRUE(found.empty()) << report;
}

TEST(Floors, EveryFolderUnderSrcHasAFloorAndEveryNameOnAFloorIsThere) {
    const FloorTable floors = realFloors();
    int folders = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSource / "src")) {
        if (!entry.is_directory()) continue;
        ++folders;
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(floors.contains(name)) << "src/" << name << "/ has no floor in src/floors.txt";
    }
    EXPECT_GT(folders, 0);
    for (const auto& [name, floor] : floors)
        EXPECT_TRUE(std::filesystem::exists(kSource / "src" / name)) << name << ", on floor " << floor << ", is not in src/";
}

TEST(Floors, TheArchitectureDocsShowTheSameTable) {
    EXPECT_EQ(docsTableFrom(wholeFile(kSource / "docs/architecture.md")), realFloors());
}

}  // namespace
}  // namespace kelvane::testing
