#pragma once
// A number too large for its field stops the program ("Overflow", from
// wherever it was converted); the stop then names the file that held it and
// the reader that was reading it.
#include <string>

#include "console/program_stop.h"

namespace kelvane {

template <typename Read>
auto namingOverflowFile(const char* operation, const std::string& fileName, Read read) {
    try {
        return read();
    } catch (const ProgramStop& stop) {
        if (stop.message() != kOverflow || !stop.fileName().empty()) throw;
        throw ProgramStop(kOverflow, operation, fileName);
    }
}

}  // namespace kelvane
