/*
 * Checks the desktop gamepad support: the table that turns controller buttons into the keyboard's
 * virtual keys, that Gamepads opens nothing before start or for device indices it cannot use, and
 * that the SDL window delivers pushed button events to the game as WM_KEYDOWN and WM_KEYUP
 * messages.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "base/WindowMessages.h"
#include "platform/desktop/Gamepads.h"
#include "platform/desktop/SdlPlatform.h"
#include "tests/ScopedEnv.h"

namespace vantrel {

namespace {

TEST(GamepadsTest, ButtonsStandForTheKeysOfTheKeyboard) {
    struct Case {
        int button;
        int16_t key;
    };
    // Buttons with no key, and values outside SDL's button range such as INVALID, MAX and 255, all
    // give 0.
    for (Case c : {Case{SDL_CONTROLLER_BUTTON_DPAD_UP, VK_UP}, Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, VK_DOWN},
                   Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, VK_LEFT}, Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, VK_RIGHT},
                   Case{SDL_CONTROLLER_BUTTON_A, VK_RETURN}, Case{SDL_CONTROLLER_BUTTON_B, VK_ESCAPE},
                   Case{SDL_CONTROLLER_BUTTON_START, 'P'}, Case{SDL_CONTROLLER_BUTTON_X, 0},
                   Case{SDL_CONTROLLER_BUTTON_Y, VK_GAMEPAD_Y}, Case{SDL_CONTROLLER_BUTTON_BACK, 0},
                   Case{SDL_CONTROLLER_BUTTON_GUIDE, 0}, Case{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 'Z'},
                   Case{SDL_CONTROLLER_BUTTON_INVALID, 0}, Case{SDL_CONTROLLER_BUTTON_MAX, 0}, Case{255, 0}})
        EXPECT_EQ(virtualKeyOfButton(c.button), c.key) << c.button;
}

TEST(GamepadsTest, UnknownDevicesAreNeitherOpenedNorClosed) {
    Gamepads pads;
    pads.added(0);  // not started: nothing is opened
    EXPECT_EQ(pads.openCount(), 0);
    // start fails where SDL has no controller support; the rest needs it, so the test is skipped
    // rather than failed then.
    if (!pads.start()) GTEST_SKIP() << "no controller support: " << SDL_GetError();
    // An index below zero, one beyond the joysticks SDL counts and an instance never added must
    // all leave the open count at zero.
    pads.added(-1);
    pads.added(SDL_NumJoysticks() + 5);
    pads.removed(12345);
    EXPECT_EQ(pads.openCount(), 0);
}

// Button events as SDL delivers them reach the game as key messages, and a
// repeated key-down says that it repeats.
TEST(GamepadsTest, TheWindowTurnsButtonsIntoKeyMessages) {
    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        SdlPlatform sdl(nullptr, 1);
        ASSERT_TRUE(sdl.createWindow()) << SDL_GetError();
        WindowMessage m;
        // Drains what creating the window queued, so only the events pushed below are read.
        while (sdl.peekMessage(m)) {
        }
        auto button = [](Uint32 type, Uint8 which) {
            SDL_Event e{};
            e.type = type;
            e.cbutton.type = type;
            e.cbutton.button = which;
            SDL_PushEvent(&e);
        };
        button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START);
        button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START);
        button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X);  // no key
        button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        SDL_Event held{};
        held.type = held.key.type = SDL_KEYDOWN;
        held.key.keysym.sym = SDLK_p;
        held.key.repeat = 1;
        SDL_PushEvent(&held);

        std::vector<WindowMessage> got;
        while (sdl.peekMessage(m))
            if (m.message == WM_KEYDOWN || m.message == WM_KEYUP) got.push_back(m);
        // Four, not five: the X button has no key and yields no message, so got[2] is the left
        // pad.
        ASSERT_EQ(got.size(), 4u);
        EXPECT_EQ(got[0].message, WM_KEYDOWN);
        EXPECT_EQ(got[0].wParam, static_cast<uint32_t>('P'));
        EXPECT_EQ(got[0].lParam, 0u);
        EXPECT_EQ(got[1].message, WM_KEYUP);
        EXPECT_EQ(got[2].wParam, static_cast<uint32_t>(VK_LEFT));
        EXPECT_EQ(got[3].wParam, static_cast<uint32_t>('P'));
        // SDL's repeat mark on a key-down arrives as KeyRepeatFlag in lParam, where the first
        // press had 0.
        EXPECT_EQ(got[3].lParam, KeyRepeatFlag);
    }
    // After the block, so the platform and its window are destroyed before the subsystems they use
    // are shut down.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace

}  // namespace vantrel
