/*
 * Opens the display, starts the game and its sound, and hands the game to the main loop; every
 * path returns exit code 0. A replay and a start level are handed to the app before start-up,
 * which reads both, and the volumes follow the loaded settings.
 */
#include "app/Entry.h"

#include "app/GameApp.h"
#include "app/MainLoop.h"
#include "app/WindowProc.h"
#include "audio/AudioEngine.h"
#include "base/InputState.h"
#include "base/Platform.h"
#include "graphics/Display.h"

namespace vantrel {

bool openWindowAndDisplay() {
    if (!openDisplay()) return false;
    gameKeys = platform().defaultKeys();
    return true;
}

bool startGame(GameApp& app) {
    appRunning = true;
    if (!app.startUp() || !appRunning) return false;
    AudioEngine& audio = audioEngine();
    const Settings& settings = app.settings();
    audio.setMasterVolume(settings.soundOff ? 0 : AudioEngine::DefaultMasterVolume);
    audio.startOutput();
    app.startMusic();
    audio.setMusicVolume(!settings.musicOff && !settings.soundOff ? ModPlayer::DefaultMusicVolume : 0);
    return true;
}

int runGame(const std::vector<RecordedEvent>* replay, const std::string& levelCode) {
    if (!openWindowAndDisplay()) return 0;
    GameApp app;
    // This must come before start-up: start-up records input only when no replay has started, and
    // it stores the start level's code.
    if (replay) app.startReplay(*replay);
    if (!levelCode.empty()) app.openLevelAtStart(levelCode);
    if (!startGame(app)) return 0;
    mainLoop(app);
    return 0;
}

}  // namespace vantrel
