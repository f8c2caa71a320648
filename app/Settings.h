// The values the game keeps between runs, under "Software\\Orvantis" in the
// settings store: the five of the menu and the sound, and the player's best
// results on the maker's levels.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace vantrel {

// The best a player has done on one level; each part is improved on its own, so
// the fewest taps may come from another win than the best time.
struct BestResult {
    // The time used (ms, at least 1); NoBest when the level was never won.
    int32_t timeMs = NoBest;
    // The taps that stood at the win; NoBest when never won.
    int32_t taps = NoBest;
    static constexpr int32_t NoBest = -1;
    friend constexpr bool operator==(const BestResult&, const BestResult&) = default;
};

struct Settings {
    // The level selected in the menu, from 1.
    int32_t currentLevel = 1;
    // The highest level of the maker's collection that may be selected.
    int32_t highestLevel = 1;
    // The user's collection is selected, not the maker's.
    bool userCollection = false;
    bool musicOff = false;
    // All sound, the music too.
    bool soundOff = false;
    // By maker's level number (from 1); stored as "besttimeN" and "besttapsN".
    std::map<int32_t, BestResult> bestResults;

    // A win of the maker's level: keeps the time (ms; below 1 counts as 1) and the
    // taps where they beat the best so far. True when either improved. A level
    // number below 1 or negative taps change nothing.
    bool recordWin(int32_t level, int32_t timeMs, int32_t taps);
    // The level's best; both parts NoBest when it was never won.
    BestResult bestResult(int32_t level) const;

    // Writes all values in one rewrite of the settings file. False when it could
    // not be written, reason (when given) saying why; the values are kept for the
    // next save.
    bool save(std::string* reason = nullptr) const;
    // Reads the values the store holds, in one reading of the file; a value
    // missing or damaged keeps the one it had.
    void load();
};

}  // namespace vantrel
