#include "play/BoardCursor.h"

#include <algorithm>

#include "base/InputState.h"
#include "graphics/Primitives.h"
#include "play/Level.h"
#include "play/Piece.h"

namespace vantrel {

namespace {

// The editor's cursor colour, at a phase that always shows.
constexpr int BracketRed = 255, BracketGreen = 255, BracketBlue = 0;
constexpr int ShownPhase = 128;

}  // namespace

void BoardCursor::reset() {
    row_ = StartRow;
    column_ = StartColumn;
}

bool BoardCursor::takeKey(int32_t key, Level& level, TapReport* tapped) {
    int32_t dRow = 0, dColumn = 0;
    switch (key) {
    case KeyUp: dRow = -1; break;
    case KeyDown: dRow = 1; break;
    case KeyLeft: dColumn = -1; break;
    case KeyRight: dColumn = 1; break;
    default:
        if (!isConfirmKey(key)) return false;
        break;
    }
    if (!shown_) {
        // The first key shows where the cursor is before it does anything.
        shown_ = true;
        return true;
    }
    if (dRow == 0 && dColumn == 0) {
        TapReport report = level.tapCell(row_, column_);
        if (tapped) *tapped = std::move(report);
        return true;
    }
    const int32_t row = std::clamp(row_ + dRow, 0, std::max(level.rows() - 1, 0));
    const int32_t column = std::clamp(column_ + dColumn, 0, std::max(level.cols() - 1, 0));
    if (row == row_ && column == column_) return true;
    // The cell left is drawn again from its background piece; the vehicles are
    // drawn over it every frame anyway.
    if (Piece* left = level.gridPiece(row_, column_)) left->dirty = true;
    row_ = row;
    column_ = column;
    return true;
}

void BoardCursor::draw(const Level& level, FramePtr frame) const {
    if (!shown_ || level.rows() == 0) return;
    const Rect& board = level.boardRect();
    const int32_t left = board.left + column_ * CellSize;
    const int32_t top = board.top + row_ * CellSize;
    drawCornerMarks(BracketRed, BracketGreen, BracketBlue, ShownPhase, Rect{left, top, left + CellSize, top + CellSize},
                    frame);
}

}  // namespace vantrel
