// Levels made again from their recipes exactly as the search found them, and the
// game's own table of the bricks they are made of, as the catalogue has them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/DesignBricks.h"
#include "tools/datagen/Catalogue.h"
#include "tools/levelgen/Generator.h"

namespace vantrel {

namespace {

// For each plan, findLevel searches for a level. Rebuilding it from its recipe alone must then
// give the same tap count, the same vehicles in the same order and positions, and the same brick
// in every cell.
TEST(LevelgenTest, RecipeMakesTheLevelTheSearchFound) {
    for (int number : {7, 10, 12}) {  // the docks, crossing streets, a lot
        SCOPED_TRACE(number);
        const levelgen::LevelPlan plan = levelgen::planFor(number, 60);
        levelgen::GeneratedLevel found;
        ASSERT_TRUE(levelgen::findLevel(plan, 77000, 50, found));
        // The found solution must fall within the plan's range of taps, from minTaps to maxTaps.
        EXPECT_GE(static_cast<int>(found.solution.taps.size()), plan.minTaps);
        EXPECT_LE(static_cast<int>(found.solution.taps.size()), plan.maxTaps);

        levelgen::GeneratedLevel made;
        std::string why;
        ASSERT_TRUE(levelgen::makeLevel(plan, found.recipe, made, why)) << why;
        EXPECT_EQ(made.solution.taps.size(), found.solution.taps.size());
        ASSERT_EQ(made.design.vehicles.size(), found.design.vehicles.size());
        // Vehicles are compared by index, so makeLevel must also keep the order the search
        // produced.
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

// The first brick of every catalogue item must have a design brick of the same length. For
// vehicles that brick's surface must be the obstacle surface, whatever surface the catalogue
// lists.
TEST(LevelgenTest, TheDesignsBricksAreTheCataloguesItems) {
    for (const catalogue::Entry& e : catalogue::Items) {
        SCOPED_TRACE(e.name);
        const levelgen::DesignBrick* brick = levelgen::designBrick(e.firstBrickId);
        ASSERT_NE(brick, nullptr);
        EXPECT_EQ(brick->surface, e.section == catalogue::Section::Vehicle ? catalogue::SurfaceObstacle : e.surface);
        EXPECT_EQ(brick->length, e.length);
    }
    // Ids with no design brick give nullptr rather than a brick.
    EXPECT_EQ(levelgen::designBrick(99), nullptr);
    EXPECT_EQ(levelgen::designBrick(501), nullptr);
}

}  // namespace

}  // namespace vantrel
