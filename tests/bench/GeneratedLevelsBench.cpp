// Making a generated level before play: the blueprint's changes replayed and the
// vehicles put at the recipe's start, for the recipe of each grade with the most
// changes (the slowest to make). It must stay far below a frame (16 ms).
//
// And the level search's hardest start of a hard blueprint (the maker's last
// level's, as its recipe leaves it), by the fast search and by the plain one.
#include <benchmark/benchmark.h>

#include <string>

#include "play/GeneratedLevels.h"
#include "tools/levelgen/ClusterSearch.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/GraphClusterSearch.h"
#include "tools/levelgen/Seeds.h"

namespace vantrel {

namespace {

void BM_MakeGeneratedLevel(benchmark::State& state) {
    const int grade = static_cast<int>(state.range(0));
    int slowest = 0;
    size_t mostSteps = 0;
    for (int n = 1; n <= levelgen::generatedLevelCount(grade); ++n) {
        levelgen::GeneratedRecipe recipe;
        if (levelgen::generatedRecipe(grade, n, recipe) && (slowest == 0 || recipe.steps.size() > mostSteps)) {
            slowest = n;
            mostSteps = recipe.steps.size();
        }
    }
    if (slowest == 0) {
        state.SkipWithError("the grade has no levels");
        return;
    }
    for (auto _ : state) {
        levelgen::LevelDesign design;
        std::string why;
        if (!levelgen::makeGeneratedLevel(grade, slowest, design, why)) state.SkipWithError(why.c_str());
        benchmark::DoNotOptimize(design.vehicles.data());
    }
    state.counters["changes"] = static_cast<double>(mostSteps);
}
BENCHMARK(BM_MakeGeneratedLevel)->DenseRange(1, levelgen::GradeCount)->Unit(benchmark::kMicrosecond);

solver::Board hardBlueprint() {
    constexpr int count = sizeof(levelgen::levelRecipes) / sizeof(levelgen::levelRecipes[0]);
    const levelgen::LevelPlan plan = levelgen::planFor(count, count);
    const levelgen::LevelRecipe& recipe = levelgen::levelRecipes[count - 1];
    levelgen::Blueprint bp;
    levelgen::firstBlueprint(plan, recipe.seed, bp);
    for (uint16_t step : recipe.steps) levelgen::changeBlueprint(plan, recipe.seed, step, bp);
    return levelgen::boardOf(bp);
}

void BM_HardestStartOfAHardBlueprint(benchmark::State& state) {
    const solver::Board board = hardBlueprint();
    const bool plain = state.range(0) != 0;
    levelgen::HardestStart start;
    for (auto _ : state) {
        start = plain ? levelgen::findHardestStartThroughGraph(board) : levelgen::findHardestStart(board);
        benchmark::DoNotOptimize(start.taps);
    }
    state.SetLabel(plain ? "plain" : "fast");
    state.counters["taps"] = start.taps;
    state.counters["arrangements"] = static_cast<double>(start.arrangements);
}
BENCHMARK(BM_HardestStartOfAHardBlueprint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vantrel
