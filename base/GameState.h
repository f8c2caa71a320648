// The states of the game flow.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

enum GameState : int32_t {
    StateSplash = 0,
    StateMenuEnter = 1,
    StateMenu = 2,
    StatePlay = 3,
    StateExit = 4,
    StateQuit = 5,
    StateCredits = 6,
    StateHelp = 7,
    StateDone = 8,
    StateMission = 10,
    StateUserLevels = 11,
    StateEditor = 12,
    StatePause = 13,
    StateRestart = 14,
    StateDiagnostics = 15,
    StateVictory = 16,
    StateBusted = 17,
    // Beyond the handheld's states: Play with no levels in the collection, and the
    // page of keys that follows Help.
    StateNoLevels = 18,
    StateKeys = 19,
};

// Name of a state for logs ("Menu"); the number for values outside the table.
std::string gameStateName(int32_t state);
// The state of a name or a number written as text; false when it is neither.
bool parseGameState(const std::string& text, int32_t& out);

// The state the play state will go to; StatePlay while the level is played.
extern int32_t playOutcome;

void resetGameStateGlobals();

}  // namespace vantrel
