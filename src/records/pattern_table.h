#pragma once
// The radiation-pattern samples: columns 0 to 4, rows 0 to `rows`, 32-bit reals.
#include <vector>

namespace kelvane {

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

}  // namespace kelvane
