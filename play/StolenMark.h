// The tag on the roof of a vehicle to be stolen: a gold key with a dark halo, in
// the middle of the vehicle. The vehicles to steal blink when a level starts; the
// key stays with them for the whole level, so that they are known by a shape of
// their own, not by their colour.
#pragma once

#include "graphics/Display.h"
#include "graphics/ImageInfo.h"
#include "graphics/SharedConstants.h"

namespace vantrel {

class Piece;

// Draws the tag over the vehicle just drawn, kept inside the clip (as the vehicle's
// own: the board): whole
// while the vehicle blinks, else as strong as the vehicle is (it fades in and out
// with it). The mark is the picture
// "Kwix\\stolen.png" (play/BoardMarkPictures.h).
void drawStolenMark(const Piece& vehicle, const ImageInfo& mark, const Rect& clip, FramePtr frame);

}  // namespace vantrel
