// Designs the maker's levels: street layouts with buildings, exits at the ends of
// the streets, parked vehicles jammed together and one to three vehicles to steal.
// Only levels that the solver can win are kept, and they are climbed towards the
// difficulty that their place in the collection asks for.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/levelgen/LevelDesign.h"
#include "tools/solver/Solver.h"

namespace levelgen {

// What level number n (1-based) of a collection of count levels should be.
struct LevelPlan {
    int number = 1;
    int minTaps = 1;    // the shortest win must take at least this many taps
    int maxTaps = 3;    // and at most this many
    int stolen = 1;     // vehicles to steal
    int minVehicles = 2;
    int maxVehicles = 6;
    bool docks = false;  // the harbour look instead of the city
    int lots = 1;        // parking lots, each with its own exit
};

LevelPlan planFor(int number, int count);

struct GeneratedLevel {
    LevelDesign design;
    solver::Result solution;
    uint64_t seed = 0;
    int attempts = 0;
    int plannedNumber = 0;  // the level number it was designed for
};

// One attempt from one seed. True when the result fits the plan.
bool generateFromSeed(const LevelPlan& plan, uint64_t seed, GeneratedLevel& out);

// Tries seeds from firstSeed on until one fits (at most maxAttempts of them).
bool generateLevel(const LevelPlan& plan, uint64_t firstSeed, int maxAttempts, GeneratedLevel& out);

// The first level, which teaches the front and the rear tap.
LevelDesign tutorialLevel();

// Seconds for the level: the driving time of its shortest win at 60 frames per
// second, plus thinking time that shrinks as the player advances; at least 20.
int timeLimitFor(const LevelPlan& plan, const solver::Result& solution, int count);

}  // namespace levelgen
