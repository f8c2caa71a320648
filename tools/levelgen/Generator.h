// Designs levels from blueprints (play/Blueprint.h). The start of a blueprint is
// the hardest arrangement of its vehicles (ClusterSearch). The search climbs: it
// changes the blueprint one vehicle or one island at a time and keeps every
// change after which the hardest start is at least as far from a win, until the
// win is as long as the plan asks for. The seed and the numbers of the kept
// changes make the level again without the search.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "play/Blueprint.h"
#include "play/LevelDesign.h"
#include "play/LevelPlan.h"
#include "play/Solver.h"

namespace vantrel {

namespace levelgen {

// What level number n (1-based) of the maker's collection of count levels should be.
LevelPlan planFor(int number, int count);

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
    std::vector<uint8_t> startCodes;  // where each vehicle stands along its line at the start (found by a search)
};

// How a climb went: the searches of hardest starts it ran, and each change it kept.
struct ClimbLog {
    struct Kept {
        int searches;       // run so far
        double cpuSeconds;  // spent so far
        int taps;           // the hardest start's shortest win after the change
    };
    std::vector<Kept> kept;
    int searches = 0;
    double cpuSeconds = 0;
    int taps = 0;  // at the end
    bool found = false;
};

// Makes the level of a recipe. False, with the reason, when the result does not
// fit the plan (the generator changed since the recipe was found).
bool makeLevel(const LevelPlan& plan, const LevelRecipe& recipe, GeneratedLevel& out, std::string& why);

// One climb from one seed. True when it ends in a level that fits the plan;
// out.recipe then makes it again.
bool searchLevel(const LevelPlan& plan, uint64_t seed, GeneratedLevel& out, ClimbLog* log = nullptr);

// Climbs from seeds firstSeed, firstSeed + 1, ... until one fits (at most attempts).
bool findLevel(const LevelPlan& plan, uint64_t firstSeed, int attempts, GeneratedLevel& out);

// The processor time of the calling thread so far: searches are measured by it,
// since the machine they run on is shared.
double threadCpuSeconds();

// The slow plain search (GraphClusterSearch.h) for the climbs from now on, to
// measure the fast one against.
void usePlainClusterSearch(bool plain);

// The first level, which teaches the front and the rear tap.
LevelDesign tutorialLevel();

}  // namespace levelgen

}  // namespace vantrel
