#include "base/GameState.h"

#include <cctype>
#include <strings.h>

int32_t pendingCommand = 0;
int32_t playOutcome = 0;

namespace {

struct StateName {
    int32_t state;
    const char* name;
};

constexpr StateName stateNames[] = {
    {StateSplash, "Splash"},       {StateMenuEnter, "MenuEnter"},     {StateMenu, "Menu"},
    {StatePlay, "Play"},           {StateExit, "Exit"},               {StateQuit, "Quit"},
    {StateCredits, "Credits"},     {StateHelp, "Help"},               {StateDone, "Done"},
    {StateMission, "Mission"},     {StateUserLevels, "UserLevels"},   {StateEditor, "Editor"},
    {StatePause, "Pause"},         {StateRestart, "Restart"},         {StateDiagnostics, "Diagnostics"},
    {StateVictory, "Victory"},     {StateBusted, "Busted"},
};

}  // namespace

std::string gameStateName(int32_t state) {
    for (const StateName& s : stateNames)
        if (s.state == state) return s.name;
    return std::to_string(state);
}

bool parseGameState(const std::string& text, int32_t& out) {
    if (text.empty()) return false;
    for (const StateName& s : stateNames) {
        if (::strcasecmp(text.c_str(), s.name) == 0) {
            out = s.state;
            return true;
        }
    }
    size_t i = (text[0] == '-') ? 1 : 0;
    if (i == text.size() || text.size() > 10) return false;
    for (; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    out = std::stoi(text);
    return true;
}

void resetGameStateGlobals() {
    pendingCommand = 0;
    playOutcome = 0;
}
