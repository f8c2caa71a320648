// A generated level on its way: a parking lot or crossing streets with buildings,
// parks and exits at the ends of the streets, vehicles jammed on their lines and
// one to three of them to steal. Where along its line a vehicle stands in a
// blueprint only keeps the vehicles apart; the level's start is chosen among all
// arrangements (by the level generator's search, which stores it with the level).
//
// A blueprint is made from a seed, then changed one vehicle or one island at a
// time; every draw comes from the seed and the number of the change, so the seed
// and the numbers of the changes that were kept make the blueprint again, on
// every machine. Any change here changes every level made that way.
#pragma once

#include <cstdint>
#include <vector>

#include "play/LevelDesign.h"
#include "play/LevelPlan.h"
#include "play/Solver.h"

namespace vantrel {

namespace levelgen {

struct ExitSpot {
    int row, col, direction;  // direction: the border it opens to
};

// Where vehicles may stand: a lot (open ground) and streets, with islands of
// trees and lamps inside the lot, and the exits at the ends of some streets.
struct Layout {
    bool open[Rows][Cols] = {};
    bool street[Rows][Cols] = {};    // open cells of a street
    bool vertical[Rows][Cols] = {};  // the street runs up and down
    bool island[Rows][Cols] = {};    // an obstacle within the open ground
    std::vector<ExitSpot> exits;
};

// The parking lot of the plan's size somewhere on the board.
struct Lot {
    int top = 0, left = 0, rows = 0, cols = 0;
    bool contains(int r, int c) const { return r >= top && r < top + rows && c >= left && c < left + cols; }
};

struct Blueprint {
    Layout layout;
    Lot lot;  // empty for crossing streets
    std::vector<PlacedVehicle> vehicles;  // those to steal first
    int stolen = 0;

    bool taken(int r, int c, int except = -1) const;
    // No other vehicle runs along the line of a vehicle to steal: its way out
    // is blocked only by vehicles across it.
    bool alongStolenLine(bool vertical, int r, int c) const;
    bool fits(int r, int c, int length, bool vertical, int except = -1) const;
};

// The first blueprint of a seed: layout, a vehicle to steal on the line of each
// of the first exits, parked vehicles. False when the seed's layout has no room
// for the vehicles to steal.
bool firstBlueprint(const LevelPlan& plan, uint64_t seed, Blueprint& out);

// Change number `step` of a blueprint: a vehicle added, removed, moved or
// swapped for another, or an island of the lot put down or taken away. False
// (and the blueprint as it was) when the drawn change cannot be made.
bool changeBlueprint(const LevelPlan& plan, uint64_t seed, int step, Blueprint& bp);

// The blueprint as the solver sees it.
solver::Board boardOf(const Blueprint& bp);

// The level of the blueprint: the ground under the vehicles and the scenery
// around it, drawn from the seed, and the vehicles where the blueprint has them.
// Nothing of the dressing changes what can be driven where.
LevelDesign dress(const LevelPlan& plan, const Blueprint& bp, uint64_t seed);

}  // namespace levelgen

}  // namespace vantrel
