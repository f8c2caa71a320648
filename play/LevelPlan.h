// What a generated level should be: how its first design is laid out, how far
// its design may grow, and the shortest win the search climbs to.
#pragma once

#include <cstdint>

namespace vantrel {

namespace levelgen {

struct LevelPlan {
    int number = 1;            // of the level in its collection; it seeds the first design's draws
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
    uint64_t hintPositions = 0;  // the solver finds the shortest win within this many positions (0: any)
    int stallSearches = 0;     // the climb gives up when its win has not grown for this many searches (0: never)
    bool settleForBest = false;  // a climb that falls short of minTaps ends in the longest win it reached
};

// Most positions reachable from a level's start: a hint is a search over them.
constexpr uint64_t MaxReachable = 150'000;

}  // namespace levelgen

}  // namespace vantrel
