#include "play/HintMark.h"

#include "graphics/Primitives.h"
#include "graphics/SharedConstants.h"
#include "play/BoardNote.h"
#include "play/Level.h"
#include "play/Piece.h"

namespace vantrel {

namespace {

// The ring in the neon cyan of the signs over a dark halo, both fading as the
// ring grows: steps 0..HintRingFrames-1 at these strengths.
constexpr Color565 RingColour = rgb565(5, 56, 31);
constexpr Color565 HaloColour = ColorBlack;
constexpr int32_t RingStrength[HintRingFrames] = {255, 255, 240, 210, 170, 120};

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

void HintMark::redrawAround(Level& level, int32_t row, int32_t column) {
    for (int32_t r = row - 1; r <= row + 1; ++r)
        for (int32_t c = column - 1; c <= column + 1; ++c)
            if (Piece* under = level.gridPiece(r, c)) under->dirty = true;
}

void HintMark::draw(Level& level, FramePtr frame) {
    if (staleMark_) {
        redrawAround(level, staleRow_, staleColumn_);
        staleMark_ = false;
    }
    if (staleNote_) {
        clearBoardNote(level, NoHintText);
        staleNote_ = false;
    }
    if (marking()) {
        const int32_t step = ringStep();
        --markLeft_;
        // Whatever the ring covers now is drawn again from the board next frame,
        // under the next step of the ring or, once it is over, as it was.
        redrawAround(level, last_.row, last_.column);
        if (ring_ && ring_->bits && level.rows() > 0) {
            const CellCentre centre = cellCentre(level.boardRect(), last_.row, last_.column);
            const int32_t left = centre.x - HintRingSize / 2;
            const int32_t top = centre.y - HintRingSize / 2;
            const Rect dest{left, top, left + HintRingSize, top + HintRingSize};
            const int32_t sourceX = step * HintRingSize;
            const int32_t strength = RingStrength[step];
            drawCoverage(HaloColour, *ring_, sourceX, 0, dest, level.boardRect(), strength * 2 / 3, frame);
            drawCoverage(RingColour, *ring_, sourceX, HintRingSize, dest, level.boardRect(), strength, frame);
        }
    }
    if (noting() && level.rows() > 0) {
        --noteLeft_;
        if (noting())
            drawBoardNote(level, NoHintText, frame);
        else
            clearBoardNote(level, NoHintText);
    }
}

}  // namespace vantrel
