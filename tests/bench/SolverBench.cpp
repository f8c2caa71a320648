// Cost of a hint: the solver's shortest win from the start of the maker's levels
// with the most positions, and of the whole collection one after the other; and
// the game's hint spread over frames, whose every frame's share must stay well
// inside a frame, in the browser too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "data/ItemCollection.h"
#include "base/Platform.h"
#include "platform/ToolPlatform.h"
#include "play/Hint.h"
#include "play/HintSearch.h"
#include "play/Level.h"
#include "play/ShortestWinSearch.h"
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

// The maker's level whose shortest win from its start makes the solver number
// the most positions, as the game plays it.
struct HardestLevel {
    ItemCollection items;
    Level level;
    size_t number = 0;
    uint64_t positions = 0;
    bool loaded = false;
};

const HardestLevel& hardestLevel() {
    static HardestLevel hardest;
    static const bool once = [] {
        const MakerBoards& m = makerBoards();
        for (size_t i = 0; i < m.boards.size(); ++i) {
            const uint64_t explored = solver::solve(m.boards[i]).statesExplored;
            if (explored > hardest.positions) {
                hardest.positions = explored;
                hardest.number = i + 1;
            }
        }
        if (m.boards.empty()) return false;
        ToolPlatform tool("vantrel_bench", std::string(VANTREL_BINARY_DIR) + "/vantrel");
        setPlatform(&tool);
        char name[32];
        std::snprintf(name, sizeof name, "/Kwix_Level/L%04d.LVL", static_cast<int>(hardest.number));
        LevelResources resources;
        resources.items = &hardest.items;
        hardest.loaded = solver::loadItemsWithoutPictures(hardest.items) &&
                         hardest.level.loadLevel(VANTREL_BINARY_DIR + std::string(name), resources);
        setPlatform(nullptr);
        return true;
    }();
    (void)once;
    return hardest;
}

// A hint as the game once asked for it, in one go: from the Level of the hardest
// maker level.
void BM_GameHintOnTheHardestLevel(benchmark::State& state) {
    const HardestLevel& hardest = hardestLevel();
    if (!hardest.loaded) {
        state.SkipWithError("the hardest maker level cannot be read: build the vantrel-levels target");
        return;
    }
    Hint hint;
    for (auto _ : state) {
        hint = hintFor(hardest.level);
        benchmark::DoNotOptimize(hint);
    }
    state.counters["level"] = static_cast<double>(hardest.number);
    state.counters["positions"] = static_cast<double>(hardest.positions);
    state.counters["taps"] = static_cast<double>(hint.tapsToWin);
}
BENCHMARK(BM_GameHintOnTheHardestLevel)->Unit(benchmark::kMillisecond);

// The processor time this thread has used, in milliseconds: a frame's share
// timed by it is not lengthened by other programs taking the processor away.
double threadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Runs a search a frame's share at a time to its answer: the time is the whole
// answer's; the counters are the frames it took and the processor time of the
// longest frame's share, in milliseconds (a run's longest, the median over the
// runs: on a busy machine the single longest of thousands is noise).
template <typename Step>
void spreadOverFrames(benchmark::State& state, Step&& startAndStep) {
    std::vector<double> worstOfRuns;
    int64_t frames = 0;
    for (auto _ : state) {
        frames = 0;
        double worst = 0;
        startAndStep([&](auto&& step) {
            bool done = false;
            while (!done) {
                const double before = threadMilliseconds();
                done = step();
                worst = std::max(worst, threadMilliseconds() - before);
                ++frames;
            }
        });
        worstOfRuns.push_back(worst);
    }
    std::sort(worstOfRuns.begin(), worstOfRuns.end());
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["worstFrameMs"] = worstOfRuns.empty() ? 0 : worstOfRuns[worstOfRuns.size() / 2];
}

// The hint as the game now asks for it, spread over frames: from the start of the
// hardest maker level (the same search as the fewest taps at a level's start).
void BM_SpreadHintOnTheHardestLevel(benchmark::State& state) {
    const HardestLevel& hardest = hardestLevel();
    if (!hardest.loaded) {
        state.SkipWithError("the hardest maker level cannot be read: build the vantrel-levels target");
        return;
    }
    spreadOverFrames(state, [&](auto&& run) {
        HintSearch search;
        search.startHint(hardest.level);
        run([&] { return search.step(); });
        benchmark::DoNotOptimize(search.hint());
    });
    state.counters["level"] = static_cast<double>(hardest.number);
    state.counters["workPerFrame"] = static_cast<double>(HintSearch::WorkPerFrame);
}
BENCHMARK(BM_SpreadHintOnTheHardestLevel)->Unit(benchmark::kMillisecond);

