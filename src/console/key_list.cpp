#include "console/key_list.h"

#include <algorithm>

#include "console/console.h"

namespace kelvane {

namespace {

// The keys' column: as wide as the widest label, two blanks after it, but
// no wider than kWidestLabel (a wider label then runs on, a blank after it).
constexpr std::size_t kNarrowestLabel = 10, kWidestLabel = 18;
constexpr int kListColour = 15, kListBackground = 0;

std::string listLine(const std::string& label, const std::string& word, std::size_t width) {
    std::string line = "  " + label;
    line += std::string(label.size() < width ? width - label.size() : 1, ' ');
    return (line + word).substr(0, Console::kColumns);
}

}  // namespace

std::vector<std::string> keyListText(const std::string& title, const std::vector<KeyListLine>& keys) {
    std::size_t width = kNarrowestLabel;
    for (const KeyListLine& key : keys) width = std::max(width, std::min(key.label.size(), kWidestLabel));
    width += 2;
    std::vector<std::string> text = {title, ""};
    for (const KeyListLine& key : keys) text.push_back(listLine(key.label, key.word, width));
    text.push_back(listLine(kKeyListKey, "this list", width));
    text.push_back("");
    text.push_back("Any key: back to the screen.");
    return text;
}

void drawKeyList(Console& console, const std::string& title, const std::vector<KeyListLine>& keys) {
    // On the 80 x 25 text screen whatever the screen's own, so that it reads
    // the same on every front end (a terminal of 24 rows too); the screen
    // sets its own mode up again when it is drawn.
    const int foreground = console.foreground(), background = console.background();
    console.setMode(0);
    console.setTextWindow();
    console.setColour(kListColour, kListBackground);
    console.clearScreen();
    const std::vector<std::string> text = keyListText(title, keys);
    const int rows = std::min(static_cast<int>(text.size()), console.textRows());
    for (int row = 0; row < rows; ++row) {
        console.moveCursor(row + 1, 1);
        console.writeText(text[std::size_t(row)]);
    }
    console.setColour(foreground, background);
}

}  // namespace kelvane
