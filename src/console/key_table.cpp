/*
 * Builds the bindings a screen's KeyTable is made from, passes a key to the first binding that
 * matches it, and turns the table into its key-list lines. letterKey bindings match either case
 * through sameIgnoringCase; every other binding compares the key text exactly. act and holds match
 * the same way, so a key holds reports is one act will not pass to the otherwise action.
 */
#include "console/key_table.h"

#include "console/keys.h"
#include "console/letter_case.h"

namespace kelvane {

std::string keyLabel(const std::string& key) {
    if (keys::isExtended(key)) {
        // Read as unsigned so codes above 127 stay positive. F1 to F10 are the ten codes from
        // kScanF1 up, so scan 68 gives "F10"; any other unnamed code is shown by its number.
        const int scan = static_cast<unsigned char>(key[1]);
        switch (scan) {
        case keys::kScanUp: return "Up";
        case keys::kScanDown: return "Down";
        case keys::kScanLeft: return "Left";
        case keys::kScanRight: return "Right";
        case keys::kScanPageUp: return "PgUp";
        case keys::kScanPageDown: return "PgDn";
        case keys::kScanHome: return "Home";
        case keys::kScanEnd: return "End";
        default: break;
        }
        if (scan >= keys::kScanF1 && scan < keys::kScanF1 + 10) return "F" + std::to_string(scan - keys::kScanF1 + 1);
        return "key " + std::to_string(scan);
    }
    if (key == std::string(1, keys::kEscape)) return "Esc";
    if (key == std::string(1, keys::kEnter)) return "Enter";
    return key;
}

// The label is the letter as given, whichever case the key arrives in.
KeyBinding letterKey(char letter, KeyAction action) { return letterKey(letter, {}, std::move(action)); }

KeyBinding letterKey(char letter, std::string word, KeyAction action) {
    const std::string key(1, letter);
    return {key, true, std::move(action), key, std::move(word)};
}

KeyBinding exactKey(std::string key, KeyAction action) { return exactKey(std::move(key), {}, std::move(action)); }

KeyBinding exactKey(std::string key, std::string word, KeyAction action) {
    std::string label = keyLabel(key);
    return {std::move(key), false, std::move(action), std::move(label), std::move(word)};
}

KeyBinding namedKey(std::string key, std::string label, std::string word, KeyAction action) {
    return {std::move(key), false, std::move(action), std::move(label), std::move(word)};
}

KeyTable::KeyTable(std::initializer_list<KeyBinding> bindings, KeyAction otherwise, std::string otherwiseWord)
    : bindings_(bindings), otherwise_(std::move(otherwise)), otherwiseWord_(std::move(otherwiseWord)) {}

Next KeyTable::act(Console& console, const std::string& key) const {
    // Bindings are tried in table order, so when two match the same key only the earlier one ever
    // acts.
    for (const KeyBinding& binding : bindings_) {
        if (binding.eitherCase ? sameIgnoringCase(binding.key, key) : binding.key == key)
            return binding.action(console);
    }
    return otherwise_(console);
}

bool KeyTable::holds(const std::string& key) const {
    for (const KeyBinding& binding : bindings_)
        if (binding.eitherCase ? sameIgnoringCase(binding.key, key) : binding.key == key) return true;
    return false;
}

std::vector<KeyListLine> KeyTable::list() const {
    std::vector<KeyListLine> lines;
    // Keys side by side in the table that say the same share a line.
    for (const KeyBinding& binding : bindings_) {
        // Only neighbouring bindings merge, and only when their word is not empty: two bindings
        // with no word keep separate lines, while "<" then ">" with one word share the label "<
        // >".
        if (!lines.empty() && !binding.word.empty() && lines.back().word == binding.word)
            lines.back().label += " " + binding.label;
        else
            lines.push_back({binding.label, binding.word});
    }
    // An empty otherwiseWord adds no line, though otherwise_ still acts on unlisted keys.
    if (!otherwiseWord_.empty()) lines.push_back({"other keys", otherwiseWord_});
    return lines;
}

}  // namespace kelvane
