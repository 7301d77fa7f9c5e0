/*
 * Builds small NEC output texts for tests. patternLine sets one table row's numbers at fixed
 * character positions by formatting each field and padding with blanks. necFile joins a fixed
 * heading, frequency and antenna input lines, the caller's impedance text and pattern lines,
 * ending each line with the chosen line end.
 */
#pragma once
// Small hand-made NEC output files, laid out in the columns the reader expects.
#include <cstdio>
#include <string>
#include <vector>

namespace kelvane::testing {

// Only lengthens: text already at or past width comes back unchanged.
inline std::string padTo(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

// One pattern line: angles, gain and the two field magnitudes in their columns.
inline std::string patternLine(double angle, double secondAngle, double gain, double vertical,
                               double horizontal) {
    char buffer[160];
    // Widths 9, 8 and 11 put the gain in characters 18 to 28.
    std::snprintf(buffer, sizeof buffer, "%9.2f%8.2f%11.2f", angle, secondAngle, gain);
    // Padding to 74 lets the 15-wide vertical field fill characters 75 to 89.
    std::string line = padTo(buffer, 74);
    std::snprintf(buffer, sizeof buffer, "%15.5E", vertical);
    // Padding to 99 puts the 14-wide horizontal field in characters 100 to 113.
    line = padTo(line + buffer, 99);
    std::snprintf(buffer, sizeof buffer, "%14.5E", horizontal);
    return line + buffer;
}

struct NecFileParts {
    std::string impedance = " 5.00000E+01-2.00000E+01";  // characters 61 to 84
    std::vector<std::string> patternLines;
    // Tests can set "\r\n" or "\r" here to write other line endings.
    std::string lineEnd = "\n";
};

inline std::string necFile(const NecFileParts& parts) {
    std::vector<std::string> lines = {
        "1",
        "",
        std::string(33, ' ') + "- - - - - - FREQUENCY - - - - - -",
        "",
        std::string(36, ' ') + "FREQUENCY= 1.4200E+01 MHZ",
        std::string(36, ' ') + "WAVELENGTH= 2.1112E+01 METERS",
        "",
        std::string(42, ' ') + "- - - ANTENNA INPUT PARAMETERS - - -",
        "",
        "   TAG   SEG.    VOLTAGE (VOLTS)",
        "   NO.   NO.    REAL        IMAG.",
        padTo("     1    11 1.00000E+00 0.00000E+00", 60) + parts.impedance,
        "",
        std::string(48, ' ') + "- - - RADIATION PATTERNS - - -",
        " DEGREES  DEGREES       DB      DB      DB",
    };
    lines.insert(lines.end(), parts.patternLines.begin(), parts.patternLines.end());
    std::string text;
    // The last line also gets the line end.
    for (const std::string& line : lines) text += line + parts.lineEnd;
    return text;
}

}  // namespace kelvane::testing
