// The main loop: each pass takes at most one window message, then pumps the audio
// once and steps one frame. It never waits; the platform paces the passes.
#pragma once

#include <cstdint>

class GameApp;

// One entry of the accelerator table: Ctrl + key gives a command.
struct Accelerator {
    int16_t key;
    uint32_t command;
};

// The program's accelerator table: Ctrl+A gives 40003, Ctrl+Q gives 1.
const Accelerator* acceleratorTable(int& count);

// One pass. False when the loop must return (appRunning clear).
bool mainLoopPass(GameApp& app);

// Runs passes until appRunning is clear.
void mainLoop(GameApp& app);
