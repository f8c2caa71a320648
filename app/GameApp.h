// The game application object: owns everything the game shows and plays, and
// runs the frame-driven state machine.
#pragma once

#include <cstdint>
#include <string>

#include "base/GameState.h"
#include "graphics/Display.h"

class GameApp {
public:
    GameApp() = default;
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Loads everything; false after a message box.
    bool startUp();
    void startMusic();
    void shutDown();

    // One frame of the game: obtains the frame, runs the current state's handler,
    // gives the frame back and ticks on a state change.
    void stepFrame();

    // State machine fields.
    FramePtr framePointer = nullptr;
    int32_t state = StateSplash;
    int32_t previousState = 0;
    int32_t stateFrame = 0;
    uint32_t frameTicks = 0;
    int32_t clockTime = 0;
    int32_t previousClockTime = 0;
    bool testingLevel = false;
    bool newLevelRequested = false;

    // Settings fields.
    int32_t currentLevel = 1;
    int32_t highestLevel = 1;
    bool musicOff = false;
    bool soundOff = false;

    std::string finishTimeText;

private:
    bool runStateHandler();
    bool handleSplash();

    bool shutDownDone_ = false;
};
