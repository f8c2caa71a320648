#include "tools/levelgen/Generator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>

#include "play/DesignBricks.h"
#include "play/DesignRandom.h"
#include "tools/levelgen/ClusterSearch.h"
#include "tools/levelgen/GraphClusterSearch.h"
#include "tools/solver/RandomTapper.h"

namespace vantrel {

namespace levelgen {

namespace {

constexpr int Up = 0, Right = 1, Down = 2;

std::atomic<bool> plainSearch{false};

HardestStart hardestStartOf(const Blueprint& d) {
    ClusterLimits limits;
    limits.maxArrangements = 150'000;
    limits.maxPositions = 750'000;
    limits.maxReachable = MaxReachable;
    if (plainSearch) return findHardestStartThroughGraph(boardOf(d), limits);
    return findHardestStart(boardOf(d), limits);
}

bool fitsPlan(const LevelPlan& plan, const HardestStart& start) {
    return start.found && start.taps >= plan.minTaps && start.taps <= plan.maxTaps && start.reachable <= MaxReachable;
}

int tapsOf(const solver::Result& r) { return static_cast<int>(r.taps.size()); }

// The level of a design at its hardest start: dressed, solved, and measured
// against the plan. False with the reason when it does not fit.
bool finish(const LevelPlan& plan, const Blueprint& d, const HardestStart& start, uint64_t seed, GeneratedLevel& out,
            std::string& why) {
    if (!fitsPlan(plan, start)) {
        why = start.found ? "a shortest win of " + std::to_string(start.taps) + " taps from " +
                                std::to_string(start.reachable) + " positions"
                          : "no start found";
        return false;
    }
    LevelDesign level = dress(plan, d, seed);
    for (size_t i = 0; i < level.vehicles.size(); ++i) {
        level.vehicles[i].row = start.board.vehicles[i].row;
        level.vehicles[i].col = start.board.vehicles[i].col;
    }
    const solver::Board board = toBoard(level);
    solver::Result solution = solver::solve(board);
    if (solution.status != solver::Result::Status::Solved || tapsOf(solution) != start.taps) {
        why = "the dressed level plays differently";
        return false;
    }
    if (plan.hintPositions > 0) {
        solver::Limits limits;
        limits.maxStates = plan.hintPositions;
        limits.maxTotalStates = plan.hintPositions;
        if (solver::solve(board, limits).status != solver::Result::Status::Solved) {
            why = "its shortest win lies beyond the hint's budget";
            return false;
        }
    }
    out.tapperMean = 0;
    if (plan.tapperFactor > 0) {
        solver::TapperLimits limits;
        limits.seed = seed + 7;
        limits.maxTapsPerGame = static_cast<uint64_t>(plan.tapperFactor * start.taps * 100);
        const solver::TapperResult tapper = solver::playRandomly(board, limits);
        if (!tapper.ok || tapper.mean() < plan.tapperFactor * start.taps) {
            why = "a random tapper wins it in " + std::to_string(tapper.mean()) + " taps";
            return false;
        }
        out.tapperMean = tapper.mean();
    }
    out.design = level;
    out.solution = std::move(solution);
    out.reachable = start.reachable;
    out.arrangements = start.arrangements;
    return true;
}

}  // namespace

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void usePlainClusterSearch(bool plain) { plainSearch = plain; }

LevelPlan planFor(int number, int count) {
    LevelPlan p;
    p.number = number;
    // The shortest wins climb from 3 taps at level 2 to 42 at the last level,
    // slowly at first and faster later: 16 at the middle, 32 at five sixths.
    const double x = std::clamp(static_cast<double>(number - 2) / std::max(1, count - 2), 0.0, 1.0);
    const double t = x * 58.0;
    int target = static_cast<int>(std::lround(3 + 0.27 * t + 0.006937 * t * t));
    // The top sixth, but for the last level, rises by one tap a level from 32:
    // what it must keep, and a climb the search reaches in fewer tries.
    const int topFrom = count * 5 / 6 + 1;
    if (number >= topFrom && number < count) target = std::min(target, 32 + (number - topFrom));
    p.minTaps = std::max(2, target);
    // From the middle on the climb often stalls a tap short of the curve; a tap
    // less will do there, since the collection is sorted by its wins and still
    // climbs, but never less than 32 in the top sixth.
    if (x >= 0.5 && number < count) p.minTaps = number >= topFrom ? std::max(32, target - 1) : target - 1;
    p.maxTaps = target + 1 + (x > 0.5 ? 1 : 0);
    // The last level climbs as far as the search gets.
    p.climbToEnd = number == count;
    if (p.climbToEnd) p.maxTaps = target + 30;
    // Larger lots and more vehicles as the wins grow; a second vehicle to steal
    // now and then, a third once.
    p.stolen = (number % 5 == 0 && number >= 10 && x < 0.75) ? 2 : 1;
    if (number == count / 2 + 3) p.stolen = 3;
    p.lotRows = 4 + static_cast<int>(std::lround(x * 3));
    p.lotCols = 4 + static_cast<int>(std::lround(x * 2));
    // From the middle on the lot has its full size: in a smaller one the climb
    // seldom gets past twenty taps.
    if (x >= 0.5) {
        p.lotRows = 7;
        p.lotCols = 6;
    }
    p.startVehicles = 3 + static_cast<int>(std::lround(x * 4));
    p.maxVehicles = std::min(static_cast<int>(solver::MaxVehicles), 5 + static_cast<int>(std::lround(x * 11)));
    p.docks = (number % 4 == 3);
    p.streets = number < count / 3 && number % 3 == 1;
    p.looseStreets = x < 0.45;
    p.climbSteps = 100 + 40 * number;
    // From a little before the middle on, so that levels sorted by their wins
    // still ask for thought wherever they land from level 30 on.
    p.tapperFactor = number >= count * 2 / 5 ? 24.0 : 0.0;
    return p;
}

LevelDesign tutorialLevel() {
    LevelDesign d;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) d.cells[r][c] = Cell{((r / 3 + c / 3) % 2) ? city::Building : city::Rooftop,
                                                            (r + c) % 4};
    // Street in column 3 from the exit at the top down to row 10.
    for (int r = 0; r <= 10; ++r) d.cells[r][3] = Cell{city::Road, Up};
    d.cells[0][3] = Cell{city::Exit, Up};
    d.cells[1][3] = Cell{city::Stopline, Down};
    // Street in column 8 from row 2 down to the exit at the bottom.
    for (int r = 2; r < Rows; ++r) d.cells[r][8] = Cell{city::Road, Up};
    d.cells[12][8] = Cell{city::Exit, Down};
    d.cells[11][8] = Cell{city::Stopline, Up};
    // A cross street joining them, with trees along it.
    for (int c = 3; c <= 8; ++c) d.cells[6][c] = Cell{city::Road, Right};
    d.cells[6][3] = Cell{city::Crossing, Up};
    d.cells[6][8] = Cell{city::Crossing, Up};
    for (int c = 4; c <= 7; ++c) d.cells[5][c] = Cell{city::Tree, c % 4};
    // Facing its exit: tap the front. Facing away from it: tap the rear.
    d.vehicles.push_back(PlacedVehicle{city::Cars[1], 7, 3, Up, true});
    d.vehicles.push_back(PlacedVehicle{city::Cars[0], 3, 8, Up, true});
    d.timeLimitSeconds = 60;
    return d;
}

bool makeLevel(const LevelPlan& plan, const LevelRecipe& recipe, GeneratedLevel& out, std::string& why) {
    Blueprint d;
    if (!firstBlueprint(plan, recipe.seed, d)) {
        why = "no first design";
        return false;
    }
    for (uint16_t step : recipe.steps) {
        if (!changeBlueprint(plan, recipe.seed, step, d)) {
            why = "change " + std::to_string(step) + " cannot be made";
            return false;
        }
    }
    if (!finish(plan, d, hardestStartOf(d), recipe.seed, out, why)) return false;
    out.recipe = recipe;
    return true;
}

bool searchLevel(const LevelPlan& plan, uint64_t seed, GeneratedLevel& out, ClimbLog* log) {
    ClimbLog unused;
    ClimbLog& climb = log ? *log : unused;
    climb = ClimbLog{};
    const double cpuAtStart = threadCpuSeconds();
    Blueprint d;
    if (!firstBlueprint(plan, seed, d)) return false;
    HardestStart current = hardestStartOf(d);
    ++climb.searches;
    int taps = current.found && current.reachable <= MaxReachable ? current.taps : 0;
    LevelRecipe recipe{seed, {}};
    // The best design so far, for a climb that goes on past the plan's minimum.
    Blueprint best = d;
    HardestStart bestStart = current;
    size_t bestSteps = 0;
    int longest = taps, longestAt = 0;
    // Now and then a change that shortens the win a little is kept too, which
    // leads the climb off a plateau where no single change helps.
    DesignRandom downhill(seed ^ 0xA5A5A5A5u);
    for (int step = 1; step <= plan.climbSteps && step <= UINT16_MAX; ++step) {
        if (taps >= plan.minTaps && !plan.climbToEnd) break;
        // A climb that has stalled for long seldom gets going again: a fresh
        // seed gets there sooner.
        if (plan.stallSearches > 0 && climb.searches - longestAt > plan.stallSearches) break;
        Blueprint changed = d;
        if (!changeBlueprint(plan, seed, step, changed)) continue;
        const HardestStart start = hardestStartOf(changed);
        ++climb.searches;
        if (!start.found || start.taps > plan.maxTaps || start.reachable > MaxReachable) continue;
        if (start.taps < taps && !(start.taps >= taps - 2 && downhill.chance(8))) continue;
        d = std::move(changed);
        current = start;
        taps = start.taps;
        recipe.steps.push_back(static_cast<uint16_t>(step));
        climb.kept.push_back({climb.searches, threadCpuSeconds() - cpuAtStart, taps});
        if (taps > longest) {
            longest = taps;
            longestAt = climb.searches;
        }
        if (taps > (bestStart.found ? bestStart.taps : 0)) {
            best = d;
            bestStart = current;
            bestSteps = recipe.steps.size();
        }
    }
    LevelPlan finishing = plan;
    if (plan.climbToEnd || (plan.settleForBest && taps < plan.minTaps)) {
        d = std::move(best);
        current = bestStart;
        recipe.steps.resize(bestSteps);
        if (!plan.climbToEnd) finishing.minTaps = 1;
    }
    std::string why;
    climb.found = finish(finishing, d, current, seed, out, why);
    climb.taps = current.found ? current.taps : 0;
    climb.cpuSeconds = threadCpuSeconds() - cpuAtStart;
    if (!climb.found) return false;
    out.recipe = recipe;
    out.startCodes.clear();
    for (const solver::Vehicle& v : current.board.vehicles)
        out.startCodes.push_back(static_cast<uint8_t>(v.direction == 0 || v.direction == 2 ? v.row : v.col));
    return true;
}

bool findLevel(const LevelPlan& plan, uint64_t firstSeed, int attempts, GeneratedLevel& out) {
    for (int a = 0; a < attempts; ++a) {
        if (searchLevel(plan, firstSeed + static_cast<uint64_t>(a), out)) {
            out.attempts = a + 1;
            return true;
        }
    }
    return false;
}

}  // namespace levelgen

}  // namespace vantrel
