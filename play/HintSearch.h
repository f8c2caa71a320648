// The game's two questions to the solver, answered a frame's share at a time so
// that no frame waits for it: the hint from the vehicles as they stand, and the
// taps of a shortest win from the level's start for the victory line. The answers
// are those of hintFor and shortestWinTaps (play/Hint.h), a few frames later. A
// frame's share is counted in the solver's work, never in time, so that a game
// played from a script takes the same frames on every machine.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "graphics/SharedConstants.h"
#include "play/Hint.h"
#include "play/ShortestWinSearch.h"

namespace vantrel {

class Level;

class HintSearch {
public:
    // The solver's work a frame takes (ShortestWinSearch: two for each vehicle
    // that can meet the others, for each position whose taps it numbers). Under
    // a millisecond on the development machine in the worst frame of the hardest
    // maker level, of a search that runs into the budget, and of one of the most
    // vehicles that can meet: well inside a frame, in the browser too.
    static constexpr uint64_t WorkPerFrame = 16'000;
    // Frames the longest search can take: one that runs into HintPositionBudget.
    static constexpr int32_t MostFrames = static_cast<int32_t>(
        (solver::ShortestWinSearch::mostWork(HintPositionBudget) + WorkPerFrame - 1) / WorkPerFrame);

    // A new question; one asked before is dropped. The hint is for the vehicles
    // as they stand now, each that drives counted where its move ends.
    void startHint(const Level& level);
    void startShortestWin(const Level& level);
    // Drops the question and its answer.
    void stop();

    bool running() const { return question_ != Question::None && !answered_; }
    bool answered() const { return answered_; }
    // One frame's share of the work; true once the answer is in.
    bool step(uint64_t work = WorkPerFrame);
    // Whether the vehicles still stand as they stood when the hint was asked: an
    // answer for a board that no longer stands is no hint.
    bool standsFor(const Level& level) const;

    // The answers, once answered(): the hint of startHint, the taps of startShortestWin.
    const Hint& hint() const { return hint_; }
    std::optional<int32_t> shortestWinTaps() const { return shortestWinTaps_; }

private:
    enum class Question { None, Hint, ShortestWin };

    void answer();

    Question question_ = Question::None;
    bool answered_ = false;
    std::unique_ptr<solver::ShortestWinSearch> search_;
    // The hint's board with every vehicle at home, and the position asked from.
    solver::Board board_;
    std::vector<uint8_t> at_;
    Rect boardRect_;
    Hint hint_;
    std::optional<int32_t> shortestWinTaps_;
};

}  // namespace vantrel
