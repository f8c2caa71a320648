/*
 * Runs the solver once from the level's start and turns its status into a yes, no, or unknown with
 * a reason.
 */
#include "play/WinCheck.h"

#include "play/Level.h"
#include "play/LevelPosition.h"
#include "play/Solver.h"

namespace vantrel {

WinCheck checkWin(const Level& level, uint64_t positionBudget) {
    solver::Limits limits;
    // Both limits get the same budget, so the cap holds for each group of vehicles and for all
    // groups together.
    limits.maxStates = positionBudget;
    limits.maxTotalStates = positionBudget;
    const solver::Result result = solver::solve(solver::boardOfLevel(level), limits);
    WinCheck check;
    switch (result.status) {
    case solver::Result::Status::Solved:
        check.answer = WinCheck::Answer::Winnable;
        check.taps = static_cast<int32_t>(result.taps.size());
        break;
    case solver::Result::Status::Unsolvable:
        check.answer = WinCheck::Answer::Unwinnable;
        break;
    // Unsupported and TooLarge leave the answer Unknown and carry the solver's reason.
    default:
        check.reason = result.reason;
        break;
    }
    return check;
}

}  // namespace vantrel
