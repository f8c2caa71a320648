// The catalogue of items that the data generator writes into "Kwix_Level": two item
// packs, their items and the brick ids that levels use to name them.
//
// Levels refer to an item by the id of its first brick, so these ids must stay
// stable once levels have been made from them. Within a pack section the bricks are
// numbered consecutively from the section's first id, in the order of the table
// below (the pack reader numbers them the same way); a static_assert at the end of
// this file checks that the ids written here follow that rule.
//
//   pack   section      first id   items
//   city   background   100        asphalt (blank) .. tunnel          ids 100..119
//   city   vehicles     500        sedan .. limo                      ids 500..517
//   docks  background   200        pier .. ramp                       ids 200..211
//   docks  vehicles     700        jeep .. hauler                     ids 700..717
//
// Brick files: a one-brick item "name" uses "name.bmp"; a vehicle of n cells uses
// "name1.bmp" (the front) to "nameN.bmp" (the rear). Vehicles are drawn front up.
//
// Surfaces of background items: 0 ground that vehicles drive over, 1 an obstacle,
// 2 an exit, 3 the blank item that fills empty cells (only "asphalt" has it).
// Vehicles always have surface 1.
//
// This header has no dependencies beyond the standard library so that other tools
// (the level generator) can include it.
#pragma once

#include <cstddef>
#include <string>

