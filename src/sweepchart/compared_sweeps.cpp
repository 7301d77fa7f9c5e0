#include "sweepchart/compared_sweeps.h"

#include "console/csv_cell.h"
#include "console/printable_name.h"

namespace kelvane {

namespace {

// Each line of `text` with `first` before the first line and `rest` before
// every other.
std::string prefixed(const std::string& text, const std::string& first, const std::string& rest) {
    std::string out;
    std::size_t start = 0;
    for (bool header = true; start < text.size(); header = false) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string::npos ? text.size() : end + 1;
        out += (header ? first : rest) + text.substr(start, stop - start);
        start = stop;
    }
    return out;
}

}  // namespace

std::string withFileColumn(const std::string& csv, const std::string& fileName) {
    return prefixed(csv, "file,", csvCell(fileName) + ",");
}

std::string withFilePrefix(const std::string& text, const std::string& fileName) {
    const std::string prefix = printableName(fileName) + ": ";
    return prefixed(text, prefix, prefix);
}

}  // namespace kelvane
