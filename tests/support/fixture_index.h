#pragma once
// The index of a file of tests/fixtures, read as start-up reads it.
#include <filesystem>
#include <string>

#include "necfile/nec_index_reader.h"

namespace kelvane::testing {

inline NecIndex fixtureIndex(const std::string& name) {
    AppState state;
    state.fileName = (std::filesystem::path(KELVANE_FIXTURES) / name).string();
    return readNecIndex(state.fileName, state, "vp");
}

}  // namespace kelvane::testing
