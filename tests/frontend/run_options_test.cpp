// The command line: options, the file name words, and the display chosen.
#include <gtest/gtest.h>

#include "frontend/run_options.h"

namespace kelvane::testing {
namespace {

// Whether the options ask for the report of `option`.
bool asks(const RunOptions& options, std::string_view option) {
    // Scans every requested report and compares its option text exactly; an empty report list
    // gives false.
    for (const Report* report : options.reports)
        if (report->option == option) return true;
    return false;
}

// Options are read only until the first word that is not an option; from there on every word, even
// one that looks like an option, belongs to the file name.
TEST(RunOptions, OptionsComeFirstAndTheRestIsTheFileName) {
    const RunOptions o = parseRunOptions({"--keys=q", "--snapshot=s.png", "--printer=p.prn",
                                          "--print-preview=paper.png", "--info", "my", "file.out",
                                          "--not-an-option"});
    EXPECT_EQ(o.keys, "q");
    EXPECT_EQ(o.snapshot, "s.png");
    EXPECT_EQ(o.printer, "p.prn");
    EXPECT_EQ(o.printPreview, "paper.png");
    // Without --print-preview the field stays empty (nullopt), not an empty string.
    EXPECT_EQ(parseRunOptions({}).printPreview, std::nullopt);
    EXPECT_TRUE(asks(o, "--info"));
    // The trailing words are joined with single spaces, so "--not-an-option" is kept as text
    // rather than refused.
    EXPECT_EQ(o.commandLineText, "my file.out --not-an-option");

    // "--" ends the options and is dropped itself, so the "--info" after it becomes the file name
    // and asks for no report.
    EXPECT_EQ(parseRunOptions({"--", "--info"}).commandLineText, "--info");
    EXPECT_FALSE(asks(parseRunOptions({"--", "--info"}), "--info"));
    EXPECT_EQ(parseRunOptions({}).commandLineText, "");
}

// Each list must be refused: an unknown long option, an unknown display, options that need
// "=value" given bare, an unknown short option, a long word with one dash, a short option after a
// valid one, grouped short flags, and empty paths.
TEST(RunOptions, RefusesUnknownOptionsDisplaysAndEmptyPaths) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--bogus"}, {"--display=tv"},
                                                {"--display"}, {"--keys"}, {"-x", "dipole.out"},
                                                {"-help"}, {"--info", "-v"}, {"-hV"}, {"--snapshot="},
                                                {"--printer="}, {"--print-preview="}}) {
        // Only the first argument is traced, which is enough to tell the lists apart.
        SCOPED_TRACE(args.front());
        EXPECT_THROW(parseRunOptions(args), OptionError);
    }
}

// -h and -V set flags even after another option; once "--" or a lone "-" is met, the rest are file
// name words, kept one per entry in fileWords.
TEST(RunOptions, ShortHelpAndVersionAndWhereOptionsEnd) {
    struct Case {
        std::vector<std::string> args;
        bool help, version;
        std::vector<std::string> words;
    };
    for (const Case& c : {
             Case{{"-h"}, true, false, {}},
             Case{{"-V"}, false, true, {}},
             Case{{"--info", "-h", "a.out"}, true, false, {"a.out"}},
             Case{{"--", "-h"}, false, false, {"-h"}},
             Case{{"-", "-h"}, false, false, {"-", "-h"}},  // a lone "-" is a name
             Case{{"my", "file.out", "-x"}, false, false, {"my", "file.out", "-x"}},
         }) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const RunOptions o = parseRunOptions(c.args);
        EXPECT_EQ(o.help, c.help);
        EXPECT_EQ(o.version, c.version);
        EXPECT_EQ(o.fileWords, c.words);
    }
}

