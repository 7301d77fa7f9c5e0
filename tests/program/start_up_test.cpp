// Start-up as a user meets it: asking for the file name, --info on real files,
// and the errors that stop the program with their messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "png_picture.h"
#include "program_runner.h"

namespace kelvane::testing {
namespace {

std::string trimmed(std::string row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

// A layout the reader does not know: nec2c's, without the banner that names it.
std::string unknownLayout() {
    std::ifstream in(fixture("nec2c_dipole_3d.out"), std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string name = "(nec2c)";
    return text.replace(text.find(name), name.size(), "(other)");
}

class StartUp : public ::testing::Test {
protected:
    ScratchDirectory dir;
};

TEST_F(StartUp, WithoutAFileNameItShowsUsageAndAsksKeepingTheTypedCase) {
    dir.writeDefaultConfig();
    dir.copyIn(example("dipole_3d.out"), "Dipole.out");
    // The script ends while the name is typed: the snapshot shows the prompt.
    ProgramRun run = dir.run({"--keys=Dipole.o", "--snapshot=prompt.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> rows = snapshotRows(dir.read("prompt.txt"));
    EXPECT_EQ(trimmed(rows[0]), "Usage: kelvane FILE, where FILE is NEC output file");
    EXPECT_EQ(trimmed(rows[1]), "Enter filename? Dipole.o");

    // Finished, the name is taken as typed and "loading data ..." follows the cleared screen.
    run = dir.run({"--info", "--keys=Dipole.out{ENTER}"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("fileName: \"Dipole.out\"\n"), std::string::npos) << run.out;

    // The screen is cleared after the name is typed and "loading data ..."
    // stands at its top; a file the reader can't use then stops the run.
    dir.write("Other.out", unknownLayout());
    run = dir.run({"--keys=Other.out{ENTER}", "--snapshot=loading.txt"});
    EXPECT_EQ(run.status, 1);
    rows = snapshotRows(dir.read("loading.txt"));
    EXPECT_EQ(trimmed(rows[0]), "loading data ...");
    EXPECT_EQ(trimmed(rows[1]), "Input oltre la fine del file in loadPatternFile, file Other.out");
}

// The terminal's curses and the window's SDL are opened only when they show
// the screens: a run that writes a picture or a report loads neither (the
// dynamic loader's own report of the files it opens shows which it did).
// libpng too is loaded only by a run that writes a PNG.
TEST_F(StartUp, AHeadlessRunLoadsNeitherCursesNorSdl) {
    dir.writeDefaultConfig();
    dir.copyIn(example("dipole_3d.out"), "DIPOLE.OUT");
    dir.setEnvironment("LD_DEBUG", "files");
    const struct {
        std::vector<std::string> arguments;
        bool writesPng;
    } runs[] = {{{"--info", "DIPOLE.OUT"}, false},
                {{"--sweep", "DIPOLE.OUT"}, false},
                {{"--keys=2", "--snapshot=plot.png", "DIPOLE.OUT"}, true},
                {{"--display=headless", "--keys=3", "--snapshot=wire.txt", "DIPOLE.OUT"}, false}};
    for (const auto& [arguments, writesPng] : runs) {
        SCOPED_TRACE(arguments.front());
        const ProgramRun run = dir.run(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        ASSERT_NE(run.err.find("libc.so.6"), std::string::npos) << "no loader report: " << run.err;
        EXPECT_EQ(run.err.find("libncursesw"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("libtinfo"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("libSDL2"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("libpng16") != std::string::npos, writesPng) << run.err;
        EXPECT_EQ(run.err.find("libz.so") != std::string::npos, writesPng) << run.err;
    }
    const Picture plot(dir.path() / "plot.png");
    EXPECT_EQ(plot.width(), 640);
}

TEST_F(StartUp, InfoReportsWhatWasReadFromRealFiles) {
    dir.writeDefaultConfig();
    dir.copyIn(example("vert_quarter_pgnd.out"), "VERT.OUT");
    const ProgramRun run = dir.run({"--info", "vert.out"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Values read off the file by eye: 91 elevation samples 0..90 at phi 0,
    // the table ending at the empty line after them.
    EXPECT_EQ(run.out,
              "fileName: \"VERT.OUT\"\n"
              "tableSize: 3000\n"
              "nextRow: 92\n"
              "firstAngle: 0\n"
              "peakGain: 5.13999987\n"
              "impedanceRe: \"3.50673E+01\"\n"
              "impedanceIm: \"-6.23539E+00\"\n"
              "frequencyText: \"FREQUENCY= 7.1000E+00 MHZ\"\n"
              "frequencyText2: \"WAVELENGTH= 4.2224E+01 METERS\"\n"
              "angleStep: 1\n"
              "maxAngle: 90\n"
              "peakField: 1.64513004\n"
              "traceColumn: 0\n"
              "menuKey: \"\"\n");
}

TEST_F(StartUp, ErrorsStopWithTheirMessageThePlaceAndStatusOne) {
    struct Case {
        const char* name;
        std::optional<std::string> config;   // nothing: a config.dat that is a folder, which cannot be read
        std::optional<std::string> necFile;  // copied in as DIPOLE.OUT
        const char* report;
        std::string advice;  // the line after the report on standard error
    };
    const std::string goodConfig = "polar\r\nvp\r\nHRP\r\n\r\nOUT\r\n";
    const std::vector<Case> cases = {
        {"no NEC file", goodConfig, std::nullopt, "File non trovato in loadPatternFile, file DIPOLE.OUT",
         "DIPOLE.OUT was not found, or is not a file: check the name and the folder; a name without an extension "
         "is also tried with config.dat's default extension, a relative one in its default path"},
        {"config.dat that cannot be read", std::nullopt, "classic",
         "File non trovato in configureSettings, file config.dat",
         "config.dat could not be read: config.dat is there but cannot be opened; make it a readable file, or "
         "remove it to start with the built-in defaults"},
        {"short config.dat", "polar\r\nvp\r\nHRP\r\nX\r\n", "classic",
         "Input oltre la fine del file in configureSettings, file config.dat",
         "config.dat could not be read: config.dat holds fewer than five values; give it five lines (plot form, "
         "trace, cut, default path, default extension), or remove it to start with the built-in defaults"},
        // Its banner names an engine whose layout is not read: the advice
        // is about the layout, not about the deck.
        {"a file in another layout has no landmarks", goodConfig, "unknown",
         "Input oltre la fine del file in loadPatternFile, file DIPOLE.OUT",
         "DIPOLE.OUT is the output of an engine whose layout the program does not read (its banner names none of "
         "NEC-2, nec2c and nec2++): run the deck through nec2c, or name a NEC-2, nec2c or nec2++ output file"},
        {"a nec2c file without a frequency", goodConfig, "no frequency",
         "Input oltre la fine del file in loadPatternFile, file DIPOLE.OUT",
         "DIPOLE.OUT holds no results the program can read (no FREQUENCY line where NEC-2 and nec2c write it): "
         "name a NEC-2 output file; if it is one, its deck computed nothing: add an RP card and run nec2c again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory here;
        if (c.config) here.write("config.dat", *c.config);
        else std::filesystem::create_directory(here.path() / "config.dat");
        if (c.necFile == "unknown") here.write("DIPOLE.OUT", unknownLayout());
        if (c.necFile == "no frequency") {
            std::ifstream in(fixture("nec2c_dipole_3d.out"), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            here.write("DIPOLE.OUT", text.substr(0, text.find("FREQUENCY")));
        }
        if (c.necFile == "classic") here.copyIn(example("dipole_3d.out"), "DIPOLE.OUT");
        const ProgramRun run = here.run({"--keys=q", "--snapshot=stop.txt", "DIPOLE.OUT"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(stopLines(run.err).report, std::string("kelvane: ") + c.report + "\n");
        EXPECT_EQ(stopLines(run.err).advice, c.advice);
        const std::string screen = here.read("stop.txt");
        EXPECT_NE(screen.find(c.report), std::string::npos) << screen;
    }
}

TEST_F(StartUp, AnEmptyTypedNameIsTakenAndNotFound) {
    dir.writeDefaultConfig();
    const ProgramRun run = dir.run({"--keys={ENTER}q"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "kelvane: File non trovato in loadPatternFile\n"
              "kelvane: no file was named: run kelvane with the name of a NEC output file, e.g. kelvane "
              "dipole.out\n");
}

TEST_F(StartUp, WithNoTerminalAndNothingAskedForItSaysHowToRunIt) {
    dir.writeDefaultConfig();
    dir.copyIn(example("dipole_3d.out"), "DIPOLE.OUT");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        bool advice;
    };
    // Standard input and output are not a terminal here.
    for (const Case& c : {
             Case{{"DIPOLE.OUT"}, 2, true},
             Case{{}, 2, true},  // waits at the file name prompt
             Case{{"NOSUCH.OUT"}, 1, false},  // start-up stops before any key is waited for
             Case{{"--display=headless", "DIPOLE.OUT"}, 0, false},
             Case{{"--snapshot=menu.txt", "DIPOLE.OUT"}, 0, false},
             Case{{"--keys=", "DIPOLE.OUT"}, 0, false},
             Case{{"--info", "DIPOLE.OUT"}, 0, false},
         }) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ProgramRun run = dir.run(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        const bool advised = run.err.find("there is no terminal to show the screen") != std::string::npos;
        EXPECT_EQ(advised, c.advice) << run.err;
        if (c.advice) {
            for (const char* option : {"--display=", "--keys=", "--info"})
                EXPECT_NE(run.err.find(option), std::string::npos) << option;
        }
    }
}

TEST_F(StartUp, BadOptionsAndHelp) {
    ProgramRun run = dir.run({"--frobnicate"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("unknown option '--frobnicate'"), std::string::npos);
    run = dir.run({"--keys={NOPE}", "x"});
    EXPECT_EQ(run.status, 2);
    run = dir.run({"--keys=q{}", "x"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("empty key name {} in key script at position 2"), std::string::npos) << run.err;
    // A build without the window refuses --display=window like any bad option.
    run = dir.run(KELVANE_BINARY_WITHOUT_WINDOW, {"--display=window", "x"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no desktop window"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Usage:"), std::string::npos) << run.err;
    if (KELVANE_WINDOW) {
        // One with the window, given no graphical display, says so.
        run = dir.run({"--display=window", "x"});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("cannot open the window"), std::string::npos) << run.err;
    }
    run = dir.run({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("--snapshot=PATH"), std::string::npos);
    run = dir.run({"--version"});
    EXPECT_EQ(run.out, "kelvane 2.1\n");
}

}  // namespace
}  // namespace kelvane::testing
