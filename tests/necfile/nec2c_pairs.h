#pragma once
// The same models run through a classic NEC-2 engine and through nec2c.
#include <filesystem>
#include <string>
#include <vector>

namespace kelvane::testing {

struct EnginePair {
    std::string deck;
    std::filesystem::path classic;
    std::filesystem::path nec2c;
};

inline std::vector<EnginePair> enginePairs() {
    const std::filesystem::path fixtures(KELVANE_FIXTURES), examples(KELVANE_EXAMPLES);
    std::vector<EnginePair> pairs;
    for (const char* deck : {"dipole_3d", "grid_plate", "invvee_sweep", "vert_quarter_pgnd", "yagi3_hcut",
                             "yagi5_near3000"}) {
        const std::string name = std::string(deck) + ".out";
        const std::filesystem::path classic =
            std::filesystem::exists(fixtures / name) ? fixtures / name : examples / name;
        pairs.push_back({deck, classic, fixtures / ("nec2c_" + name)});
    }
    return pairs;
}

}  // namespace kelvane::testing
