#pragma once
// A row's part of the passes (row_passes.h), included by each build's file
// and compiled there for its processor: nothing here is shared between
// builds. The figures include it too, for the sum of squares their peak is
// found by, the passes' own.
#include <cmath>
#include <cstdint>

#include "records/angle_margins.h"
#include "records/pattern_table.h"
#include "records/row_passes.h"

namespace kelvane {
namespace {

// The marks' margin, twice the exact tests'.
constexpr float kMarkApart = static_cast<float>(2 * kPlainlyApart);
constexpr float kBelowTurn = static_cast<float>(360 - 2 * kSameAngle);

enum RowMark : std::uint8_t {
    kMaybeInCuts = 1,
    kMaybeBack = 2,
};

// One row's marks. Its angles are plainly its direction's when theta is 0
// to 180 away from the poles and phi 0 to 360; it is plainly in neither cut
// when its theta is plainly apart from the peak's and its azimuth from the
// plane's both ways, and plainly not the back when its theta, 0 to 180 with
// phi 0 to 360, is plainly apart from the back's.
inline std::uint8_t rowMarks(const PatternRow& row, MarkedDirections d) {
    const float t = row.angle, p = row.secondAngle;
    const float apart = std::fabs(p - d.peakPhi);
    const bool plainlyApart = (t > kMarkApart) & (t < 180 - kMarkApart) & (p >= 0) & (p < 360 - kMarkApart) &
                              (std::fabs(t - d.peakTheta) > kMarkApart) & (apart > kMarkApart) &
                              (apart < 360 - kMarkApart) & (std::fabs(apart - 180) > kMarkApart);
    const bool plainlyNotBack =
        (t >= 0) & (t <= 180) & (p >= 0) & (p < kBelowTurn) & (std::fabs(t - d.backTheta) > kMarkApart);
    return static_cast<std::uint8_t>((plainlyApart ? 0 : kMaybeInCuts) | (plainlyNotBack ? 0 : kMaybeBack));
}

inline double rowTotalSquare(const PatternRow& row) {
    const double theta = row.vertical, phi = row.horizontal;
    return theta * theta + phi * phi;
}

}  // namespace
}  // namespace kelvane
