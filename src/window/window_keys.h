#pragma once
// Turning what SDL reports from the keyboard into PC key texts (see
// console/keys.h). Characters come from text input (so Shift, Caps Lock and
// the keyboard layout are the system's); the keys that type no character come
// from key presses. Pure: SDL need not be started to use or test it.
#include <SDL_keycode.h>

#include <optional>
#include <string>
#include <vector>

namespace kelvane {

// The PC key text of a pressed key that types no character (Enter, Escape,
// arrows, F1..F10, Ctrl+letter, ...), or nothing: for a character key, whose
// character comes as text input, and for keys a PC keyboard has no equal for.
std::optional<std::string> pcKeyFromKeyPress(SDL_Keycode key, Uint16 modifiers);

// The keys of a text input event (UTF-8): one per printable ASCII character;
// other characters have no PC key and are dropped.
std::vector<std::string> pcKeysFromText(const char* utf8);

// The pointer on a screen that is moved about with PgUp/PgDn and the arrows
// (see Console::setPointerNavigation): the wheel gives PgDn for each notch
// turned away from the user (larger, as zooming in does) and PgUp for each
// towards; dragging with the left button gives an arrow for every
// kDragStep pixels moved, so the antenna turns the way the pointer goes.
std::vector<std::string> pcKeysFromWheel(int notchesAway);

class DragKeys {
public:
    static constexpr int kDragStep = 16;  // window pixels per arrow (10 degrees)

    void press() { dx_ = dy_ = 0; }
    // The arrows for a move of (dx, dy) window pixels (y grows downwards)
    // with the button held; what is left of a step is kept for the next move.
    std::vector<std::string> move(int dx, int dy);

private:
    int dx_ = 0, dy_ = 0;
};

}  // namespace kelvane
