#include "window/x11_errors.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace kelvane {

namespace {

XErrorHandler previousHandler = nullptr;

int ignoringGoneWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void tolerateGoneX11Windows() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Xlib is opened here, like SDL, only when a window is asked for; without
    // it (a Wayland-only system) there is nothing to guard.
    void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (xlib == nullptr) return;
    const auto setHandler = reinterpret_cast<decltype(&::XSetErrorHandler)>(::dlsym(xlib, "XSetErrorHandler"));
    if (setHandler != nullptr) previousHandler = setHandler(ignoringGoneWindows);
}

}  // namespace kelvane
