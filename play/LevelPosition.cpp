/*
 * Turns a Level into the solver's Board and into a list of vehicle position codes. boardOfLevel
 * maps each cell's surface to blocked, exit or free, and records every vehicle's home cell,
 * length, direction and stolen flag. positionOfLevel pairs each vehicle with the Board entry at
 * the same index. It codes where the vehicle stands along its line as a cell, Gone, OffLow or
 * OffHigh, and returns false for any stand it cannot code.
 */
#include "play/LevelPosition.h"

#include <algorithm>

#include "data/Item.h"
#include "play/Level.h"
#include "play/Piece.h"
#include "play/PositionModel.h"

namespace vantrel {

namespace solver {

namespace {

// Division rounded toward minus infinity.
int floorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

}  // namespace

Board boardOfLevel(const Level& level) {
    Board b;
    const Rect& board = level.boardRect();
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            const Piece* p = level.gridPiece(r, c);
            const int surface = (p && p->item) ? p->item->surface() : 0;
            b.cells[r][c] = surface == SurfaceNonCoverable ? CellBlocked : surface == SurfaceExit ? CellExit : CellFree;
        }
    for (int i = 0; i < level.vehicleCount(); ++i) {
        const Piece* p = level.vehicleAt(i);
        Vehicle v;
        v.length = p->item ? p->item->fileCount() : 0;
        v.direction = static_cast<int>(p->direction);
        // Floor division puts a home a few pixels above or left of the board in row or column -1
        // rather than 0.
        v.row = floorDiv(p->homeY - board.top, CellSize);
        v.col = floorDiv(p->homeX - board.left, CellSize);
        v.stolen = p->role == RoleToBeStolen;
        b.vehicles.push_back(v);
    }
    return b;
}

bool positionOfLevel(const Level& level, const Board& board, std::vector<uint8_t>& at) {
    at.clear();
    if (static_cast<int>(board.vehicles.size()) != level.vehicleCount()) return false;
    const Rect& rect = level.boardRect();
    for (int i = 0; i < level.vehicleCount(); ++i) {
        const Piece& p = *level.vehicleAt(i);
        const Vehicle& home = board.vehicles[static_cast<size_t>(i)];
        if (p.leaving) {
            at.push_back(Gone);
            continue;
        }
        // Directions 0 and 2 move along a column, so only the row varies; every other direction
        // moves along a row.
        const bool vertical = home.direction == 0 || home.direction == 2;
        const int size = vertical ? Rows : Cols;
        const int fixed = vertical ? home.col : home.row;
        const int homeCell = vertical ? home.row : home.col;
        if (fixed < 0 || fixed >= (vertical ? Cols : Rows) || homeCell < 0 || homeCell + home.length > size)
            return false;
        const int origin = vertical ? rect.top : rect.left;
        // Across its line a vehicle never moves.
        if ((vertical ? p.x - rect.left : p.y - rect.top) != CellSize * (vertical ? home.col : home.row)) return false;
        const int now = (vertical ? p.y : p.x) - origin;
        const bool driving = vertical ? p.stepY != 0 : p.stepX != 0;
        // A driving vehicle is coded at its target and a resting one where it is, both in pixels
        // from the board edge.
        const int end = driving ? (vertical ? p.targetY : p.targetX) - origin : now;
        if (end % CellSize != 0) return false;
        const int cell = end / CellSize;
        auto flags = [&](int along) { return vertical ? board.cells[along][fixed] : board.cells[fixed][along]; };

        // Every cell it covers now or on its way to the end of its move: an exit
        // among them makes it leave.
        const int low = std::min(floorDiv(now, CellSize), cell);
        // With cells of 32 pixels, a length-2 vehicle now at pixel 40 and heading for cell 0 spans
        // cells 1 to 3 now and 0 to 1 at the end, so cells 0 to 3 are checked.
        const int high = std::max(floorDiv(now + CellSize * home.length - 1, CellSize), cell + home.length - 1);
        bool exits = false;
        for (int k = std::max(low, 0); k <= std::min(high, size - 1); ++k) exits = exits || (flags(k) & CellExit) != 0;
        if (exits) {
            at.push_back(Gone);
            continue;
        }
        // Length 2 at cell -2 ends at 0, wholly past the low edge; a cell equal to the line size
        // is wholly past the high edge.
        if (cell + home.length <= 0) {
            at.push_back(OffLow);
        } else if (cell >= size) {
            at.push_back(OffHigh);
        } else if (cell < 0 || cell + home.length > size) {
            return false;
        } else {
            // The run of cells between home and here holds no obstacle.
            for (int k = std::min(cell, homeCell); k < std::max(cell, homeCell) + home.length; ++k)
                if (flags(k) & CellBlocked) return false;
            at.push_back(static_cast<uint8_t>(cell));
        }
    }
    return true;
}

}  // namespace solver

}  // namespace vantrel
