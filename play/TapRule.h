// What a tap on a vehicle's end does to it: the one statement of the rule, used by
// the board when the player taps and by the solver's search, so that the two
// cannot disagree. The scan starts at the tapped cell and walks away from the
// vehicle, one cell at a time, in the direction the vehicle drives; the
// vehicle's own cells are never looked at.
#pragma once

#include <cstdint>

#include "graphics/SharedConstants.h"
#include "play/Piece.h"

namespace vantrel {

// What the scan finds in a cell ahead of a tapped vehicle.
enum class CellAhead { Free, Blocked, Exit };

struct TapOutcome {
    // The tapped cell is on the board's edge in the direction of travel: a horn,
    // and the vehicle is not started.
    bool atEdge = false;
    // How far the vehicle drives, in cells; 0 (and not at the edge) when the
    // first cell ahead is blocked: a horn, and the vehicle is started for no cells.
    int32_t cells = 0;
    // Every cell up to the edge is free: the vehicle drives right off the board
    // (cells includes its own length), with the exit sound.
    bool offBoard = false;
    // Cells from the tapped cell to the first exit cell on the way (1 for the
    // next cell); 0 when the way crosses no exit. A vehicle that reaches one
    // leaves the board there.
    int32_t exitDistance = 0;

    bool moves() const { return cells > 0; }
};

// The tap on the end at (row, column) of a vehicle of the given length that
// drives in the direction. cellAhead(row, column) says what lies in a cell; it is
// asked only for cells within the board's edge in the direction of travel (a
// vehicle tapped beside the board, off its sides, asks for cells beside it too).
template <typename CellAheadOf>
TapOutcome tapOutcome(int32_t row, int32_t column, Direction direction, int32_t length, CellAheadOf&& cellAhead) {
    int32_t dRow = 0;
    int32_t dColumn = 0;
    switch (direction) {
    case Direction::Up: dRow = -1; break;
    case Direction::Right: dColumn = 1; break;
    case Direction::Down: dRow = 1; break;
    case Direction::Left: dColumn = -1; break;
    }
    TapOutcome outcome;
    outcome.atEdge = (dRow < 0 && row == 0) || (dColumn > 0 && column == BoardColumns - 1) ||
                     (dRow > 0 && row == BoardRows - 1) || (dColumn < 0 && column == 0);
    if (outcome.atEdge) return outcome;
    for (;;) {
        row += dRow;
        column += dColumn;
        // Past the board's edge in the direction of travel: the way out is open.
        if ((dRow < 0 && row < 0) || (dRow > 0 && row >= BoardRows) || (dColumn < 0 && column < 0) ||
            (dColumn > 0 && column >= BoardColumns)) {
            outcome.offBoard = true;
            outcome.cells += length;
            return outcome;
        }
        const CellAhead ahead = cellAhead(row, column);
        if (ahead == CellAhead::Blocked) return outcome;
        ++outcome.cells;
        if (ahead == CellAhead::Exit && outcome.exitDistance == 0) outcome.exitDistance = outcome.cells;
    }
}

}  // namespace vantrel
