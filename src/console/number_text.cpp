#include "console/number_text.h"

namespace kelvane {

std::optional<int> moveToNextZone(int column) {
    const int toZone = kZoneWidth - column % kZoneWidth;
    if (kLineWidth - column >= toZone + kZoneWidth) return toZone;
    return std::nullopt;
}

bool itemNeedsNewLine(int column, int length) {
    return column > 0 && length > kLineWidth - column;
}

}  // namespace kelvane
