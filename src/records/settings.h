#pragma once
// The five program defaults that config.dat holds, in the file's line order,
// and the field the user's configuration may add as a sixth line.
#include <optional>
#include <string>

namespace kelvane {

struct Settings {
    std::string plotForm;
    std::string traceSelect;
    std::string patternCut;
    std::string defaultPath;
    std::string defaultExtension;
    // The field the screens draw unless --field says otherwise ("theta",
    // "phi" or "total"; other text names none): only where config.dat has
    // a sixth value, and written back only then.
    std::optional<std::string> defaultField = std::nullopt;
};

}  // namespace kelvane
