#include "window/window_keys.h"

#include <algorithm>
#include <cstdlib>

#include "console/keys.h"

namespace kelvane {

namespace {

std::string plain(char character) { return std::string(1, character); }

// The keypad's keys without Num Lock: its navigation keys, as on a PC.
std::optional<std::string> keypadNavigation(SDL_Keycode key) {
    switch (key) {
    case SDLK_KP_8: return keys::extended(keys::kScanUp);
    case SDLK_KP_2: return keys::extended(keys::kScanDown);
    case SDLK_KP_4: return keys::extended(keys::kScanLeft);
    case SDLK_KP_6: return keys::extended(keys::kScanRight);
    case SDLK_KP_9: return keys::extended(keys::kScanPageUp);
    case SDLK_KP_3: return keys::extended(keys::kScanPageDown);
    case SDLK_KP_7: return keys::extended(keys::kScanHome);
    case SDLK_KP_1: return keys::extended(keys::kScanEnd);
    case SDLK_KP_0: return keys::extended(keys::kScanInsert);
    case SDLK_KP_PERIOD: return keys::extended(keys::kScanDelete);
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> pcKeyFromKeyPress(SDL_Keycode key, Uint16 modifiers) {
    if (key >= SDLK_F1 && key <= SDLK_F10)
        return keys::extended(((modifiers & KMOD_SHIFT) != 0 ? keys::kScanShiftF1 : keys::kScanF1) +
                              static_cast<int>(key - SDLK_F1));
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return plain(keys::kEnter);
    case SDLK_ESCAPE: return plain(keys::kEscape);
    case SDLK_BACKSPACE: return plain(keys::kBackspace);
    case SDLK_TAB: return plain(keys::kTab);
    case SDLK_UP: return keys::extended(keys::kScanUp);
    case SDLK_DOWN: return keys::extended(keys::kScanDown);
    case SDLK_LEFT: return keys::extended(keys::kScanLeft);
    case SDLK_RIGHT: return keys::extended(keys::kScanRight);
    case SDLK_PAGEUP: return keys::extended(keys::kScanPageUp);
    case SDLK_PAGEDOWN: return keys::extended(keys::kScanPageDown);
    case SDLK_HOME: return keys::extended(keys::kScanHome);
    case SDLK_END: return keys::extended(keys::kScanEnd);
    case SDLK_INSERT: return keys::extended(keys::kScanInsert);
    case SDLK_DELETE: return keys::extended(keys::kScanDelete);
    default: break;
    }
    if ((modifiers & KMOD_NUM) == 0) {
        if (auto navigation = keypadNavigation(key)) return navigation;
    }
    // Ctrl with a letter types a control character on a PC (no text input
    // comes for it); with Alt as well it is left alone.
    if ((modifiers & KMOD_CTRL) != 0 && (modifiers & KMOD_ALT) == 0 && key >= SDLK_a && key <= SDLK_z)
        return plain(static_cast<char>(key - SDLK_a + 1));
    return std::nullopt;
}

std::vector<std::string> pcKeysFromText(const char* utf8) {
    std::vector<std::string> result;
    for (const char* c = utf8; *c != '\0'; ++c)
        if (*c >= 32 && *c <= 126) result.push_back(plain(*c));
    return result;
}

std::vector<std::string> pcKeysFromWheel(int notchesAway) {
    const std::string key = keys::extended(notchesAway > 0 ? keys::kScanPageDown : keys::kScanPageUp);
    // A wheel that reports a burst of notches at once still gives a few keys
    // only: each one redraws the whole view.
    constexpr int kMostNotches = 8;
    return std::vector<std::string>(static_cast<std::size_t>(std::min(std::abs(notchesAway), kMostNotches)), key);
}

std::vector<std::string> DragKeys::move(int dx, int dy) {
    std::vector<std::string> result;
    // Clamped so a pointer warped across the screen turns the view a few
    // steps, not hundreds.
    dx_ = std::clamp(dx_ + dx, -8 * kDragStep, 8 * kDragStep);
    dy_ = std::clamp(dy_ + dy, -8 * kDragStep, 8 * kDragStep);
    // As if the antenna were held by its side nearest the viewer: Left and
    // Right bring that side round to the left and right, Up and Down tilt it
    // up and down on the screen.
    for (; dx_ >= kDragStep; dx_ -= kDragStep) result.push_back(keys::extended(keys::kScanRight));
    for (; dx_ <= -kDragStep; dx_ += kDragStep) result.push_back(keys::extended(keys::kScanLeft));
    for (; dy_ >= kDragStep; dy_ -= kDragStep) result.push_back(keys::extended(keys::kScanDown));
    for (; dy_ <= -kDragStep; dy_ += kDragStep) result.push_back(keys::extended(keys::kScanUp));
    return result;
}

}  // namespace kelvane
