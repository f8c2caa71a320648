// The main loop: each pass takes at most one window message, then pumps the audio
// once and steps one frame. It never waits; the platform paces the passes. A
// request to end the game (Ctrl+Q, the window closed) first asks the game whether
// it may end (GameApp::mayQuit); WM_ENDSESSION, the player leaving with no time
// to ask, ends it at once (GameApp::leaveNow).
#pragma once

namespace vantrel {

class GameApp;

// One pass. False when the loop must return (appRunning clear).
bool mainLoopPass(GameApp& app);

// Runs passes until appRunning is clear.
void mainLoop(GameApp& app);

}  // namespace vantrel
