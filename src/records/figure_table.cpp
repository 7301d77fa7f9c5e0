#include "records/figure_table.h"

#include <algorithm>

namespace kelvane {

std::vector<const Figure*> sweepFigures() {
    std::vector<const Figure*> shown;
    for (const Figure& figure : kFigureTable)
        if (figure.sweepPlace > 0) shown.push_back(&figure);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Figure* a, const Figure* b) { return a->sweepPlace < b->sweepPlace; });
    return shown;
}

}  // namespace kelvane
