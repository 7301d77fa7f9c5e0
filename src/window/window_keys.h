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

}  // namespace kelvane
