// Cost of a hint: the solver's shortest win from the start of the maker's levels
// with the most positions, and of the whole collection one after the other. A
// hint must come within 50 ms on the hardest level, on the pocket computer too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/ItemCollection.h"
#include "base/Platform.h"
#include "platform/ToolPlatform.h"
#include "play/Hint.h"
#include "play/Level.h"
#include "play/Solver.h"
#include "tools/solver/LevelBoard.h"

namespace vantrel {

namespace {

struct MakerBoards {
    std::vector<solver::Board> boards;  // level n at n - 1
    size_t mostPositions = 0;           // the index of the level with the most positions
};

const MakerBoards& makerBoards() {
    static const MakerBoards loaded = [] {
        MakerBoards m;
        ToolPlatform tool("vantrel_bench", std::string(VANTREL_BINARY_DIR) + "/vantrel");
        setPlatform(&tool);
        ItemCollection items;
        if (solver::loadItemsWithoutPictures(items)) {
            uint64_t most = 0;
            for (int n = 1;; ++n) {
                char name[32];
                std::snprintf(name, sizeof name, "/Kwix_Level/L%04d.LVL", n);
                solver::Board board;
                std::string error;
                if (!solver::loadBoard(VANTREL_BINARY_DIR + std::string(name), items, board, error)) break;
                const uint64_t positions = solver::analyze(board).reachable;
                if (positions > most) {
                    most = positions;
                    m.mostPositions = m.boards.size();
                }
                m.boards.push_back(board);
            }
        }
        setPlatform(nullptr);
        return m;
    }();
    return loaded;
}

void BM_HintOnTheLevelWithTheMostPositions(benchmark::State& state) {
    const MakerBoards& m = makerBoards();
    if (m.boards.empty()) {
        state.SkipWithError("the maker's levels are missing: build the vantrel-levels target");
        return;
    }
    const solver::Board& board = m.boards[m.mostPositions];
    uint64_t positions = 0;
    for (auto _ : state) {
        const solver::Result r = solver::solve(board);
        positions = r.statesExplored;
        benchmark::DoNotOptimize(r.taps.data());
    }
    state.counters["level"] = static_cast<double>(m.mostPositions + 1);
    state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(BM_HintOnTheLevelWithTheMostPositions)->Unit(benchmark::kMillisecond);

void BM_HintOnTheLastLevel(benchmark::State& state) {
    const MakerBoards& m = makerBoards();
    if (m.boards.empty()) {
        state.SkipWithError("the maker's levels are missing: build the vantrel-levels target");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(solver::solve(m.boards.back()).taps.data());
}
BENCHMARK(BM_HintOnTheLastLevel)->Unit(benchmark::kMillisecond);

void BM_HintsOnEveryLevel(benchmark::State& state) {
    const MakerBoards& m = makerBoards();
    if (m.boards.empty()) {
        state.SkipWithError("the maker's levels are missing: build the vantrel-levels target");
        return;
    }
    for (auto _ : state)
        for (const solver::Board& board : m.boards) benchmark::DoNotOptimize(solver::solve(board).taps.data());
    state.counters["levels"] = static_cast<double>(m.boards.size());
}
BENCHMARK(BM_HintsOnEveryLevel)->Unit(benchmark::kMillisecond);

// A hint as the game asks for it: from the Level of the maker's level whose
// shortest win from its start makes the solver number the most positions.
void BM_GameHintOnTheHardestLevel(benchmark::State& state) {
    const MakerBoards& m = makerBoards();
    if (m.boards.empty()) {
        state.SkipWithError("the maker's levels are missing: build the vantrel-levels target");
        return;
    }
    size_t hardest = 0;
    uint64_t most = 0;
    for (size_t i = 0; i < m.boards.size(); ++i) {
        const uint64_t explored = solver::solve(m.boards[i]).statesExplored;
        if (explored > most) {
            most = explored;
            hardest = i;
        }
    }
    ToolPlatform tool("vantrel_bench", std::string(VANTREL_BINARY_DIR) + "/vantrel");
    setPlatform(&tool);
    ItemCollection items;
    Level level;
    char name[32];
    std::snprintf(name, sizeof name, "/Kwix_Level/L%04d.LVL", static_cast<int>(hardest + 1));
    LevelResources resources;
    resources.items = &items;
    const bool loaded =
        solver::loadItemsWithoutPictures(items) && level.loadLevel(VANTREL_BINARY_DIR + std::string(name), resources);
    setPlatform(nullptr);
    if (!loaded) {
        state.SkipWithError("the hardest maker level cannot be read");
        return;
    }
    Hint hint;
    for (auto _ : state) {
        hint = hintFor(level);
        benchmark::DoNotOptimize(hint);
    }
    state.counters["level"] = static_cast<double>(hardest + 1);
    state.counters["positions"] = static_cast<double>(most);
    state.counters["taps"] = static_cast<double>(hint.tapsToWin);
}
BENCHMARK(BM_GameHintOnTheHardestLevel)->Unit(benchmark::kMillisecond);

// The longest a hint can take: a board whose search runs into the budget (an open
// street full of vehicles that all meet, and no exit), which then gets no hint.
void BM_HintAtItsBudget(benchmark::State& state) {
    solver::Board board;
    for (int row = 0; row < 6; ++row)
        board.vehicles.push_back(solver::Vehicle{2, row % 2 ? 1 : 3, row * 2, (row * 5) % 10, row == 0});
    for (int col = 0; col < 4; ++col)
        board.vehicles.push_back(solver::Vehicle{3, col % 2 ? 0 : 2, 1 + col * 2, col * 3 + 1, false});
    if (!solver::checkSupported(board).empty()) {
        state.SkipWithError(solver::checkSupported(board).c_str());
        return;
    }
    solver::Limits limits;
    limits.maxStates = HintPositionBudget;
    limits.maxTotalStates = HintPositionBudget;
    solver::Result r;
    for (auto _ : state) {
        r = solver::solve(board, limits);
        benchmark::DoNotOptimize(r.taps.data());
    }
    state.counters["positions"] = static_cast<double>(r.statesExplored);
    state.counters["budgetReached"] = r.status == solver::Result::Status::TooLarge ? 1 : 0;
}
BENCHMARK(BM_HintAtItsBudget)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vantrel
