// The stylus and key state that every screen reads, whether the window has the
// focus, and the flag that keeps the main loop running.
#pragma once

#include <cstdint>

namespace vantrel {

struct InputState {
    bool penDown = false;
    bool penWasDown = false;
    int32_t penX = 0;
    int32_t penY = 0;
    int32_t prevPenX = 0;
    int32_t prevPenY = 0;
    bool keyHeld = false;
    int32_t keyCode = 0;
    // The GameKey of the last key pressed and not yet taken by a frame (KeyNone:
    // none). Each frame takes it once; a held arrow key presses again as it repeats.
    int32_t keyPressed = 0;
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
    // Keys of a desktop keyboard beyond the hardware keys, named after what they
    // do where they do most.
    KeyEscape = 9,       // Escape: back, or the pause during play
    KeySpace = 10,       // Space: as Enter (Start)
    KeyPause = 11,       // P
    KeyHelp = 12,        // H, F1
    KeyRestart = 13,     // R; rotates in the editor
    KeyMusic = 14,       // M
    KeySound = 15,       // S
    KeyUserLevels = 16,  // U
    KeyCollection = 17,  // L: the maker's levels or the player's own
    KeyRemove = 18,      // Backspace, Delete
    KeyNew = 19,         // N
    KeyHint = 20,        // the gamepad's Y: a hint during play (H there too)
    KeyUndo = 21,        // Z, Ctrl+Z
    KeyShare = 22,       // X: a level's code to the clipboard
    KeyImport = 23,      // I: a level from the code on the clipboard
};

// Enter (Start), Space and A: the keys that press a screen's main button.
constexpr bool isConfirmKey(int32_t key) { return key == KeyStart || key == KeySpace || key == KeyA; }
// Escape and B: the keys that go back.
constexpr bool isBackKey(int32_t key) { return key == KeyEscape || key == KeyB; }

extern InputState inputState;
extern bool appRunning;

// Where the stylus is and whether it touches the screen: what the effects that
// follow the stylus are handed, so that they do not read inputState themselves.
struct Stylus {
    bool down = false;
    int32_t x = 0;
    int32_t y = 0;
};
// The stylus as the window procedure last saw it.
Stylus currentStylus();

// Back to the state at program load (tests).
void resetInputState();

}  // namespace vantrel
