// The window front end on SDL's dummy video driver: no display is needed, and
// the picture is read back from the renderer.
#include "window/window_host.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "console/console.h"
#include "frontend/display_status.h"
#include "frontend/palette.h"
#include "window/window_layout.h"
#include "../support/palette_rgb.h"

namespace kelvane::testing {
namespace {

// Selects SDL's dummy video driver before each test, so a WindowHost can open without a display,
// and clears the setting afterwards.
class WindowOnDummyDriver : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void TearDown() override { ::unsetenv("SDL_VIDEODRIVER"); }

    // SDL_PushEvent gives 1 when the event was queued. The ASSERT returns only from push, not from
    // the test.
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
        // SDL_strlcpy cuts the text to fit the event's fixed buffer and ends it with a NUL.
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

// Text mode 0 and graphics modes 12 and 9 all pass through the same window, so each one's scaling
// is checked.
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
        // Where the picture stands (window_layout.h): the window the dummy
        // driver's 1024x768 desktop starts with holds no whole factor of 2,
        // so the picture is scaled by a fraction; each window pixel then shows
        // a console pixel within one of where it falls.
        const PictureRect place = pictureRect(shown.width, shown.height, console.width(), console.height());
        // A picture no larger than the console would leave the fractional-scale check below with
        // nothing to test.
        ASSERT_GT(place.width, console.width()) << "the window does not show the picture larger";
        auto consoleColour = [&](int cx, int cy) {
            // Clamping keeps the ±1 neighbours at the picture's edges inside the console.
            cx = std::clamp(cx, 0, console.width() - 1), cy = std::clamp(cy, 0, console.height() - 1);
            return rgb(console.pixels()[static_cast<std::size_t>(cy) * console.width() + cx]);
        };
        int mismatches = 0;
        for (int y = 0; y < shown.height; ++y) {
            for (int x = 0; x < shown.width; ++x) {
                const std::uint32_t pixel = shown.pixels[static_cast<std::size_t>(y) * shown.width + x];
                const bool inside =
                    x >= place.x && y >= place.y && x < place.x + place.width && y < place.y + place.height;
                if (!inside) {
                    // Outside the picture rectangle the window must be black, read back as 0.
                    mismatches += pixel != 0;
                    continue;
                }
                // Maps a window pixel back to a console pixel by the picture's scale. With a
                // 960-pixel-wide picture of a 640-pixel console, offset 3 gives 3*640/960 = 2.
                const int cx = (x - place.x) * console.width() / place.width;
                const int cy = (y - place.y) * console.height() / place.height;
                bool near = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) near = near || pixel == consoleColour(cx + dx, cy + dy);
                mismatches += !near;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// Events go in before any read, so nextKey must give them back in queue order.
TEST_F(WindowOnDummyDriver, KeyPressesAndTextBecomePcKeysInTheirOrder) {
    WindowHost window("kelvane");
    push(keyPress(SDLK_ESCAPE));
    push(text("Ab"));
    // The text event already gave "b", so this key press must not add a second one.
    push(keyPress(SDLK_b));  // its character came as text already
    push(keyPress(SDLK_F1));
    using std::chrono::milliseconds;
    EXPECT_EQ(window.nextKey(milliseconds(100)), "\x1b");
    EXPECT_EQ(window.nextKey(milliseconds(100)), "A");
    EXPECT_EQ(window.nextKey(milliseconds(100)), "b");
    // F1 comes as a PC extended key: NUL, then scan code 59.
    EXPECT_EQ(window.nextKey(milliseconds(100)), std::string(1, '\0') + char(59));
    // A short wait confirms nothing is left over.
    EXPECT_EQ(window.nextKey(milliseconds(20)), std::nullopt);
}

// Both ways of closing, SDL_QUIT and a window close event, must throw DisplayClosed from nextKey.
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

TEST_F(WindowOnDummyDriver, TheWheelAndLeftDragsGiveKeysOnlyOnAScreenThatTakesThem) {
    WindowHost window("kelvane");
    NoHost none;
    Console console(none);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    // With flipped direction, a negative y stands for the same turn as the plain wheel event, and
    // both are expected to give page down.
    SDL_Event flipped = wheel;  // "natural" scrolling: the same turn reported the other way
    flipped.wheel.y = -1;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // A horizontal move of 16 pixels with the left button held is expected to give one right-arrow
    // key.
    motion.motion.xrel = 16;
    motion.motion.state = SDL_BUTTON_LMASK;
    SDL_Event hover = motion;  // moved without the button
    hover.motion.state = 0;

    struct Case {
        const char* name;
        bool navigation;
        bool modeChangedAfter;
        std::vector<std::string> expected;
    };
    const std::string pageDown = std::string(1, '\0') + char(81), right = std::string(1, '\0') + char(77);
    const Case cases[] = {
        {"the wire view takes them", true, false, {pageDown, pageDown, right}},
        {"another screen does not", false, false, {}},
        {"nor the next screen after a change of mode", true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts in mode 9 and then sets navigation. The third case changes the mode
        // afterwards, and no keys are expected then.
        console.setMode(9);
        console.setPointerNavigation(c.navigation);
        if (c.modeChangedAfter) console.setMode(12);
        window.present(console);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Both motion events carry the left-button mask, yet only one right is expected: the one
        // between press and release.
        for (const SDL_Event& event : {wheel, flipped, hover, press, motion, release, motion}) push(event);
        std::vector<std::string> keys;
        while (auto key = window.nextKey(std::chrono::milliseconds(50))) keys.push_back(*key);
        EXPECT_EQ(keys, c.expected);
    }
}

}  // namespace
}  // namespace kelvane::testing
