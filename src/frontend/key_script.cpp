#include "frontend/key_script.h"

#include <map>

#include "console/keys.h"

namespace kelvane {

namespace {

const std::map<std::string, std::string, std::less<>>& namedKeys() {
    static const std::map<std::string, std::string, std::less<>> table = [] {
        std::map<std::string, std::string, std::less<>> names{
            {"ESC", std::string(1, keys::kEscape)},
            {"ENTER", std::string(1, keys::kEnter)},
            {"BS", std::string(1, keys::kBackspace)},
            {"TAB", std::string(1, keys::kTab)},
            {"{", "{"},
            {"UP", keys::extended(keys::kScanUp)},
            {"DOWN", keys::extended(keys::kScanDown)},
            {"LEFT", keys::extended(keys::kScanLeft)},
            {"RIGHT", keys::extended(keys::kScanRight)},
            {"PGUP", keys::extended(keys::kScanPageUp)},
            {"PGDN", keys::extended(keys::kScanPageDown)},
            {"HOME", keys::extended(keys::kScanHome)},
            {"END", keys::extended(keys::kScanEnd)},
            {"INS", keys::extended(keys::kScanInsert)},
            {"DEL", keys::extended(keys::kScanDelete)},
        };
        for (int n = 1; n <= 10; ++n) {
            // Built by appending: "F" + std::to_string(n) draws a false
            // -Wrestrict warning from GCC 12 in optimised builds.
            std::string name(1, 'F');
            name += std::to_string(n);
            names[name] = keys::extended(keys::kScanF1 + n - 1);
        }
        return names;
    }();
    return table;
}

}  // namespace

std::vector<std::string> parseKeyScript(std::string_view script) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '{') {
            keys.emplace_back(1, script[i]);
            continue;
        }
        // "{{}" names the brace itself: a '{' inside braces is part of the name.
        const auto close = script.find('}', i + 1);
        if (close == std::string_view::npos)
            throw KeyScriptError("unterminated key name in key script at position " + std::to_string(i + 1));
        const std::string_view name = script.substr(i + 1, close - i - 1);
        if (name.empty())
            throw KeyScriptError("empty key name {} in key script at position " + std::to_string(i + 1));
        const auto found = namedKeys().find(name);
        if (found == namedKeys().end())
            throw KeyScriptError("unknown key name {" + std::string(name) + "} in key script");
        keys.push_back(found->second);
        i = close;
    }
    return keys;
}

}  // namespace kelvane
