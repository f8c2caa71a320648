// The marks the board shows over its pieces: the hint's ring, in the frames of its
// pulse, and the key tag of a vehicle to be stolen. Both are coverage masks, white
// shapes on black, which the game paints in its own colours (play/BoardMarkPictures.h
// gives their layout).
#pragma once

#include <memory>

#include "tools/datagen/Art.h"

namespace vantrel {

namespace markart {

// "hintring.png": the halo row over the ring row, a frame per step of the pulse.
std::unique_ptr<art::Canvas> makeHintRing();
// "stolen.png": the key's halo beside the key.
std::unique_ptr<art::Canvas> makeStolenMark();

}  // namespace markart

}  // namespace vantrel
