// The outputs of a sweep's parts joined as one run's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/output_join.h"

namespace kelvane::testing {
namespace {

// An engine output in miniature: its head with the FR card's echo, its
// frequency blocks, the EN card's echo and the run time.
std::string output(long count, const std::vector<std::string>& frequencies) {
    std::string text = " SEGMENTATION\n  DATA CARD No:   1 EX   0     1     5     0  1.00000E+00\n"
                       "  DATA CARD No:   2 FR   0 " + std::string(5 - std::to_string(count).size(), ' ') +
                       std::to_string(count) + "     0     0  1.40000E+02  1.25000E+00\n\n\n";
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        if (i > 0) text += "\n\n";
        text += "                               --------- FREQUENCY --------\n"
                "                                FREQUENCY : " + frequencies[i] + " MHz\n     rows\n";
    }
    return text + "  DATA CARD No:   3 EN   0     0     0     0  0.00000E+00\n\n  TOTAL RUN TIME: 0 msec\n";
}

TEST(OutputJoin, TheFirstHeadEveryBlockInOrderAndTheLastEnding) {
    const std::string whole = output(12, {"1.4000E+02", "1.4125E+02", "1.4250E+02", "1.4375E+02", "1.4500E+02"});
    const std::optional<std::string> joined = joinPartOutputs(
        {output(2, {"1.4000E+02", "1.4125E+02"}), output(2, {"1.4250E+02", "1.4375E+02"}), output(1, {"1.4500E+02"})},
        12);
    ASSERT_TRUE(joined);
    EXPECT_EQ(*joined, whole);
}

TEST(OutputJoin, AnOutputOfAnotherShapeIsNotJoined) {
    const std::string good = output(1, {"1.4000E+02"});
    std::string noEnding = good.substr(0, good.find("  DATA CARD No:   3"));
    std::string noBlock = output(1, {});
    std::string noFrequencyCard = good;
    noFrequencyCard.replace(noFrequencyCard.find(" FR "), 4, " XQ ");
    for (const std::string& other : {noEnding, noBlock, noFrequencyCard}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(joinPartOutputs({other, good}, 2));
    }
    EXPECT_FALSE(joinPartOutputs({}, 2));
    // A count wider than the echo's field cannot be written in it.
    EXPECT_FALSE(joinPartOutputs({good}, 1234567));
}

}  // namespace
}  // namespace kelvane::testing
