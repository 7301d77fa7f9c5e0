// The exports with two and three files named: --figures a block for each
// file (each the file's own figures, as it alone would print them), --sweep
// one CSV with one header, --touchstone refused as a usage error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_runner.h"

namespace kelvane::testing {
namespace {

// Each test gets its own scratch directory with all seven fixtures copied in under their own
// names, so every run can name them relative to that directory.
class SeveralFilesExports : public ::testing::Test {
protected:
    SeveralFilesExports() {
        for (const char* name : {"nec2c_fig_dipole.out", "nec2c_fig_yagi3_free.out", "nec2c_fig_vertical.out",
                                 "compare_yagi.out", "compare_yagi_sweep.out", "nec2c_fig_directive_sweep.out",
                                 "nec2c_invvee26_sweep.out"})
            dir.copyIn(fixture(name), name);
    }
    // Runs the program in the scratch directory and records a failure, printing standard error,
    // when the status is not 0; the run is still returned so the caller can go on to compare its
    // output.
    ProgramRun run(std::vector<std::string> arguments) const {
        const ProgramRun r = dir.run(arguments);
        EXPECT_EQ(r.status, 0) << r.err;
        return r;
    }
    ScratchDirectory dir;
};

TEST_F(SeveralFilesExports, FiguresPrintEachFilesOwnBlock) {
    struct Case {
        std::vector<std::string> files;
        std::vector<std::string> results;  // the result each file's block shows
    };
    // Each file list is paired with the --result that file needs when run alone, so its
    // single-file output is the block the combined run prints for it.
    const std::vector<Case> cases = {
        {{"nec2c_fig_dipole.out", "nec2c_fig_yagi3_free.out"}, {"1", "1"}},
        {{"nec2c_fig_dipole.out", "nec2c_fig_yagi3_free.out", "nec2c_fig_vertical.out"}, {"1", "1", "1"}},
        // The sweep's 28.5 MHz is its second result: matched by frequency.
        {{"compare_yagi.out", "compare_yagi_sweep.out"}, {"1", "2"}},
        {{"compare_yagi_sweep.out", "compare_yagi.out", "nec2c_fig_dipole.out"}, {"1", "1", "1"}},
    };
    for (const Case& c : cases) {
        // Labels a failure by the first file and the count of the rest, e.g. "nec2c_fig_dipole.out
        // and 2 more" for the second case.
        SCOPED_TRACE(c.files.front() + " and " + std::to_string(c.files.size() - 1) + " more");
        std::vector<std::string> arguments{"--figures"};
        arguments.insert(arguments.end(), c.files.begin(), c.files.end());
        const ProgramRun all = run(arguments);
        std::string expected;
        for (std::size_t i = 0; i < c.files.size(); ++i) {
            const ProgramRun alone = run({"--figures", "--result=" + c.results[i], c.files[i]});
            // A newline goes before every block but the first, so two files give "file: A\n" + A's
            // figures + "\nfile: B\n" + B's figures.
            expected += (i == 0 ? "" : "\n") + std::string("file: ") + c.files[i] + "\n" + alone.out;
        }
        EXPECT_EQ(all.out, expected);
        EXPECT_EQ(all.err, "");
    }
}

TEST_F(SeveralFilesExports, FiguresOfOneFileHaveNoFileLine) {
    const ProgramRun one = run({"--figures", "nec2c_fig_yagi3_free.out"});
    EXPECT_TRUE(one.out.starts_with("result: 1\nfrequency: 2.8500E+01\n")) << one.out;
    // With a single file no block header is printed, so no "file:" text may appear anywhere in the
    // output.
    EXPECT_EQ(one.out.find("file:"), std::string::npos);
}

TEST_F(SeveralFilesExports, FiguresBlocksHoldTheirFilesNumbers) {
    // By hand from the files: the dipole's TOTAL gain peaks at 2.11 dBi, the
    // Yagi's at 9.07 dBi; each file's one source, as its impedance line
    // writes it.
    const ProgramRun both = run({"--figures", "nec2c_fig_dipole.out", "nec2c_fig_yagi3_free.out"});
    const std::vector<std::string> rows = lines(both.out);
    std::vector<std::string> wanted = {"file: nec2c_fig_dipole.out", "peakGain: 2.11",
                                       "source1: 1 6 6.8413E+01 -2.7303E+01", "file: nec2c_fig_yagi3_free.out",
                                       "peakGain: 9.07", "source1: 2 17 1.8967E+01 4.3608E+01"};
    // at moves forward only when the next wanted row turns up, so the rows must appear in this
    // order, with any other rows allowed between them; a peakGain of 2.11 found after the dipole's
    // file line and before the Yagi's therefore lies in the dipole's block.
    std::size_t at = 0;
    for (const std::string& row : rows)
        if (at < wanted.size() && row == wanted[at]) ++at;
    EXPECT_EQ(at, wanted.size()) << both.out;
}

TEST_F(SeveralFilesExports, SweepHasOneHeaderAndEveryFilesRows) {
    for (const std::vector<std::string>& files :
         {std::vector<std::string>{"compare_yagi_sweep.out", "nec2c_invvee26_sweep.out"},
          std::vector<std::string>{"nec2c_invvee26_sweep.out", "compare_yagi.out", "compare_yagi_sweep.out"}}) {
        SCOPED_TRACE(files.front());
        std::vector<std::string> arguments{"--sweep"};
        arguments.insert(arguments.end(), files.begin(), files.end());
        const std::vector<std::string> all = lines(run(arguments).out);
        std::vector<std::string> expected;
        for (const std::string& file : files) {
            const std::vector<std::string> alone = lines(run({"--sweep", file}).out);
            // Each file run alone must give a header and at least one row; ASSERT stops the case
            // here, before the header indexing below could go wrong.
            ASSERT_GE(alone.size(), 2u);
            // Only the first file's header is kept, with "file," in front; every data row gets its
            // own file's name in front, in the order the files were named.
            if (expected.empty()) expected.push_back("file," + alone.front());
            for (std::size_t i = 1; i < alone.size(); ++i) expected.push_back(file + "," + alone[i]);
        }
        EXPECT_EQ(all, expected);
        // Counting the lines that start with "file," makes a repeated header show up as its own
        // failure, apart from the full comparison above.
        std::size_t headers = 0;
        for (const std::string& line : all) headers += line.starts_with("file,") ? 1 : 0;
        EXPECT_EQ(headers, 1u);
    }
}

TEST_F(SeveralFilesExports, SweepSaysWhichFilesPeakIsOfAnotherKind) {
    const ProgramRun r = run({"--sweep", "compare_yagi_sweep.out", "nec2c_fig_directive_sweep.out"});
    // The header follows the first file's peak column, and the file whose column differs is named
    // on standard error.
    EXPECT_TRUE(r.out.starts_with("file,frequency_mhz,r_ohm,x_ohm,swr,peak_gain_dbi,")) << r.out;
    EXPECT_NE(r.err.find("--sweep: nec2c_fig_directive_sweep.out: its peak column is peak_directive_gain_dbi\n"),
              std::string::npos)
        << r.err;
}

TEST_F(SeveralFilesExports, TouchstoneTakesOneFile) {
    // Given a single file, the export goes through and its output holds the Touchstone option
    // line.
    EXPECT_NE(run({"--touchstone", "compare_yagi_sweep.out"}).out.find("\n# MHZ S RI R 50\n"), std::string::npos);
    for (const std::vector<std::string>& files :
         {std::vector<std::string>{"compare_yagi_sweep.out", "nec2c_invvee26_sweep.out"},
          std::vector<std::string>{"compare_yagi_sweep.out", "nec2c_invvee26_sweep.out", "compare_yagi.out"}}) {
        std::vector<std::string> arguments{"--touchstone"};
        arguments.insert(arguments.end(), files.begin(), files.end());
        // dir.run is called directly because run() would record a failure for the nonzero status
        // this case expects.
        const ProgramRun r = dir.run(arguments);
        // Two or three files are both refused as a usage error with status 2 and nothing on
        // standard output; the message gives the file count and is followed by the usage text.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("kelvane: --touchstone takes one file, not " + std::to_string(files.size()) +
                                      ": a Touchstone file holds one sweep\nUsage: kelvane"))
            << r.err;
    }
}

}  // namespace
}  // namespace kelvane::testing
