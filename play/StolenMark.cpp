#include "play/StolenMark.h"

#include "graphics/Primitives.h"
#include "play/BoardMarkPictures.h"
#include "play/Piece.h"

namespace vantrel {

namespace {

// The key in the street lights' gold, over a dark halo that sets it off from any
// car's paint.
constexpr Color565 HaloColour = rgb565(1, 2, 2);
constexpr Color565 KeyColour = rgb565(31, 46, 8);

}  // namespace

void drawStolenMark(const Piece& vehicle, const ImageInfo& mark, const Rect& clip, FramePtr frame) {
    const int32_t strength = vehicle.alpha();
    if (strength <= 0 || !mark.bits || mark.width < 2 * StolenMarkSize || mark.height < StolenMarkSize) return;
    const int32_t left = vehicle.x + (vehicle.boxWidth() - StolenMarkSize) / 2;
    const int32_t top = vehicle.y + (vehicle.boxHeight() - StolenMarkSize) / 2;
    const Rect dest{left, top, left + StolenMarkSize, top + StolenMarkSize};
    drawCoverage(HaloColour, mark, 0, 0, dest, clip, strength, frame);
    drawCoverage(KeyColour, mark, StolenMarkSize, 0, dest, clip, strength, frame);
}

}  // namespace vantrel
