#include "window/window_host.h"

#include "window/sdl_library.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "console/console.h"
#include "frontend/display_status.h"
#include "frontend/interrupt.h"
#include "frontend/palette.h"
#include "window/window_keys.h"
#include "window/window_layout.h"
#include "console/printable_name.h"
#include "window/x11_errors.h"

namespace kelvane {

namespace {

// The 16 PC colours as texture pixels (ARGB8888): textures with a palette are
// not to be had, so each index goes through this table.
constexpr std::array<std::uint32_t, 16> argbPalette() {
    std::array<std::uint32_t, 16> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = 0xFF000000u | static_cast<std::uint32_t>(kPalette[i].r) << 16 |
                   static_cast<std::uint32_t>(kPalette[i].g) << 8 | kPalette[i].b;
    return table;
}
constexpr std::array<std::uint32_t, 16> kArgb = argbPalette();

// A display to open the window on is named in the environment.
bool displayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

[[noreturn]] void unavailable(const std::string& what) {
    throw DisplayUnavailable("cannot open the window: " + what + ": " + SDL_GetError());
}

bool readableNow(int descriptor) {
    if (descriptor < 0) return false;
    pollfd wanted{descriptor, POLLIN, 0};
    return ::poll(&wanted, 1, 0) > 0 && (wanted.revents & POLLIN) != 0;
}

}  // namespace

WindowHost::WindowHost(const std::string& title) {
    if (!displayNamed()) throw DisplayUnavailable("cannot open the window: no graphical display (DISPLAY is not set)");
    // SDL missing is the window unavailable here: chosen by default, the
    // terminal stands in for it.
    try {
        sdl();
    } catch (const DisplayLibraryMissing& missing) {
        throw DisplayUnavailable(missing.what());
    }
    // The program handles its own signals; an idle viewer lets the screen
    // saver run; the picture is scaled without blurring its pixels.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The software renderer draws into the window's own X framebuffer, not
    // into a texture of a GPU renderer set up behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Before SDL starts: SDL puts back the handler it found when it closes its
    // X connections, which is when a late error about the window arrives.
    tolerateGoneX11Windows();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) unavailable("no graphical display");
    // SDL falls back on drivers that show nothing to anybody; they are taken
    // only when asked for by name (as the tests do).
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayUnavailable("cannot open the window: no graphical display");
    }

    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 2 * kLargestScreenWidth, 2 * kLargestScreenHeight};
    const WindowSize size = startSize(usable.w, usable.h);
    window_ = SDL_CreateWindow(printableName(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.width, size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        unavailable("window");
    }
    // SDL's own software renderer: a 16-colour picture of 640x480 needs no
    // GPU, and it works wherever X does, a forwarded X connection included.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        unavailable("renderer");
    }
    SDL_StartTextInput();
    watchX11Window(window_);
}

WindowHost::~WindowHost() {
    watchX11Window(nullptr);
    SDL_StopTextInput();
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    // All of SDL, not just its video: that also closes what it opened on the
    // side (its D-Bus connection for input methods and the screen saver).
    SDL_Quit();
}

void WindowHost::ensureTexture(int width, int height) {
    if (texture_ != nullptr && width == textureWidth_ && height == textureHeight_) return;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture_ == nullptr) throw std::runtime_error(std::string("cannot make the window's picture: ") + SDL_GetError());
    textureWidth_ = width;
    textureHeight_ = height;
}

void WindowHost::renderPicture() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_ == nullptr) return;
    const PictureRect place = pictureRect(width, height, textureWidth_, textureHeight_);
    const SDL_Rect target{place.x, place.y, place.width, place.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
}

void WindowHost::present(const Console& console) {
    if (pointerNavigation_ != console.pointerNavigation()) {
        pointerNavigation_ = console.pointerNavigation();
        dragging_ = false;
    }
    if (!redrawAll_ && console.revision() == shownRevision_) return;
    ensureTexture(console.width(), console.height());

    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &locked, &pitch) == 0) {
        const std::uint8_t* source = console.pixels().data();
        for (int y = 0; y < console.height(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked) +
                                                         static_cast<std::ptrdiff_t>(y) * pitch);
            for (int x = 0; x < console.width(); ++x) row[x] = kArgb[*source++ & 15];
        }
        SDL_UnlockTexture(texture_);
    }

    renderPicture();
    SDL_RenderPresent(renderer_);
    // Drawing into a window another client destroyed fails in X, not in SDL.
    if (watchedX11WindowGone()) throw DisplayClosed{};
    redrawAll_ = false;
    shownRevision_ = console.revision();
}

void WindowHost::handlePointer(const SDL_Event& event) {
    auto add = [this](std::vector<std::string> keys) {
        for (std::string& key : keys) keys_.push_back(std::move(key));
    };
    switch (event.type) {
    case SDL_MOUSEWHEEL:
        if (pointerNavigation_)
            add(pcKeysFromWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            dragging_ = pointerNavigation_;
            drag_.press();
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) dragging_ = false;
        break;
    case SDL_MOUSEMOTION:
        if (dragging_ && pointerNavigation_ && (event.motion.state & SDL_BUTTON_LMASK) != 0)
            add(drag_.move(event.motion.xrel, event.motion.yrel));
        break;
    default:
        break;
    }
}

void WindowHost::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        throw DisplayClosed{};
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw DisplayClosed{};
        // Shown again, uncovered or resized: the picture must be drawn anew.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED)
            redrawAll_ = true;
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        redrawAll_ = true;
        break;
    case SDL_KEYDOWN:
        if (auto key = pcKeyFromKeyPress(event.key.keysym.sym, event.key.keysym.mod)) keys_.push_back(*key);
        break;
    case SDL_TEXTINPUT:
        for (std::string& key : pcKeysFromText(event.text.text)) keys_.push_back(std::move(key));
        break;
    case SDL_SYSWMEVENT:
        // Destroyed by another client: the run ends as when it is closed.
        if (destroysWatchedX11Window(event)) throw DisplayClosed{};
        break;
    case SDL_MOUSEWHEEL:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        handlePointer(event);
        break;
    default:
        break;
    }
}

std::optional<std::string> WindowHost::nextKey(std::chrono::milliseconds wait) {
    throwIfInterrupted();
    if (watchedX11WindowGone()) throw DisplayClosed{};
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (keys_.empty()) {
        // SDL cannot wait on another descriptor: its waits are short (the
        // console asks for ~40 ms), and the descriptor is looked at between them.
        if (readableNow(wakeDescriptor_)) break;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        SDL_Event event;
        // Sleeps in SDL until an event comes or the time is up.
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp<long long>(left.count(), 0, 1000))) == 0) break;
        const bool drawn = !redrawAll_;
        handle(event);
        throwIfInterrupted();
        // The picture was lost: back to the console, which presents again.
        if (drawn && redrawAll_) break;
        if (left.count() <= 0) break;
    }
    throwIfInterrupted();
    if (keys_.empty()) return std::nullopt;  // time up, or the picture is to be drawn again
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

void WindowHost::handleEvents() {
    throwIfInterrupted();
    SDL_PumpEvents();
    // Requests to close and window events only: keys stay queued for the next wait.
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) handle(event);
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0) handle(event);
}

WindowHost::Picture WindowHost::readBack() {
    // Drawn again, not presented: what a presented frame leaves behind is
    // undefined on some renderers.
    renderPicture();
    Picture picture;
    SDL_GetRendererOutputSize(renderer_, &picture.width, &picture.height);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(), picture.width * 4);
    for (std::uint32_t& pixel : picture.pixels) pixel &= 0xFFFFFFu;
    return picture;
}

}  // namespace kelvane
