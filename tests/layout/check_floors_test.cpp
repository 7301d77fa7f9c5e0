// scripts/check-floors: run on small trees of its own, each a src/ with a
// floors.txt, for what it finds in the includes and, in archives built here
// from a few lines each, in the calls; and on the real tree's includes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = KELVANE_SOURCE_DIR;

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct Outcome {
    int status = -1;
    std::vector<std::string> lines;  // standard output's
};

Outcome runIn(const fs::path& directory, const std::string& command) {
    Outcome outcome;
    FILE* pipe = ::popen(("cd " + quoted(directory.string()) + " && " + command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return outcome;
    std::string text;
    char buffer[4096];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, count);
    const int status = ::pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) outcome.lines.push_back(line);
    return outcome;
}

std::string script() { return quoted((kSource / "scripts/check-floors").string()); }

// A project root of its own: src/floors.txt, src/CMakeLists.txt and the files given.
class SmallTree {
public:
    explicit SmallTree(const std::map<std::string, std::string>& files) {
        std::random_device random;
        root_ = fs::temp_directory_path() / ("kelvane-floors-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(random()));
        write("src/floors.txt", "0: base\n1: left right\n2: top\n3: front\n4: main.cpp\n");
        // The front end stands above the others but uses only the ground.
        write("src/CMakeLists.txt",
              "kelvane_library(base)\nkelvane_library(left USES base)\nkelvane_library(right USES base)\n"
              "# kelvane_library(top USES left)\nkelvane_library(top USES left right\n  base)\n"
              "kelvane_library(front USES base)\n");
        for (const auto& [path, text] : files) write(path, text);
    }
    ~SmallTree() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    SmallTree(const SmallTree&) = delete;
    SmallTree& operator=(const SmallTree&) = delete;

    void write(const std::string& path, const std::string& text) const {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path, std::ios::binary) << text;
    }
    Outcome check(const std::string& arguments) const { return runIn(root_, script() + " " + arguments); }
    // Compiles src/FOLDER/NAME.cpp into build/src/libkelvane_FOLDER.a, as
    // CMake names them; main.cpp into the object CMake makes of it.
    bool build() const {
        std::string commands = "set -e";
        for (const char* folder : {"base", "left", "right", "top", "front"}) {
            const fs::path objects = root_ / "build/objects" / folder;
            fs::create_directories(objects);
            commands += "; (cd " + quoted(objects.string()) + " && for f in ../../../src/" + folder +
                        "/*.cpp; do c++ -std=c++20 -O2 -c \"$f\" -o \"$(basename \"$f\").o\"; done" +
                        " && ar rcs ../../src/libkelvane_" + folder + ".a *.o)";
        }
        fs::create_directories(root_ / "build/src/CMakeFiles/kelvane.dir");
        commands += "; c++ -std=c++20 -O2 -c src/main.cpp -o build/src/CMakeFiles/kelvane.dir/main.cpp.o";
        return runIn(root_, commands + " && echo built").lines == std::vector<std::string>{"built"};
    }

private:
    fs::path root_;
};

