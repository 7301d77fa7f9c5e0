#pragma once
// The words of a pattern row that the figures use, read the quick way where
// they have the fixed form the engines print them in: "-12.34" (the angles,
// the gains) and "6.8595E-01" or "1.60596E+00" (the field magnitudes). The
// same values as reading them as numbers gives; any other word is left to
// the general reader.
#include <string_view>

#include "necfile/nec2c_rows.h"

namespace kelvane {

// A word of digits, the point and two decimals (a minus before them), or of
// one digit, the point, four or five decimals and a two-digit power of ten
// (nec2c's and the classic layout's field magnitudes): true with
// its value (correctly rounded, a sign on zero not kept, as numberField reads
// it); false for any other word, and where the power is beyond 10^22.
bool fixedFormValue(std::string_view word, double& value);

// The values of a row the figures use.
struct FixedRowValues {
    double theta = 0;
    double phi = 0;
    double totalGain = 0;
    double thetaField = 0;  // E(theta) magnitude
    double phiField = 0;    // E(phi) magnitude
};

// True with the row's values when each of its fields the figures use is of
// the fixed form and fits its classic column as written, and its vertical
// gain has two decimals and fits its column too (so reading the row whole
// would stop at none of them): then the values are those reading the row's
// fields whole gives. False for any other row.
bool readFixedRowValues(const PatternRowFields& fields, FixedRowValues& values);

// The same for a row in the classic columns (`line` without its line end):
// the angles, the vertical and TOTAL gains and the field magnitudes each a
// word of the fixed form within its columns.
bool readFixedClassicRowValues(std::string_view line, FixedRowValues& values);

}  // namespace kelvane