namespace vantrel {

namespace catalogue {

enum class Section { Background, Vehicle };

constexpr int SurfaceGround = 0;
constexpr int SurfaceObstacle = 1;
constexpr int SurfaceExitCell = 2;
constexpr int SurfaceBlankCell = 3;

struct Pack {
    const char* name;       // the first token of the pack file
    const char* fileName;   // the file in "Kwix_Level"
    int backgroundFirstId;
    int vehicleFirstId;
};

struct Entry {
    const char* pack;       // Pack::name
    Section section;
    const char* name;       // item name; vehicle names pluralise by appending "s"
    int surface;            // background surface; 1 for vehicles
    int length;             // number of bricks (cells)
    int firstBrickId;
};

inline constexpr Pack Packs[] = {
    {"city", "city.pck", 100, 500},
    {"docks", "docks.pck", 200, 700},
};

// clang-format off
inline constexpr Entry Items[] = {
    // pack "city", background section
    {"city", Section::Background, "asphalt",   SurfaceBlankCell, 1, 100},  // plain road surface, fills empty cells
    {"city", Section::Background, "road",      SurfaceGround,    1, 101},  // dashed centre line along the cell (Up: vertical)
    {"city", Section::Background, "lane",      SurfaceGround,    1, 102},  // solid edge line on the left side
    {"city", Section::Background, "crossing",  SurfaceGround,    1, 103},  // zebra crossing, stripes across the direction of travel
    {"city", Section::Background, "stopline",  SurfaceGround,    1, 104},  // thick stop line across the bottom
    {"city", Section::Background, "arrow",     SurfaceGround,    1, 105},  // lane arrow pointing up
    {"city", Section::Background, "sidewalk",  SurfaceGround,    1, 106},  // paving slabs
    {"city", Section::Background, "curb",      SurfaceGround,    1, 107},  // sidewalk with the kerb stone on the left
    {"city", Section::Background, "parking",   SurfaceGround,    1, 108},  // parking bay, lines left and right
    {"city", Section::Background, "manhole",   SurfaceGround,    1, 109},  // asphalt with a manhole cover
    {"city", Section::Background, "building",  SurfaceObstacle,  1, 110},  // flat roof with skylights
    {"city", Section::Background, "rooftop",   SurfaceObstacle,  1, 111},  // roof with air conditioning and a neon edge
    {"city", Section::Background, "wall",      SurfaceObstacle,  1, 112},  // brick wall
    {"city", Section::Background, "tree",      SurfaceObstacle,  1, 113},  // tree crown over grass
    {"city", Section::Background, "lamp",      SurfaceObstacle,  1, 114},  // sodium street lamp on the sidewalk
    {"city", Section::Background, "hydrant",   SurfaceObstacle,  1, 115},  // fire hydrant on the sidewalk
    {"city", Section::Background, "barrier",   SurfaceObstacle,  1, 116},  // striped road barrier
    {"city", Section::Background, "water",     SurfaceObstacle,  1, 117},  // canal water
    {"city", Section::Background, "exit",      SurfaceExitCell,  1, 118},  // green exit chevrons pointing up
    {"city", Section::Background, "tunnel",    SurfaceExitCell,  1, 119},  // tunnel mouth, the way out at the top
    // pack "city", vehicle section
    {"city", Section::Vehicle,    "sedan",     SurfaceObstacle,  2, 500},
    {"city", Section::Vehicle,    "taxi",      SurfaceObstacle,  2, 502},
    {"city", Section::Vehicle,    "coupe",     SurfaceObstacle,  2, 504},
    {"city", Section::Vehicle,    "cruiser",   SurfaceObstacle,  2, 506},  // police car
    {"city", Section::Vehicle,    "van",       SurfaceObstacle,  2, 508},
    {"city", Section::Vehicle,    "pickup",    SurfaceObstacle,  2, 510},
    {"city", Section::Vehicle,    "truck",     SurfaceObstacle,  3, 512},
    {"city", Section::Vehicle,    "limo",      SurfaceObstacle,  3, 515},
    // pack "docks", background section
    {"docks", Section::Background, "pier",      SurfaceGround,    1, 200},  // wooden planks
    {"docks", Section::Background, "gravel",    SurfaceGround,    1, 201},
    {"docks", Section::Background, "rails",     SurfaceGround,    1, 202},  // crane rails running up
    {"docks", Section::Background, "grass",     SurfaceGround,    1, 203},
    {"docks", Section::Background, "container", SurfaceObstacle,  1, 204},
    {"docks", Section::Background, "crates",    SurfaceObstacle,  1, 205},
    {"docks", Section::Background, "bollard",   SurfaceObstacle,  1, 206},
    {"docks", Section::Background, "fence",     SurfaceObstacle,  1, 207},
    {"docks", Section::Background, "shed",      SurfaceObstacle,  1, 208},
    {"docks", Section::Background, "harbour",   SurfaceObstacle,  1, 209},  // harbour water
    {"docks", Section::Background, "gate",      SurfaceExitCell,  1, 210},  // open harbour gate, the way out at the top
    {"docks", Section::Background, "ramp",      SurfaceExitCell,  1, 211},  // ferry ramp, the way out at the top
    // pack "docks", vehicle section
    {"docks", Section::Vehicle,    "jeep",      SurfaceObstacle,  2, 700},
    {"docks", Section::Vehicle,    "minivan",   SurfaceObstacle,  2, 702},
    {"docks", Section::Vehicle,    "flatbed",   SurfaceObstacle,  3, 704},  // covered load
    {"docks", Section::Vehicle,    "dumper",    SurfaceObstacle,  3, 707},
    {"docks", Section::Vehicle,    "tanker",    SurfaceObstacle,  4, 710},
    {"docks", Section::Vehicle,    "hauler",    SurfaceObstacle,  4, 714},
};
// clang-format on

inline constexpr std::size_t ItemCount = sizeof(Items) / sizeof(Items[0]);
inline constexpr std::size_t PackCount = sizeof(Packs) / sizeof(Packs[0]);

// The file of brick k (0 = front) of an item, relative to "Kwix_Level".
inline std::string brickFileName(const Entry& item, int k) {
    if (item.length == 1) return std::string(item.name) + ".bmp";
    return std::string(item.name) + std::to_string(k + 1) + ".bmp";
}

namespace detail {
constexpr bool sameText(const char* a, const char* b) {
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Every section numbers its bricks consecutively from its first id, and the items of
// a pack are grouped: its background section first, then its vehicles.
constexpr bool idsFollowPackOrder() {
    for (const Pack& pack : Packs) {
        int nextBackground = pack.backgroundFirstId;
        int nextVehicle = pack.vehicleFirstId;
        bool inVehicles = false;
        for (const Entry& item : Items) {
            if (!sameText(item.pack, pack.name)) continue;
            if (item.length < 1) return false;
            if (item.section == Section::Background) {
                if (inVehicles || item.length != 1 || item.firstBrickId != nextBackground) return false;
                nextBackground += item.length;
            } else {
                inVehicles = true;
                if (item.length < 2 || item.surface != SurfaceObstacle || item.firstBrickId != nextVehicle) return false;
                nextVehicle += item.length;
            }
        }
    }
    return true;
}

// No brick id is used twice over all packs.
constexpr bool idsAreUnique() {
    for (std::size_t i = 0; i < ItemCount; ++i)
        for (std::size_t j = i + 1; j < ItemCount; ++j) {
            const Entry& a = Items[i];
            const Entry& b = Items[j];
            if (a.firstBrickId < b.firstBrickId + b.length && b.firstBrickId < a.firstBrickId + a.length)
                return false;
        }
    return true;
}

constexpr int blankCount() {
    int n = 0;
    for (const Entry& item : Items)
        if (item.section == Section::Background && item.surface == SurfaceBlankCell) ++n;
    return n;
}
}  // namespace detail

static_assert(detail::idsFollowPackOrder(), "brick ids must follow the pack order");
static_assert(detail::idsAreUnique(), "brick ids must not overlap between items");
static_assert(detail::blankCount() == 1, "exactly one blank item");

}  // namespace catalogue

}  // namespace vantrel