TEST(CheckFloors, FindsIncludesOfTheSameFloorOrHigherAndOfFoldersWithoutAFloor) {
    struct Case {
        std::string path, text;
        std::vector<std::string> found;
    };
    const std::vector<Case> cases = {
        {"src/left/a.cpp",
         "#include \"base/b.h\"\n#include \"left/c.h\"\n#include \"c.h\"\n#include <sys/stat.h>\n"
         "// #include \"top/t.h\"\n",
         {}},
        {"src/left/a.cpp", "#include <string>\n\n#include \"right/r.h\"\n",
         {"src/left/a.cpp:3: includes \"right/r.h\": left is on floor 1, right on floor 1"}},
        {"src/base/deep/b.h", "#pragma once\n  #  include \"top/t.h\"  // for T\n#include \"base/b.h\"\n",
         {"src/base/deep/b.h:2: includes \"top/t.h\": base is on floor 0, top on floor 2"}},
        {"src/left/a.h", "#include <top/t.h>\n",
         {"src/left/a.h:1: includes <top/t.h>: left is on floor 1, top on floor 2"}},
        {"src/front/f.cpp", "#include \"base/b.h\"\n#include \"top/t.h\"\n",
         {"src/front/f.cpp:2: includes \"top/t.h\": front uses only base (src/CMakeLists.txt)"}},
        {"src/main.cpp", "#include \"top/t.h\"\n#include \"base/b.h\"\n#include \"gone/g.h\"\n",
         {"src/main.cpp:3: includes \"gone/g.h\": gone has no floor"}},
        {"src/left/a.cpp", "#include \"../top/t.h\"\n#include \"gone/g.h\"\n",
         {"src/left/a.cpp:1: includes \"../top/t.h\": .. has no floor",
          "src/left/a.cpp:2: includes \"gone/g.h\": gone has no floor"}},
        {"src/stray/s.cpp", "#include \"base/b.h\"\n", {"src/stray/: a folder with no floor in src/floors.txt"}},
        {"src/stray.cpp", "int x;\n", {"src/stray.cpp: a file outside a folder with no floor in src/floors.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + "\n" + c.text);
        SmallTree tree({{"src/base/b.h", ""}, {"src/left/l.h", ""}, {"src/right/r.h", ""}, {"src/top/t.h", ""},
                        {"src/front/f.h", ""}, {"src/main.cpp", ""}});
        tree.write(c.path, c.text);
        const Outcome outcome = tree.check("--sources-only");
        EXPECT_EQ(outcome.lines, c.found);
        EXPECT_EQ(outcome.status, c.found.empty() ? 0 : 1);
    }
}

TEST(CheckFloors, EveryNameOnAFloorIsInSrcWithALibraryAndTheTableIsReadStrictly) {
    SmallTree tree({{"src/base/b.h", ""}, {"src/left/l.h", ""}, {"src/top/t.h", ""}, {"src/front/f.h", ""},
                    {"src/main.cpp", ""}});
    tree.write("src/CMakeLists.txt", "kelvane_library(base)\nkelvane_library(left USES base)\n"
                                     "kelvane_library(front USES base)\n");
    const Outcome missing = tree.check("--sources-only");
    const std::vector<std::string> expected = {"src/floors.txt: right, on floor 1, is not in src/",
                                               "src/top/: a folder with no kelvane_library in src/CMakeLists.txt"};
    EXPECT_EQ(missing.lines, expected);
    EXPECT_EQ(missing.status, 1);
    for (const char* table : {"x: base\n", "0: base\n1: left base\n"}) {
        SCOPED_TRACE(table);
        tree.write("src/floors.txt", table);
        EXPECT_EQ(tree.check("--sources-only").status, 2);
    }
}

// Each library's undefined symbols against every library's definitions: a
// bare declaration of a higher floor's function, a vtable whose class has its
// key function above, a template instantiated only above, a neighbour on the
// same floor, a lower floor the library does not use, main.cpp and a function
// defined nowhere are found; a lower floor it uses, the library itself, a
// template such a floor instantiates too and the C++ runtime's own
// instantiations are not.
TEST(CheckFloors, FindsCallsUpwardInTheBuiltLibraries) {
    const std::string templates = "namespace kelvane { template <class T> T twice(T v) { return v + v; }\n"
                                  "template <class T> T thrice(T v) { return v + v + v; } }\n";
    SmallTree tree({
        {"src/base/base.h", ""},
        {"src/base/ok.cpp",
         "#include <ostream>\n" + templates +
             "namespace kelvane { int low(int v) { return v + 1; }\n"
             "template int twice<int>(int);\n"
             "void put(std::ostream& out, int v) { out << v; } }\n"},
        {"src/base/up.cpp",
         "namespace kelvane { int high(int);\nint fromMain();\nint gone();\n"
         "struct Shape { virtual ~Shape(); virtual int sides() const; };\n"
         "int callsUp(int v) { Shape s; return high(v) + s.sides() + fromMain() + gone(); } }\n"},
        {"src/left/left.cpp",
         templates + "namespace kelvane { int low(int);\nint right(int);\n"
                     "extern template int twice<int>(int);\nextern template int thrice<int>(int);\n"
                     "int left(int v) { return low(v) + twice(v) + thrice(v) + right(v); } }\n"},
        {"src/right/right.cpp", "namespace kelvane { int low(int);\nint right(int v) { return low(v) * 2; } }\n"},
        {"src/top/top.cpp",
         "#include <ostream>\n" + templates +
             "template class std::basic_ostream<char>;\n"
             "namespace kelvane { int left(int);\nint right(int);\n"
             "struct Shape { virtual ~Shape(); virtual int sides() const; };\n"
             "Shape::~Shape() = default;\nint Shape::sides() const { return 3; }\n"
             "template int twice<int>(int);\ntemplate int thrice<int>(int);\n"
             "int high(int v) { return left(v) + right(v); } }\n"},
        {"src/front/front.cpp", "namespace kelvane { int low(int);\nint high(int);\n"
                                "int front(int v) { return low(v) + high(v); } }\n"},
        {"src/main.cpp", "namespace kelvane { int high(int);\nint fromMain() { return high(1); } }\n"
                         "int main() { return kelvane::fromMain(); }\n"},
    });
    ASSERT_TRUE(tree.build());
    const Outcome outcome = tree.check("build");
    const std::vector<std::string> expected = {
        "src/base/up.cpp: calls kelvane::Shape::sides() const, defined in top: base is on floor 0, top on floor 2",
        "src/base/up.cpp: calls kelvane::Shape::~Shape(), defined in top: base is on floor 0, top on floor 2",
        "src/base/up.cpp: calls kelvane::high(int), defined in top: base is on floor 0, top on floor 2",
        "src/base/up.cpp: calls kelvane::fromMain(), defined in main.cpp: base is on floor 0, main.cpp on floor 4",
        "src/base/up.cpp: uses vtable for kelvane::Shape, defined in top (weakly): base is on floor 0, top on floor 2",
        "src/left/left.cpp: calls int kelvane::thrice<int>(int), defined in top (weakly): left is on floor 1, top "
        "on floor 2",
        "src/left/left.cpp: calls kelvane::right(int), defined in right: left is on floor 1, right on floor 1",
        "src/base/up.cpp: calls kelvane::gone(), defined in no library: base is on floor 0",
        "src/front/front.cpp: calls kelvane::high(int), defined in top: front uses only base (src/CMakeLists.txt)",
    };
    std::vector<std::string> found = outcome.lines, wanted = expected;
    std::sort(found.begin(), found.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(found, wanted);
    EXPECT_EQ(outcome.status, 1);
}

TEST(CheckFloors, ABuildFolderWithoutTheLibrariesCannotBeChecked) {
    SmallTree tree({{"src/base/b.h", ""}, {"src/left/l.h", ""}, {"src/right/r.h", ""}, {"src/top/t.h", ""},
                    {"src/front/f.h", ""}, {"src/main.cpp", ""}});
    EXPECT_EQ(tree.check("no-such-build").status, 2);
}

TEST(Floors, EveryIncludeUnderSrcGoesToALowerFloorAndEveryFolderHasAFloor) {
    const Outcome outcome = runIn(kSource, script() + " --sources-only");
    std::string report;
    for (const std::string& line : outcome.lines) report += line + "\n";
    EXPECT_EQ(outcome.status, 0) << report;
    EXPECT_EQ(report, "");
}

}  // namespace
}  // namespace kelvane::testing
