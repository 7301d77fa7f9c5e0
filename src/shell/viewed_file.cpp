#include "shell/viewed_file.h"

#include <filesystem>

#include "console/letter_case.h"
#include "files/file_lookup.h"

namespace kelvane {

ViewedFile namedFile(const std::string& typed, const std::string& shown) {
    return {.path = locateFile({typed, shown}), .typedName = typed, .shownName = shown, .deck = {}};
}

namespace {

// The command line's words as the file is named by them: leading blanks
// dropped, any others kept.
std::string withoutLeadingBlanks(const std::string& words) {
    const std::size_t first = words.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : words.substr(first);
}

}  // namespace

ViewedFile commandLineFile(const std::string& words) {
    const std::string typed = withoutLeadingBlanks(words);
    return namedFile(typed, toCapitals(typed));
}

void applyFileDefaults(ViewedFile& file, const Settings& settings) {
    std::error_code error;
    if (std::filesystem::is_regular_file(file.path, error)) return;
    const auto found = findWithDefaults(file.typedName, settings.defaultPath, settings.defaultExtension);
    if (found) file = {.path = *found, .typedName = *found, .shownName = toCapitals(*found), .deck = {}};
}

void nameInState(AppState& state, const ViewedFile& file) {
    state.typedFileName = file.typedName;
    state.fileName = file.shownName;
    state.deckFileName = file.deck;
}

}  // namespace kelvane
