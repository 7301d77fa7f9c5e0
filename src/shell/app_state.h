#pragma once
// The three run-wide records: created once by start-up and handed by
// reference to every screen. Numbers are 32-bit reals, as the file formats
// and the screens expect them.
#include <string>
#include <vector>

namespace kelvane {

struct AppState {
    std::string fileName;  // the NEC output file, as start-up names it (capitalised)
    float tableSize = 0;   // largest row index of the pattern table
    float nextRow = 0;     // row cursor of the reader
    float firstAngle = 0;
    float peakGain = 0;
    std::string impedanceRe;
    std::string impedanceIm;
    std::string frequencyText;
    std::string frequencyText2;
    float angleStep = 0;
    float maxAngle = 0;
    float peakField = 0;
    float traceColumn = 0;
    std::string menuKey;

    // Not one of the state's listed fields: the file name with the case it was
    // typed in, tried first when the file is opened on a case-sensitive system.
    std::string typedFileName;
};

// The radiation-pattern samples: columns 0 to 4, rows 0 to `rows`.
class PatternTable {
public:
    static constexpr int kColumns = 5;
    enum Column { kAngle = 1, kVertical = 2, kHorizontal = 3, kSecondAngle = 4 };

    PatternTable() = default;
    explicit PatternTable(int rows);

    int rows() const { return rows_; }
    // Both indices checked: outside the table the program stops.
    float& at(int column, int row);
    float at(int column, int row) const;

private:
    int rows_ = -1;
    std::vector<float> cells_;
};

struct Settings {
    std::string plotForm;
    std::string traceSelect;
    std::string patternCut;
    std::string defaultPath;
    std::string defaultExtension;
};

}  // namespace kelvane
