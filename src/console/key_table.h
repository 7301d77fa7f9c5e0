#pragma once
// A screen's keys and what each does, looked up by the key's text: one
// table per screen instead of comparisons spread through its code.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace kelvane {

class Console;

// What a key asks the loop that runs the screen to do.
enum class Next {
    Stay,            // wait for the next key, the screen as it stands
    Redraw,          // draw what keys change, then wait
    Leave,           // the screen is done: back to the one that opened it
    Print,           // send the screen to the printer
    NextResult,      // show the file's next result
    PreviousResult,  // ... and its previous one
    Open,            // run the screen this one hands over (Screen::handOver), then draw this one whole
    Replace,         // leave for the screen this one hands over (Screen::replaceWith), run in its place
};

using KeyAction = std::function<Next(Console&)>;

struct KeyBinding {
    std::string key;  // a key text (one character, or an extended key)
    bool eitherCase;  // a letter, taken in either case
    KeyAction action;
    std::string label;  // how the key list names it ("P", "Esc", "PgUp")
    std::string word;   // what it does, in a few words, for the key list
};

// A letter, in either case; `word` says what it does.
KeyBinding letterKey(char letter, KeyAction action);
KeyBinding letterKey(char letter, std::string word, KeyAction action);
// A key text, exactly.
KeyBinding exactKey(std::string key, KeyAction action);
KeyBinding exactKey(std::string key, std::string word, KeyAction action);
// A key text the key list names otherwise: a screen that reads an extended
// key by its scan code alone binds that code as a character.
KeyBinding namedKey(std::string key, std::string label, std::string word, KeyAction action);

// How the key list names a key text: the character itself, "Esc", "Enter",
// or an extended key's name ("Left", "PgUp", "F9").
std::string keyLabel(const std::string& key);

// One line of a screen's key list: the key as named, and what it does.
struct KeyListLine {
    std::string label;
    std::string word;
    bool operator==(const KeyListLine&) const = default;
};

class KeyTable {
public:
    // `otherwise` acts on any key the table does not hold.
    // `otherwiseWord` says what that is, for the key list ("" where it does
    // nothing a person would look for).
    KeyTable(std::initializer_list<KeyBinding> bindings, KeyAction otherwise, std::string otherwiseWord = {});

    Next act(Console& console, const std::string& key) const;

    // Every key the table acts on, in the table's order (keys side by side
    // that say the same on one line: "< >"), then "other keys" where they do
    // something of their own.
    std::vector<KeyListLine> list() const;
    // Whether the table holds a binding of `key` (as act looks it up).
    bool holds(const std::string& key) const;

private:
    std::vector<KeyBinding> bindings_;
    KeyAction otherwise_;
    std::string otherwiseWord_;
};

}  // namespace kelvane
