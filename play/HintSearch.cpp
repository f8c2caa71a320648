/*
 * Runs one solver question at a time, a hint from the vehicles as they stand or the taps of a
 * shortest win from the level's start, through a ShortestWinSearch that step advances by a bounded
 * amount of work. Each start method calls stop first, so nothing from an earlier question
 * survives. When the search reports it is done, answer copies its result into hint_ or
 * shortestWinTaps_ and frees the search. For a hint, the board and position are kept so standsFor
 * can later tell whether the level still stands where it was asked.
 */
#include "play/HintSearch.h"

#include "play/Level.h"
#include "play/LevelPosition.h"
#include "play/Piece.h"

namespace vantrel {

namespace {

// Both state caps take the same budget that MostFrames in the header is worked out from.
solver::Limits hintLimits() {
    solver::Limits limits;
    limits.maxStates = HintPositionBudget;
    limits.maxTotalStates = HintPositionBudget;
    return limits;
}

}  // namespace

void HintSearch::startHint(const Level& level) {
    stop();
    question_ = Question::Hint;
    board_ = solver::boardOfLevel(level);
    boardRect_ = level.boardRect();
    // A board the solver does not take gets no hint, and no search.
    if (!solver::checkSupported(board_).empty() || !solver::positionOfLevel(level, board_, at_)) {
        // No search is made, so running() is false and step returns true at once, with the hint as
        // stop() left it.
        answered_ = true;
        return;
    }
    // The search starts from at_, the position captured above, not from the level's start.
    search_ = std::make_unique<solver::ShortestWinSearch>(board_, at_, hintLimits());
}

void HintSearch::startShortestWin(const Level& level) {
    stop();
    question_ = Question::ShortestWin;
    // No position is given, so the search runs from the level's start; board_ and at_ stay
    // cleared, so standsFor is false for this question.
    search_ = std::make_unique<solver::ShortestWinSearch>(solver::boardOfLevel(level), hintLimits());
}

void HintSearch::stop() {
    question_ = Question::None;
    answered_ = false;
    search_.reset();
    board_ = solver::Board{};
    at_.clear();
    hint_ = Hint{};
    shortestWinTaps_.reset();
}

bool HintSearch::step(uint64_t work) {
    // While running, search_ is never null: both start methods either create it or set answered_,
    // and answer frees it only after setting answered_.
    if (running() && search_->advance(work)) answer();
    return answered_;
}

bool HintSearch::standsFor(const Level& level) const {
    std::vector<uint8_t> now;
    // The position is worked out again against the stored board_; a failed conversion or any
    // difference means the hint no longer applies.
    return question_ == Question::Hint && solver::positionOfLevel(level, board_, now) && now == at_;
}

void HintSearch::answer() {
    answered_ = true;
    const solver::Result& result = search_->result();
    // Only a solved search sets the count; any other status leaves shortestWinTaps_ empty.
    if (question_ == Question::ShortestWin) {
        if (result.status == solver::Result::Status::Solved)
            shortestWinTaps_ = static_cast<int32_t>(result.taps.size());
    } else if (result.status == solver::Result::Status::Unsolvable) {
        hint_.kind = Hint::Kind::None;
    } else if (result.status == solver::Result::Status::Solved && result.taps.empty()) {
        // Won already, its last vehicle still fading out: there is nothing to tap.
        hint_.kind = Hint::Kind::None;
    } else if (result.status == solver::Result::Status::Solved) {
        // The first tap of the shortest win is the hint.
        const solver::Tap& tap = result.taps.front();
        hint_.kind = Hint::Kind::Tap;
        hint_.vehicle = tap.vehicle;
        hint_.front = tap.front;
        hint_.row = tap.row;
        hint_.column = tap.col;
        // The centre uses boardRect_ as it was when the hint was asked.
        const CellCentre centre = cellCentre(boardRect_, tap.row, tap.col);
        hint_.x = centre.x;
        hint_.y = centre.y;
        // The count includes the hinted tap itself.
        hint_.tapsToWin = static_cast<int32_t>(result.taps.size());
    }
    search_.reset();
}

}  // namespace vantrel
