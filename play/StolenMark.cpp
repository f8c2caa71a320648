#include "play/StolenMark.h"

#include "graphics/Primitives.h"
#include "play/BoardMarkPictures.h"
#include "play/Piece.h"

namespace vantrel {

void drawStolenMark(const Piece& vehicle, const ImageInfo& mark, const Rect& clip, FramePtr frame) {
    // Steady while the vehicle blinks, so that the key marks it through the blinks
    // (and a board drawn over itself, as the previews are, shows it unchanged);
    // fading with it as it fades in or leaves through an exit.
    const int32_t strength = vehicle.blinking ? 255 : vehicle.alpha();
    if (strength <= 0 || !mark.bits || mark.width < StolenMarkSize || mark.height < StolenMarkSize) return;
    const int32_t left = vehicle.x + (vehicle.boxWidth() - StolenMarkSize) / 2;
    const int32_t top = vehicle.y + (vehicle.boxHeight() - StolenMarkSize) / 2;
    const Rect source{0, 0, StolenMarkSize - 1, StolenMarkSize - 1};
    const Rect dest{left, top, left + StolenMarkSize - 1, top + StolenMarkSize - 1};
    drawSprite(mark, source, dest, strength, frame, &clip, true, 0, false);
}

}  // namespace vantrel
