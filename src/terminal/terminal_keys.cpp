#include "terminal/terminal_keys.h"

#include <curses.h>

#include "console/keys.h"

namespace kelvane {

namespace {

std::optional<std::string> fromFunctionKey(int code) {
    if (code >= KEY_F(1) && code <= KEY_F(10)) return keys::extended(keys::kScanF1 + (code - KEY_F(1)));
    // Shift+F1..F10, which terminals report as F13..F22.
    if (code >= KEY_F(13) && code <= KEY_F(22)) return keys::extended(keys::kScanShiftF1 + (code - KEY_F(13)));
    switch (code) {
    case KEY_ENTER:
        return std::string(1, keys::kEnter);
    case KEY_BACKSPACE:
        return std::string(1, keys::kBackspace);
    case KEY_UP:
        return keys::extended(keys::kScanUp);
    case KEY_DOWN:
        return keys::extended(keys::kScanDown);
    case KEY_LEFT:
        return keys::extended(keys::kScanLeft);
    case KEY_RIGHT:
        return keys::extended(keys::kScanRight);
    // The keypad's corner keys, where a terminal reports them apart.
    case KEY_PPAGE:
    case KEY_A3:
        return keys::extended(keys::kScanPageUp);
    case KEY_NPAGE:
    case KEY_C3:
        return keys::extended(keys::kScanPageDown);
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND:  // Home on terminals that send the editing-keypad codes
        return keys::extended(keys::kScanHome);
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT:  // End on the same terminals
        return keys::extended(keys::kScanEnd);
    case KEY_IC:
        return keys::extended(keys::kScanInsert);
    case KEY_DC:
        return keys::extended(keys::kScanDelete);
    default:
        return std::nullopt;  // KEY_RESIZE, mouse, F11 and beyond, ...
    }
}

std::optional<std::string> fromCharacter(int code) {
    switch (code) {
    case '\n':
    case '\r':
        return std::string(1, keys::kEnter);
    case 127:
    case 8:
        return std::string(1, keys::kBackspace);
    default:
        break;
    }
    // Other control characters (Tab, Escape, Ctrl+letter) are what a PC
    // keyboard gives for the same keys; character 0 would read as the start
    // of an extended key and is dropped.
    if (code >= 1 && code <= 126) return std::string(1, static_cast<char>(code));
    return std::nullopt;
}

}  // namespace

std::optional<std::string> pcKeyFromTerminal(bool isFunctionKey, int code) {
    return isFunctionKey ? fromFunctionKey(code) : fromCharacter(code);
}

}  // namespace kelvane
