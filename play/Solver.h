// Finds shortest sequences of taps that win a level, under the movement rules of
// the game: a tap on a vehicle's front drives it forward, on its rear backward, as
// far as the cells ahead are free or right off the board; a vehicle that touches
// an exit on its way leaves; the level is won when every vehicle to be stolen has
// left. Each move is assumed to finish (and a leaving vehicle to fade out) before
// the next tap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/SharedConstants.h"

namespace vantrel {

namespace solver {

constexpr int Rows = BoardRows;
constexpr int Cols = BoardColumns;
constexpr int MaxVehicles = 16;

enum CellFlag : uint8_t { CellFree = 0, CellBlocked = 1, CellExit = 2 };

struct Vehicle {
    int length = 2;
    int direction = 0;  // Up 0, Right 1, Down 2, Left 3: where the front points
    int row = 0;        // cell of the top-left corner
    int col = 0;
    bool stolen = false;
};

struct Board {
    uint8_t cells[Rows][Cols] = {};
    std::vector<Vehicle> vehicles;
};

struct Tap {
    int vehicle = 0;
    bool front = true;
    int row = 0;  // the tapped cell
    int col = 0;
    int cells = 0;          // how far the vehicle drives, in cells
    bool leavesBoard = false;  // a free path: it drives right off the board
    bool exits = false;        // it touches an exit and leaves
    int exitDistance = 0;      // cells from the tapped cell to the exit it touches
};

// Frames from the frame of a tap until its move has finished: one pixel per frame
// and the frame on which the vehicle stops; a vehicle that touches an exit fades
// out over 43 frames from the frame on which its leading brick reaches the exit
// cell, and stops blocking only then.
int framesForTap(const Tap& tap);

struct Result {
    enum class Status { Solved, Unsolvable, Unsupported, TooLarge };
    Status status = Status::Unsolvable;
    std::string reason;  // for Unsupported and TooLarge
    std::vector<Tap> taps;
    uint64_t statesExplored = 0;
};

struct Limits {
    uint64_t maxStates = 20'000'000;  // per group of vehicles that can meet
    uint64_t maxTotalStates = UINT64_MAX;  // over all the groups together
};

// Checks that the board can be searched: every vehicle wholly on the board, on
// coverable cells, without overlaps. (At most 16 vehicles that can meet each other
// are searched together; solve reports more as unsupported.) Returns an empty string when it can.
std::string checkSupported(const Board& board);

Result solve(const Board& board, const Limits& limits = {});
// The shortest win from another position of the same board: `at` holds, for
// every vehicle of the board, its code of PositionModel (where it stands along
// its line, off an edge or gone). The board's own vehicle positions only say
// which run of cells each vehicle's line is.
Result solveFrom(const Board& board, const std::vector<uint8_t>& at, const Limits& limits = {});

// What the whole reachable game looks like: how many positions there are, how
// many of them can no longer be won, and how many first taps lead into one.
struct Analysis {
    bool complete = false;  // false when the state limit stopped the search
    uint64_t reachable = 0;
    uint64_t deadEnds = 0;       // reachable positions from which no win is possible
    int firstTaps = 0;           // distinct moving taps from the start
    int losingFirstTaps = 0;     // of those, the ones into a dead end
    int shortest = -1;           // taps of the shortest win, -1 if none
    int vehiclesMoved = 0;       // distinct vehicles moved by the shortest win
};
Analysis analyze(const Board& board, const Limits& limits = {});

// Groups of vehicles that can never meet, because the runs of cells along their
// lines share no cell: each group is a game of its own, and the shortest win of
// the board is the sum of the shortest wins of the groups with vehicles to steal.
std::vector<std::vector<int>> vehicleGroups(const Board& board);
// The board with only the vehicles of the group, in the group's order.
Board subBoard(const Board& board, const std::vector<int>& group);

// Replays taps on the model; false when a tap is not a legal moving tap.
bool applyTaps(const Board& board, const std::vector<Tap>& taps, Board& out);

}  // namespace solver

}  // namespace vantrel
