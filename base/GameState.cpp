/*
 * Maps game states to names for logs and back again. A table pairs each state with its name.
 * gameStateName searches that table and falls back to the number as text. parseGameState accepts a
 * name in any letter case, or a plain decimal number. playOutcome holds the state that play moves
 * to, and resetGameStateGlobals sets it back to 0.
 */
#include "base/GameState.h"

#include <charconv>
#include <system_error>
#include <strings.h>

namespace vantrel {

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
    {StateVictory, "Victory"},     {StateBusted, "Busted"},           {StateNoLevels, "NoLevels"},
    {StateKeys, "Keys"},
};

}  // namespace

std::string gameStateName(int32_t state) {
    for (const StateName& s : stateNames)
        if (s.state == state) return s.name;
    // A state missing from the table, such as 9, comes back as "9".
    return std::to_string(state);
}

bool parseGameState(const std::string& text, int32_t& out) {
    if (text.empty()) return false;
    for (const StateName& s : stateNames) {
        // strcasecmp ignores letter case, so "menu" and "MENU" both give StateMenu.
        if (::strcasecmp(text.c_str(), s.name) == 0) {
            out = s.state;
            return true;
        }
    }
    // A whole number that fits: "3066666666" is no state, not a crash.
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // A stop short of end rejects trailing text such as "3x", and from_chars takes no leading
    // space or '+'; "-1" is accepted and gives -1.
    if (error != std::errc() || stop != end) return false;
    out = value;
    return true;
}

void resetGameStateGlobals() {
    playOutcome = 0;
}

}  // namespace vantrel
