// The files named after the shown one share its memory allowance: the
// allowance is the test hook, set small here instead of reading huge files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../console/console_test_support.h"
#include "../support/fixture_index.h"
#include "console/program_stop.h"
#include "shell/reference_files.h"
#include "shell/stop_advice.h"

namespace kelvane::testing {
namespace {

std::string fixturePath(const std::string& name) { return (std::filesystem::path(KELVANE_FIXTURES) / name).string(); }

// The shown file: a 145 MHz dipole at eight frequencies, each a 12-row table.
RunRecords shownSweep() {
    RunRecords run;
    run.state.fileName = fixturePath("nec2c_dipole145_sweep8.out");
    run.index = fixtureIndex("nec2c_dipole145_sweep8.out");
    return run;
}

TEST(ReferenceFiles, AnIndexCountsItsLargestTableOnlyWhenATableIsShown) {
    // The same file read for the screens and for a report of the index
    // alone: the difference is the room of its largest table, 12 rows of
    // 16 bytes.
    AppState state;
    state.fileName = fixturePath("nec2c_dipole145_sweep8.out");
    const NecIndex shown = readNecIndex(state.fileName, state, "vp");
    const NecIndex indexOnly = readNecIndex(state.fileName, state, "vp", kMostIndexBytes, kNoResultShown);
    EXPECT_EQ(sizeof(PatternRow), 16u);
    EXPECT_EQ(shown.heldBytes - indexOnly.heldBytes, 12 * sizeof(PatternRow));
    EXPECT_GT(indexOnly.heldBytes, 0u);
}

TEST(ReferenceFiles, TheFilesNamedShareTheShownFilesAllowance) {
    const std::string other = fixturePath("nec2c_dipole145_single.out");
    const std::size_t shownBytes = shownSweep().index.heldBytes;
    const std::size_t otherBytes = fixtureIndex("nec2c_dipole145_single.out").heldBytes;
    ASSERT_GT(otherBytes, 0u);

    struct Case {
        const char* what;
        std::size_t allowance;
        std::size_t shownBytes;  // what the shown file holds
        std::size_t filesRead;   // before the stop, or in all
        bool stops;
        bool together;  // the stop is that of files together
    };
    for (const Case& c : {
             Case{"the usual allowance: three files", kMostIndexBytes, shownBytes, 3, false, false},
             Case{"room for exactly the shown file and three more", shownBytes + 3 * otherBytes, shownBytes, 3, false,
                  false},
             Case{"a byte short of the third", shownBytes + 3 * otherBytes - 1, shownBytes, 2, true, true},
             Case{"no room beside the shown file", shownBytes, shownBytes, 0, true, true},
             // A file too large for the whole allowance by itself stops as
             // it always did: that is no matter of files together.
             Case{"too small for the first alone", otherBytes - 1, 0, 0, true, false},
         }) {
        SCOPED_TRACE(c.what);
        ScriptedConsole s;
        RunRecords run = shownSweep();
        run.index.heldBytes = c.shownBytes;
        bool stopped = false;
        try {
            readReferenceFiles(s.console, run, {other, other, other}, c.allowance);
        } catch (const ProgramStop& stop) {
            stopped = true;
            EXPECT_EQ(stop.message(), kOutOfMemory);
            EXPECT_EQ(stop.cause() == StopCause::FilesTogether, c.together);
            EXPECT_EQ(stop.reason().find("together") != std::string::npos, c.together) << stop.reason();
            EXPECT_EQ(run.references.stoppedFile.fileName.empty(), false);
            if (c.together) {
                EXPECT_EQ(stopAdvice(stop, {}),
                          "the files named are too large to be compared together: name fewer of them, or smaller ones");
            }
        }
        EXPECT_EQ(stopped, c.stops);
        EXPECT_EQ(run.references.files.size(), c.filesRead);
    }
}

}  // namespace
}  // namespace kelvane::testing
