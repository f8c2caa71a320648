// The maker's level collection as the build generates it: every level loads with
// the game's readers, the solver wins it, and replaying the solver's taps through
// the game's own rules, frame by frame, wins it within its time limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "base/InputState.h"
#include "data/Item.h"
#include "data/ItemCollection.h"
#include "graphics/BrickImage.h"
#include "play/Level.h"
#include "play/Piece.h"
#include "storage/LevelCollections.h"
#include "tests/ProgramDirPlatform.h"
#include "tools/solver/LevelBoard.h"
#include "tools/solver/Solver.h"

namespace {

class MakerLevelsTest : public ::testing::Test {
protected:
    ProgramDirPlatform platform{VANTREL_BINARY_DIR};
    ItemCollection items;
    BrickImage emptyBrick;
    LevelCollections collections;

    void SetUp() override {
        resetProcessState();
        setPlatform(&platform);
        appRunning = true;
        ASSERT_TRUE(items.loadPacks());
        ASSERT_TRUE(items.loadBricks());
        ASSERT_TRUE(emptyBrick.load("Kwix_level\\empty.bmp", 0));
        ASSERT_TRUE(collections.loadCollections());
        collections.selectCollection(false);
    }
    void TearDown() override {
        resetProcessState();
    }

    LevelResources resources() {
        LevelResources r;
        r.items = &items;
        r.emptyBrick = &emptyBrick;
        return r;
    }

    // One frame of play as the play state runs it: the tap rule, the movement
    // step, the exits and the win test.
    static bool playFrame(Level& level) {
        level.handleTap();
        level.stepVehicles();
        return level.updateExitsAndCheckWon();
    }
};

TEST_F(MakerLevelsTest, EveryLevelIsWonByReplayingTheSolutionThroughTheGame) {
    int count = collections.levelCount();
    ASSERT_GE(count, 60) << "the build writes the maker's levels into " << VANTREL_BINARY_DIR;

    int previousTaps = 0;
    for (int n = 1; n <= count; ++n) {
        std::string path;
        ASSERT_TRUE(collections.pathOfLevel(n, path));
        SCOPED_TRACE(path);
        Level level;
        ASSERT_TRUE(level.loadLevel(path, resources()));
        EXPECT_TRUE(level.isScrambled());
        EXPECT_GE(level.timeLimit(), 20000);

        solver::Result solution = solver::solve(solver::boardOfLevel(level));
        ASSERT_EQ(solution.status, solver::Result::Status::Solved);
        ASSERT_FALSE(solution.taps.empty());
        if (n == 1) {
            EXPECT_LE(solution.taps.size(), 3u);
            bool front = false, rear = false;
            for (const solver::Tap& t : solution.taps) (t.front ? front : rear) = true;
            EXPECT_TRUE(front && rear) << "the first level teaches both taps";
        }
        if (n > count - 4) {
            EXPECT_GE(solution.taps.size(), 25u);
        }
        // Difficulty rises steadily: the shortest win never gets shorter.
        if (n > 1) {
            EXPECT_GE(static_cast<int>(solution.taps.size()), previousTaps);
        }
        previousTaps = static_cast<int>(solution.taps.size());

        long frames = 0;
        bool won = false;
        for (size_t k = 0; k < solution.taps.size(); ++k) {
            const solver::Tap& t = solution.taps[k];
            Piece* vehicle = level.vehicleAt(t.vehicle);
            ASSERT_NE(vehicle, nullptr);
            ASSERT_FALSE(vehicle->isMoving());
            int startX = vehicle->x, startY = vehicle->y;

            inputState.penDown = true;
            inputState.penX = solver::cellCentreX(t.col);
            inputState.penY = solver::cellCentreY(t.row);
            int needed = solver::framesForTap(t);
            for (int f = 0; f < needed; ++f) {
                if (f == 1) inputState.penDown = false;
                won = playFrame(level) || won;
                ++frames;
            }
            // The game agrees with the solver: the move is over, the vehicle went
            // as far as predicted, and one that reached an exit has faded out.
            EXPECT_FALSE(vehicle->isMoving()) << "tap " << k;
            int moved = std::abs(vehicle->x - startX) + std::abs(vehicle->y - startY);
            EXPECT_EQ(moved, t.cells * 20) << "tap " << k;
            EXPECT_EQ(vehicle->isPresent(), !t.exits) << "tap " << k;
            for (int v = 0; v < level.vehicleCount(); ++v)
                EXPECT_FALSE(level.vehicleAt(v)->isMoving()) << "tap " << k << ", vehicle " << v;
            if (k + 1 < solution.taps.size()) {
                EXPECT_FALSE(won) << "won before the last tap";
            }
        }
        EXPECT_TRUE(won);
        EXPECT_LE(frames, static_cast<long>(level.timeLimit()) * 60 / 1000);
    }
}

}  // namespace
