#pragma once
// Single rows of a nec2c output file rewritten in the fixed columns of the
// classic layout, which the readers take their fields from. Each gives
// nothing when the row does not have the shape it expects.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

// The twelve fields of a nec2c pattern row, the sense empty where the row has
// none; false when the row does not have that shape. Only the first `wanted`
// fields need be filled in (a reader wanting the first few saves the rest).
using PatternRowFields = std::array<std::string_view, 12>;
bool splitPatternRow(std::string_view row, PatternRowFields& fields, std::size_t wanted = 12);
// The same, quicker, for a row of which 128 bytes from its start may be read
// (more than it holds, where it is shorter), as TextFileReader's lines.
bool splitReadablePatternRow(std::string_view row, PatternRowFields& fields, std::size_t wanted = 12);
// The same for a row in which some values are written as nec2c writes what
// is no number ("nan", "-nan", "inf"): those words are its fields too, read
// later as values that are absent. The slow way, for the rare row the others
// refuse.
bool splitPatternRowWithNonNumbers(std::string_view row, PatternRowFields& fields);

// A field of the classic layout: characters `first` to `last`, counted from 1.
struct ClassicField {
    int first;
    int last;
    constexpr int width() const { return last - first + 1; }
};
// The classic columns of a pattern row's fields: theta, phi, vertical,
// horizontal and total gain, axial ratio, tilt, sense, E(theta) magnitude and
// phase, E(phi) magnitude and phase.
extern const std::array<ClassicField, 12> kClassicPatternFields;

// A number as its classic field of `width` characters holds it: the same text
// when it fits, else written again with fewer decimals or digits.
std::string fittedNumber(std::string_view number, int width);

// Radiation pattern row: angles, three gains, axial ratio, tilt, sense (may
// be blank), and magnitude and phase of both field components.
std::optional<std::string> classicPatternRow(std::string_view row);
// A row of nec2c's normalized receiving pattern (theta, phi, dB, magnitude)
// as a classic pattern row: the dB as the vertical and total gains, the
// horizontal gain -999.99, a linear field whose E(theta) is the magnitude
// and E(phi) nothing, so that the field's gains come out as the dB.
std::optional<std::string> classicReceivingRow(std::string_view row);

// Segmentation row: number, centre, length, two angles, radius, the three
// connection numbers and the tag.
std::optional<std::string> classicSegmentRow(std::string_view row);

// Currents row: segment, tag, centre, length, real, imaginary, magnitude, phase.
std::optional<std::string> classicCurrentRow(std::string_view row);

// The ten fields of a nec2c currents row, where classicCurrentRow takes it;
// false where it does not. The classic columns of its magnitude and phase.
using CurrentRowFields = std::array<std::string_view, 10>;
bool splitCurrentRow(std::string_view row, CurrentRowFields& fields);
inline constexpr ClassicField kClassicCurrentMagnitude{74, 84};

// The classic columns of a currents row's ten fields, in order.
extern const std::array<ClassicField, 10> kClassicCurrentFields;

// The twelve fields of a nec2c segmentation row, where classicSegmentRow
// takes it; false where it does not. The classic columns of its fields.
using SegmentRowFields = std::array<std::string_view, 12>;
bool splitSegmentRow(std::string_view row, SegmentRowFields& fields);
extern const std::array<ClassicField, 12> kClassicSegmentFields;
inline constexpr ClassicField kClassicCurrentPhase{86, 93};

// Antenna input parameters row: tag, segment, then voltage, current,
// impedance and admittance (real and imaginary each) and power.
std::optional<std::string> classicInputParameterRow(std::string_view row);

// Echo of a data card: "DATA CARD No:   1 EX   0 ..." (nec2++: "*****  DATA
// CARD N0.   1 EX ...") with the card name moved to the classic columns 27
// and 28; the fields after it are unchanged.
std::optional<std::string> classicDataCardLine(std::string_view line);

}  // namespace kelvane
