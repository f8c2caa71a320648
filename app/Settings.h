// The values the game keeps between runs, under "Software\\Orvantis" in the
// settings store: the five of the menu and the sound, the player's best results
// on the maker's levels, and what the player chose and did in the generated
// collection and the daily puzzles. Files written before a value existed load
// as they always did: a missing value keeps its default.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace vantrel {

// The best a player has done on one level; each part is improved on its own, so
// the fewest taps may come from another win than the best time.
struct BestResult {
    // The time used (ms, at least 1); NoBest when the level was never won.
    int32_t timeMs = NoBest;
    // The taps that stood at the win; NoBest when never won.
    int32_t taps = NoBest;
    // The most stars a win earned (1 to 3); 0 when none was rated.
    int32_t stars = 0;
    static constexpr int32_t NoBest = -1;

    bool won() const { return timeMs != NoBest || taps != NoBest; }
    friend constexpr bool operator==(const BestResult&, const BestResult&) = default;
};

// A level whose best results are kept: a maker's level by its number, a
// generated level by its grade and number, a daily puzzle by its day
// (YYYYMMDD, as 20261214).
struct PlayedLevel {
    enum class Kind { Maker, Generated, Daily };
    Kind kind = Kind::Maker;
    int32_t grade = 0;
    int32_t number = 0;

    static PlayedLevel maker(int32_t level) { return {Kind::Maker, 0, level}; }
    static PlayedLevel generated(int32_t grade, int32_t level) { return {Kind::Generated, grade, level}; }
    static PlayedLevel daily(int32_t day) { return {Kind::Daily, 0, day}; }
    friend constexpr bool operator==(const PlayedLevel&, const PlayedLevel&) = default;
};

// Grades of the generated collection that the settings keep apart.
constexpr int32_t StoredGrades = 5;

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
    // By maker's level number (from 1); stored as "besttimeN", "besttapsN" and
    // "beststarsN".
    std::map<int32_t, BestResult> bestResults;

    // The generated collection is selected ("bgenerated"), or the daily puzzle
    // ("bdaily"); at most one of these and userCollection is set.
    bool generatedCollection = false;
    bool dailyCollection = false;
    // The grade selected in the generated collection ("gengrade", 1 to StoredGrades),
    // and the level selected in each grade ("genlevelG", from 1).
    int32_t generatedGrade = 1;
    std::array<int32_t, StoredGrades> generatedLevel{1, 1, 1, 1, 1};
    // By grade and level number; stored as "gGtimeN", "gGtapsN" and "gGstarsN".
    std::map<std::pair<int32_t, int32_t>, BestResult> generatedBests;
    // By day (YYYYMMDD); stored as "daytimeD", "daytapsD" and "daystarsD".
    std::map<int32_t, BestResult> dailyBests;

    // A win of the maker's level: keeps the time (ms; below 1 counts as 1) and the
    // taps where they beat the best so far. True when either improved. A level
    // number below 1 or negative taps change nothing.
    bool recordWin(int32_t level, int32_t timeMs, int32_t taps);
    // The level's best; both parts NoBest when it was never won.
    BestResult bestResult(int32_t level) const;

    // The same for any level kept: false, nothing changed, for a level that is
    // none (a number below 1, a grade out of range) or negative taps.
    bool recordWin(const PlayedLevel& level, int32_t timeMs, int32_t taps);
    // The stars of a win (1 to MaxStars) kept where they beat the best so far;
    // true when they did.
    bool recordStars(const PlayedLevel& level, int32_t stars);
    BestResult bestResult(const PlayedLevel& level) const;

    // Levels of the grade won at least once, and the highest of them (0 for none).
    int32_t generatedDone(int32_t grade) const;
    int32_t highestGeneratedWon(int32_t grade) const;
    // The level selected in the grade (1 for a grade out of range), and a change of it.
    int32_t selectedGeneratedLevel(int32_t grade) const;
    void selectGeneratedLevel(int32_t grade, int32_t level);

    // Writes all values in one rewrite of the settings file. False when it could
    // not be written, reason (when given) saying why; the values are kept for the
    // next save.
    bool save(std::string* reason = nullptr) const;
    // Reads the values the store holds, in one reading of the file; a value
    // missing or damaged keeps the one it had.
    void load();

private:
    // The choices of the generated collection and the daily puzzle are written
    // once the player has made one (or the file held them): a player who never
    // did keeps the file the game always wrote.
    mutable bool collectionChoicesStored_ = false;
};

}  // namespace vantrel
