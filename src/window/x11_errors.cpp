#include "window/x11_errors.h"

#include <X11/Xlib.h>

namespace kelvane {

namespace {

XErrorHandler previousHandler = nullptr;

int ignoringGoneWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void tolerateGoneX11Windows() {
    if (previousHandler != nullptr) return;  // installed once per run
    previousHandler = XSetErrorHandler(ignoringGoneWindows);
}

}  // namespace kelvane
