// The main loop: each pass takes at most one window message, then pumps the audio
// once and steps one frame. It never waits; the platform paces the passes.
#pragma once

namespace vantrel {

class GameApp;

// One pass. False when the loop must return (appRunning clear).
bool mainLoopPass(GameApp& app);

// Runs passes until appRunning is clear.
void mainLoop(GameApp& app);

}  // namespace vantrel
