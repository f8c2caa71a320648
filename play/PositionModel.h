// The rules of play over packed positions. A position holds, for every vehicle,
// where it stands along its own line (the row of a horizontal vehicle, the column
// of a vertical one), or that it has driven off an edge or left through an exit;
// four bits per vehicle, so that a position is one 64-bit number and at most 16
// vehicles fit. A tap does what the board's own tap does (play/TapRule.h): it drives
// a vehicle as far as the cells ahead are free, or right off the board, and a
// vehicle that touches an exit on its way leaves.
#pragma once

#include <cstdint>
#include <vector>

#include "play/Piece.h"
#include "play/Solver.h"

namespace vantrel {

namespace solver {

using State = uint64_t;

// Codes of a vehicle that covers no cell. 0 to 12 are positions on the board.
constexpr uint8_t OffLow = 13;   // driven off the top or left edge, still there
constexpr uint8_t OffHigh = 14;  // driven off the bottom or right edge, still there
constexpr uint8_t Gone = 15;     // left through an exit

inline uint8_t codeOf(State s, int v) { return static_cast<uint8_t>((s >> (4 * v)) & 15u); }
inline State withCode(State s, int v, uint8_t code) {
    return (s & ~(State{15} << (4 * v))) | (State{code} << (4 * v));
}
inline bool onBoard(uint8_t code) { return code < OffLow; }

class PositionModel {
public:
    // The board must pass checkSupported and hold at most MaxVehicles vehicles.
    explicit PositionModel(const Board& board);

    int count() const { return static_cast<int>(lines_.size()); }
    bool vertical(int v) const { return lines_[static_cast<size_t>(v)].vertical; }
    int length(int v) const { return lines_[static_cast<size_t>(v)].length; }
    // The run of coverable cells along the vehicle's line that holds it: the
    // positions its top-left cell can take are low .. high - length + 1.
    int spanLow(int v) const { return lines_[static_cast<size_t>(v)].spanLow; }
    int spanHigh(int v) const { return lines_[static_cast<size_t>(v)].spanHigh; }

    // The position at the start of play; vehicles standing on an exit leave at once.
    State initial() const { return initial_; }
    bool won(State s) const { return anyStolen_ && (s & stolenMask_) == stolenMask_; }

    // Cells taken by obstacles and by the vehicles on the board, a bit per column.
    struct Occupancy {
        uint16_t rows[Rows];
        bool taken(int r, int c) const { return (rows[r] >> c) & 1u; }
    };
    void occupancy(State s, Occupancy& occ) const;

    // The tap on vehicle v's front or rear. False when it moves nothing (the
    // vehicle is off the board or gone, or the first cell ahead is blocked or off
    // the board). The details of the move go to `detail` when it is given.
    bool tap(State s, const Occupancy& occ, int v, bool front, State& next, Tap* detail = nullptr) const;

    // Calls f(next, vehicle, front) for every tap that moves something, vehicles in
    // list order, the front before the rear.
    template <typename F>
    void forEachMove(State s, F&& f) const {
        Occupancy occ;
        occupancy(s, occ);
        for (int v = 0; v < count(); ++v) {
            if (!onBoard(codeOf(s, v))) continue;
            State next;
            if (tap(s, occ, v, true, next)) f(next, v, true);
            if (tap(s, occ, v, false, next)) f(next, v, false);
        }
    }

    // The board with every vehicle where the position puts it (off the board:
    // just beyond the edge it left by; gone: far outside).
    Board boardAt(const Board& board, State s) const;
    // The position of a board with the same vehicles on the same lines.
    State stateOf(const Board& board) const;

private:
    struct Line {
        bool vertical = false;  // moves along a column
        int fixed = 0;          // its column (vertical) or row (horizontal)
        int length = 2;
        bool frontLow = false;  // the front is at the top or left end
        Direction direction = Direction::Up;
        int spanLow = 0;
        int spanHigh = 0;
    };
    bool exitCell(int r, int c) const { return (exitRows_[r] >> c) & 1u; }

    std::vector<Line> lines_;
    uint16_t blockedRows_[Rows] = {};
    uint16_t exitRows_[Rows] = {};
    State initial_ = 0;
    State stolenMask_ = 0;
    bool anyStolen_ = false;
};

}  // namespace solver

}  // namespace vantrel
