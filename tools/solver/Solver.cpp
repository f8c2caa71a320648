/*
 * Searches over a compact State that packs each vehicle's position along its own line into four
 * bits, with three codes above the on-board positions for a vehicle driven off either edge or gone
 * through an exit. Model holds the unchanging board and generates the taps of any state.
 * solveComponent runs a breadth-first search for a shortest win, and rebuildPath replays the
 * recorded parents into full Taps, while analyzeComponent maps the whole reachable graph. solve
 * and analyze first split the board into groups whose reachable cells never meet, handle each
 * group that holds a vehicle to steal on its own sub-board, and combine the results.
 */
#include "tools/solver/Solver.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <unordered_map>

namespace solver {

namespace {

// Codes 0 to 12 are the anchor, meaning the lowest covered position along the line; the three
// codes above mean the vehicle covers no cell, and all of them fit in four bits.
constexpr uint8_t OffLow = 13;   // driven off the top or left edge, still there
constexpr uint8_t OffHigh = 14;  // driven off the bottom or right edge, still there
constexpr uint8_t Gone = 15;     // left through an exit

using State = uint64_t;

// A vehicle's track: a vertical vehicle moves within column fixed and a horizontal one within row
// fixed, and size() is the number of positions on that track.
struct Line {
    bool vertical = false;  // moves along a column
    int fixed = 0;          // its column (vertical) or row (horizontal)
    int length = 2;
    int direction = 0;
    bool stolen = false;
    int size() const { return vertical ? Rows : Cols; }
};

// Vehicle v's code sits in bits 4v to 4v+3, so sixteen vehicles fill the 64-bit state; withCode
// clears those four bits before writing, leaving every other vehicle unchanged.
uint8_t codeOf(State s, int v) { return static_cast<uint8_t>((s >> (4 * v)) & 15u); }
State withCode(State s, int v, uint8_t code) {
    return (s & ~(State{15} << (4 * v))) | (State{code} << (4 * v));
}

// Everything about a board that does not change while playing it.
class Model {
public:
    // Directions 0 and 2 are vertical and the others horizontal; the board is held by reference,
    // so it must outlive the Model.
    explicit Model(const Board& board) : board_(board) {
        for (const Vehicle& v : board.vehicles) {
            Line l;
            l.vertical = (v.direction == 0 || v.direction == 2);
            l.fixed = l.vertical ? v.col : v.row;
            l.length = v.length;
            l.direction = v.direction;
            l.stolen = v.stolen;
            lines_.push_back(l);
            if (l.stolen) anyStolen_ = true;
        }
    }

    int count() const { return static_cast<int>(lines_.size()); }
    const Line& line(int v) const { return lines_[static_cast<size_t>(v)]; }

    bool blockedCell(int r, int c) const { return board_.cells[r][c] & CellBlocked; }
    bool exitCell(int r, int c) const { return board_.cells[r][c] & CellExit; }

    // Cell (row, col) of position p along vehicle v's line.
    void cellAt(int v, int p, int& r, int& c) const {
        const Line& l = line(v);
        r = l.vertical ? p : l.fixed;
        c = l.vertical ? l.fixed : p;
    }

    // The state at the start; vehicles standing on an exit leave at once.
    State initial() const {
        // The anchor is the vehicle's row or column from the board, and if any of its cells is an
        // exit it starts out as Gone.
        State s = 0;
        for (int v = 0; v < count(); ++v) {
            const Vehicle& veh = board_.vehicles[static_cast<size_t>(v)];
            int anchor = line(v).vertical ? veh.row : veh.col;
            uint8_t code = static_cast<uint8_t>(anchor);
            for (int k = 0; k < line(v).length; ++k) {
                int r, c;
                cellAt(v, anchor + k, r, c);
                if (exitCell(r, c)) code = Gone;
            }
            s = withCode(s, v, code);
        }
        return s;
    }

    // A board with no vehicle to steal never counts as won, so a search on it runs out and ends
    // Unsolvable.
    bool won(State s) const {
        if (!anyStolen_) return false;
        for (int v = 0; v < count(); ++v)
            if (line(v).stolen && codeOf(s, v) != Gone) return false;
        return true;
    }

