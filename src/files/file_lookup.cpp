#include "files/file_lookup.h"

#include <filesystem>
#include <optional>

#include "console/letter_case.h"

namespace kelvane {

namespace {

namespace fs = std::filesystem;

// Walks the path a component at a time, taking the directory entry whose name
// matches regardless of case where the exact name is missing.
std::optional<fs::path> matchIgnoringCase(const fs::path& wanted) {
    std::error_code error;
    fs::path found = wanted.has_root_path() ? wanted.root_path() : fs::path{};
    for (const fs::path& part : wanted.relative_path()) {
        const fs::path exact = found / part;
        if (part == "." || part == ".." || fs::exists(exact, error)) {
            found = exact;
            continue;
        }
        const fs::path directory = found.empty() ? fs::path{"."} : found;
        std::optional<fs::path> match;
        for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (sameIgnoringCase(name, part.string()) && (!match || name < match->filename().string()))
                match = it->path().filename();
        }
        if (!match) return std::nullopt;
        found /= *match;
    }
    return found;
}

}  // namespace

std::string locateFile(const std::vector<std::string>& spellings) {
    std::error_code error;
    for (const std::string& spelling : spellings)
        if (!spelling.empty() && fs::is_regular_file(spelling, error)) return spelling;
    for (const std::string& spelling : spellings)
        if (!spelling.empty())
            if (auto match = matchIgnoringCase(spelling)) return match->string();
    for (const std::string& spelling : spellings)
        if (!spelling.empty()) return spelling;
    return {};
}

}  // namespace kelvane
