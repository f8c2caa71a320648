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
#include "tools/solver/LevelBoard.h"
#include "play/Solver.h"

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

}  // namespace

}  // namespace vantrel