// The longest a hint can take: a board whose search runs into the budget (an open
// street full of vehicles that all meet, and no exit), which then gets no hint.
solver::Board boardOverTheBudget() {
    solver::Board board;
    for (int row = 0; row < 6; ++row)
        board.vehicles.push_back(solver::Vehicle{2, row % 2 ? 1 : 3, row * 2, (row * 5) % 10, row == 0});
    for (int col = 0; col < 4; ++col)
        board.vehicles.push_back(solver::Vehicle{3, col % 2 ? 0 : 2, 1 + col * 2, col * 3 + 1, false});
    return board;
}

solver::Limits hintLimits() {
    solver::Limits limits;
    limits.maxStates = HintPositionBudget;
    limits.maxTotalStates = HintPositionBudget;
    return limits;
}

void BM_HintAtItsBudget(benchmark::State& state) {
    const solver::Board board = boardOverTheBudget();
    if (!solver::checkSupported(board).empty()) {
        state.SkipWithError(solver::checkSupported(board).c_str());
        return;
    }
    const solver::Limits limits = hintLimits();
    solver::Result r;
    for (auto _ : state) {
        r = solver::solve(board, limits);
        benchmark::DoNotOptimize(r.taps.data());
    }
    state.counters["positions"] = static_cast<double>(r.statesExplored);
    state.counters["budgetReached"] = r.status == solver::Result::Status::TooLarge ? 1 : 0;
}
BENCHMARK(BM_HintAtItsBudget)->Unit(benchmark::kMillisecond);

// The same search spread over frames, as the game runs it: the longest a hint
// waits for its answer.
void BM_SpreadHintAtItsBudget(benchmark::State& state) {
    const solver::Board board = boardOverTheBudget();
    if (!solver::checkSupported(board).empty()) {
        state.SkipWithError(solver::checkSupported(board).c_str());
        return;
    }
    bool budgetReached = false;
    spreadOverFrames(state, [&](auto&& run) {
        solver::ShortestWinSearch search(board, hintLimits());
        run([&] { return search.advance(HintSearch::WorkPerFrame); });
        budgetReached = search.result().status == solver::Result::Status::TooLarge;
    });
    state.counters["budgetReached"] = budgetReached ? 1 : 0;
    state.counters["workPerFrame"] = static_cast<double>(HintSearch::WorkPerFrame);
}
BENCHMARK(BM_SpreadHintAtItsBudget)->Unit(benchmark::kMillisecond);

// The most a frame's share can cost: a step takes longer the more vehicles can
// meet, and a search has at most 16 of them. Cars across every other row and
// trucks and cars up and down the columns between them, all meeting, no exit.
void BM_SpreadHintWithTheMostVehicles(benchmark::State& state) {
    solver::Board board;
    for (int row = 0; row <= 12; row += 2)
        board.vehicles.push_back(solver::Vehicle{2, row % 4 ? 1 : 3, row, row % 4 ? 6 : 0, row == 0});
    const int verticals[][3] = {{2, 1, 2}, {3, 3, 3}, {4, 7, 2}, {5, 9, 3}, {8, 0, 2},
                                {9, 4, 3}, {10, 8, 2}, {11, 10, 3}, {3, 9, 2}};  // column, top row, length
    for (const auto& v : verticals)
        board.vehicles.push_back(solver::Vehicle{v[2], v[1] % 2 ? 0 : 2, v[1], v[0], false});
    if (!solver::checkSupported(board).empty() || board.vehicles.size() != solver::MaxVehicles ||
        solver::vehicleGroups(board).size() != 1) {
        state.SkipWithError("the board is not 16 vehicles that all meet");
        return;
    }
    bool budgetReached = false;
    spreadOverFrames(state, [&](auto&& run) {
        solver::ShortestWinSearch search(board, hintLimits());
        run([&] { return search.advance(HintSearch::WorkPerFrame); });
        budgetReached = search.result().status == solver::Result::Status::TooLarge;
    });
    state.counters["budgetReached"] = budgetReached ? 1 : 0;
}
BENCHMARK(BM_SpreadHintWithTheMostVehicles)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vantrel
