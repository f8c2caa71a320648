/*
 * Builds, from a board, the bit masks and per-vehicle lines that let packed positions be played.
 * The constructor stores obstacles and exits as one 16-bit mask per row, with bit c for column c,
 * and stores each vehicle's line, direction and span. occupancy turns a packed position into taken
 * cells. tap needs the occupancy of that same position to work out how far one tap drives a
 * vehicle, and it passes the cells ahead to the shared tap rule. boardAt and stateOf convert
 * between packed positions and full boards that have the same vehicle list.
 */
#include "play/PositionModel.h"

#include "play/TapRule.h"

namespace vantrel {

namespace solver {

PositionModel::PositionModel(const Board& board) {
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            if (board.cells[r][c] & CellBlocked) blockedRows_[r] |= static_cast<uint16_t>(1u << c);
            if (board.cells[r][c] & CellExit) exitRows_[r] |= static_cast<uint16_t>(1u << c);
        }
    for (size_t i = 0; i < board.vehicles.size(); ++i) {
        const Vehicle& v = board.vehicles[i];
        Line l;
        // Direction codes 0 and 2 (Up, Down) move along a column and 1 and 3 move along a row. The
        // front is at the low end for 0 (Up) and 3 (Left).
        l.vertical = (v.direction == 0 || v.direction == 2);
        l.fixed = l.vertical ? v.col : v.row;
        l.length = v.length;
        l.frontLow = (v.direction == 0 || v.direction == 3);
        l.direction = directionFromInt(v.direction);
        const int size = l.vertical ? Rows : Cols;
        auto blocked = [&](int p) {
            return l.vertical ? ((blockedRows_[p] >> l.fixed) & 1u) != 0 : ((blockedRows_[l.fixed] >> p) & 1u) != 0;
        };
        const int anchor = l.vertical ? v.row : v.col;
        l.spanLow = anchor;
        // The span grows outward from the vehicle's own cells until it meets a blocked cell or the
        // edge. Other vehicles never limit it.
        l.spanHigh = anchor + l.length - 1;
        while (l.spanLow > 0 && !blocked(l.spanLow - 1)) --l.spanLow;
        while (l.spanHigh < size - 1 && !blocked(l.spanHigh + 1)) ++l.spanHigh;
        lines_.push_back(l);

        // A vehicle with any of its cells on an exit starts as Gone. Otherwise its code is the row
        // or column of its top or left cell.
        uint8_t code = static_cast<uint8_t>(anchor);
        for (int k = 0; k < l.length; ++k) {
            const int p = anchor + k;
            if (l.vertical ? exitCell(p, l.fixed) : exitCell(l.fixed, p)) code = Gone;
        }
        initial_ = withCode(initial_, static_cast<int>(i), code);
        if (v.stolen) {
            // The mask holds all four bits of vehicle i's code, so won needs every stolen
            // vehicle's code to be 15, which is Gone.
            stolenMask_ |= State{15} << (4 * i);
            anyStolen_ = true;
        }
    }
}

void PositionModel::occupancy(State s, Occupancy& occ) const {
    for (int r = 0; r < Rows; ++r) occ.rows[r] = blockedRows_[r];
    for (int v = 0; v < count(); ++v) {
        const uint8_t code = codeOf(s, v);
        // Vehicles that are off the board or gone take no cell.
        if (!onBoard(code)) continue;
        const Line& l = lines_[static_cast<size_t>(v)];
        if (l.vertical) {
            // A vertical vehicle sets one bit in each row it covers. A horizontal one sets a run
            // of length bits from its column: length 3 at column 4 gives 0b111 << 4.
            for (int k = 0; k < l.length; ++k) occ.rows[code + k] |= static_cast<uint16_t>(1u << l.fixed);
        } else {
            occ.rows[l.fixed] |= static_cast<uint16_t>(((1u << l.length) - 1u) << code);
        }
    }
}

bool PositionModel::tap(State s, const Occupancy& occ, int v, bool front, State& next, Tap* detail) const {
    const uint8_t code = codeOf(s, v);
    if (!onBoard(code)) return false;
    const Line& l = lines_[static_cast<size_t>(v)];
    // The front is at the low end for Up and Left, at the high end for Down and Right.
    const bool tappedLow = (front == l.frontLow);
    // For a vehicle facing Up at code 5 with length 2, a front tap starts from cell 5 and heads
    // toward row 4. A rear tap starts from cell 6 and heads toward row 7, in the opposite
    // direction.
    const int tapped = tappedLow ? code : code + l.length - 1;
    const int step = tappedLow ? -1 : +1;
    const int tappedRow = l.vertical ? tapped : l.fixed;
    const int tappedCol = l.vertical ? l.fixed : tapped;
    const TapOutcome outcome =
        tapOutcome(tappedRow, tappedCol, front ? l.direction : oppositeDirection(l.direction), l.length,
                   [&](int32_t r, int32_t c) {
                       // A taken cell counts as blocked before it is checked for an exit, so an
                       // exit under another vehicle stops the move.
                       if (occ.taken(r, c)) return CellAhead::Blocked;
                       return exitCell(r, c) ? CellAhead::Exit : CellAhead::Free;
                   });
    if (!outcome.moves()) return false;
    const int cells = outcome.cells;
    const bool free = outcome.offBoard;
    const int exitDistance = outcome.exitDistance;

    uint8_t newCode;
    // Reaching an exit takes precedence over driving off the board. A vehicle that stays on the
    // board moves along its line: code 4 driven 3 cells toward the high end becomes 7.
    if (exitDistance > 0) newCode = Gone;
    else if (free) newCode = step < 0 ? OffLow : OffHigh;
    else newCode = static_cast<uint8_t>(code + step * cells);
    next = withCode(s, v, newCode);
    if (detail) {
        *detail = Tap{};
        detail->vehicle = v;
        detail->front = front;
        detail->row = tappedRow;
        detail->col = tappedCol;
        detail->cells = cells;
        detail->leavesBoard = free;
        detail->exits = exitDistance > 0;
        detail->exitDistance = exitDistance > 0 ? exitDistance : 0;
    }
    return true;
}

Board PositionModel::boardAt(const Board& board, State s) const {
    Board out = board;
    for (int v = 0; v < count(); ++v) {
        const uint8_t code = codeOf(s, v);
        const Line& l = lines_[static_cast<size_t>(v)];
        const int size = l.vertical ? Rows : Cols;
        // OffLow places the vehicle length cells before the edge, so its last cell is at -1.
        // OffHigh places its first cell at size, and Gone places it at -100.
        const int pos = onBoard(code) ? code : code == OffLow ? -l.length : code == OffHigh ? size : -100;
        Vehicle& veh = out.vehicles[static_cast<size_t>(v)];
        (l.vertical ? veh.row : veh.col) = pos;
    }
    return out;
}

State PositionModel::stateOf(const Board& board) const {
    State s = 0;
    // Each vehicle's row or column on the board is read as its code, for as many vehicles as both
    // the model and the board hold. The other coordinate is not read.
    for (int v = 0; v < count() && v < static_cast<int>(board.vehicles.size()); ++v) {
        const Vehicle& veh = board.vehicles[static_cast<size_t>(v)];
        s = withCode(s, v, static_cast<uint8_t>(lines_[static_cast<size_t>(v)].vertical ? veh.row : veh.col));
    }
    return s;
}

}  // namespace solver

}  // namespace vantrel
