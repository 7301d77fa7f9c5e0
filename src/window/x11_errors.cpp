#include "window/x11_errors.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include "window/sdl_library.h"

namespace kelvane {

namespace {

XErrorHandler previousHandler = nullptr;
unsigned long watchedWindow = 0;
volatile bool watchedWindowGone = false;

int ignoringGoneWindows(Display* display, XErrorEvent* error) {
    const bool aboutTheWindow = watchedWindow != 0 && error->resourceid == watchedWindow;
    if (aboutTheWindow && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        watchedWindowGone = true;
        return 0;
    }
    if (error->error_code == BadWindow) return 0;
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

// Called by Xlib when the connection is gone; Xlib ends the program when it
// returns, so the program says why first. Only async-signal-safe calls: Xlib
// may be anywhere.
int connectionLost(Display*) {
    constexpr char kText[] = "kelvane: lost the connection to the X display\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kText, sizeof kText - 1);
    ::_exit(1);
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
    const auto setIoHandler =
        reinterpret_cast<decltype(&::XSetIOErrorHandler)>(::dlsym(xlib, "XSetIOErrorHandler"));
    if (setIoHandler != nullptr) setIoHandler(connectionLost);
}

void watchX11Window(SDL_Window* window) {
    watchedWindow = 0;
    watchedWindowGone = false;
    if (window == nullptr) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    watchedWindow = info.info.x11.window;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool watchedX11WindowGone() { return watchedWindowGone; }

bool destroysWatchedX11Window(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || watchedWindow == 0) return false;
    const SDL_SysWMmsg& message = *event.syswm.msg;
    if (message.subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = message.msg.x11.event;
    return x.type == DestroyNotify && x.xdestroywindow.window == watchedWindow;
}

}  // namespace kelvane
