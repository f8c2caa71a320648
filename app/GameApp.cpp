#include "app/GameApp.h"

#include <cstdlib>

#include "audio/AudioEngine.h"
#include "base/FilePaths.h"
#include "base/InputState.h"
#include "base/MessageBox.h"
#include "graphics/Primitives.h"
#include "platform/Platform.h"

GameApp::~GameApp() { shutDown(); }

bool GameApp::startUp() {
    seedRandom(platform().tickCount());
    return true;
}

void GameApp::startMusic() {
    if (musicOff) return;
    std::string path = "Kwix\\001.mod";
    if (!toProgramPath(path)) return;
    if (fileExists(path)) {
        audioEngine().playMusic(path);
        return;
    }
    showMessage(formatMessage("error: cannot load file <%s>. Please re-install the product.", path));
    appRunning = false;
}

void GameApp::shutDown() {
    if (shutDownDone_) return;
    shutDownDone_ = true;
    if (framePointer) {
        endFrame(framePointer);
        framePointer = nullptr;
    }
}

void GameApp::stepFrame() {
    frameTicks = platform().tickCount();

    LocalTime now = platform().localTime();
    previousClockTime = clockTime;
    clockTime = ((now.hour * 3600 + now.minute * 60 + now.second) * 1000) + now.millisecond;
    if (std::abs(clockTime - previousClockTime) > 2000) {
        state = StateSplash;
        stateFrame = 0;
    }

    int32_t oldState = state;
    framePointer = beginFrame();

    if (state == StateQuit) {
        appRunning = false;
    } else if (!runStateHandler()) {
        appRunning = false;
    }

    if (framePointer) endFrame(framePointer);
    framePointer = nullptr;

    if (state != oldState && state != StateQuit) {
        playCue("Kwix\\Tick.wav");
        previousState = oldState;
    }
}

bool GameApp::runStateHandler() {
    switch (state) {
    case StateSplash:
        return handleSplash();
    default:
        showMessage("unsupported game state...");
        return true;
    }
}

// Until the real screens arrive the splash state shows a test card: colour bars
// and a block that sweeps across the screen once a second.
bool GameApp::handleSplash() {
    static const int bars[8][3] = {{31, 63, 31}, {31, 63, 0}, {0, 63, 31}, {0, 63, 0},
                                   {31, 0, 31},  {31, 0, 0},  {0, 0, 31},  {0, 0, 0}};
    for (int i = 0; i < 8; ++i) {
        Rect r{i * 30, 0, i * 30 + 30, 240};
        fillRect(bars[i][0], bars[i][1], bars[i][2], r, framePointer);
    }
    for (int i = 0; i < 16; ++i) {
        Rect r{i * 15, 240, i * 15 + 15, 320};
        fillRect(i * 2, i * 4, i * 2, r, framePointer);
    }
    int x = (stateFrame % 60) * 4;
    fillRect(31, 40, 0, Rect{x, 270, x + 12, 290}, framePointer);
    ++stateFrame;
    return true;
}
