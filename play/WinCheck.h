// Whether a level can be won at all, asked of the solver from the level's start
// within a budget of positions: for a level that comes from outside (a level
// code), which still opens when it cannot be won but says so.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

class Level;

// Positions the solver may number for one answer, so that the check holds up the
// press that opens a level for a moment, not for seconds: a search that runs into
// it takes about 65 ms of the processor on the development machine
// (BM_WinCheckAtItsBudget). The maker's level with the most positions numbers
// about 17 000.
inline constexpr uint64_t WinCheckPositionBudget = 100'000;

struct WinCheck {
    // Winnable: the solver found a win. Unwinnable: there is none (nothing to
    // steal, or no sequence of taps gets them out). Unknown: the board is one the
    // solver does not take (vehicles overlapping, off the board or on obstacles,
    // too many that can meet) or the answer lies beyond the budget; reason says which.
    enum class Answer { Winnable, Unwinnable, Unknown };
    Answer answer = Answer::Unknown;
    int32_t taps = 0;  // of a shortest win, when winnable
    std::string reason;
};

WinCheck checkWin(const Level& level, uint64_t positionBudget = WinCheckPositionBudget);

}  // namespace vantrel
