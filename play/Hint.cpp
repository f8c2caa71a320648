#include "play/Hint.h"

#include "play/Level.h"
#include "play/LevelPosition.h"
#include "play/Solver.h"

namespace vantrel {

namespace {

solver::Limits hintLimits() {
    solver::Limits limits;
    limits.maxStates = HintPositionBudget;
    limits.maxTotalStates = HintPositionBudget;
    return limits;
}

}  // namespace

Hint hintFor(const Level& level) {
    Hint hint;
    const solver::Board board = solver::boardOfLevel(level);
    std::vector<uint8_t> at;
    if (!solver::checkSupported(board).empty() || !solver::positionOfLevel(level, board, at)) return hint;
    const solver::Result result = solver::solveFrom(board, at, hintLimits());
    if (result.status == solver::Result::Status::Unsolvable) {
        hint.kind = Hint::Kind::None;
        return hint;
    }
    // Won already, its last vehicle still fading out: there is nothing to tap.
    if (result.status != solver::Result::Status::Solved || result.taps.empty()) {
        if (result.status == solver::Result::Status::Solved) hint.kind = Hint::Kind::None;
        return hint;
    }
    const solver::Tap& tap = result.taps.front();
    hint.kind = Hint::Kind::Tap;
    hint.vehicle = tap.vehicle;
    hint.front = tap.front;
    hint.row = tap.row;
    hint.column = tap.col;
    const CellCentre centre = cellCentre(level.boardRect(), tap.row, tap.col);
    hint.x = centre.x;
    hint.y = centre.y;
    hint.tapsToWin = static_cast<int32_t>(result.taps.size());
    return hint;
}

std::optional<int32_t> shortestWinTaps(const Level& level) {
    const solver::Result result = solver::solve(solver::boardOfLevel(level), hintLimits());
    if (result.status != solver::Result::Status::Solved) return std::nullopt;
    return static_cast<int32_t>(result.taps.size());
}

}  // namespace vantrel
