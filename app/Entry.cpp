#include "app/Entry.h"

#include "app/GameApp.h"
#include "app/InputState.h"
#include "app/MainLoop.h"
#include "app/WindowProc.h"
#include "graphics/Display.h"
#include "platform/Platform.h"

bool openWindowAndDisplay() {
    if (!openDisplay()) return false;
    gameKeys = platform().defaultKeys();
    return true;
}

bool startGame(GameApp& app) {
    appRunning = true;
    if (!app.startUp() || !appRunning) return false;
    app.startMusic();
    return true;
}

int runGame() {
    if (!openWindowAndDisplay()) return 0;
    GameApp app;
    if (!startGame(app)) return 0;
    mainLoop(app);
    return 0;
}
