// Which result of another file is compared with the shown one, on real
// nec2c files: the same Yagi at 28.5 MHz alone, with a longer reflector, and
// swept at 28.0 and 28.5 MHz.
#include "necfile/reference_results.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "necfile/nec_index_reader.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

ReferenceFile fileOf(const std::string& name) {
    ReferenceFile file;
    file.state.fileName = (fs::path(KELVANE_FIXTURES) / name).string();
    file.index = readNecIndex(file.state.fileName, file.state, "vp");
    return file;
}

TEST(ReferenceResults, TheSameFrequencyElseTheSameNumberElseTheFirst) {
    const ReferenceFile single = fileOf("compare_yagi.out");        // 28.5
    const ReferenceFile sweep = fileOf("compare_yagi_sweep.out");   // 28.0, 28.5
    const ReferenceFile other = fileOf("nec2c_yagi2_vh.out");       // 28.4
    struct Case {
        const ReferenceFile* reference;
        const ReferenceFile* shown;
        int shownResult, expected;
    };
    for (const Case& c : {
             Case{&sweep, &single, 1, 2},   // 28.5 is the sweep's second
             Case{&single, &sweep, 2, 1},   // 28.5 is the single file's first
             Case{&single, &sweep, 1, 1},   // no 28.0: the same number
             Case{&other, &sweep, 2, 1},    // no 28.5, no second result: the first
             Case{&sweep, &sweep, 2, 2},
         }) {
        SCOPED_TRACE(c.shownResult);
        EXPECT_EQ(matchingResult(c.reference->index, c.shown->index, c.shownResult), c.expected);
    }
    EXPECT_EQ(matchingResult(NecIndex{}, single.index, 1), 0) << "a file without results gives none";
    // A fine sweep (145 MHz by 4 kHz) prints 1.4500E+02 for its first two
    // frequencies and 1.4502E+02 for its fifth to seventh: each is matched
    // by the frequency its FR card gives.
    const ReferenceFile fine = fileOf("nec2c_fr_fine_145.out");
    for (const int shown : {2, 6, 7}) EXPECT_EQ(matchingResult(fine.index, fine.index, shown), shown);
}

TEST(ReferenceResults, AReferenceHoldsItsResultsTableAndLegend) {
    const ReferenceFile sweep = fileOf("compare_yagi_sweep.out");
    const Reference reference = referenceOf(sweep, 2, ReferenceKind::File, "COMPARE_YAGI_SWEEP.OUT");
    EXPECT_EQ(reference.result, 2);
    EXPECT_EQ(reference.legend, "COMPARE_YAGI_SWEEP.OUT 28.5 MHZ");
    // 37 thetas in each of the planes phi 0, 90, 180 and 270.
    EXPECT_EQ(reference.state.nextRow, 149);
    // Row 19, theta 90 and phi 0, of the 28.5 MHz table (line 406 of the
    // file): E(THETA) 1.4248E+00, where the 28.0 MHz table has 2.6080E+00.
    EXPECT_EQ(reference.table.at(PatternTable::kAngle, 19), 90.0f);
    EXPECT_EQ(reference.table.at(PatternTable::kSecondAngle, 19), 0.0f);
    EXPECT_FLOAT_EQ(reference.table.at(PatternTable::kVertical, 19), 1.4248f);
}

}  // namespace
}  // namespace kelvane