    // Cells covered by present vehicles, plus the fixed obstacles.
    void occupancy(State s, uint8_t occ[Rows][Cols]) const {
        // occ is 1 on blocked cells and under every vehicle still on the board; the tapped
        // vehicle's own cells are included too, which is why tap starts scanning beyond its end.
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) occ[r][c] = blockedCell(r, c) ? 1 : 0;
        for (int v = 0; v < count(); ++v) {
            uint8_t code = codeOf(s, v);
            if (code > 12) continue;  // off the board or gone: covers no cell
            for (int k = 0; k < line(v).length; ++k) {
                int r, c;
                cellAt(v, code + k, r, c);
                occ[r][c] = 1;
            }
        }
    }

    // The tap on vehicle v's front or rear in state s. False when nothing moves.
    bool tap(State s, const uint8_t occ[Rows][Cols], int v, bool front, State& next, Tap& t) const {
        uint8_t code = codeOf(s, v);
        if (code > 12) return false;
        const Line& l = line(v);
        int anchor = code;
        int first = anchor, last = anchor + l.length - 1;
        // The front is at the low end for Up and Left, at the high end for Down and Right.
        bool frontLow = (l.direction == 0 || l.direction == 3);
        // The vehicle moves toward the end that was tapped, so tapping the front drives it forward
        // and tapping the rear backs it up. Example: a direction-1 vehicle on columns 3 and 4,
        // tapped at the front, scans from column 5 upward; if column 7 is occupied, it moves 2
        // cells to columns 5 and 6.
        bool tappedLow = (front == frontLow);
        int tapped = tappedLow ? first : last;
        int step = tappedLow ? -1 : +1;

        t = Tap{};
        t.vehicle = v;
        t.front = front;
        cellAt(v, tapped, t.row, t.col);

        int size = l.size();
        // A vehicle already at the edge on the tapped side cannot move that way.
        if ((step < 0 && tapped == 0) || (step > 0 && tapped == size - 1)) return false;
        int count = 0;
        bool free = false;
        bool touchesExit = false;
        // Counts the free cells ahead until an occupied cell or the edge is reached; exitDistance
        // is measured from the tapped end cell to the first exit met, so it is at least 1.
        for (int p = tapped + step;; p += step) {
            if (p < 0 || p >= size) {
                free = true;
                break;
            }
            int r, c;
            cellAt(v, p, r, c);
            if (occ[r][c]) break;
            if (exitCell(r, c) && !touchesExit) {
                touchesExit = true;
                t.exitDistance = std::abs(p - tapped);
            }
            ++count;
        }
        // Reaching the edge means the vehicle drives its whole length off, so its own length is
        // added to the cells driven.
        if (free) count += l.length;
        if (count == 0) return false;

        uint8_t newCode;
        // An exit reached before any obstacle makes the vehicle Gone; otherwise running past an
        // edge gives OffLow or OffHigh, and a stopped slide shifts the anchor by count.
        if (touchesExit) newCode = Gone;
        else if (free) newCode = step < 0 ? OffLow : OffHigh;
        else newCode = static_cast<uint8_t>(anchor + step * count);
        next = withCode(s, v, newCode);
        t.cells = count;
        t.leavesBoard = free;
        t.exits = touchesExit;
        return true;
    }

    template <typename F>
    void forEachMove(State s, F&& f) const {
        // Occupancy is computed once per state and shared by every tap, and taps are offered
        // vehicle by vehicle, front before rear.
        uint8_t occ[Rows][Cols];
        occupancy(s, occ);
        for (int v = 0; v < count(); ++v) {
            for (int side = 0; side < 2; ++side) {
                State next;
                Tap t;
                if (tap(s, occ, v, side == 0, next, t)) f(next, t);
            }
        }
    }

private:
    const Board& board_;
    std::vector<Line> lines_;
    bool anyStolen_ = false;
};

// Only the previous state and which side of which vehicle was tapped are stored; rebuildPath
// recomputes the rest of the Tap.
struct Parent {
    State from;
    uint8_t vehicle;
    bool front;
};

std::vector<Tap> rebuildPath(const Model& model, const std::unordered_map<State, Parent>& parents, State start,
                             State goal) {
    // Walks back from goal to start through the parents; every state on the way must be in
    // parents, or at() throws.
    std::vector<std::pair<State, Parent>> chain;
    for (State s = goal; s != start;) {
        const Parent& p = parents.at(s);
        chain.push_back({s, p});
        s = p.from;
    }
    std::reverse(chain.begin(), chain.end());
    std::vector<Tap> taps;
    // Each tap is replayed from its recorded parent state to recover its cells, its exit and
    // whether it left the board.
    for (auto& [to, p] : chain) {
        uint8_t occ[Rows][Cols];
        model.occupancy(p.from, occ);
        State next;
        Tap t;
        model.tap(p.from, occ, p.vehicle, p.front, next, t);
        taps.push_back(t);
    }
    return taps;
}

}  // namespace

