// Keys of the window: presses of keys that type no character, and text input.
#include "window/window_keys.h"

#include <gtest/gtest.h>

namespace kelvane::testing {
namespace {

std::string ext(int code) { return std::string(1, '\0') + char(code); }

TEST(WindowKeys, KeysThatTypeNoCharacterBecomePcKeyTexts) {
    struct Case {
        const char* name;
        SDL_Keycode key;
        Uint16 modifiers;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"Enter", SDLK_RETURN, KMOD_NONE, "\r"},
        {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, "\r"},
        {"Escape", SDLK_ESCAPE, KMOD_NONE, "\x1b"},
        {"Backspace", SDLK_BACKSPACE, KMOD_NONE, "\b"},
        {"Tab", SDLK_TAB, KMOD_NONE, "\t"},
        {"Up", SDLK_UP, KMOD_NONE, ext(72)},
        {"Down", SDLK_DOWN, KMOD_SHIFT, ext(80)},
        {"Left", SDLK_LEFT, KMOD_NONE, ext(75)},
        {"Right", SDLK_RIGHT, KMOD_NONE, ext(77)},
        {"PgUp", SDLK_PAGEUP, KMOD_NONE, ext(73)},
        {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, ext(81)},
        {"Home", SDLK_HOME, KMOD_NONE, ext(71)},
        {"End", SDLK_END, KMOD_NONE, ext(79)},
        {"Insert", SDLK_INSERT, KMOD_NONE, ext(82)},
        {"Delete", SDLK_DELETE, KMOD_NONE, ext(83)},
        {"F1", SDLK_F1, KMOD_NONE, ext(59)},
        {"F8", SDLK_F8, KMOD_NONE, ext(66)},
        {"F10", SDLK_F10, KMOD_NONE, ext(68)},
        {"F11 has no PC key text here", SDLK_F11, KMOD_NONE, std::nullopt},
        {"Shift+F1", SDLK_F1, KMOD_LSHIFT, ext(84)},
        {"Shift+F4", SDLK_F4, KMOD_RSHIFT, ext(87)},
        {"Shift+F10", SDLK_F10, KMOD_LSHIFT, ext(93)},
        {"Shift+F11 has none either", SDLK_F11, KMOD_LSHIFT, std::nullopt},
        {"keypad 8 without Num Lock is Up", SDLK_KP_8, KMOD_NONE, ext(72)},
        {"keypad 3 without Num Lock is PgDn", SDLK_KP_3, KMOD_NONE, ext(81)},
        {"keypad . without Num Lock is Delete", SDLK_KP_PERIOD, KMOD_NONE, ext(83)},
        {"keypad 8 with Num Lock types a digit (as text)", SDLK_KP_8, KMOD_NUM, std::nullopt},
        {"a letter comes as text", SDLK_q, KMOD_NONE, std::nullopt},
        {"a shifted letter comes as text", SDLK_q, KMOD_SHIFT, std::nullopt},
        {"space comes as text", SDLK_SPACE, KMOD_NONE, std::nullopt},
        {"Ctrl+A is character 1", SDLK_a, KMOD_LCTRL, "\x01"},
        {"Ctrl+Z is character 26", SDLK_z, KMOD_RCTRL, "\x1a"},
        {"Ctrl+Alt+A is left alone", SDLK_a, KMOD_LCTRL | KMOD_LALT, std::nullopt},
        {"a modifier alone", SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pcKeyFromKeyPress(c.key, c.modifiers), c.expected);
    }
}

TEST(WindowKeys, TextInputGivesOneKeyPerPrintableCharacter) {
    using Keys = std::vector<std::string>;
    EXPECT_EQ(pcKeysFromText("q"), Keys{"q"});
    EXPECT_EQ(pcKeysFromText("Q"), Keys{"Q"});
    EXPECT_EQ(pcKeysFromText("a b~"), (Keys{"a", " ", "b", "~"}));
    EXPECT_EQ(pcKeysFromText("\xc3\xa9x"), Keys{"x"}) << "a character beyond ASCII is dropped";
    EXPECT_EQ(pcKeysFromText(""), Keys{});
}

TEST(WindowKeys, TheWheelGivesPgDnTurnedAwayAndPgUpTowardsANotchAKey) {
    using Keys = std::vector<std::string>;
    const std::string pageUp = ext(73), pageDown = ext(81);
    EXPECT_EQ(pcKeysFromWheel(1), Keys{pageDown});
    EXPECT_EQ(pcKeysFromWheel(-2), (Keys{pageUp, pageUp}));
    EXPECT_EQ(pcKeysFromWheel(0), Keys{});
    EXPECT_EQ(pcKeysFromWheel(50), Keys(8, pageDown)) << "a burst gives a few keys, not fifty redraws";
    EXPECT_EQ(pcKeysFromWheel(-50), Keys(8, pageUp));
}

TEST(WindowKeys, ALeftDragGivesAnArrowForEverySixteenPixelsTheWayThePointerGoes) {
    using Keys = std::vector<std::string>;
    const std::string up = ext(72), down = ext(80), left = ext(75), right = ext(77);
    struct Move {
        int dx, dy;
        bool pressFirst;
    };
    struct Case {
        const char* name;
        std::vector<Move> moves;
        Keys expected;
    };
    const Case cases[] = {
        {"one step right", {{16, 0, false}}, {right}},
        {"short of a step", {{15, 0, false}}, {}},
        {"two halves make a step", {{8, 0, false}, {8, 0, false}}, {right}},
        {"left by two and a half steps", {{-40, 0, false}}, {left, left}},
        {"the half step left over counts next time", {{-40, 0, false}, {-8, 0, false}}, {left, left, left}},
        {"up", {{0, -16, false}}, {up}},
        {"down by two", {{0, 33, false}}, {down, down}},
        {"diagonal: the turn first, then the tilt", {{20, -20, false}}, {right, up}},
        {"there and back turns there and back", {{16, 0, false}, {-16, 0, false}}, {right, left}},
        {"a warp across the screen gives eight, not sixty", {{1000, 0, false}}, Keys(8, right)},
        {"a new press forgets what was left", {{10, 0, false}, {10, 0, true}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragKeys drag;
        drag.press();
        Keys keys;
        for (const Move& move : c.moves) {
            if (move.pressFirst) drag.press();
            for (std::string& key : drag.move(move.dx, move.dy)) keys.push_back(std::move(key));
        }
        EXPECT_EQ(keys, c.expected);
    }
}

}  // namespace
}  // namespace kelvane::testing
