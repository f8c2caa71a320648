// Cost of a level code: making one and reading one back for a maker's level (the
// player waits for neither), and the largest a code can be. And the longest the
// check whether an opened level can be won may take: a search that runs into its
// budget of positions.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/Platform.h"
#include "data/ItemCollection.h"
#include "data/LevelCode.h"
#include "platform/ToolPlatform.h"
#include "play/Level.h"
#include "play/Solver.h"
#include "play/WinCheck.h"
#include "tools/solver/LevelBoard.h"

namespace vantrel {

namespace {

// The numbers of maker's level 30, the middle of the collection; empty when the
// levels are not built.
const LevelNumbers& makerLevel30() {
    static const LevelNumbers numbers = [] {
        ToolPlatform tool("vantrel_bench", std::string(VANTREL_BINARY_DIR) + "/vantrel");
        setPlatform(&tool);
        ItemCollection items;
        Level level;
        LevelResources resources;
        resources.items = &items;
        LevelNumbers n;
        if (solver::loadItemsWithoutPictures(items) &&
            level.loadLevel(VANTREL_BINARY_DIR + std::string("/Kwix_Level/L0030.LVL"), resources))
            n = level.numbers();
        setPlatform(nullptr);
        return n;
    }();
    return numbers;
}

// Every cell and every one of the most vehicles a code holds its own item, the
// vehicles far off the board.
LevelNumbers largestLevel() {
    LevelNumbers level;
    level.seconds = -998;
    for (int32_t i = 0; i < BoardRows * BoardColumns; ++i) level.cells.push_back({-999 + 63 * i, (i * 7) % 4});
    for (int32_t v = 0; v < MaxCodeVehicles; ++v)
        level.vehicles.push_back({9999 - 39 * v, -999 + 41 * v, 9999 - 37 * v, (v * 3) % 4, v % 2 == 0});
    return level;
}

void codeOf(benchmark::State& state, const LevelNumbers& level) {
    std::string code, reason;
    for (auto _ : state) {
        encodeLevelCode(level, code, reason);
        benchmark::DoNotOptimize(code.data());
    }
    state.counters["characters"] = static_cast<double>(code.size());
}

void levelOf(benchmark::State& state, const LevelNumbers& level) {
    std::string code, reason;
    encodeLevelCode(level, code, reason);
    LevelNumbers back;
    for (auto _ : state) {
        decodeLevelCode(code, back, reason);
        benchmark::DoNotOptimize(back.cells.data());
    }
    if (!(back == level)) state.SkipWithError("the code did not decode to its level");
}

void BM_CodeOfAMakerLevel(benchmark::State& state) {
    if (makerLevel30().cells.empty()) return state.SkipWithError("the maker's levels are missing: build vantrel-levels");
    codeOf(state, makerLevel30());
}
BENCHMARK(BM_CodeOfAMakerLevel)->Unit(benchmark::kMicrosecond);

void BM_LevelOfAMakerLevelsCode(benchmark::State& state) {
    if (makerLevel30().cells.empty()) return state.SkipWithError("the maker's levels are missing: build vantrel-levels");
    levelOf(state, makerLevel30());
}
BENCHMARK(BM_LevelOfAMakerLevelsCode)->Unit(benchmark::kMicrosecond);

void BM_CodeOfTheLargestLevel(benchmark::State& state) { codeOf(state, largestLevel()); }
BENCHMARK(BM_CodeOfTheLargestLevel)->Unit(benchmark::kMillisecond);

void BM_LevelOfTheLargestCode(benchmark::State& state) { levelOf(state, largestLevel()); }
BENCHMARK(BM_LevelOfTheLargestCode)->Unit(benchmark::kMillisecond);

// A walled yard full of vehicles that meet, and no exit: the search numbers
// positions until the budget stops it, as checkWin's would.
void BM_WinCheckAtItsBudget(benchmark::State& state) {
    solver::Board board;
    for (int r = 0; r < solver::Rows; ++r)
        for (int c = 0; c < solver::Cols; ++c)
            if (r == 0 || c == 0 || r == solver::Rows - 1 || c == solver::Cols - 1) board.cells[r][c] = solver::CellBlocked;
    // Fourteen cars and trucks (length, direction, row, column), the first to be stolen.
    const int vehicles[14][4] = {{2, 3, 10, 9}, {2, 2, 7, 7}, {2, 3, 2, 9},  {2, 3, 10, 2}, {2, 1, 10, 5},
                                 {2, 2, 3, 10}, {3, 2, 7, 8}, {2, 2, 3, 8},  {2, 0, 2, 4},  {3, 3, 6, 2},
                                 {2, 2, 3, 9},  {3, 1, 11, 2}, {2, 0, 1, 8}, {2, 2, 9, 7}};
    for (const auto& v : vehicles) board.vehicles.push_back(solver::Vehicle{v[0], v[1], v[2], v[3], board.vehicles.empty()});
    if (!solver::checkSupported(board).empty()) return state.SkipWithError(solver::checkSupported(board).c_str());
    solver::Limits limits;
    limits.maxStates = WinCheckPositionBudget;
    limits.maxTotalStates = WinCheckPositionBudget;
    solver::Result r;
    for (auto _ : state) {
        r = solver::solve(board, limits);
        benchmark::DoNotOptimize(r.taps.data());
    }
    state.counters["positions"] = static_cast<double>(r.statesExplored);
    state.counters["budgetReached"] = r.status == solver::Result::Status::TooLarge ? 1 : 0;
}
BENCHMARK(BM_WinCheckAtItsBudget)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vantrel
