// The marks the board shows over its pieces (play/BoardMarkPictures.h gives their
// layout): the hint's ring, in the frames of its pulse, a coverage mask (white on
// black) that the game paints in its own colours; and the key tag of a vehicle to be
// stolen, in its colours over the bricks' transparent magenta.
#pragma once

#include <memory>

#include "tools/datagen/Art.h"

namespace vantrel {

namespace markart {

// "hintring.png": the halo row over the ring row, a frame per step of the pulse.
std::unique_ptr<art::Canvas> makeHintRing();
// "stolen.png": the gold key with its dark halo.
std::unique_ptr<art::Canvas> makeStolenMark();
// "stars.png": the stars of a win, large and small, earned and not
// (screens/StarPictures.h).
std::unique_ptr<art::Canvas> makeStars();

}  // namespace markart

}  // namespace vantrel
