#include "play/GeneratedGrades.h"

#include "play/Hint.h"

namespace vantrel {

namespace levelgen {

namespace {

constexpr Grade grades[GradeCount] = {
    {1, 5, 9},
    {2, 10, 15},
    {3, 16, 21},
    {4, 22, 29},
    {5, 30, 60},
};

}  // namespace

const Grade* gradeNumbered(int grade) {
    return grade >= 1 && grade <= GradeCount ? &grades[grade - 1] : nullptr;
}

const Grade* gradeOfTaps(int taps) {
    for (const Grade& g : grades)
        if (taps >= g.minTaps && taps <= g.maxTaps) return &g;
    return nullptr;
}

LevelPlan planForSeed(uint64_t seed) {
    const int family = static_cast<int>(seed / SeedsPerFamily);
    const uint64_t k = seed % SeedsPerFamily;
    const Grade& grade = grades[family >= 1 && family <= GradeCount ? family - 1 : 0];
    LevelPlan p;
    // The first design's draws are seeded apart from the maker's levels.
    p.number = 1000 + grade.number;
    // Aimed anywhere within the grade, so that its levels spread over it; the
    // hardest only at its floor, which is hard enough to reach.
    const int span = grade.number == GradeCount ? 1 : grade.maxTaps - grade.minTaps + 1;
    p.minTaps = grade.minTaps + static_cast<int>(k % static_cast<uint64_t>(span));
    p.maxTaps = grade.maxTaps;
    // A climb that stalls gives the best level it reached, for a lower grade.
    p.settleForBest = true;
    p.docks = k % 4 == 3;
    // A second vehicle to steal now and then.
    p.stolen = k % 5 == 0 ? 2 : 1;
    // Every level within the hint's budget, so that a hint always comes.
    p.hintPositions = HintPositionBudget;
    p.climbSteps = 3000;
    // A climb that has not got further for long seldom gets going again: a
    // fresh seed gets there sooner.
    p.stallSearches = grade.number <= 3 ? 300 : grade.number == 4 ? 400 : 500;
    switch (grade.number) {
    case 1:
        p.lotRows = 5;
        p.lotCols = 4;
        p.startVehicles = 4;
        p.maxVehicles = 7;
        p.streets = k % 3 == 1;
        p.looseStreets = true;
        break;
    case 2:
        p.lotRows = 5;
        p.lotCols = 5;
        p.startVehicles = 4;
        p.maxVehicles = 9;
        p.streets = k % 6 == 1;
        p.looseStreets = true;
        p.tapperFactor = 16;
        break;
    case 3:
        p.lotRows = 7;
        p.lotCols = 6;
        p.startVehicles = 5;
        p.maxVehicles = 11;
        p.tapperFactor = 24;
        break;
    case 4:
        p.lotRows = 7;
        p.lotCols = 6;
        p.startVehicles = 6;
        p.maxVehicles = 13;
        p.tapperFactor = 24;
        break;
    default:
        p.lotRows = 7;
        p.lotCols = 6;
        p.startVehicles = 7;
        p.maxVehicles = 16;
        p.stolen = 1;
        p.tapperFactor = 24;
        break;
    }
    return p;
}

}  // namespace levelgen

}  // namespace vantrel
