#pragma once
// Key scripts: each character is one key, {NAME} a named key, {{} a literal '{'.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

struct KeyScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The PC key texts the script stands for; a malformed script throws.
std::vector<std::string> parseKeyScript(std::string_view script);

}  // namespace kelvane
