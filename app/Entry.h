// The program's entry sequence, shared by the desktop game and the headless runner.
#pragma once

#include <string>
#include <vector>

#include "app/InputRecorder.h"

namespace vantrel {

class GameApp;

// Opens the window and the display and copies the hardware key list. False means
// exit at once without a message (no display, no back buffer).
bool openWindowAndDisplay();

// Entry steps after the window: appRunning, start-up and the audio set-up. False
// when start-up failed or the program was stopped during it.
bool startGame(GameApp& app);

// The whole program on the installed platform; returns the exit code (always 0).
// With a recording, the game plays it back first (GameApp::startReplay); with a
// level code, it opens that level (GameApp::openLevelAtStart).
int runGame(const std::vector<RecordedEvent>* replay = nullptr, const std::string& levelCode = {});

}  // namespace vantrel