int framesForTap(const Tap& tap) {
    // Example: 3 cells take 3 * 20 + 1 = 61 frames, while an exit 2 cells ahead fades out after 40
    // - 19 + 43 = 64 frames, so the larger value, 64, is returned.
    int driving = tap.cells * 20 + 1;
    if (!tap.exits) return driving;
    // The brick's far edge enters the exit cell 20k - 19 frames after the tap
    // frame began the move; alpha falls by 6 per frame from 255 to 0 in 43 frames.
    int faded = tap.exitDistance * 20 - 19 + 43;
    return std::max(driving, faded);
}

std::string checkSupported(const Board& board) {
    // Returns the first problem found as a message, or an empty string when every vehicle has a
    // known shape, lies wholly on the board, is on coverable cells and does not overlap another
    // vehicle.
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

Result solveComponent(const Board& board, const Limits& limits) {
    Result result;
    Model model(board);
    State start = model.initial();
    std::unordered_map<State, Parent> parents;
    // The start is its own parent, but rebuildPath stops at start and never follows that entry.
    parents.reserve(1 << 16);
    parents.emplace(start, Parent{start, 0, false});
    std::deque<State> queue{start};
    // A start that is already won counts as solved with no taps.
    if (model.won(start)) {
        result.status = Result::Status::Solved;
        result.statesExplored = 1;
        return result;
    }
    while (!queue.empty()) {
        State s = queue.front();
        queue.pop_front();
        ++result.statesExplored;
        bool found = false;
        State goal = 0;
        // The win test is made when a state is first generated, so the first won state found is
        // one tap below the shallowest layer being expanded, which makes the path a shortest one;
        // a state already in parents is skipped, so it keeps its first parent.
        model.forEachMove(s, [&](State next, const Tap& t) {
            if (found) return;
            auto [it, inserted] = parents.emplace(next, Parent{s, static_cast<uint8_t>(t.vehicle), t.front});
            if (!inserted) return;
            if (model.won(next)) {
                found = true;
                goal = next;
                return;
            }
            queue.push_back(next);
        });
        if (found) {
            result.status = Result::Status::Solved;
            result.taps = rebuildPath(model, parents, start, goal);
            return result;
        }
        // The limit is checked only after a whole state is expanded, so parents can exceed
        // maxStates by up to one state's moves.
        if (parents.size() > limits.maxStates) {
            result.status = Result::Status::TooLarge;
            result.reason = "more than " + std::to_string(limits.maxStates) + " positions";
            return result;
        }
    }
    // The queue ran empty: every reachable position was explored without finding a win.
    result.status = Result::Status::Unsolvable;
    return result;
}

Analysis analyzeComponent(const Board& board, const Limits& limits) {
    Analysis a;
    Model model(board);
    State start = model.initial();

    // index numbers each state in the order it is found, states and depth are indexed by that
    // number, and edges records every tap as a pair of numbers, including taps into states already
    // known.
    std::unordered_map<State, uint32_t> index;
    std::vector<State> states;
    std::vector<std::pair<uint32_t, uint32_t>> edges;
    std::vector<int> depth;
    std::unordered_map<State, Parent> parents;
    index.emplace(start, 0);
    states.push_back(start);
    depth.push_back(0);
    parents.emplace(start, Parent{start, 0, false});
    int shortestWin = model.won(start) ? 0 : -1;
    State firstWin = start;

    for (size_t i = 0; i < states.size(); ++i) {
        State s = states[i];
        // Won states get a number but are never expanded, so no edge leaves them.
        if (model.won(s)) continue;  // the game ends there
        model.forEachMove(s, [&](State next, const Tap& t) {
            auto [it, inserted] = index.emplace(next, static_cast<uint32_t>(states.size()));
            if (inserted) {
                states.push_back(next);
                depth.push_back(depth[i] + 1);
                parents.emplace(next, Parent{s, static_cast<uint8_t>(t.vehicle), t.front});
                // States are numbered in breadth-first order, so the first won state found has the
                // smallest depth.
                if (shortestWin < 0 && model.won(next)) {
                    shortestWin = depth[i] + 1;
                    firstWin = next;
                }
            }
            edges.push_back({static_cast<uint32_t>(i), it->second});
        });
        // Past maxStates the analysis returns before complete is set.
        if (states.size() > limits.maxStates) return a;
    }
    a.complete = true;
    a.reachable = states.size();
    a.shortest = shortestWin;

    // Positions that can still be won: backwards from every won position.
    std::vector<std::vector<uint32_t>> incoming(states.size());
    // A backward search over the reversed edges: a position can still be won when any of its taps
    // leads to a position that can.
    for (auto [from, to] : edges) incoming[to].push_back(from);
    std::vector<char> canWin(states.size(), 0);
    std::deque<uint32_t> queue;
    for (uint32_t i = 0; i < states.size(); ++i)
        if (model.won(states[i])) {
            canWin[i] = 1;
            queue.push_back(i);
        }
    while (!queue.empty()) {
        uint32_t i = queue.front();
        queue.pop_front();
        for (uint32_t from : incoming[i])
            if (!canWin[from]) {
                canWin[from] = 1;
                queue.push_back(from);
            }
    }
    // deadEnds counts the reachable positions from which no win is possible, including the start
    // if it is one.
    for (char c : canWin)
        if (!c) ++a.deadEnds;
    // The start is number 0, so these are its taps; losingFirstTaps counts the ones that land in a
    // dead end.
    for (auto [from, to] : edges)
        if (from == 0 && to != 0) {
            ++a.firstTaps;
            if (!canWin[to]) ++a.losingFirstTaps;
        }
    // vehiclesMoved counts the distinct vehicles on the first shortest win found, and it stays as
    // initialised when the start is already won or there is no win.
    if (shortestWin > 0) {
        std::vector<Tap> taps = rebuildPath(model, parents, start, firstWin);
        std::vector<int> moved;
        for (const Tap& t : taps)
            if (std::find(moved.begin(), moved.end(), t.vehicle) == moved.end()) moved.push_back(t.vehicle);
        a.vehiclesMoved = static_cast<int>(moved.size());
    }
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
    // Extends outward from the vehicle's cells over cells that are not blocked; other vehicles are
    // ignored, so the span holds every cell the vehicle could reach if all the others moved away.
    int lo = at, hi = at + v.length - 1;
    while (lo > 0 && !blocked(lo - 1)) --lo;
    while (hi < size - 1 && !blocked(hi + 1)) ++hi;
    std::vector<std::pair<int, int>> cells;
    for (int p = lo; p <= hi; ++p) cells.push_back(vertical ? std::make_pair(p, v.col) : std::make_pair(v.row, p));
    return cells;
}

// Groups of vehicles that can never meet: their spans share no cell.
std::vector<std::vector<int>> components(const Board& b) {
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
    // The first vehicle whose span covers a cell owns that cell, and any later vehicle covering it
    // is joined to the owner's group, so overlapping spans join up even through chains.
    for (int i = 0; i < n; ++i) {
        for (auto [r, c] : spanOf(b, b.vehicles[static_cast<size_t>(i)])) {
            if (owner[r][c] >= 0) parent[static_cast<size_t>(find(i))] = find(owner[r][c]);
            else owner[r][c] = i;
        }
    }
    std::vector<std::vector<int>> groups;
    std::vector<int> groupOf(static_cast<size_t>(n), -1);
    // Groups are numbered in the order of their lowest vehicle index, and each group lists its
    // vehicles in ascending order.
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

// The sub-board keeps every cell but only the group's vehicles, in group order, so vehicle k of
// the sub-board is vehicle group[k] of the whole board.
Board subBoard(const Board& b, const std::vector<int>& group) {
    Board sub;
    std::copy(&b.cells[0][0], &b.cells[0][0] + Rows * Cols, &sub.cells[0][0]);
    for (int v : group) sub.vehicles.push_back(b.vehicles[static_cast<size_t>(v)]);
    return sub;
}

bool hasStolen(const Board& b, const std::vector<int>& group) {
    for (int v : group)
        if (b.vehicles[static_cast<size_t>(v)].stolen) return true;
    return false;
}

}  // namespace

// Vehicles that can never meet are solved apart and their wins put one after the
// other: the sum of shortest wins is the shortest win of the whole.
Result solve(const Board& board, const Limits& limits) {
    Result result;
    std::string why = checkSupported(board);
    if (!why.empty()) {
        result.status = Result::Status::Unsupported;
        result.reason = why;
        return result;
    }
    bool anyStolen = false;
    for (const std::vector<int>& group : components(board)) {
        // A group without a vehicle to steal never has to move, so it is left where it stands.
        if (!hasStolen(board, group)) continue;
        anyStolen = true;
        if (group.size() > MaxVehicles) {
            result.status = Result::Status::Unsupported;
            result.reason = "more than " + std::to_string(MaxVehicles) + " vehicles that can meet";
            return result;
        }
        // Each group is searched with the full limit, and statesExplored adds up across the
        // groups.
        Result part = solveComponent(subBoard(board, group), limits);
        result.statesExplored += part.statesExplored;
        if (part.status != Result::Status::Solved) {
            // A group that fails ends the solve, and its result is returned carrying the total
            // states explored so far.
            part.statesExplored = result.statesExplored;
            return part;
        }
        for (Tap t : part.taps) {
            // Taps are renumbered from sub-board indices back to the vehicles of the whole board.
            t.vehicle = group[static_cast<size_t>(t.vehicle)];
            result.taps.push_back(t);
        }
    }
    // With no vehicle to steal anywhere on the board, the level is Unsolvable.
    result.status = anyStolen ? Result::Status::Solved : Result::Status::Unsolvable;
    if (!anyStolen) result.taps.clear();
    return result;
}

Analysis analyze(const Board& board, const Limits& limits) {
    Analysis total;
    // An unsupported board, a group that is too large or a group that cannot be fully analysed
    // each give a default Analysis.
    if (!checkSupported(board).empty()) return total;
    total.complete = true;
    total.shortest = 0;
    bool anyStolen = false;
    for (const std::vector<int>& group : components(board)) {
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
        // The total shortest is the sum of the groups' shortest wins, or -1 once any group cannot
        // be won, while the counts are simply summed over the groups.
        if (a.shortest < 0 || total.shortest < 0) total.shortest = -1;
        else total.shortest += a.shortest;
    }
    if (!anyStolen) total.shortest = -1;
    return total;
}

bool applyTaps(const Board& board, const std::vector<Tap>& taps, Board& out) {
    // Taps are replayed on the whole board as one model, using the whole board's vehicle indices;
    // an index out of range, or a tap that moves nothing, returns false and leaves out unchanged.
    if (!checkSupported(board).empty() || board.vehicles.size() > MaxVehicles) return false;
    Model model(board);
    State s = model.initial();
    for (const Tap& want : taps) {
        uint8_t occ[Rows][Cols];
        model.occupancy(s, occ);
        State next;
        Tap t;
        if (want.vehicle < 0 || want.vehicle >= model.count() || !model.tap(s, occ, want.vehicle, want.front, next, t))
            return false;
        s = next;
    }
    out = board;
    for (int v = 0; v < model.count(); ++v) {
        uint8_t code = codeOf(s, v);
        Vehicle& veh = out.vehicles[static_cast<size_t>(v)];
        const Line& l = model.line(v);
        // OffLow puts the anchor a full length before the first cell, OffHigh puts it just past
        // the last cell, and Gone puts it at -100. Example: a length-2 vehicle driven off the left
        // edge gets col -2.
        int pos = code <= 12 ? code : (code == OffLow ? -l.length : (code == OffHigh ? l.size() : -100));
        if (l.vertical) veh.row = pos;
        else veh.col = pos;
    }
    return true;
}

}  // namespace solver
