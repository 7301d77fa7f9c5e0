#include "console/key_list.h"

#include <algorithm>

#include "console/console.h"

namespace kelvane {

namespace {

constexpr std::size_t kLabelWidth = 12;
constexpr int kListColour = 15, kListBackground = 0;

std::string listLine(const std::string& label, const std::string& word) {
    std::string line = "  " + label;
    line += std::string(label.size() < kLabelWidth ? kLabelWidth - label.size() : 1, ' ');
    return (line + word).substr(0, Console::kColumns);
}

}  // namespace

std::vector<std::string> keyListText(const std::string& title, const std::vector<KeyListLine>& keys) {
    std::vector<std::string> text = {title, ""};
    for (const KeyListLine& key : keys) text.push_back(listLine(key.label, key.word));
    text.push_back(listLine(kKeyListKey, "this list"));
    text.push_back("");
    text.push_back("Any key: back to the screen.");
    return text;
}

void drawKeyList(Console& console, const std::string& title, const std::vector<KeyListLine>& keys) {
    const int foreground = console.foreground(), background = console.background();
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
