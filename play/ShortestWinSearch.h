// The solver's search for a shortest win, taken a slice at a time: it stops after
// a given amount of work and goes on later where it stopped, so that the game can
// spread a long search over many frames instead of holding one up. The answer is
// the one the search gives in a single run, only later. Work is counted in the
// steps of the search, never in time, so that a search takes the same frames on
// every machine.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "play/Solver.h"

namespace vantrel {

namespace solver {

class ShortestWinSearch {
public:
    // Every vehicle covers a cell of its own, so no board has more groups.
    static constexpr uint64_t MaxGroups = static_cast<uint64_t>(Rows) * Cols;
    // The search goes on in steps: a step numbers the taps out of one position,
    // or sets up one group of vehicles that can meet. A step's work is two for
    // each vehicle of its group (the taps on its front and rear it may try), as
    // its time grows with them. A whole search expands at most its budget of
    // positions over all its groups (Limits::maxTotalStates) and one more a
    // group, and sets each group up once: a search that runs into the budget
    // stops there.
    static constexpr uint64_t mostWork(uint64_t maxTotalStates) {
        constexpr uint64_t perStep = 2 * MaxVehicles;
        constexpr uint64_t steps = 2 * MaxGroups;
        return maxTotalStates > UINT64_MAX / perStep - steps ? UINT64_MAX : (maxTotalStates + steps) * perStep;
    }

    // From the board's start, or from `at` (as solveFrom takes it). Checking the
    // board and grouping its vehicles is done here, in no more work than a step.
    explicit ShortestWinSearch(const Board& board, const Limits& limits = {});
    ShortestWinSearch(const Board& board, const std::vector<uint8_t>& at, const Limits& limits = {});
    ~ShortestWinSearch();
    ShortestWinSearch(const ShortestWinSearch&) = delete;
    ShortestWinSearch& operator=(const ShortestWinSearch&) = delete;

    // Goes on for as many steps as fit in `work`, and one at least, so that any
    // work goes forward; true once the answer is in. From 2 * MaxVehicles on, a
    // call never does more than its work.
    bool advance(uint64_t work);
    bool done() const { return done_; }
    uint64_t workDone() const { return workDone_; }
    // The answer, once done().
    const Result& result() const { return result_; }

private:
    struct Group;

    void start(const Board& board, const std::vector<uint8_t>* at);
    // Finds the next group with vehicles to steal, or ends the search.
    void findNextGroup();
    // Sets that group up.
    void setUpGroup();
    // Numbers the taps out of the group's next position.
    void expand();
    // The group is over: its shortest win joins the answer, or its end is the answer.
    void endGroup(Result::Status status);
    void finish(Result::Status status);

    Board board_;
    std::vector<uint8_t> at_;
    bool fromStart_ = true;
    Limits limits_;
    std::vector<std::vector<int>> groups_;
    size_t nextGroup_ = 0;
    bool anyStolen_ = false;
    std::unique_ptr<Group> group_;
    Result result_;
    uint64_t workDone_ = 0;
    bool done_ = false;
};

}  // namespace solver

}  // namespace vantrel
