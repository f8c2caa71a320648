// The browser's keys and gamepad buttons reach the game as the desktop's do.
#include <gtest/gtest.h>

#include "base/WindowMessages.h"
#include "platform/web/WebKeys.h"

namespace vantrel {
namespace {

// Each case pairs a browser key value with its physical code, and 0 means nothing reaches the
// game. For letters the value wins, so "z" on KeyY gives 'Z'. The code decides when the value is
// "Dead", and "Esc" with no code still gives Escape.
TEST(WebKeys, KeyValuesAndCodesAsTheDesktopsVirtualKeys) {
    struct Case {
        const char* key;
        const char* code;
        int16_t expected;
    };
    // F12 expecting VK_F1 + 11 holds the function keys consecutive from VK_F1; F13 and F0 lie
    // outside that run and give 0.
    const Case cases[] = {
        {"ArrowUp", "ArrowUp", VK_UP},     {"ArrowLeft", "ArrowLeft", VK_LEFT}, {"Enter", "NumpadEnter", VK_RETURN},
        {"Escape", "Escape", VK_ESCAPE},   {" ", "Space", VK_SPACE},            {"Backspace", "Backspace", VK_BACK},
        {"Delete", "Delete", VK_DELETE},   {"Control", "ControlRight", VK_CONTROL},
        {"Shift", "ShiftLeft", VK_SHIFT},  {"h", "KeyH", 'H'},                  {"P", "KeyP", 'P'},
        {"z", "KeyY", 'Z'},  // a German keyboard: the key's letter counts, as on the desktop
        {"F1", "F1", VK_F1},               {"F12", "F12", VK_F1 + 11},          {"7", "Digit7", '7'},
        {"ж", "KeySemicolon", 0},          {"Dead", "KeyQ", 'Q'},               {"Unidentified", "", 0},
        {"F13", "F13", 0},                 {"F0", "F0", 0},                     {"AudioVolumeUp", "AudioVolumeUp", 0},
        {"Tab", "Tab", VK_TAB},            {"Esc", "", VK_ESCAPE},
    };
    for (const Case& c : cases) EXPECT_EQ(virtualKeyOfWebKey(c.key, c.code), c.expected) << c.key << " " << c.code;
}

TEST(WebKeys, StandardGamepadButtonsAsTheDesktopsController) {
    // Indexes follow the browser's standard gamepad order, with 12 to 15 giving the arrows; 0
    // marks buttons the game ignores.
    const int16_t expected[StandardButtons] = {VK_RETURN, VK_ESCAPE, 0,       VK_GAMEPAD_Y, 'Z',     0,
                                               0,         0,         0,       'P',          0,       0,
                                               VK_UP,     VK_DOWN,   VK_LEFT, VK_RIGHT};
    for (int b = 0; b < StandardButtons; ++b) EXPECT_EQ(virtualKeyOfStandardButton(b), expected[b]) << b;
    // Indexes just outside the table on either side give 0.
    EXPECT_EQ(virtualKeyOfStandardButton(-1), 0);
    EXPECT_EQ(virtualKeyOfStandardButton(StandardButtons), 0);
}

}  // namespace
}  // namespace vantrel
