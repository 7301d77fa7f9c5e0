#include "records/pattern_table.h"

#include "console/program_stop.h"

namespace kelvane {

PatternTable::PatternTable(int rows)
    : rows_(rows), cells_(static_cast<std::size_t>(kColumns) * (rows + 1), 0.0f) {}

float& PatternTable::at(int column, int row) {
    if (column < 0 || column >= kColumns || row < 0 || row > rows_)
        throw ProgramStop(kIndexOutOfRange, "PatternTable");
    return cells_[static_cast<std::size_t>(row) * kColumns + column];
}

float PatternTable::at(int column, int row) const {
    return const_cast<PatternTable&>(*this).at(column, row);
}

}  // namespace kelvane
