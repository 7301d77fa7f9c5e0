// Keys as curses reads them from a terminal, turned into PC key texts.
#include "terminal/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kelvane {
namespace {

// A PC extended key: character 0, then the scan code.
std::string pcExtended(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

// One curses read. isFunctionKey tells a curses key code from a character code, which can share a
// number (see the last case). An empty `expected` means no key text is given.
struct KeyCase {
    const char* name;
    bool isFunctionKey;
    int code;
    std::optional<std::string> expected;
};

// Expected texts follow the PC keyboard: printable ASCII as itself, Enter as CR, Backspace as BS,
// and extended keys as NUL and then the scan code, such as 72 for up.
const KeyCase kKeyCases[] = {
    {"lower-case letter", false, 'q', "q"},
    {"capital letter", false, 'Q', "Q"},
    {"digit", false, '2', "2"},
    {"blank", false, ' ', " "},
    {"tilde, the last printable", false, '~', "~"},
    {"line feed is Enter", false, '\n', "\r"},
    {"carriage return is Enter", false, '\r', "\r"},
    {"keypad Enter", true, KEY_ENTER, "\r"},
    {"DEL is Backspace", false, 127, "\b"},
    {"Ctrl-H is Backspace", false, 8, "\b"},
    {"Backspace from terminfo", true, KEY_BACKSPACE, "\b"},
    {"Tab", false, '\t', "\t"},
    {"Escape", false, 27, "\x1b"},
    {"Ctrl-A stays a control character", false, 1, "\x01"},
    {"character 0 is dropped", false, 0, std::nullopt},
    {"up", true, KEY_UP, pcExtended(72)},
    {"down", true, KEY_DOWN, pcExtended(80)},
    {"left", true, KEY_LEFT, pcExtended(75)},
    {"right", true, KEY_RIGHT, pcExtended(77)},
    {"page up", true, KEY_PPAGE, pcExtended(73)},
    {"page down", true, KEY_NPAGE, pcExtended(81)},
    {"home", true, KEY_HOME, pcExtended(71)},
    {"end", true, KEY_END, pcExtended(79)},
    {"insert", true, KEY_IC, pcExtended(82)},
    {"delete", true, KEY_DC, pcExtended(83)},
    {"keypad top left is home", true, KEY_A1, pcExtended(71)},
    {"keypad top right is page up", true, KEY_A3, pcExtended(73)},
    {"keypad bottom left is end", true, KEY_C1, pcExtended(79)},
    {"keypad bottom right is page down", true, KEY_C3, pcExtended(81)},
    {"F1", true, KEY_F(1), pcExtended(59)},
    {"F5", true, KEY_F(5), pcExtended(63)},
    {"F10", true, KEY_F(10), pcExtended(68)},
    {"F11 has no PC key here", true, KEY_F(11), std::nullopt},
    {"F12 has none either", true, KEY_F(12), std::nullopt},
    // Shift+F1..F10 come as F13..F22; on a PC their scan codes are 84..93.
    {"Shift+F1", true, KEY_F(13), pcExtended(84)},
    {"Shift+F4", true, KEY_F(16), pcExtended(87)},
    {"Shift+F10", true, KEY_F(22), pcExtended(93)},
    {"F23 has no PC key", true, KEY_F(23), std::nullopt},
    {"resize is no key", true, KEY_RESIZE, std::nullopt},
    {"mouse is no key", true, KEY_MOUSE, std::nullopt},
    {"keypad centre is no key", true, KEY_B2, std::nullopt},
    {"e acute is beyond ASCII", false, 0xE9, std::nullopt},
    {"euro sign is beyond ASCII", false, 0x20AC, std::nullopt},
    // The same number as KEY_UP, read as a character: a wide character, not an arrow.
    {"character numbered like KEY_UP", false, KEY_UP, std::nullopt},
};

// Each case runs under a trace with its name, so a failure names the key.
TEST(TerminalKeys, BecomePcKeyTexts) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        // Comparing optionals checks "no key" and the key text in one expectation.
        EXPECT_EQ(pcKeyFromTerminal(c.isFunctionKey, c.code), c.expected);
    }
}

}  // namespace
}  // namespace kelvane
