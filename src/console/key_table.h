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
};

// A letter, in either case.
KeyBinding letterKey(char letter, KeyAction action);
// A key text, exactly.
KeyBinding exactKey(std::string key, KeyAction action);

class KeyTable {
public:
    // `otherwise` acts on any key the table does not hold.
    KeyTable(std::initializer_list<KeyBinding> bindings, KeyAction otherwise);

    Next act(Console& console, const std::string& key) const;

private:
    std::vector<KeyBinding> bindings_;
    KeyAction otherwise_;
};

}  // namespace kelvane
