// Running the program as a new user does: from a folder without config.dat,
// naming a model the short way, with the usual short options, and being
// told in plain words what to do when it stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "program_runner.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

const std::string kDipoleFrequency = "\"FREQUENCY= 1.4200E+01 MHZ\"";  // examples/dipole_3d.out
const std::string kVerticalFrequency = "\"FREQUENCY= 7.1000E+00 MHZ\"";  // examples/vert_quarter_pgnd.out

std::string infoField(const std::string& info, const std::string& name) {
    const std::size_t at = info.find(name + ": ");
    if (at == std::string::npos) return {};
    const std::size_t from = at + name.size() + 2;
    return info.substr(from, info.find('\n', from) - from);
}

std::string config(const std::string& trace, const std::string& path = "", const std::string& extension = "OUT") {
    return "polar\r\n" + trace + "\r\nHRP\r\n" + path + "\r\n" + extension + "\r\n";
}

std::optional<std::string> contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The trace the defaults editor's first screen says is set.
std::string traceShown(const ScratchDirectory& dir) {
    const ProgramRun run = dir.run({"--keys=c", "--snapshot=editor.txt", "dipole.out"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string screen = dir.read("editor.txt");
    const std::string label = "'T'race to be plotted is ";
    const std::size_t at = screen.find(label);
    if (at == std::string::npos) return "(no editor screen)";
    const std::size_t from = at + label.size();
    return screen.substr(from, screen.find(' ', from) - from);
}

TEST(OutOfTheBox, ConfigDatIsReadHereElseFromTheUsersFolderElseTheDefaultsAreUsed) {
    struct Case {
        const char* what;
        std::optional<std::string> here;  // config.dat in the current folder
        std::optional<std::string> xdg;   // in $XDG_CONFIG_HOME/kelvane (XDG_CONFIG_HOME set when given)
        std::optional<std::string> home;  // in $HOME/.config/kelvane
        const char* traceBefore;
        const char* written;  // where the editor's "T" "H" writes: "here", "xdg" or "home"
    };
    for (const Case& c : {
             Case{"nothing anywhere: built-in defaults, the user's file made", std::nullopt, std::nullopt,
                  std::nullopt, "vp", "home"},
             Case{"the user's file under HOME", std::nullopt, std::nullopt, config("both"), "both", "home"},
             Case{"the user's file under XDG_CONFIG_HOME", std::nullopt, config("both"), config("vp"), "both", "xdg"},
             Case{"XDG_CONFIG_HOME set but empty of it: defaults, made there", std::nullopt, std::string(),
                  config("both"), "vp", "xdg"},
             Case{"the current folder's comes first", config("both"), config("vp"), config("vp"), "both", "here"},
         }) {
        SCOPED_TRACE(c.what);
        ScratchDirectory dir;
        dir.copyIn(example("dipole_3d.out"), "dipole.out");
        const fs::path here = dir.path() / "config.dat";
        const fs::path xdg = dir.path() / "xdg" / "kelvane" / "config.dat";
        const fs::path home = dir.path() / "home" / ".config" / "kelvane" / "config.dat";
        if (c.here) dir.write("config.dat", *c.here);
        if (c.xdg) {
            dir.setEnvironment("XDG_CONFIG_HOME", (dir.path() / "xdg").string());
            if (!c.xdg->empty()) {
                fs::create_directories(xdg.parent_path());
                std::ofstream(xdg, std::ios::binary) << *c.xdg;
            }
        }
        if (c.home) {
            fs::create_directories(home.parent_path());
            std::ofstream(home, std::ios::binary) << *c.home;
        }

        // The file is viewed whichever config.dat there is, or none.
        const ProgramRun plot = dir.run({"--keys=2", "--snapshot=plot.png", "dipole.out"});
        EXPECT_EQ(plot.status, 0) << plot.err;
        EXPECT_EQ(traceShown(dir), c.traceBefore);

        const auto hereBefore = contentOf(here), xdgBefore = contentOf(xdg), homeBefore = contentOf(home);
        const ProgramRun edit = dir.run({"--keys=cth", "dipole.out"});
        EXPECT_EQ(edit.status, 0) << edit.err;
        const fs::path& target = std::string(c.written) == "here" ? here : std::string(c.written) == "xdg" ? xdg : home;
        EXPECT_EQ(contentOf(target), "polar\r\nhp\r\nHRP\r\n\r\nOUT\r\n");
        // Only that one is written.
        if (&target != &here) {
            EXPECT_EQ(contentOf(here), hereBefore);
        }
        if (&target != &xdg) {
            EXPECT_EQ(contentOf(xdg), xdgBefore);
        }
        if (&target != &home) {
            EXPECT_EQ(contentOf(home), homeBefore);
        }
        EXPECT_EQ(traceShown(dir), "hp") << "the next run reads what was written";
    }
}

TEST(OutOfTheBox, AConfigDatThatCannotBeReadStillStops) {
    ScratchDirectory dir;
    dir.copyIn(example("dipole_3d.out"), "dipole.out");
    const fs::path user = dir.path() / "home" / ".config" / "kelvane" / "config.dat";
    fs::create_directories(user);  // a folder where the file should be
    const ProgramRun run = dir.run({"--keys=q", "dipole.out"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(stopLines(run.err).report, "kelvane: File non trovato in configureSettings, file " + user.string() + "\n");
    EXPECT_EQ(stopLines(run.err).advice.rfind("config.dat could not be read: " + user.string(), 0), 0u) << run.err;
}

TEST(OutOfTheBox, TheDefaultExtensionAndPathFindANameNotFoundAsTyped) {
    struct Case {
        const char* what;
        std::string path, extension;  // config.dat's; path "MODELS" stands for the models folder's full path
        std::string name;
        std::string frequency;        // which file was opened; empty: none, it stops
    };
    for (const Case& c : {
             Case{"the extension added", "", "OUT", "dipole", kDipoleFrequency},
             Case{"the extension in another case", "", "out", "DIPOLE", kDipoleFrequency},
             Case{"in the default path", "MODELS", "", "vertical.out", kVerticalFrequency},
             Case{"a relative default path", "models", "OUT", "vertical", kVerticalFrequency},
             Case{"in the default path with the extension", "MODELS", "OUT", "vertical", kVerticalFrequency},
             Case{"a name found as typed is opened as typed", "", "OUT", "both", kVerticalFrequency},
             Case{"an extension typed is kept", "", "OUT", "dipole.nec", ""},
             Case{"an absolute name is not looked for in the path", "MODELS", "OUT", "/vertical", ""},
             Case{"no defaults", "", "", "dipole", ""},
         }) {
        SCOPED_TRACE(c.what);
        ScratchDirectory dir;
        dir.copyIn(example("dipole_3d.out"), "dipole.out");
        dir.copyIn(example("dipole_3d.out"), "both.out");
        dir.copyIn(example("vert_quarter_pgnd.out"), "both");
        fs::create_directory(dir.path() / "models");
        dir.copyIn(example("vert_quarter_pgnd.out"), "models/vertical.out");
        dir.write("config.dat",
                  config("vp", c.path == "MODELS" ? (dir.path() / "models").string() : c.path, c.extension));
        const ProgramRun run = dir.run({"--info", c.name});
        if (c.frequency.empty()) {
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.err.find("File non trovato in loadPatternFile"), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(infoField(run.out, "frequencyText"), c.frequency);
        }
    }
}

TEST(OutOfTheBox, NoConfigDatAndAShortName) {
    // A new user's first run: the model in the current folder, no config.dat
    // anywhere, its name typed without the extension.
    ScratchDirectory dir;
    dir.copyIn(example("dipole_3d.out"), "dipole.out");
    const ProgramRun run = dir.run({"--keys=2", "--snapshot=plot.txt", "dipole"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(dir.read("plot.txt").find("P to print"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.path() / "config.dat"));
    EXPECT_FALSE(fs::exists(dir.path() / "home")) << "nothing is written unless the defaults are edited";
}

TEST(OutOfTheBox, ShortOptionsUnknownOptionsAndSeveralFiles) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out, err;  // each found in its stream; "" asks nothing
    };
    ScratchDirectory dir;
    dir.writeDefaultConfig();
    for (const char* name : {"dipole.out", "yagi.out", "my", "file.out", "my file.out", "-h"})
        dir.copyIn(example("dipole_3d.out"), name);
    for (const Case& c : {
             Case{{"-h"}, 0, "Usage: kelvane", ""},
             Case{{"-V"}, 0, "kelvane 2.1\n", ""},
             Case{{"-x", "dipole.out"}, 2, "", "kelvane: unknown option '-x'"},
             Case{{"--info", "-v", "dipole.out"}, 2, "", "kelvane: unknown option '-v'"},
             Case{{"--info", "--", "-h"}, 0, "fileName: \"-H\"", ""},
             // Several files: the first shown, the others compared with it.
             Case{{"--info", "dipole.out", "yagi.out"}, 0, "fileName: \"DIPOLE.OUT\"", ""},
             Case{{"--info", "my", "file.out"}, 0, "fileName: \"MY FILE.OUT\"", ""},
             Case{{"--info", "dipole.out", "nothing.out"}, 1, "", "File non trovato in loadPatternFile"},
             Case{{"--snapshot=screen.jpg", "dipole.out"}, 2, "", "should end in .png (the pixels) or .txt"},
             Case{{"--keys=", "--snapshot=SCREEN.PNG", "dipole.out"}, 0, "", ""},
             Case{{"--keys=", "--snapshot=screen.Txt", "dipole.out"}, 0, "", ""},
         }) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ProgramRun run = dir.run(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
    EXPECT_TRUE(fs::exists(dir.path() / "SCREEN.PNG"));
    EXPECT_EQ(dir.read("screen.Txt").find("N E C    K E L V A N E") != std::string::npos, true);
}

TEST(OutOfTheBox, EveryStopEndsWithAdviceInPlainWords) {
    struct Case {
        const char* what;
        std::string deck;  // written as model.nec and named
        std::string report, advice;  // the report as the screen shows it, in capitals
    };
    const std::string wire = "CM a dipole\r\nCE\r\nGW 1 21 0 -5.1 0 0 5.1 0 0.001\r\nGE\r\n";
    for (const Case& c : {
             Case{"a deck without a source",
                  wire + "FR 0 1 0 0 14.2 0\r\nRP 0 19 1 1000 0 0 10 0\r\nEN\r\n",
                  "Input oltre la fine del file in loadPatternFile, file MODEL.OUT",
                  "model.out has no antenna input parameters: give the deck a source (an EX card) and run nec2c "
                  "again"},
             Case{"a deck nec2c rejects", "CM a wire of no length\r\nCE\r\nGW 1 0 0 0 0 0 0 0 0\r\nGE\r\nEN\r\n",
                  "File non trovato in runNecEngine, file MODEL.NEC",
                  "nec2c rejected model.nec: GEOMETRY DATA CARD ERROR"},
         }) {
        SCOPED_TRACE(c.what);
        ScratchDirectory dir;
        dir.write("model.nec", c.deck);
        const ProgramRun run = dir.run({"--keys=q", "--snapshot=stop.txt", "model.nec"});
        EXPECT_EQ(run.status, 1);
        // Standard error names the file as it was typed.
        const std::string typed = c.report.substr(0, c.report.find(", file ")) + ", file " +
                                  (c.report.find(".NEC") != std::string::npos ? "model.nec" : "model.out");
        EXPECT_EQ(run.err.rfind("kelvane: " + typed + "\n", 0), 0u) << run.err;
        EXPECT_EQ(stopLines(run.err).advice, c.advice) << run.err;
        // The screen keeps the report alone.
        EXPECT_NE(dir.read("stop.txt").find(c.report), std::string::npos);
        EXPECT_EQ(dir.read("stop.txt").find(c.advice), std::string::npos);
    }
    // A deck with a source but no pattern computes impedances only: its
    // output opens, and the plot says it has no pattern.
    ScratchDirectory dir;
    dir.write("model.nec", wire + "EX 0 1 11 0 1 0\r\nFR 0 1 0 0 14.2 0\r\nXQ\r\nEN\r\n");
    const ProgramRun run = dir.run({"--keys=2", "--snapshot=plot.txt", "model.nec"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(dir.read("plot.txt").find("NO PATTERN IN THIS RESULT"), std::string::npos);
}

}  // namespace
}  // namespace kelvane::testing
