// The level generator's parts: the hardest start of a cluster, and levels made
// again from their recipes exactly as the search found them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/levelgen/ClusterSearch.h"
#include "tools/levelgen/Generator.h"

namespace vantrel {

namespace {

TEST(LevelgenTest, HardestStartIsTheArrangementFarthestFromAWin) {
    // A column with an exit at the top for the car to steal, and across it a
    // walled stretch of four cells in row 3 with a parked car, which blocks the
    // column from two of its three places.
    solver::Board b;
    for (auto& row : b.cells)
        for (uint8_t& cell : row) cell = solver::CellBlocked;
    for (int r = 0; r < solver::Rows; ++r) b.cells[r][5] = solver::CellFree;
    b.cells[0][5] = solver::CellExit;
    for (int c = 4; c <= 7; ++c) b.cells[3][c] = solver::CellFree;
    b.vehicles = {solver::Vehicle{2, 0, 8, 5, true}, solver::Vehicle{2, 1, 3, 6, false}};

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

    // A cluster larger than allowed is not searched.
    levelgen::ClusterLimits tight;
    tight.maxArrangements = 10;
    EXPECT_FALSE(levelgen::findHardestStart(b, tight).found);
}

TEST(LevelgenTest, RecipeMakesTheLevelTheSearchFound) {
    for (int number : {7, 10, 12}) {  // the docks, crossing streets, a lot
        SCOPED_TRACE(number);
        const levelgen::LevelPlan plan = levelgen::planFor(number, 60);
        levelgen::GeneratedLevel found;
        ASSERT_TRUE(levelgen::findLevel(plan, 77000, 50, found));
        EXPECT_GE(static_cast<int>(found.solution.taps.size()), plan.minTaps);
        EXPECT_LE(static_cast<int>(found.solution.taps.size()), plan.maxTaps);

        levelgen::GeneratedLevel made;
        std::string why;
        ASSERT_TRUE(levelgen::makeLevel(plan, found.recipe, made, why)) << why;
        EXPECT_EQ(made.solution.taps.size(), found.solution.taps.size());
        ASSERT_EQ(made.design.vehicles.size(), found.design.vehicles.size());
        for (size_t i = 0; i < made.design.vehicles.size(); ++i) {
            EXPECT_EQ(made.design.vehicles[i].brickId, found.design.vehicles[i].brickId);
            EXPECT_EQ(made.design.vehicles[i].row, found.design.vehicles[i].row);
            EXPECT_EQ(made.design.vehicles[i].col, found.design.vehicles[i].col);
        }
        for (int r = 0; r < levelgen::Rows; ++r)
            for (int c = 0; c < levelgen::Cols; ++c)
                EXPECT_EQ(made.design.cells[r][c].brickId, found.design.cells[r][c].brickId);
    }
}

}  // namespace

}  // namespace vantrel
