/*
 * Works out a centred strip of whole cells across row BoardNoteRow that is wide enough for a text,
 * then draws it or marks the cells under it to be drawn again. The strip's rectangle, the drawing
 * and the clearing all start from noteCells, so a note is cleared from exactly the cells it was
 * drawn over only when the same text is passed each time.
 */
#include "play/BoardNote.h"

#include <algorithm>

#include "graphics/BitmapFont.h"
#include "graphics/Primitives.h"
#include "play/Level.h"
#include "play/Piece.h"
#include "ui/TextBox.h"

namespace vantrel {

namespace {

// The strip, near the dark of the top bar, and its frame, a dim street light:
// fillRect's 5, 6 and 5 bits.
constexpr int StripRed = 2, StripGreen = 4, StripBlue = 6;
constexpr int FrameRed = 20, FrameGreen = 28, FrameBlue = 4;
// Room left and right of the text inside the strip.
constexpr int32_t TextMargin = 6;

// An inclusive range of columns; the default, with last below first, stands for no strip at all.
struct NoteCells {
    int32_t first = 0;
    int32_t last = -1;
};

// Empty when the board has no note row. Otherwise the text width plus both margins is rounded up
// to whole cells: text 50 wide with 16-pixel cells gives (50 + 12 + 15) / 16 = 4, which the clamp
// raises to BoardNoteMinimumCells.
NoteCells noteCells(const Level& level, const std::string& text) {
    if (level.rows() <= BoardNoteRow || level.cols() < 1) return {};
    const int32_t textWidth = smallFont ? drawnWidth(*smallFont, text) : 0;
    int32_t cells = (textWidth + 2 * TextMargin + CellSize - 1) / CellSize;
    // The lower bound is held to the board's width so that clamp never gets a minimum above its
    // maximum on a narrow board; a text wider than the board is cut to fit when drawn.
    cells = std::clamp(cells, std::min(BoardNoteMinimumCells, level.cols()), level.cols());
    // When the leftover is odd, the extra column goes to the right: 6 cells on 13 columns start at
    // (13 - 6) / 2 = 3.
    const int32_t first = (level.cols() - cells) / 2;
    return NoteCells{first, first + cells - 1};
}

}  // namespace

Rect boardNoteStrip(const Level& level, const std::string& text) {
    const NoteCells cells = noteCells(level, text);
    if (cells.last < cells.first) return Rect{};
    const Rect& board = level.boardRect();
    return Rect{board.left + cells.first * CellSize, board.top + BoardNoteRow * CellSize,
                board.left + (cells.last + 1) * CellSize, board.top + (BoardNoteRow + 1) * CellSize};
}

void drawBoardNote(const Level& level, const std::string& text, FramePtr frame) {
    const Rect strip = boardNoteStrip(level, text);
    // No board, so nothing to draw.
    if (strip.width() <= 0) return;
    // The frame colour fills the whole strip, and the inner fill inset by one pixel leaves a
    // one-pixel frame around it.
    fillRect(FrameRed, FrameGreen, FrameBlue, strip, frame);
    fillRect(StripRed, StripGreen, StripBlue, Rect{strip.left + 1, strip.top + 1, strip.right - 1, strip.bottom - 1},
             frame);
    // Without the small font the strip is still drawn, only empty.
    if (!smallFont) return;
    // The text is shortened to fit between the margins and centred on the width of what remains.
    const std::string shown = fittedText(*smallFont, text, strip.width() - 2 * TextMargin);
    const int32_t x = strip.left + (strip.width() - drawnWidth(*smallFont, shown)) / 2;
    const int32_t y = strip.top + (CellSize - smallFont->lineHeight()) / 2;
    drawTextLine(*smallFont, x, y, shown, 255, ColorYellow, frame);
}

// Must be given the text that was drawn, since that text decides which cells are marked.
void clearBoardNote(Level& level, const std::string& text) {
    const NoteCells cells = noteCells(level, text);
    for (int32_t column = cells.first; column <= cells.last; ++column)
        if (Piece* under = level.gridPiece(BoardNoteRow, column)) under->dirty = true;
}

}  // namespace vantrel
