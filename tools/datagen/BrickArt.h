// The bricks: 20 x 20 pictures of board cells. A background item has one brick; a
// vehicle of n cells is drawn front up as one 20 x 20n strip that is cut into its
// n bricks, front first. Where the ground shows around a vehicle the brick is pure
// magenta (255, 0, 255), the game's transparent colour.
#pragma once

#include <memory>

#include "tools/datagen/Art.h"
#include "tools/datagen/Catalogue.h"

namespace vantrel {

namespace brickart {

constexpr int Cell = 20;

// 20 x (20 * item.length); null for an unknown item name.
std::unique_ptr<art::Canvas> makeItemStrip(const catalogue::Entry& item);
// Brick k of a strip (0 = front).
std::unique_ptr<art::Canvas> sliceBrick(const art::Canvas& strip, int k);
// "empty.bmp", the empty-cell brick: magenta all over. The game repaints the strip
// a moving vehicle uncovers with it, keyed over the saved picture of the street,
// so every pixel must let the street through.
std::unique_ptr<art::Canvas> makeEmptyBrick();

}  // namespace brickart

}  // namespace vantrel
