// A hint while a level is played: the next tap of a shortest win from the board
// as it stands, found by the solver within a budget of positions, so that a hint
// comes within a second or so. A level whose answer needs more positions than the
// budget gets no hint, as one that cannot be won any more. The game asks through
// HintSearch (play/HintSearch.h), which spreads the search over frames; the
// functions here give the same answers in one go.
#pragma once

#include <cstdint>
#include <optional>

namespace vantrel {

class Level;

struct Hint {
    // Tap: the tap below wins soonest. None: the level cannot be won any more
    // from here. Unknown: the answer lies beyond the budget, or the board is one
    // the solver does not take (overlapping vehicles, too many that can meet).
    enum class Kind { Tap, None, Unknown };
    Kind kind = Kind::Unknown;
    int32_t vehicle = 0;  // index in the level's vehicle list
    bool front = true;    // the end to tap
    int32_t row = 0;      // the cell of that end
    int32_t column = 0;
    int32_t x = 0;  // the screen point a player taps: the middle of that cell
    int32_t y = 0;
    int32_t tapsToWin = 0;  // the taps of the whole shortest win, this one included
};

// Positions the solver may number for one answer. A hint from the start of the
// hardest maker level numbers about 17 000; a search that runs into the budget
// takes at most HintSearch::MostFrames frames (a second or less on the boards
// measured) to say there is no hint.
inline constexpr uint64_t HintPositionBudget = 60'000;

// The next tap of a shortest win from the vehicles as they stand, each that
// drives counted where its move ends and each that leaves as gone.
Hint hintFor(const Level& level);

// The taps of a shortest win from the level's start (every vehicle at home),
// within the same budget; none when the level cannot be won or the answer lies
// beyond the budget.
std::optional<int32_t> shortestWinTaps(const Level& level);

}  // namespace vantrel
