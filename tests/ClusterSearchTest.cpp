// The hardest start of a cluster: the fast search backwards over layers against
// the plain search over the whole stored graph, on boards of every kind the
// generator makes and on small boards that hold the rules' corners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/Blueprint.h"
#include "play/PositionModel.h"
#include "tools/levelgen/Arranger.h"
#include "tools/levelgen/ClusterSearch.h"
#include "tools/levelgen/LineArranger.h"
#include "tools/levelgen/GraphClusterSearch.h"
#include "tools/levelgen/Generator.h"

namespace vantrel {

namespace {

using solver::Board;
using solver::Vehicle;

// 13 lines of 12 characters: '.' road, '#' obstacle, 'E' exit; lines left out are obstacles.
Board boardFrom(const std::vector<std::string>& rows, std::vector<Vehicle> vehicles) {
    Board b;
    for (int r = 0; r < solver::Rows; ++r)
        for (int c = 0; c < solver::Cols; ++c) {
            const char ch = r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size()) ? rows[r][c] : '#';
            b.cells[r][c] = ch == '#' ? solver::CellBlocked : ch == 'E' ? solver::CellExit : solver::CellFree;
        }
    b.vehicles = std::move(vehicles);
    return b;
}

void expectSameStart(const Board& board, const levelgen::ClusterLimits& limits = {}) {
    const levelgen::HardestStart fast = levelgen::findHardestStart(board, limits);
    const levelgen::HardestStart plain = levelgen::findHardestStartThroughGraph(board, limits);
    ASSERT_EQ(fast.found, plain.found);
    if (!plain.found) return;
    // Counted, the arrangements are as many as listed one by one, in either way.
    const solver::PositionModel model(board);
    EXPECT_EQ(levelgen::Arranger(board, model).count(UINT64_MAX - 64), plain.arrangements);
    EXPECT_EQ(levelgen::LineArranger(board, model).count(UINT64_MAX - 64), plain.arrangements);
    EXPECT_EQ(fast.taps, plain.taps);
    EXPECT_EQ(fast.arrangements, plain.arrangements);
    EXPECT_EQ(fast.reachable, plain.reachable);
    ASSERT_EQ(fast.board.vehicles.size(), plain.board.vehicles.size());
    for (size_t v = 0; v < fast.board.vehicles.size(); ++v) {
        EXPECT_EQ(fast.board.vehicles[v].row, plain.board.vehicles[v].row) << "vehicle " << v;
        EXPECT_EQ(fast.board.vehicles[v].col, plain.board.vehicles[v].col) << "vehicle " << v;
    }
}

TEST(ClusterSearchTest, HardestStartIsTheArrangementFarthestFromAWin) {
    // A column with an exit at the top for the car to steal, and across it a
    // walled stretch of four cells in row 3 with a parked car, which blocks the
    // column from two of its three places.
    Board b;
    for (auto& row : b.cells)
        for (uint8_t& cell : row) cell = solver::CellBlocked;
    for (int r = 0; r < solver::Rows; ++r) b.cells[r][5] = solver::CellFree;
    b.cells[0][5] = solver::CellExit;
    for (int c = 4; c <= 7; ++c) b.cells[3][c] = solver::CellFree;
    b.vehicles = {Vehicle{2, 0, 8, 5, true}, Vehicle{2, 1, 3, 6, false}};

    levelgen::HardestStart start = levelgen::findHardestStart(b);
    ASSERT_TRUE(start.found);
    // The car on rows 1 to 11, the parked car at column 4, 5 or 6, without overlap.
    EXPECT_EQ(start.arrangements, 11u * 3u - 2u * 2u);
    // The parked car across the column and the car below it: clear the way, drive out.
    EXPECT_EQ(start.taps, 2);
    EXPECT_GT(start.board.vehicles[0].row, 3);
    EXPECT_LE(start.board.vehicles[1].col, 5);
    EXPECT_EQ(solver::solve(start.board).taps.size(), 2u);
    EXPECT_GE(start.reachable, 3u);
    expectSameStart(b);

    // A cluster larger than allowed is not searched, and the count of the
    // positions reachable from the start stops just past its limit.
    levelgen::ClusterLimits tight;
    tight.maxArrangements = 10;
    EXPECT_FALSE(levelgen::findHardestStart(b, tight).found);
    levelgen::ClusterLimits fewReachable;
    fewReachable.maxReachable = 1;
    EXPECT_EQ(levelgen::findHardestStart(b, fewReachable).reachable, 2u);
}

TEST(ClusterSearchTest, SmallBoardsAtTheCornersOfTheRules) {
    const std::vector<Board> boards = {
        // The car to steal can also drive off the top, which loses the level,
        // and leaves through an exit in the middle of its column going down;
        // the cars across it can drive off the left edge or off the top.
        boardFrom({"...", "...", "...", "...", "....", ".#E", "..."},
                  {Vehicle{2, 0, 1, 2, true}, Vehicle{2, 1, 0, 0, false}, Vehicle{2, 1, 4, 0, false},
                   Vehicle{2, 2, 2, 0, false}}),
        // Ordinary vehicles leave through two more exits or off the right edge
        // and make room for the car to steal; one can only stand aside.
        boardFrom({"#E##E#######", "#.##.#######", "#.....E#####", "#.#..#######", "#...........",
                   "#.#..#######"},
                  {Vehicle{2, 1, 2, 2, true}, Vehicle{3, 0, 3, 4, false}, Vehicle{2, 2, 3, 3, false},
                   Vehicle{2, 1, 4, 6, false}, Vehicle{2, 0, 3, 1, false}}),
        // Two cars to steal through one exit, one behind the other.
        boardFrom({"##E#", "##.#", "....", "##.#", "##.#", "##.#", "##.#", "....", "##.#"},
                  {Vehicle{2, 0, 3, 2, true}, Vehicle{2, 2, 5, 2, true}, Vehicle{2, 1, 2, 0, false},
                   Vehicle{2, 3, 7, 0, false}}),
        // Nothing to steal: never won, no start.
        boardFrom({"E...", "...."}, {Vehicle{2, 1, 1, 0, false}}),
    };
    for (size_t k = 0; k < boards.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(solver::checkSupported(boards[k]), "");
        expectSameStart(boards[k]);
    }
    EXPECT_FALSE(levelgen::findHardestStart(boards.back()).found);
}

TEST(ClusterSearchTest, SameStartsAsThePlainSearchOnTheGeneratorsBoards) {
    // Blueprints of the maker's plans from the easiest to the hardest (crossing
    // streets, the docks, dead ends and spare exits, two and three vehicles to
    // steal), each as drawn and after a few dozen changes.
    int found = 0;
    for (int number : {4, 7, 10, 13, 15, 22, 25, 33, 40, 47, 55, 60}) {
        const levelgen::LevelPlan plan = levelgen::planFor(number, 60);
        for (uint64_t seed : {11u, 12u}) {
            levelgen::Blueprint bp;
            if (!levelgen::firstBlueprint(plan, seed, bp)) continue;
            for (int step = 0; step <= 40; ++step) {
                if (step > 0) levelgen::changeBlueprint(plan, seed, step, bp);
                if (step % 20 != 0) continue;
                SCOPED_TRACE(testing::Message() << "plan " << number << ", seed " << seed << ", step " << step);
                const Board board = levelgen::boardOf(bp);
                expectSameStart(board);
                found += levelgen::findHardestStart(board).found ? 1 : 0;
            }
        }
    }
    EXPECT_GE(found, 50);
}

}  // namespace

}  // namespace vantrel
