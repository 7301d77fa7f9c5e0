#pragma once
// What the window needs from X itself, beside SDL: errors about a window that
// is gone do not end the program, a window destroyed by another client is
// noticed, and a lost connection ends the run with a word on why.
#include <SDL_events.h>
#include <SDL_video.h>

namespace kelvane {

// Installs the program's X error handlers (once, before SDL starts). A
// request about a window that is already gone (SDL can still send one, a
// wake-up message say, while the window closes, or while drawing into a
// window another client destroyed) no longer ends the program; every other X
// error goes on to the handler before. A lost connection to the X server
// (the server ended, or another client killed this one's connection) ends the
// program at once with "kelvane: lost the connection to the X display" on
// standard error and status 1: Xlib cannot go on after it.
void tolerateGoneX11Windows();

// The window whose loss the two calls below report, when it is an X window
// (nullptr: none). Also has SDL pass on X's own events, where the
// destruction shows.
void watchX11Window(SDL_Window* window);
// Whether an X request failed because the watched window was gone.
bool watchedX11WindowGone();
// Whether `event` (an SDL_SYSWMEVENT) says the watched window was destroyed.
bool destroysWatchedX11Window(const SDL_Event& event);

}  // namespace kelvane
