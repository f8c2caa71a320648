#include "play/HintMark.h"

#include "graphics/BitmapFont.h"
#include "graphics/Primitives.h"
#include "graphics/SharedConstants.h"
#include "play/Level.h"
#include "play/Piece.h"

namespace vantrel {

namespace {

// The board cursor's colour.
constexpr int BracketRed = 255, BracketGreen = 255, BracketBlue = 0;
// A phase at which drawCornerMarks always draws.
constexpr int ShownPhase = 128;
// The note's strip, near the dark of the top bar: fillRect's 5, 6 and 5 bits.
constexpr int NoteRed = 2, NoteGreen = 4, NoteBlue = 6;

}  // namespace

void HintMark::reset() {
    markLeft_ = 0;
    noteLeft_ = 0;
    staleMark_ = false;
    staleNote_ = false;
    asked_ = false;
}

void HintMark::withdraw() {
    if (marking()) {
        staleMark_ = true;
        staleRow_ = last_.row;
        staleColumn_ = last_.column;
    }
    staleNote_ = staleNote_ || noting();
    markLeft_ = 0;
    noteLeft_ = 0;
}

void HintMark::show(const Hint& hint) {
    withdraw();
    last_ = hint;
    ++given_;
    asked_ = false;
    if (hint.kind == Hint::Kind::Tap) {
        markLeft_ = ShownFrames;
    } else {
        noteLeft_ = ShownFrames;
    }
}

void HintMark::draw(Level& level, FramePtr frame) {
    if (staleMark_) {
        if (Piece* under = level.gridPiece(staleRow_, staleColumn_)) under->dirty = true;
        staleMark_ = false;
    }
    if (staleNote_) {
        redrawNoteCells(level);
        staleNote_ = false;
    }
    if (marking()) {
        const bool on = bracketsOn();
        --markLeft_;
        if (on && level.rows() > 0) {
            const Rect& board = level.boardRect();
            const int32_t left = board.left + last_.column * CellSize;
            const int32_t top = board.top + last_.row * CellSize;
            // Two pixels thick, so that they stand out from the board cursor's.
            for (int32_t inset = 0; inset < 2; ++inset)
                drawCornerMarks(BracketRed, BracketGreen, BracketBlue, ShownPhase,
                                Rect{left + inset, top + inset, left + CellSize - inset, top + CellSize - inset},
                                frame);
        } else if (Piece* under = level.gridPiece(last_.row, last_.column)) {
            // Off, or over: the next frame draws the cell again. A vehicle over
            // it is drawn every frame anyway.
            under->dirty = true;
        }
        if (!marking()) {
            if (Piece* under = level.gridPiece(last_.row, last_.column)) under->dirty = true;
        }
    }
    if (noting() && level.rows() > 0) {
        --noteLeft_;
        const Rect& board = level.boardRect();
        const Rect strip{board.left + NoteFirstColumn * CellSize, board.top + NoteRow * CellSize,
                         board.left + (NoteLastColumn + 1) * CellSize, board.top + (NoteRow + 1) * CellSize};
        if (noting()) {
            fillRect(NoteRed, NoteGreen, NoteBlue, strip, frame);
            drawCornerMarks(BracketRed, BracketGreen, BracketBlue, ShownPhase, strip, frame);
            if (smallFont) {
                const int32_t x = strip.left + (strip.width() - measureText(*smallFont, NoHintText)) / 2;
                const int32_t y = strip.top + (CellSize - smallFont->lineHeight()) / 2;
                drawTextLine(*smallFont, x, y, NoHintText, 255, ColorYellow, frame);
            }
        } else {
            redrawNoteCells(level);
        }
    }
}

void HintMark::redrawNoteCells(Level& level) {
    for (int32_t column = NoteFirstColumn; column <= NoteLastColumn; ++column)
        if (Piece* under = level.gridPiece(NoteRow, column)) under->dirty = true;
}

}  // namespace vantrel
