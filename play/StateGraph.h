// Every position reachable from a set of starting positions, the taps between
// them, and for each position the number of taps of its shortest win, found
// breadth first backwards from every won position. A won position ends the game
// (no tap leads out of it) unless the graph is one part of a larger board, whose
// game goes on until every part is won.
#pragma once

#include <cstdint>
#include <vector>

#include "play/PositionModel.h"
#include "play/StateIndex.h"

namespace vantrel {

namespace solver {

class StateGraph {
public:
    static constexpr int32_t NoWin = -1;

    enum class AfterWin { Ends, GoesOn };

    // Stops (complete() false, nothing else filled in) when more than maxStates
    // positions are reachable.
    StateGraph(const PositionModel& model, const std::vector<State>& starts, uint64_t maxStates,
               AfterWin afterWin = AfterWin::Ends);

    bool complete() const { return complete_; }
    size_t size() const { return index_.size(); }
    State state(uint32_t i) const { return index_.state(i); }
    uint32_t find(State s) const { return index_.find(s); }
    bool won(uint32_t i) const { return won_[i] != 0; }

    // The taps that move something from position i: the positions they lead to,
    // and for each the tapped vehicle and side (vehicle * 2, plus 1 for the rear).
    uint32_t firstMove(uint32_t i) const { return offsets_[i]; }
    uint32_t endMove(uint32_t i) const { return offsets_[i + 1]; }
    uint32_t moveTarget(uint32_t m) const { return targets_[m]; }
    uint8_t moveTap(uint32_t m) const { return taps_[m]; }

    // Taps of the shortest win from position i; NoWin when it cannot be won any more.
    int32_t distanceToWin(uint32_t i) const { return distance_[i]; }

private:
    StateIndex index_;
    std::vector<uint32_t> offsets_;
    std::vector<uint32_t> targets_;
    std::vector<uint8_t> taps_;
    std::vector<uint8_t> won_;
    std::vector<int32_t> distance_;
    bool complete_ = false;
};

}  // namespace solver

}  // namespace vantrel
