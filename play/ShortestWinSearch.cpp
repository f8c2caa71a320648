#include "play/ShortestWinSearch.h"

#include <algorithm>
#include <string>

#include "play/PositionModel.h"
#include "play/StateIndex.h"

namespace vantrel {

namespace solver {

// One group of vehicles that can meet, searched breadth first from its start
// until the first won position: the path to it is a shortest win of the group.
struct ShortestWinSearch::Group {
    Group(const Board& part, const std::vector<int>& members) : board(part), model(board), vehicles(members) {}

    Board board;
    PositionModel model;
    std::vector<int> vehicles;  // the board's numbers of the group's vehicles
    uint64_t limit = 0;         // positions the group may number
    StateIndex index;
    std::vector<uint32_t> parent;  // by number: the position a tap led from
    std::vector<uint8_t> via;      // and that tap: vehicle * 2, plus 1 for the rear
    uint32_t next = 0;             // the next position to expand
};

namespace {

bool hasStolen(const Board& b, const std::vector<int>& group) {
    for (int v : group)
        if (b.vehicles[static_cast<size_t>(v)].stolen) return true;
    return false;
}

}  // namespace

ShortestWinSearch::ShortestWinSearch(const Board& board, const Limits& limits) : limits_(limits) {
    start(board, nullptr);
}

ShortestWinSearch::ShortestWinSearch(const Board& board, const std::vector<uint8_t>& at, const Limits& limits)
    : limits_(limits) {
    start(board, &at);
}

ShortestWinSearch::~ShortestWinSearch() = default;

void ShortestWinSearch::start(const Board& board, const std::vector<uint8_t>* at) {
    const std::string why = checkSupported(board);
    if (!why.empty() || (at && at->size() != board.vehicles.size())) {
        result_.reason = why.empty() ? "a position of another board" : why;
        finish(Result::Status::Unsupported);
        return;
    }
    board_ = board;
    fromStart_ = at == nullptr;
    if (at) at_ = *at;
    // Vehicles that can never meet are searched apart and their wins put one
    // after the other: the sum of shortest wins is the shortest win of the whole.
    groups_ = vehicleGroups(board_);
    nextGroup_ = 0;
    findNextGroup();
}

void ShortestWinSearch::findNextGroup() {
    while (nextGroup_ < groups_.size() && !hasStolen(board_, groups_[nextGroup_])) ++nextGroup_;
    if (nextGroup_ == groups_.size()) {
        if (anyStolen_) {
            finish(Result::Status::Solved);
        } else {
            result_.taps.clear();
            finish(Result::Status::Unsolvable);
        }
    }
    // Otherwise the next step sets the group up.
}

bool ShortestWinSearch::advance(uint64_t work) {
    uint64_t spent = 0;
    while (!done_) {
        const size_t vehicles = group_ ? group_->vehicles.size() : groups_[nextGroup_].size();
        // A group of more vehicles than can be searched is refused at once.
        const uint64_t cost = 2 * static_cast<uint64_t>(std::min<size_t>(vehicles, MaxVehicles));
        if (spent > 0 && spent + cost > work) break;
        spent += cost;
        workDone_ += cost;
        if (group_)
            expand();
        else
            setUpGroup();
    }
    return done_;
}

void ShortestWinSearch::setUpGroup() {
    const std::vector<int>& members = groups_[nextGroup_++];
    anyStolen_ = true;
    if (members.size() > MaxVehicles) {
        result_.reason = "more than " + std::to_string(MaxVehicles) + " vehicles that can meet";
        finish(Result::Status::Unsupported);
        return;
    }
    group_ = std::make_unique<Group>(subBoard(board_, members), members);
    State start = group_->model.initial();
    if (!fromStart_) {
        start = 0;
        for (size_t k = 0; k < members.size(); ++k)
            start = withCode(start, static_cast<int>(k), at_[static_cast<size_t>(members[k])] & 15u);
    }
    // What the groups before this one left of the budget over all of them.
    const uint64_t spent = std::min(limits_.maxTotalStates, result_.statesExplored);
    group_->limit = std::min(limits_.maxStates, limits_.maxTotalStates - spent);
    if (group_->model.won(start)) {
        ++result_.statesExplored;
        endGroup(Result::Status::Solved);
        return;
    }
    bool added = false;
    group_->index.insert(start, added);
    group_->parent.push_back(0);
    group_->via.push_back(0);
}

void ShortestWinSearch::expand() {
    Group& g = *group_;
    ++result_.statesExplored;
    const uint32_t i = g.next++;
    uint32_t goal = StateIndex::Missing;
    bool added = false;
    g.model.forEachMove(g.index.state(i), [&](State next, int vehicle, bool front) {
        if (goal != StateIndex::Missing) return;
        const uint32_t n = g.index.insert(next, added);
        if (!added) return;
        g.parent.push_back(i);
        g.via.push_back(static_cast<uint8_t>(vehicle * 2 + (front ? 0 : 1)));
        if (g.model.won(next)) goal = n;
    });
    if (goal != StateIndex::Missing) {
        std::vector<uint32_t> chain;
        for (uint32_t n = goal; n != 0; n = g.parent[n]) chain.push_back(n);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const State from = g.index.state(g.parent[*it]);
            PositionModel::Occupancy occ;
            g.model.occupancy(from, occ);
            State next;
            Tap t;
            g.model.tap(from, occ, g.via[*it] / 2, (g.via[*it] & 1) == 0, next, &t);
            t.vehicle = g.vehicles[static_cast<size_t>(t.vehicle)];
            result_.taps.push_back(t);
        }
        endGroup(Result::Status::Solved);
    } else if (g.index.size() > g.limit) {
        result_.reason = "more than " + std::to_string(g.limit) + " positions";
        endGroup(Result::Status::TooLarge);
    } else if (g.next == g.index.size()) {
        endGroup(Result::Status::Unsolvable);
    }
}

void ShortestWinSearch::endGroup(Result::Status status) {
    group_.reset();
    if (status == Result::Status::Solved) {
        findNextGroup();
        return;
    }
    // A group that cannot be won, or not within the budget, is the answer of the
    // whole; the taps of the groups before it are no win.
    result_.taps.clear();
    finish(status);
}

void ShortestWinSearch::finish(Result::Status status) {
    result_.status = status;
    group_.reset();
    groups_.clear();
    done_ = true;
}

}  // namespace solver

}  // namespace vantrel
