/*
 * Holds the solver's entry points over whole boards. checkSupported screens a board, and
 * vehicleGroups and subBoard split it into groups of vehicles whose spans share no cell across
 * groups. solve and solveFrom run a ShortestWinSearch to its end in one call. analyze builds a
 * complete StateGraph for each group that holds a vehicle to steal and adds up the groups'
 * figures. applyTaps replays taps on the whole board, and framesForTap gives how many frames a
 * tap's animation takes.
 */
#include "play/Solver.h"

#include <algorithm>

#include "play/PositionModel.h"
#include "play/ShortestWinSearch.h"
#include "play/StateGraph.h"

namespace vantrel {

namespace solver {

int framesForTap(const Tap& tap) {
    int driving = tap.cells * 20 + 1;
    if (!tap.exits) return driving;
    // The brick's far edge enters the exit cell 20k - 19 frames after the tap
    // frame began the move; alpha falls by 6 per frame from 255 to 0 in 43 frames.
    int faded = tap.exitDistance * 20 - 19 + 43;
    // Take a tap of 3 cells that exits at distance 2: driving takes 61 frames and fading takes 40
    // - 19 + 43 = 64, so the tap takes 64.
    return std::max(driving, faded);
}

std::string checkSupported(const Board& board) {
    // Returns an empty string for a supported board, otherwise the first problem found. Vehicles
    // are checked in list order, each one's cells from its top or left cell.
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

Analysis analyzeComponent(const Board& board, const Limits& limits) {
    Analysis a;
    PositionModel model(board);
    StateGraph graph(model, {model.initial()}, limits.maxStates);
    // A graph cut off at maxStates makes this return before complete is set to true.
    if (!graph.complete()) return a;
    a.complete = true;
    a.reachable = graph.size();
    // distanceToWin(0) and firstMove(0) treat number 0 as the start, which is the only seed.
    a.shortest = graph.distanceToWin(0);
    for (uint32_t i = 0; i < graph.size(); ++i)
        if (graph.distanceToWin(i) == StateGraph::NoWin) ++a.deadEnds;
    for (uint32_t m = graph.firstMove(0); m < graph.endMove(0); ++m) {
        ++a.firstTaps;
        // A losing first tap is one out of the start that leads to a position with no win.
        if (graph.distanceToWin(graph.moveTarget(m)) == StateGraph::NoWin) ++a.losingFirstTaps;
    }
    // Along one shortest win: each tap brings the win one tap nearer.
    std::vector<int> moved;
    for (uint32_t i = 0; a.shortest > 0 && !graph.won(i);) {
        for (uint32_t m = graph.firstMove(i); m < graph.endMove(i); ++m) {
            const uint32_t to = graph.moveTarget(m);
            // Only a move whose target is exactly one tap nearer the win is followed, and the
            // first such move is taken. moveTap holds vehicle * 2 plus 1 for a rear tap, so
            // halving it gives the vehicle.
            if (graph.distanceToWin(to) != graph.distanceToWin(i) - 1) continue;
            const int vehicle = graph.moveTap(m) / 2;
            if (std::find(moved.begin(), moved.end(), vehicle) == moved.end()) moved.push_back(vehicle);
            i = to;
            break;
        }
    }
    // vehiclesMoved counts distinct vehicles along the path, not taps.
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
    // As in PositionModel's span, the run grows outward from the vehicle's cells until it meets a
    // blocked cell or the edge, ignoring other vehicles.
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
    // Union-find with path halving: each step points x at its grandparent.
    auto find = [&](int x) {
        while (parent[static_cast<size_t>(x)] != x) x = parent[static_cast<size_t>(x)] = parent[static_cast<size_t>(parent[static_cast<size_t>(x)])];
        return x;
    };
    int owner[Rows][Cols];
    for (auto& row : owner)
        for (int& o : row) o = -1;
    for (int i = 0; i < n; ++i) {
        for (auto [r, c] : spanOf(b, b.vehicles[static_cast<size_t>(i)])) {
            // The first vehicle whose span holds a cell owns it. Any later vehicle whose span
            // reaches that cell joins the owner's set, so vehicles whose spans share no cell stay
            // apart.
            if (owner[r][c] >= 0) parent[static_cast<size_t>(find(i))] = find(owner[r][c]);
            else owner[r][c] = i;
        }
    }
    std::vector<std::vector<int>> groups;
    std::vector<int> groupOf(static_cast<size_t>(n), -1);
    // Groups come out in order of their lowest vehicle number, and each lists its vehicles in
    // ascending order.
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
    // Vehicle k of the sub-board is group[k]. Vehicles outside the group are dropped and their
    // cells left free, since none of their span cells lies in this group's spans.
    for (int v : group) sub.vehicles.push_back(b.vehicles[static_cast<size_t>(v)]);
    return sub;
}

namespace {

bool hasStolen(const Board& b, const std::vector<int>& group) {
    for (int v : group)
        if (b.vehicles[static_cast<size_t>(v)].stolen) return true;
    return false;
}

}  // namespace

Result solve(const Board& board, const Limits& limits) {
    ShortestWinSearch search(board, limits);
    // Unbounded work lets this single advance run the search to its end.
    search.advance(UINT64_MAX);
    return search.result();
}

Result solveFrom(const Board& board, const std::vector<uint8_t>& at, const Limits& limits) {
    ShortestWinSearch search(board, at, limits);
    search.advance(UINT64_MAX);
    return search.result();
}

Analysis analyze(const Board& board, const Limits& limits) {
    Analysis total;
    // An unsupported board returns a default Analysis. So do a group of more than MaxVehicles
    // vehicles and a group whose graph is not complete.
    if (!checkSupported(board).empty()) return total;
    total.complete = true;
    total.shortest = 0;
    bool anyStolen = false;
    for (const std::vector<int>& group : vehicleGroups(board)) {
        // Groups without a stolen vehicle are skipped, so their positions are counted nowhere.
        if (!hasStolen(board, group)) continue;
        anyStolen = true;
        if (group.size() > MaxVehicles) return Analysis{};
        // Each group gets the whole maxStates, and no total over all groups is kept here.
        Analysis a = analyzeComponent(subBoard(board, group), limits);
        if (!a.complete) return Analysis{};
        total.reachable += a.reachable;
        total.deadEnds += a.deadEnds;
        total.firstTaps += a.firstTaps;
        total.losingFirstTaps += a.losingFirstTaps;
        total.vehiclesMoved += a.vehiclesMoved;
        // A negative shortest from any group makes the sum -1 for good.
        if (a.shortest < 0 || total.shortest < 0) total.shortest = -1;
        else total.shortest += a.shortest;
    }
    // If no vehicle is to be stolen at all, there is no win.
    if (!anyStolen) total.shortest = -1;
    return total;
}

bool applyTaps(const Board& board, const std::vector<Tap>& taps, Board& out) {
    // The whole board is played as one model with no grouping, so it may hold at most MaxVehicles
    // vehicles.
    if (!checkSupported(board).empty() || board.vehicles.size() > MaxVehicles) return false;
    PositionModel model(board);
    State s = model.initial();
    for (const Tap& want : taps) {
        PositionModel::Occupancy occ;
        model.occupancy(s, occ);
        State next;
        // An out-of-range vehicle number or a tap that moves nothing ends the replay. out is
        // written only when every tap has moved something.
        if (want.vehicle < 0 || want.vehicle >= model.count() || !model.tap(s, occ, want.vehicle, want.front, next))
            return false;
        s = next;
    }
    out = model.boardAt(board, s);
    return true;
}

}  // namespace solver

}  // namespace vantrel
