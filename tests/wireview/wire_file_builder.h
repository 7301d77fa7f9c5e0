#pragma once
// Small hand-made NEC output files holding a segmentation table and a table
// of currents, laid out in the columns the wire reader expects. They also
// carry the landmarks start-up reads, so the whole program can open them.
#include <cstdio>
#include <string>
#include <vector>

namespace kelvane::testing {

// `text` right-aligned in characters `first` to `last` (from 1) of `line`.
inline void placeField(std::string& line, int first, int last, const std::string& text) {
    if (line.size() < static_cast<std::size_t>(last)) line.resize(static_cast<std::size_t>(last), ' ');
    const std::size_t width = static_cast<std::size_t>(last - first + 1);
    const std::string field =
        text.size() >= width ? text.substr(0, width) : std::string(width - text.size(), ' ') + text;
    line.replace(static_cast<std::size_t>(first - 1), width, field);
}

inline std::string fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

struct SegmentRow {
    double x = 0, y = 0, z = 0;
    double length = 1;
    double alpha = 0, beta = 0;
    double radius = 0.001;
    int tag = 1;
};

// A segmentation row as NEC writes it: number, centre, length, the two
// angles, radius, connection data and the tag at the end.
inline std::string segmentLine(int number, const SegmentRow& row) {
    std::string line;
    placeField(line, 1, 6, std::to_string(number));
    placeField(line, 8, 16, fixed(row.x, 5));
    placeField(line, 18, 26, fixed(row.y, 5));
    placeField(line, 28, 36, fixed(row.z, 5));
    placeField(line, 38, 46, fixed(row.length, 5));
    placeField(line, 48, 57, fixed(row.alpha, 5));
    placeField(line, 58, 67, fixed(row.beta, 5));
    placeField(line, 69, 77, fixed(row.radius, 5));
    placeField(line, 78, 82, "0");
    placeField(line, 83, 87, std::to_string(number));
    placeField(line, 88, 92, "0");
    placeField(line, 95, 100, std::to_string(row.tag));
    return line;
}

// A row of the currents table: magnitude (amperes) and phase (degrees).
inline std::string currentLine(int number, double magnitude, double phase) {
    char buffer[32];
    std::string line;
    placeField(line, 1, 6, std::to_string(number));
    placeField(line, 7, 11, "1");
    std::snprintf(buffer, sizeof buffer, "%.4E", magnitude);
    placeField(line, 74, 84, buffer);
    placeField(line, 86, 93, fixed(phase, 3));
    return line;
}

inline const std::string kSegmentationHeading = std::string(33, ' ') + "- - - - SEGMENTATION DATA - - - -";
inline const std::string kCurrentsHeading = std::string(29, ' ') + "- - - CURRENTS AND LOCATION - - -";
inline const std::string kExcitationCard =
    " ***** DATA CARD NO.  1   EX   0     1    11     0  1.00000E+00  0.00000E+00";

struct WireFileParts {
    std::vector<std::string> beforeHeading;  // lines ahead of the segmentation heading
    std::vector<std::string> segmentLines;
    std::vector<std::string> currentLines;
    bool excitationCard = true;
    bool currentsHeading = true;
};

inline WireFileParts wireFile(const std::vector<SegmentRow>& rows,
                              const std::vector<double>& milliamperes = {}) {
    WireFileParts parts;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int number = static_cast<int>(k + 1);
        parts.segmentLines.push_back(segmentLine(number, rows[k]));
        const double current = k < milliamperes.size() ? milliamperes[k] / 1000 : 0.001 * number;
        parts.currentLines.push_back(currentLine(number, current, 10.0 * number));
    }
    return parts;
}

// The file's text: segmentation table, data cards, frequency, input
// parameters, currents and one pattern row at the end.
inline std::string wireFileText(const WireFileParts& parts) {
    std::vector<std::string> lines = {"1", ""};
    lines.insert(lines.end(), parts.beforeHeading.begin(), parts.beforeHeading.end());
    lines.push_back(kSegmentationHeading);
    lines.insert(lines.end(), {"", std::string(40, ' ') + "COORDINATES IN METERS", "",
                               "  I+ AND I- INDICATE THE SEGMENTS BEFORE AND AFTER I", "", "",
                               "  SEG.   COORDINATES OF SEG. CENTER     SEG.     ORIENTATION ANGLES",
                               "  NO.       X         Y         Z       LENGTH     ALPHA     BETA"});
    lines.insert(lines.end(), parts.segmentLines.begin(), parts.segmentLines.end());
    lines.insert(lines.end(), {"", "", ""});
    if (parts.excitationCard) lines.push_back(kExcitationCard);
    lines.insert(lines.end(), {"", std::string(33, ' ') + "- - - - - - FREQUENCY - - - - - -", "",
                               std::string(36, ' ') + "FREQUENCY= 1.4200E+01 MHZ",
                               std::string(36, ' ') + "WAVELENGTH= 2.1112E+01 METERS", "",
                               std::string(42, ' ') + "- - - ANTENNA INPUT PARAMETERS - - -", "",
                               "   TAG   SEG.    VOLTAGE (VOLTS)", "   NO.   NO.    REAL        IMAG.",
                               std::string(60, ' ') + " 5.00000E+01-2.00000E+01", "", ""});
    if (parts.currentsHeading) lines.push_back(kCurrentsHeading);
    lines.insert(lines.end(), {"", std::string(33, ' ') + "DISTANCES IN WAVELENGTHS", "", "",
                               "  SEG.  TAG    COORD. OF SEG. CENTER     SEG.",
                               "  NO.   NO.     X        Y        Z      LENGTH"});
    lines.insert(lines.end(), parts.currentLines.begin(), parts.currentLines.end());
    lines.insert(lines.end(), {"", std::string(48, ' ') + "- - - RADIATION PATTERNS - - -", "",
                               " DEGREES  DEGREES       DB      DB      DB",
                               "    0.00     0.00       2.00    0.00    2.00"});
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace kelvane::testing
