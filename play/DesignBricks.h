// The items that generated levels are made of, named by the ids of their first
// bricks as the item packs number them (levels store these ids, so they never
// change), with what the generator needs to know of each without the packs: its
// surface and its length in cells.
#pragma once

#include <cstdint>

namespace vantrel {

namespace levelgen {

namespace city {
constexpr int32_t Asphalt = 100, Road = 101, Lane = 102, Crossing = 103, Stopline = 104, Arrow = 105,
                  Sidewalk = 106, Curb = 107, Parking = 108, Manhole = 109;
constexpr int32_t Building = 110, Rooftop = 111, Wall = 112, Tree = 113, Lamp = 114, Hydrant = 115,
                  Barrier = 116, Water = 117;
constexpr int32_t Exit = 118, Tunnel = 119;
constexpr int32_t Cars[] = {500, 502, 504, 506, 508, 510};
constexpr int32_t Trucks[] = {512, 515};
}  // namespace city

namespace docks {
constexpr int32_t Pier = 200, Gravel = 201, Rails = 202, Grass = 203;
constexpr int32_t Container = 204, Crates = 205, Bollard = 206, Fence = 207, Shed = 208, Harbour = 209;
constexpr int32_t Gate = 210, Ramp = 211;
constexpr int32_t Cars[] = {700, 702};
constexpr int32_t Trucks[] = {704, 707};
constexpr int32_t Long[] = {710, 714};
}  // namespace docks

struct DesignBrick {
    int32_t firstBrickId;
    int32_t surface;  // as an item's surface: 0 ground, 1 an obstacle, 2 an exit, 3 blank
    int32_t length;   // cells
};

// Every item of the two packs; null for an id that is none of them.
const DesignBrick* designBrick(int32_t firstBrickId);

}  // namespace levelgen

}  // namespace vantrel
