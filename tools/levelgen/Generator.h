// Designs the maker's levels: a parking lot or crossing streets with buildings,
// parks and exits at the ends of the streets, vehicles jammed on their lines and
// one to three of them to steal. The start of a design is the hardest arrangement
// of its vehicles (ClusterSearch). The search climbs: it changes the design one
// vehicle or one island at a time and keeps every change after which the hardest
// start is at least as far from a win, until the win is as long as the level's
// place in the collection asks for. The changes are drawn from the design's seed
// and their number, so the seed and the numbers of the kept changes make the
// level again without the search.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelgen/LevelDesign.h"
#include "play/Solver.h"

namespace vantrel {

namespace levelgen {

// What level number n (1-based) of a collection of count levels should be.
struct LevelPlan {
    int number = 1;
    int minTaps = 1;           // the shortest win must take at least this many taps
    int maxTaps = 3;           // and at most this many
    int stolen = 1;            // vehicles to steal
    int lotRows = 4;           // the parking lot
    int lotCols = 4;
    int startVehicles = 3;     // vehicles of the first design
    int maxVehicles = 6;
    bool docks = false;        // the harbour look instead of the city
    bool streets = false;      // crossing streets instead of a parking lot
    bool looseStreets = false; // dead ends, and exits for parked vehicles too
    bool climbToEnd = false;   // keep climbing past minTaps for the longest win found
    int climbSteps = 200;      // changes the search tries on one design
    double tapperFactor = 0;   // a random tapper needs at least this many times the shortest win
};

LevelPlan planFor(int number, int count);

// Most positions reachable from a level's start: a hint is a search over them.
constexpr uint64_t MaxReachable = 150'000;

// How a level is made: the seed of its first design and the numbers of the
// changes that the search kept, in order.
struct LevelRecipe {
    uint64_t seed = 0;
    std::vector<uint16_t> steps;
};

struct GeneratedLevel {
    LevelDesign design;
    solver::Result solution;
    LevelRecipe recipe;
    int attempts = 0;
    int plannedNumber = 0;      // the level number it was designed for
    uint64_t reachable = 0;     // positions reachable from the start
    uint64_t arrangements = 0;  // arrangements of the vehicles the start was chosen from
    double tapperMean = 0;      // taps of the random tapper, when the plan asks for it
};

// Makes the level of a recipe. False, with the reason, when the result does not
// fit the plan (the generator changed since the recipe was found).
bool makeLevel(const LevelPlan& plan, const LevelRecipe& recipe, GeneratedLevel& out, std::string& why);

// One climb from one seed. True when it ends in a level that fits the plan;
// out.recipe then makes it again.
bool searchLevel(const LevelPlan& plan, uint64_t seed, GeneratedLevel& out);

// Climbs from seeds firstSeed, firstSeed + 1, ... until one fits (at most attempts).
bool findLevel(const LevelPlan& plan, uint64_t firstSeed, int attempts, GeneratedLevel& out);

// The first level, which teaches the front and the rear tap.
LevelDesign tutorialLevel();

// Whole seconds for a level with this win: the driving time of its taps at 60
// frames per second, plus thinking time that grows with the taps.
int timeLimitFor(const solver::Result& solution);

}  // namespace levelgen

}  // namespace vantrel
