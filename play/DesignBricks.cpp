/*
 * Holds a fixed table of every item a generated level can use, each keyed by its first brick id
 * with a surface and a length in cells, and looks entries up by that id. The literal ids are the
 * cars and trucks listed in the header; they span two to four cells.
 */
#include "play/DesignBricks.h"

#include "data/Item.h"

namespace vantrel {

namespace levelgen {

namespace {

// Surface 0, which the table uses for roads and yards that vehicles may cover.
constexpr int32_t Ground = 0;

// clang-format off
constexpr DesignBrick bricks[] = {
    {city::Asphalt, SurfaceBlank, 1}, {city::Road, Ground, 1}, {city::Lane, Ground, 1}, {city::Crossing, Ground, 1},
    {city::Stopline, Ground, 1}, {city::Arrow, Ground, 1}, {city::Sidewalk, Ground, 1}, {city::Curb, Ground, 1},
    {city::Parking, Ground, 1}, {city::Manhole, Ground, 1},
    {city::Building, SurfaceNonCoverable, 1}, {city::Rooftop, SurfaceNonCoverable, 1},
    {city::Wall, SurfaceNonCoverable, 1}, {city::Tree, SurfaceNonCoverable, 1}, {city::Lamp, SurfaceNonCoverable, 1},
    {city::Hydrant, SurfaceNonCoverable, 1}, {city::Barrier, SurfaceNonCoverable, 1},
    {city::Water, SurfaceNonCoverable, 1},
    {city::Exit, SurfaceExit, 1}, {city::Tunnel, SurfaceExit, 1},
    {500, SurfaceNonCoverable, 2}, {502, SurfaceNonCoverable, 2}, {504, SurfaceNonCoverable, 2},
    {506, SurfaceNonCoverable, 2}, {508, SurfaceNonCoverable, 2}, {510, SurfaceNonCoverable, 2},
    {512, SurfaceNonCoverable, 3}, {515, SurfaceNonCoverable, 3},
    {docks::Pier, Ground, 1}, {docks::Gravel, Ground, 1}, {docks::Rails, Ground, 1}, {docks::Grass, Ground, 1},
    {docks::Container, SurfaceNonCoverable, 1}, {docks::Crates, SurfaceNonCoverable, 1},
    {docks::Bollard, SurfaceNonCoverable, 1}, {docks::Fence, SurfaceNonCoverable, 1},
    {docks::Shed, SurfaceNonCoverable, 1}, {docks::Harbour, SurfaceNonCoverable, 1},
    {docks::Gate, SurfaceExit, 1}, {docks::Ramp, SurfaceExit, 1},
    {700, SurfaceNonCoverable, 2}, {702, SurfaceNonCoverable, 2},
    {704, SurfaceNonCoverable, 3}, {707, SurfaceNonCoverable, 3},
    {710, SurfaceNonCoverable, 4}, {714, SurfaceNonCoverable, 4},
};
// clang-format on

}  // namespace

// A linear scan returning the first match; the pointer refers to the static table and stays valid
// for the whole program.
const DesignBrick* designBrick(int32_t firstBrickId) {
    for (const DesignBrick& b : bricks)
        if (b.firstBrickId == firstBrickId) return &b;
    return nullptr;
}

}  // namespace levelgen

}  // namespace vantrel
