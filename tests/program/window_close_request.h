#pragma once
// Asks an X window to close, as a window manager does when its close button
// is pressed (WM_DELETE_WINDOW). Kept apart: Xlib's macros clash with GoogleTest.
#include <string>

namespace kelvane::testing {

// False when the display cannot be reached.
bool requestWindowClose(const std::string& display, unsigned long window);

}  // namespace kelvane::testing
