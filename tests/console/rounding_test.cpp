// Reals rounded to the 32-bit state, and what is too large for it.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "console/program_stop.h"
#include "console/rounding.h"

namespace kelvane::testing {
namespace {

// Doubles that fit the 32-bit range round to the nearest float, as a float literal does.
TEST(ToStored, RoundsToTheNearest32BitReal) {
    struct Case {
        double value;
        float stored;
    };
    // 1e-40 becomes a subnormal float. 1e-50 is below the smallest subnormal and gives 0 with no
    // stop.
    for (const Case& c : {Case{0.1, 0.1f}, Case{-2.5, -2.5f}, Case{3.4e38, 3.4e38f}, Case{-double(FLT_MAX), -FLT_MAX},
                          Case{1e-40, 1e-40f}, Case{1e-50, 0.0f}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toStored(c.value), c.stored);
    }
}

TEST(ToStored, AValueBeyondThe32BitRangeStopsWithOverflow) {
    const double infinity = std::numeric_limits<double>::infinity();
    // The next double above FLT_MAX is expected to stop as well, not round down to FLT_MAX.
    for (const double value : {1.0e39, -1.0e39, std::nextafter(double(FLT_MAX), infinity), 1e300, infinity}) {
        SCOPED_TRACE(value);
        try {
            toStored(value);
            ADD_FAILURE() << "no stop";
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.message(), "Overflow");
        }
    }
}

}  // namespace
}  // namespace kelvane::testing
