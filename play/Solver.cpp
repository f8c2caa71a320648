#include "play/Solver.h"

#include <algorithm>

#include "play/PositionModel.h"
#include "play/StateGraph.h"
#include "play/StateIndex.h"

namespace vantrel {

namespace solver {

int framesForTap(const Tap& tap) {
    int driving = tap.cells * 20 + 1;
    if (!tap.exits) return driving;
    // The brick's far edge enters the exit cell 20k - 19 frames after the tap
    // frame began the move; alpha falls by 6 per frame from 255 to 0 in 43 frames.
    int faded = tap.exitDistance * 20 - 19 + 43;
    return std::max(driving, faded);
}

std::string checkSupported(const Board& board) {
    bool covered[Rows][Cols] = {};
    for (const Vehicle& v : board.vehicles) {
        if (v.length < 1 || v.direction < 0 || v.direction > 3) return "a vehicle of unknown shape";
        bool vertical = (v.direction == 0 || v.direction == 2);
        for (int k = 0; k < v.length; ++k) {
            int r = v.row + (vertical ? k : 0);
            int c = v.col + (vertical ? 0 : k);
            if (r < 0 || r >= Rows || c < 0 || c >= Cols) return "a vehicle that is not wholly on the board";
            if (covered[r][c]) return "overlapping vehicles";
            if (board.cells[r][c] & CellBlocked) return "a vehicle on a non-coverable cell";
            covered[r][c] = true;
        }
    }
    return {};
}

namespace {

// Breadth first from the start until the first won position: the path to it is a
// shortest win.
Result solveComponent(const Board& board, const State start, const Limits& limits) {
    Result result;
    PositionModel model(board);
    if (model.won(start)) {
        result.status = Result::Status::Solved;
        result.statesExplored = 1;
        return result;
    }
    StateIndex index;
    std::vector<uint32_t> parent;  // by number: the position a tap led from
    std::vector<uint8_t> via;      // and that tap: vehicle * 2, plus 1 for the rear
    bool added = false;
    index.insert(start, added);
    parent.push_back(0);
    via.push_back(0);
    for (uint32_t i = 0; i < index.size(); ++i) {
        ++result.statesExplored;
        uint32_t goal = StateIndex::Missing;
        model.forEachMove(index.state(i), [&](State next, int vehicle, bool front) {
            if (goal != StateIndex::Missing) return;
            const uint32_t n = index.insert(next, added);
            if (!added) return;
            parent.push_back(i);
            via.push_back(static_cast<uint8_t>(vehicle * 2 + (front ? 0 : 1)));
            if (model.won(next)) goal = n;
        });
        if (goal != StateIndex::Missing) {
            std::vector<uint32_t> chain;
            for (uint32_t n = goal; n != 0; n = parent[n]) chain.push_back(n);
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                const State from = index.state(parent[*it]);
                PositionModel::Occupancy occ;
                model.occupancy(from, occ);
                State next;
                Tap t;
                model.tap(from, occ, via[*it] / 2, (via[*it] & 1) == 0, next, &t);
                result.taps.push_back(t);
            }
            result.status = Result::Status::Solved;
            return result;
        }
        if (index.size() > limits.maxStates) {
            result.status = Result::Status::TooLarge;
            result.reason = "more than " + std::to_string(limits.maxStates) + " positions";
            return result;
        }
    }
    result.status = Result::Status::Unsolvable;
    return result;
}

Analysis analyzeComponent(const Board& board, const Limits& limits) {
    Analysis a;
    PositionModel model(board);
    StateGraph graph(model, {model.initial()}, limits.maxStates);
    if (!graph.complete()) return a;
    a.complete = true;
    a.reachable = graph.size();
    a.shortest = graph.distanceToWin(0);
    for (uint32_t i = 0; i < graph.size(); ++i)
        if (graph.distanceToWin(i) == StateGraph::NoWin) ++a.deadEnds;
    for (uint32_t m = graph.firstMove(0); m < graph.endMove(0); ++m) {
        ++a.firstTaps;
        if (graph.distanceToWin(graph.moveTarget(m)) == StateGraph::NoWin) ++a.losingFirstTaps;
    }
    // Along one shortest win: each tap brings the win one tap nearer.
    std::vector<int> moved;
    for (uint32_t i = 0; a.shortest > 0 && !graph.won(i);) {
        for (uint32_t m = graph.firstMove(i); m < graph.endMove(i); ++m) {
            const uint32_t to = graph.moveTarget(m);
            if (graph.distanceToWin(to) != graph.distanceToWin(i) - 1) continue;
            const int vehicle = graph.moveTap(m) / 2;
            if (std::find(moved.begin(), moved.end(), vehicle) == moved.end()) moved.push_back(vehicle);
            i = to;
            break;
        }
    }
    a.vehiclesMoved = static_cast<int>(moved.size());
    return a;
}

// The cells a vehicle can ever reach: the run of coverable cells of its own line
// that holds it.
std::vector<std::pair<int, int>> spanOf(const Board& b, const Vehicle& v) {
    bool vertical = (v.direction == 0 || v.direction == 2);
    int size = vertical ? Rows : Cols;
    int at = vertical ? v.row : v.col;
    auto blocked = [&](int p) {
        int r = vertical ? p : v.row, c = vertical ? v.col : p;
        return (b.cells[r][c] & CellBlocked) != 0;
    };
    int lo = at, hi = at + v.length - 1;
    while (lo > 0 && !blocked(lo - 1)) --lo;
    while (hi < size - 1 && !blocked(hi + 1)) ++hi;
    std::vector<std::pair<int, int>> cells;
    for (int p = lo; p <= hi; ++p) cells.push_back(vertical ? std::make_pair(p, v.col) : std::make_pair(v.row, p));
    return cells;
}

}  // namespace

std::vector<std::vector<int>> vehicleGroups(const Board& b) {
    int n = static_cast<int>(b.vehicles.size());
    std::vector<int> parent(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) parent[static_cast<size_t>(i)] = i;
    auto find = [&](int x) {
        while (parent[static_cast<size_t>(x)] != x) x = parent[static_cast<size_t>(x)] = parent[static_cast<size_t>(parent[static_cast<size_t>(x)])];
        return x;
    };
    int owner[Rows][Cols];
    for (auto& row : owner)
        for (int& o : row) o = -1;
    for (int i = 0; i < n; ++i) {
        for (auto [r, c] : spanOf(b, b.vehicles[static_cast<size_t>(i)])) {
            if (owner[r][c] >= 0) parent[static_cast<size_t>(find(i))] = find(owner[r][c]);
            else owner[r][c] = i;
        }
    }
    std::vector<std::vector<int>> groups;
    std::vector<int> groupOf(static_cast<size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
        int root = find(i);
        if (groupOf[static_cast<size_t>(root)] < 0) {
            groupOf[static_cast<size_t>(root)] = static_cast<int>(groups.size());
            groups.emplace_back();
        }
        groups[static_cast<size_t>(groupOf[static_cast<size_t>(root)])].push_back(i);
    }
    return groups;
}

Board subBoard(const Board& b, const std::vector<int>& group) {
    Board sub;
    std::copy(&b.cells[0][0], &b.cells[0][0] + Rows * Cols, &sub.cells[0][0]);
    for (int v : group) sub.vehicles.push_back(b.vehicles[static_cast<size_t>(v)]);
    return sub;
}

namespace {

bool hasStolen(const Board& b, const std::vector<int>& group) {
    for (int v : group)
        if (b.vehicles[static_cast<size_t>(v)].stolen) return true;
    return false;
}

// Vehicles that can never meet are solved apart and their wins put one after the
// other: the sum of shortest wins is the shortest win of the whole.
Result solveFrom(const Board& board, const std::vector<uint8_t>* at, const Limits& limits) {
    Result result;
    std::string why = checkSupported(board);
    if (!why.empty() || (at && at->size() != board.vehicles.size())) {
        result.status = Result::Status::Unsupported;
        result.reason = why.empty() ? "a position of another board" : why;
        return result;
    }
    bool anyStolen = false;
    for (const std::vector<int>& group : vehicleGroups(board)) {
        if (!hasStolen(board, group)) continue;
        anyStolen = true;
        if (group.size() > MaxVehicles) {
            result.status = Result::Status::Unsupported;
            result.reason = "more than " + std::to_string(MaxVehicles) + " vehicles that can meet";
            return result;
        }
        const Board part = subBoard(board, group);
        State start = PositionModel(part).initial();
        if (at) {
            start = 0;
            for (size_t k = 0; k < group.size(); ++k)
                start = withCode(start, static_cast<int>(k), (*at)[static_cast<size_t>(group[k])] & 15u);
        }
        // What the groups before this one left of the budget over all of them.
        Limits partLimits = limits;
        const uint64_t spent = std::min(limits.maxTotalStates, result.statesExplored);
        partLimits.maxStates = std::min(limits.maxStates, limits.maxTotalStates - spent);
        Result partResult = solveComponent(part, start, partLimits);
        result.statesExplored += partResult.statesExplored;
        if (partResult.status != Result::Status::Solved) {
            partResult.statesExplored = result.statesExplored;
            return partResult;
        }
        for (Tap t : partResult.taps) {
            t.vehicle = group[static_cast<size_t>(t.vehicle)];
            result.taps.push_back(t);
        }
    }
    result.status = anyStolen ? Result::Status::Solved : Result::Status::Unsolvable;
    if (!anyStolen) result.taps.clear();
    return result;
}

}  // namespace

Result solve(const Board& board, const Limits& limits) { return solveFrom(board, nullptr, limits); }

Result solveFrom(const Board& board, const std::vector<uint8_t>& at, const Limits& limits) {
    return solveFrom(board, &at, limits);
}

Analysis analyze(const Board& board, const Limits& limits) {
    Analysis total;
    if (!checkSupported(board).empty()) return total;
    total.complete = true;
    total.shortest = 0;
    bool anyStolen = false;
    for (const std::vector<int>& group : vehicleGroups(board)) {
        if (!hasStolen(board, group)) continue;
        anyStolen = true;
        if (group.size() > MaxVehicles) return Analysis{};
        Analysis a = analyzeComponent(subBoard(board, group), limits);
        if (!a.complete) return Analysis{};
        total.reachable += a.reachable;
        total.deadEnds += a.deadEnds;
        total.firstTaps += a.firstTaps;
        total.losingFirstTaps += a.losingFirstTaps;
        total.vehiclesMoved += a.vehiclesMoved;
        if (a.shortest < 0 || total.shortest < 0) total.shortest = -1;
        else total.shortest += a.shortest;
    }
    if (!anyStolen) total.shortest = -1;
    return total;
}

bool applyTaps(const Board& board, const std::vector<Tap>& taps, Board& out) {
    if (!checkSupported(board).empty() || board.vehicles.size() > MaxVehicles) return false;
    PositionModel model(board);
    State s = model.initial();
    for (const Tap& want : taps) {
        PositionModel::Occupancy occ;
        model.occupancy(s, occ);
        State next;
        if (want.vehicle < 0 || want.vehicle >= model.count() || !model.tap(s, occ, want.vehicle, want.front, next))
            return false;
        s = next;
    }
    out = model.boardAt(board, s);
    return true;
}

}  // namespace solver

}  // namespace vantrel
