#pragma once
// The five program defaults that config.dat holds, in the file's line order.
#include <string>

namespace kelvane {

struct Settings {
    std::string plotForm;
    std::string traceSelect;
    std::string patternCut;
    std::string defaultPath;
    std::string defaultExtension;
};

}  // namespace kelvane