// A snapshot path is taken with a last suffix of .png or .txt in any case, or with no suffix at
// all (a dot in a directory or a leading dot does not count); any other last suffix, or a bare
// trailing dot, is refused.
TEST(RunOptions, ASnapshotIsPngOrText) {
    struct Case {
        const char* path;
        bool taken;
    };
    for (const Case& c : {Case{"s.png", true}, Case{"S.PNG", true}, Case{"s.Txt", true}, Case{"dir.d/screen", true},
                          Case{"screen", true}, Case{".hidden", true}, Case{"s.jpg", false},
                          Case{"s.png.bak", false}, Case{"s.", false}}) {
        SCOPED_TRACE(c.path);
        const std::vector<std::string> args{std::string("--snapshot=") + c.path};
        if (c.taken) {
            // The accepted path is kept exactly as typed, case included.
            EXPECT_EQ(parseRunOptions(args).snapshot, c.path);
        } else {
            EXPECT_THROW(parseRunOptions(args), OptionError);
        }
    }
}

// With no --display: Window if available, else Terminal, else Headless, except that --keys forces
// Headless; an explicit --display wins in either order with --keys, even when that display is
// reported unavailable.
TEST(RunOptions, ChoosesTheDisplay) {
    struct Case {
        std::vector<std::string> args;
        bool window, terminal;
        DisplayChoice expected;
    };
    for (const Case& c : {
             Case{{}, false, true, DisplayChoice::Terminal},
             Case{{}, false, false, DisplayChoice::Headless},
             Case{{}, true, true, DisplayChoice::Window},
             Case{{"--keys=q"}, true, true, DisplayChoice::Headless},
             Case{{"--keys=q", "--display=terminal"}, false, true, DisplayChoice::Terminal},
             Case{{"--display=terminal", "--keys=q"}, false, false, DisplayChoice::Terminal},
             Case{{"--display=headless"}, true, true, DisplayChoice::Headless},
             Case{{"--display=terminal-text"}, true, true, DisplayChoice::TerminalText},
             Case{{"--display=window"}, false, false, DisplayChoice::Window},
             Case{{"--keys=q", "--display=window"}, true, false, DisplayChoice::Window},
         }) {
        // The arguments and both flags go into the failure message, since the case has no trace of
        // its own.
        EXPECT_EQ(resolveDisplay(parseRunOptions(c.args), c.window, c.terminal), c.expected)
            << ::testing::PrintToString(c.args) << " window=" << c.window << " terminal=" << c.terminal;
    }
}

}  // namespace
}  // namespace kelvane::testing

namespace kelvane::testing {
namespace {

// Every option that takes a number reads it the same way.
TEST(RunOptions, NumbersAreReadOneWayByEveryOption) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Accepted: an optional sign, a leading dot, an exponent. Refused: surrounding spaces, hex, a
    // doubled sign, empty text, inf, nan, a value beyond double range, and a decimal comma.
    for (const Case& c : {Case{"50", 50}, Case{"+50", 50}, Case{"-12.5", -12.5}, Case{"1e3", 1000},
                          Case{".5", 0.5}, Case{" 50", std::nullopt}, Case{"50 ", std::nullopt},
                          Case{"0x10", std::nullopt}, Case{"+-5", std::nullopt}, Case{"", std::nullopt},
                          Case{"inf", std::nullopt}, Case{"nan", std::nullopt}, Case{"1e999", std::nullopt},
                          Case{"5,0", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(commandLineNumber(c.text), c.value);
        // --z0 and --swr-limit take what it takes (above their least).
        const std::vector<std::string> z0 = {std::string("--z0=") + c.text, "f.out"};
        const std::vector<std::string> limit = {std::string("--swr-limit=") + c.text, "f.out"};
        // Readable values not above 1 (such as "-12.5" or ".5") match neither branch and are not
        // checked for these two options.
        if (c.value && *c.value > 1) {
            // --z0 fills referenceOhms and --swr-limit fills swrLimit, each with the same value
            // commandLineNumber gives.
            EXPECT_EQ(parseRunOptions(z0).referenceOhms, c.value);
            EXPECT_EQ(parseRunOptions(limit).swrLimit, c.value);
        } else if (!c.value) {
            EXPECT_THROW(parseRunOptions(z0), OptionError);
            EXPECT_THROW(parseRunOptions(limit), OptionError);
        }
    }
}

}  // namespace
}  // namespace kelvane::testing
