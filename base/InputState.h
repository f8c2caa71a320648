// The stylus and key state that every screen reads, whether the window has the
// focus, and the flag that keeps the main loop running.
#pragma once

#include <cstdint>

struct InputState {
    bool penDown = false;
    bool penWasDown = false;
    int32_t penX = 0;
    int32_t penY = 0;
    int32_t prevPenX = 0;
    int32_t prevPenY = 0;
    bool keyHeld = false;
    int32_t keyCode = 0;
    // The window has the focus; without it the game waits (the play pauses first).
    bool windowFocused = true;
};

// Codes of the hardware keys.
enum GameKey : int32_t {
    KeyNone = 0,
    KeyStart = 1,
    KeyUp = 2,
    KeyDown = 3,
    KeyLeft = 4,
    KeyRight = 5,
    KeyA = 6,
    KeyB = 7,
    KeyC = 8,
};

extern InputState inputState;
extern bool appRunning;

// Back to the state at program load (tests).
void resetInputState();
