#pragma once

namespace kelvane {

// On X11: a request about a window that is already gone (SDL can still send
// one, a wake-up message say, while the window closes) no longer ends the
// program; every other X error goes on to the handler before.
void tolerateGoneX11Windows();

}  // namespace kelvane
