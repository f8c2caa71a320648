// The grades of the generated collection: levels beyond the maker's sixty, made
// on demand from recipes (GeneratedLevels.h), five grades from a handful of taps
// to thirty and more. A grade says how long the shortest win of each of its
// levels is.
//
// Each grade also has a family of plans that the level generator designs from:
// a recipe's seed names the family (seed / SeedsPerFamily) and draws the plan's
// look from the rest. A climb aimed at a grade that stalls short of it gives a
// level of a lower grade, so a level's plan may come from the family of a higher
// grade than its own.
#pragma once

#include <cstdint>

#include "play/LevelPlan.h"

namespace vantrel {

namespace levelgen {

constexpr int GradeCount = 5;
constexpr uint64_t SeedsPerFamily = 1'000'000;

struct Grade {
    int number;   // 1 .. GradeCount
    int minTaps;  // every level's shortest win takes at least this many taps
    int maxTaps;  // and at most this many
};

// Grade 1 to GradeCount; null for any other number.
const Grade* gradeNumbered(int grade);
// The grade of a level with this shortest win; null when none takes it.
const Grade* gradeOfTaps(int taps);

// The plan of the seed's family, drawn from the seed: the taps it climbs to
// (within the family's grade), the size of the lot and how many vehicles, the
// look. A recipe makes its level only with the plan it was found with.
LevelPlan planForSeed(uint64_t seed);

}  // namespace levelgen

}  // namespace vantrel
