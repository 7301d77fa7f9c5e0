// A stop carries what is known of its cause with everything else it says.
#include <gtest/gtest.h>

#include "console/program_stop.h"

namespace kelvane::testing {
namespace {

TEST(ProgramStop, ACauseGivenIsKeptWithEverythingElse) {
    const ProgramStop stop(kInputPastEnd, "loadPatternFile", "DIPOLE.OUT", "why");
    EXPECT_EQ(stop.cause(), StopCause::Unknown);
    const ProgramStop caused = stop.withCause(StopCause::NoImpedance);
    EXPECT_EQ(caused.cause(), StopCause::NoImpedance);
    EXPECT_EQ(stop.cause(), StopCause::Unknown) << "the stop it was made from stays as it was";
    EXPECT_EQ(caused.message(), kInputPastEnd);
    EXPECT_EQ(caused.place(), "in loadPatternFile, file DIPOLE.OUT");
    EXPECT_EQ(caused.reason(), "why");
    EXPECT_STREQ(caused.what(), kInputPastEnd);
}

}  // namespace
}  // namespace kelvane::testing
