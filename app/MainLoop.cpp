#include "app/MainLoop.h"

#include "app/GameApp.h"
#include "app/InputRecorder.h"
#include "app/WindowProc.h"
#include "base/InputState.h"
#include "base/Platform.h"
#include "base/PumpHook.h"
#include "base/WindowMessages.h"

namespace vantrel {

namespace {

// Ctrl + key gives a command.
struct Accelerator {
    int16_t key;
    uint32_t command;
};

constexpr Accelerator accelerators[] = {
    {'Q', CommandQuit},
};

// Turns Ctrl+key downs of the table into commands sent to the window procedure.
bool translateAccelerator(const WindowMessage& msg) {
    if (msg.message != WM_KEYDOWN || !msg.controlDown) return false;
    int16_t key = static_cast<int16_t>(msg.wParam & 0xFFFF);
    for (const Accelerator& a : accelerators) {
        if (a.key == key) {
            windowProc(WM_COMMAND, (1u << 16) | a.command, 0);
            return true;
        }
    }
    return false;
}

// Ctrl+Q and closing the window: the game may ask before it ends.
bool isCloseRequest(const WindowMessage& msg) {
    return msg.message == WM_CLOSE ||
           (msg.message == WM_KEYDOWN && msg.controlDown && static_cast<int16_t>(msg.wParam & 0xFFFF) == 'Q');
}

// The player's input and the window's focus: what a replay takes from the
// recording instead (the focus is not recorded, and a replay does not pause).
bool isPlayerInput(uint32_t message) {
    return isRecordedMessage(message) || message == WM_SETFOCUS || message == WM_KILLFOCUS;
}

}  // namespace

bool mainLoopPass(GameApp& app) {
    WindowMessage msg;
    // While a recording plays, Ctrl+Q and closing the window still end the game.
    const bool replaying = app.replaying();
    if (replaying) app.deliverReplay();
    if (platform().peekMessage(msg)) {
        if (!appRunning) return false;
        if (msg.message == WM_ENDSESSION) {
            app.leaveNow();
        } else if (isCloseRequest(msg) && !app.mayQuit()) {
            // The player chose to stay (or the work could not be saved).
        } else if (!translateAccelerator(msg) && !(replaying && isPlayerInput(msg.message))) {
            windowProc(msg.message, msg.wParam, msg.lParam);
        }
    }
    audioPump();
    app.stepFrame();
    platform().endOfPass();
    return appRunning;
}

void mainLoop(GameApp& app) {
    while (mainLoopPass(app)) {
    }
}

}  // namespace vantrel
