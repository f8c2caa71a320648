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

}  // namespace

void HintMark::reset() {
    markLeft_ = 0;
    noteLeft_ = 0;
    asked_ = false;
}

void HintMark::show(const Hint& hint) {
    last_ = hint;
    ++given_;
    asked_ = false;
    if (hint.kind == Hint::Kind::Tap) {
        markLeft_ = ShownFrames;
    } else {
        noteLeft_ = ShownFrames;
    }
}

void HintMark::draw(Level& level, const ImageInfo& background, FramePtr frame) {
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
    if (noting()) {
        --noteLeft_;
        if (background.bits) blit(background, NoteArea.left, NoteArea.top, NoteArea, frame, false);
        if (noting() && smallFont) {
            const int32_t width = measureText(*smallFont, NoHintText);
            const int32_t x = NoteArea.left + (NoteArea.width() - width) / 2;
            drawTextLine(*smallFont, x, NoteArea.top + 2, NoHintText, 255, ColorYellow, frame);
        }
    }
}

}  // namespace vantrel
