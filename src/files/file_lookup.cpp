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

std::optional<std::string> findFile(const std::vector<std::string>& spellings) {
    std::error_code error;
    for (const std::string& spelling : spellings)
        if (!spelling.empty() && fs::is_regular_file(spelling, error)) return spelling;
    for (const std::string& spelling : spellings)
        if (!spelling.empty())
            if (auto match = matchIgnoringCase(spelling); match && fs::is_regular_file(*match, error))
                return match->string();
    return std::nullopt;
}

std::optional<std::string> findWithDefaults(const std::string& name, const std::string& defaultPath,
                                            const std::string& defaultExtension) {
    if (name.empty()) return std::nullopt;
    const std::string extension =
        defaultExtension.empty() || defaultExtension.front() == '.' ? defaultExtension : "." + defaultExtension;
    std::vector<std::string> candidates;
    const bool addExtension = extension.size() > 1 && !fs::path(name).has_extension();
    if (addExtension) candidates.push_back(name + extension);
    if (!defaultPath.empty() && fs::path(name).is_relative()) {
        candidates.push_back((fs::path(defaultPath) / name).string());
        if (addExtension) candidates.push_back((fs::path(defaultPath) / name).string() + extension);
    }
    for (const std::string& candidate : candidates)
        if (auto found = findFile({candidate})) return found;
    return std::nullopt;
}

bool namesSeveralFiles(const std::vector<std::string>& words) {
    if (words.size() < 2) return false;
    std::error_code error;
    std::string joined;
    for (const std::string& word : words) {
        if (!fs::is_regular_file(word, error)) return false;
        joined += (joined.empty() ? "" : " ") + word;
    }
    return !findFile({joined, toCapitals(joined)});
}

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
