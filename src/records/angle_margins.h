#pragma once
// How near two of a pattern's angles must be to be one: the figures' exact
// tests and the marks that pass over the rows plainly apart share them.

namespace kelvane {

// Angles in the file have two decimals: nearer than this is the same angle.
inline constexpr double kSameAngle = 1e-3;
// Angles this far apart are not the same angle, however rounded.
inline constexpr double kPlainlyApart = 10 * kSameAngle;

}  // namespace kelvane
