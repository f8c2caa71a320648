/*
 * Turns window messages into the shared input state and the program's reactions. windowProc hands
 * every message to the recorder first, nested calls included, and then updates the stylus position
 * and button state, the focus flag and the last key pressed or released. It resumes the display
 * when the window gains focus and suspends it when focus is lost. Keys are looked up first among
 * the eight hardware keys copied into gameKeys, then among the desktop keys. Messages it does not
 * use go to defaultWindowProc, whose only action is to turn WM_CLOSE into WM_DESTROY, which posts
 * WM_QUIT and clears appRunning.
 */
#include "app/WindowProc.h"

#include "base/InputState.h"
#include "base/WindowMessages.h"

namespace vantrel {

KeyList gameKeys;

namespace {

// Set through setMessageRecorder; an empty function means no message is recorded.
MessageRecorder recorder;

// x is the low 16 bits of lParam and y the high 16, both read unsigned (0..65535). The previous
// position moves only when the position changes, so prevPen keeps the last different point rather
// than the last message's.
void updatePosition(uint32_t lParam) {
    int32_t x = static_cast<int32_t>(lParam & 0xFFFF);
    int32_t y = static_cast<int32_t>((lParam >> 16) & 0xFFFF);
    if (x == inputState.penX && y == inputState.penY) return;
    inputState.prevPenX = inputState.penX;
    inputState.prevPenY = inputState.penY;
    inputState.penX = x;
    inputState.penY = y;
}

}  // namespace

void setMessageRecorder(MessageRecorder r) { recorder = std::move(r); }

int32_t mapGameKey(uint32_t wParam) {
    // Only the low 16 bits are compared, taken as a signed 16-bit value.
    int16_t code = static_cast<int16_t>(wParam & 0xFFFF);
    if (code == gameKeys.vkUp) return KeyUp;
    if (code == gameKeys.vkDown) return KeyDown;
    if (code == gameKeys.vkLeft) return KeyLeft;
    if (code == gameKeys.vkRight) return KeyRight;
    if (code == gameKeys.vkStart) return KeyStart;
    if (code == gameKeys.vkA) return KeyA;
    if (code == gameKeys.vkB) return KeyB;
    if (code == gameKeys.vkC) return KeyC;
    return KeyNone;
}

int32_t mapDesktopKey(uint32_t wParam) {
    // Reads the same low 16 bits as mapGameKey; a key already matched there never reaches this
    // switch.
    switch (static_cast<int16_t>(wParam & 0xFFFF)) {
    case VK_ESCAPE: return KeyEscape;
    case VK_SPACE: return KeySpace;
    case 'P': return KeyPause;
    case 'H':
    case VK_F1: return KeyHelp;
    case 'R': return KeyRestart;
    case 'M': return KeyMusic;
    case 'S': return KeySound;
    case 'U': return KeyUserLevels;
    case 'L': return KeyCollection;
    case VK_BACK:
    case VK_DELETE: return KeyRemove;
    case 'N': return KeyNew;
    case VK_GAMEPAD_Y: return KeyHint;
    case 'Z': return KeyUndo;
    case 'X': return KeyShare;
    case 'I': return KeyImport;
    default: return KeyNone;
    }
}

int32_t defaultWindowProc(uint32_t message, uint32_t wParam, uint32_t lParam) {
    // Closing the window destroys it.
    if (message == WM_CLOSE) return windowProc(WM_DESTROY, 0, 0);
    return 0;
}

int32_t windowProc(uint32_t message, uint32_t wParam, uint32_t lParam) {
    if (recorder) recorder(message, wParam, lParam);

    switch (message) {
    case WM_DESTROY:
        platform().postMessage(WindowMessage{WM_QUIT, 0, 0, false});
        appRunning = false;
        return 0;
    case WM_ACTIVATE:
        return 0;
    case WM_SETFOCUS:
        inputState.windowFocused = true;
        platform().resumeDisplay();
        return 0;
    case WM_KILLFOCUS:
        inputState.windowFocused = false;
        platform().suspendDisplay();
        return 0;
    case WM_PAINT:
    case WM_SETTINGCHANGE:
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP: {
        // Any key's release clears keyHeld, and keyCode follows releases too; only keyPressed is
        // limited to new presses.
        inputState.keyHeld = (message == WM_KEYDOWN);
        int32_t key = mapGameKey(wParam);
        if (key == KeyNone) key = mapDesktopKey(wParam);
        if (key == KeyNone) return defaultWindowProc(message, wParam, lParam);
        inputState.keyCode = key;
        // A key held down presses once; only the arrows go on as they repeat.
        const bool arrow = key == KeyUp || key == KeyDown || key == KeyLeft || key == KeyRight;
        // Example: holding A gives one press, from the first WM_KEYDOWN, since the repeats carry
        // KeyRepeatFlag in lParam; holding Left sets keyPressed again with every repeat.
        if (message == WM_KEYDOWN && (arrow || (lParam & KeyRepeatFlag) == 0)) inputState.keyPressed = key;
        return 0;
    }
    case WM_COMMAND:
        // Quit takes the same path as closing: a deactivation, then WM_CLOSE, which
        // defaultWindowProc turns into WM_DESTROY; the recorder sees each of these nested
        // messages.
        if ((wParam & 0xFFFF) == CommandQuit) {
            windowProc(WM_ACTIVATE, WA_INACTIVE, 0);
            windowProc(WM_CLOSE, 0, 0);
            appRunning = false;
            return 0;
        }
        return defaultWindowProc(message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        // penWasDown keeps the state from before this message, so comparing the two tells a press
        // or release from a held or free stylus.
        inputState.penWasDown = inputState.penDown;
        inputState.penDown = (message == WM_LBUTTONDOWN);
        updatePosition(lParam);
        return 0;
    case WM_MOUSEMOVE: {
        int32_t x = static_cast<int32_t>(lParam & 0xFFFF);
        int32_t y = static_cast<int32_t>((lParam >> 16) & 0xFFFF);
        // A move to the same point changes nothing, not even penWasDown, so a repeated move
        // message does not hide the press before it.
        if (x == inputState.penX && y == inputState.penY) return 0;
        inputState.penWasDown = inputState.penDown;
        // The button state comes from the move message's own MK_LBUTTON flag, so a press or
        // release that happened between messages still shows here.
        inputState.penDown = (wParam & MK_LBUTTON) != 0;
        updatePosition(lParam);
        return 0;
    }
    default:
        return defaultWindowProc(message, wParam, lParam);
    }
}

}  // namespace vantrel
