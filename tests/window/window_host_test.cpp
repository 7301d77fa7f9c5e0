// The window front end on SDL's dummy video driver: no display is needed, and
// the picture is read back from the renderer.
#include "window/window_host.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "console/console.h"
#include "frontend/display_status.h"
#include "frontend/palette.h"

namespace kelvane::testing {
namespace {

std::uint32_t rgb(int pcColour) {
    const Rgb& c = kPalette[static_cast<std::size_t>(pcColour)];
    return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

class WindowOnDummyDriver : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void TearDown() override { ::unsetenv("SDL_VIDEODRIVER"); }

    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static SDL_Event keyPress(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        return event;
    }
    static SDL_Event text(const char* characters) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, characters, sizeof event.text.text);
        return event;
    }
    static SDL_Event windowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }
};

// The console needs a host to exist; this one never shows or types anything.
struct NoHost : ConsoleHost {
    void present(const Console&) override {}
    std::optional<std::string> nextKey(std::chrono::milliseconds) override { return std::nullopt; }
};

TEST_F(WindowOnDummyDriver, ShowsEveryConsolePixelInItsColourCentredInTheWindow) {
    WindowHost window("kelvane - TEST.OUT");
    NoHost none;
    Console console(none);
    for (const int mode : {0, 12, 9}) {
        SCOPED_TRACE(mode);
        console.setMode(mode);
        console.setColour(14, 1);
        console.clearScreen();
        console.writeText("KELVANE");
        console.drawLine(0, console.height() - 1, console.width() - 1, console.height() - 1, 12);
        window.present(console);

        const WindowHost::Picture shown = window.readBack();
        // Where the picture stands: the largest whole factor, centred.
        const int scale = std::min(shown.width / console.width(), shown.height / console.height());
        ASSERT_GE(scale, 1);
        const int left = (shown.width - scale * console.width()) / 2;
        const int top = (shown.height - scale * console.height()) / 2;
        int mismatches = 0;
        for (int y = 0; y < shown.height; ++y) {
            for (int x = 0; x < shown.width; ++x) {
                const int cx = (x - left) / scale, cy = (y - top) / scale;
                const bool inside = x >= left && y >= top && cx < console.width() && cy < console.height();
                const std::uint32_t expected =
                    inside ? rgb(console.pixels()[static_cast<std::size_t>(cy) * console.width() + cx]) : 0;
                mismatches += shown.pixels[static_cast<std::size_t>(y) * shown.width + x] != expected;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(WindowOnDummyDriver, KeyPressesAndTextBecomePcKeysInTheirOrder) {
    WindowHost window("kelvane");
    push(keyPress(SDLK_ESCAPE));
    push(text("Ab"));
    push(keyPress(SDLK_b));  // its character came as text already
    push(keyPress(SDLK_F1));
    using std::chrono::milliseconds;
    EXPECT_EQ(window.nextKey(milliseconds(100)), "\x1b");
    EXPECT_EQ(window.nextKey(milliseconds(100)), "A");
    EXPECT_EQ(window.nextKey(milliseconds(100)), "b");
    EXPECT_EQ(window.nextKey(milliseconds(100)), std::string(1, '\0') + char(59));
    EXPECT_EQ(window.nextKey(milliseconds(20)), std::nullopt);
}

TEST_F(WindowOnDummyDriver, ClosingTheWindowEndsTheRun) {
    for (const bool quitEvent : {true, false}) {
        SCOPED_TRACE(quitEvent ? "quit event" : "window close event");
        WindowHost window("kelvane");
        if (quitEvent) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            push(quit);
        } else {
            push(windowEvent(SDL_WINDOWEVENT_CLOSE));
        }
        EXPECT_THROW(window.nextKey(std::chrono::milliseconds(100)), DisplayClosed);
    }
}

TEST_F(WindowOnDummyDriver, AnUncoveredWindowEndsTheWaitSoThePictureIsDrawnAgain) {
    WindowHost window("kelvane");
    NoHost none;
    Console console(none);
    window.present(console);
    // What the new window reported about itself is not part of this test.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    push(windowEvent(SDL_WINDOWEVENT_EXPOSED));
    push(text("x"));
    // The exposure ends the wait without a key; the key is there after.
    EXPECT_EQ(window.nextKey(std::chrono::milliseconds(100)), std::nullopt);
    window.present(console);
    EXPECT_EQ(window.nextKey(std::chrono::milliseconds(100)), "x");
}

}  // namespace
}  // namespace kelvane::testing
