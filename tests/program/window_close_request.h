#pragma once
// Asks an X window to close, as a window manager does when its close button
// is pressed (WM_DELETE_WINDOW), or destroys it outright as any other client
// may, and reads its title. Kept apart: Xlib's macros clash with GoogleTest.
#include <string>

namespace kelvane::testing {

// False when the display cannot be reached.
bool requestWindowClose(const std::string& display, unsigned long window);
bool destroyWindow(const std::string& display, unsigned long window);
// The window's _NET_WM_NAME (UTF-8) as stored, bytes unchanged; "" when it
// has none or the display cannot be reached.
std::string windowUtf8Title(const std::string& display, unsigned long window);

}  // namespace kelvane::testing
