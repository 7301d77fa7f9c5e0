/*
 * Acts on one X window through a fresh Xlib connection per call: asks it to close with
 * WM_DELETE_WINDOW, destroys it outright, or reads its UTF-8 title. Each call opens the named
 * display, acts and closes the connection, giving false or an empty title when the display cannot
 * be opened.
 */
#include "window_close_request.h"

#include <X11/Xlib.h>

namespace kelvane::testing {

bool requestWindowClose(const std::string& display, unsigned long window) {
    ::Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // A WM_PROTOCOLS client message with WM_DELETE_WINDOW in l[0]: a program that registered that
    // protocol treats it as its close button.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(connection, window, False, NoEventMask, &event);
    // XCloseDisplay flushes the pending requests, so the event is sent before the connection ends.
    XCloseDisplay(connection);
    return true;
}

bool destroyWindow(const std::string& display, unsigned long window) {
    ::Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) return false;
    XDestroyWindow(connection, window);
    XCloseDisplay(connection);
    return true;
}

std::string windowUtf8Title(const std::string& display, unsigned long window) {
    ::Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) return {};
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    std::string title;
    // Asks for up to 1024 32-bit units of _NET_WM_NAME as UTF8_STRING; format 8 means count is in
    // bytes.
    if (XGetWindowProperty(connection, window, XInternAtom(connection, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(connection, "UTF8_STRING", False), &type, &format, &count, &left,
                           &data) == Success &&
        data != nullptr && format == 8)
        title.assign(reinterpret_cast<const char*>(data), count);
    // Freed whenever returned, even when the format check failed.
    if (data != nullptr) XFree(data);
    XCloseDisplay(connection);
    return title;
}

}  // namespace kelvane::testing
