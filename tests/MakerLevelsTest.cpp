// The maker's level collection as the build generates it: every level loads with
// the game's readers, the solver wins it, and replaying the solver's taps through
// the game's own rules, frame by frame, wins it with a quarter of its time left;
// at every tap the hint, in one go and spread over frames, is the next of a
// shortest win.
// The shortest wins climb smoothly through the collection, every level from the
// middle on asks for thought, and the boards are all different, from each other
// and from the generated levels. Every level's code opens as the same level.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "base/InputState.h"
#include "data/Item.h"
#include "data/ItemCollection.h"
#include "graphics/BrickImage.h"
#include "play/Hint.h"
#include "play/HintSearch.h"
#include "play/Level.h"
#include "play/LevelPosition.h"
#include "play/GeneratedLevels.h"
#include "play/LevelSharing.h"
#include "play/Piece.h"
#include "play/Solver.h"
#include "play/WinCheck.h"
#include "storage/LevelCollections.h"
#include "tests/ProgramDirPlatform.h"
#include "tests/ScratchDirectory.h"
#include "tools/datagen/Catalogue.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/RecipeCheck.h"
#include "tools/solver/LevelBoard.h"
#include "tools/solver/RandomTapper.h"

namespace vantrel {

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
        HintSearch fewest;
        fewest.startShortestWin(level);
        while (!fewest.step()) {
        }
        EXPECT_EQ(fewest.shortestWinTaps(), static_cast<int32_t>(solution.taps.size()));
        if (n == 1) {
            EXPECT_LE(solution.taps.size(), 3u);
            bool front = false, rear = false;
            for (const solver::Tap& t : solution.taps) (t.front ? front : rear) = true;
            EXPECT_TRUE(front && rear) << "the first level teaches both taps";
        }
        long frames = 0;
        bool won = false;
        for (size_t k = 0; k < solution.taps.size(); ++k) {
            const solver::Tap& t = solution.taps[k];
            // The game's hint from the board as it stands, within its budget:
            // the first tap of the rest of a shortest win.
            const Hint hint = hintFor(level);
            ASSERT_EQ(hint.kind, Hint::Kind::Tap) << "tap " << k;
            EXPECT_EQ(hint.tapsToWin, static_cast<int32_t>(solution.taps.size() - k)) << "tap " << k;
            // Sought as the game seeks it, a frame's share at a time: the same tap.
            HintSearch spread;
            spread.startHint(level);
            while (!spread.step()) {
            }
            EXPECT_EQ(spread.hint().vehicle, hint.vehicle) << "tap " << k;
            EXPECT_EQ(spread.hint().front, hint.front) << "tap " << k;
            EXPECT_EQ(spread.hint().tapsToWin, hint.tapsToWin) << "tap " << k;
            Piece* vehicle = level.vehicleAt(t.vehicle);
            ASSERT_NE(vehicle, nullptr);
            ASSERT_FALSE(vehicle->isMoving());
            int startX = vehicle->x, startY = vehicle->y;

            inputState.penDown = true;
            const CellCentre centre = cellCentre(level.boardRect(), t.row, t.col);
            inputState.penX = centre.x;
            inputState.penY = centre.y;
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
        // Driving the shortest win leaves at least a quarter of the time for thinking.
        EXPECT_LE(frames * 4, static_cast<long>(level.timeLimit()) * 60 / 1000 * 3);
    }
}

TEST_F(MakerLevelsTest, ShortestWinsClimbSmoothlyAndEveryLevelFromTheMiddleNeedsThought) {
    const int count = collections.levelCount();
    ASSERT_GE(count, 60);
    std::vector<int> taps;
    for (int n = 1; n <= count; ++n) {
        std::string path;
        ASSERT_TRUE(collections.pathOfLevel(n, path));
        SCOPED_TRACE(path);
        Level level;
        ASSERT_TRUE(level.loadLevel(path, resources()));
        const solver::Board board = solver::boardOfLevel(level);
        const solver::Analysis analysis = solver::analyze(board);
        ASSERT_TRUE(analysis.complete);
        ASSERT_GT(analysis.shortest, 0);
        taps.push_back(analysis.shortest);
        // Few enough positions for a hint to search them all at once.
        EXPECT_LE(analysis.reachable, levelgen::MaxReachable);
        if (n >= 30) {
            // A player who taps at random, restarting when the level is lost,
            // needs many times the shortest win.
            const solver::TapperResult tapper = solver::playRandomly(board);
            ASSERT_TRUE(tapper.ok) << tapper.reason;
            EXPECT_GE(tapper.mean(), 20.0 * analysis.shortest);
        }
    }
    EXPECT_LE(taps[0], 3);
    EXPECT_GE(taps[29], 15);
    for (int n = 51; n <= count; ++n) EXPECT_GE(taps[static_cast<size_t>(n - 1)], 32) << "level " << n;
    EXPECT_GE(taps[59], 40);
    for (int n = 2; n <= count; ++n)
        EXPECT_GE(taps[static_cast<size_t>(n - 1)], taps[static_cast<size_t>(n - 2)] - 1) << "level " << n;
}

TEST_F(MakerLevelsTest, NoGeneratedLevelIsAMakersLevel) {
    std::set<std::string> makers;
    for (int n = 1; n <= collections.levelCount(); ++n) {
        std::string path;
        ASSERT_TRUE(collections.pathOfLevel(n, path));
        Level level;
        ASSERT_TRUE(level.loadLevel(path, resources()));
        makers.insert(levelgen::puzzleKey(solver::boardOfLevel(level)));
    }
    for (int g = 1; g <= levelgen::GradeCount; ++g)
        for (int n = 1; n <= levelgen::generatedLevelCount(g); ++n) {
            levelgen::LevelDesign design;
            std::string why;
            ASSERT_TRUE(levelgen::makeGeneratedLevel(g, n, design, why)) << why;
            EXPECT_FALSE(makers.count(levelgen::puzzleKey(levelgen::toBoard(design))))
                << "grade " << g << ", level " << n << " is a maker's level";
        }
}

TEST_F(MakerLevelsTest, BoardsAreAllDifferentAndUseEveryVehicleAndEveryKindOfExit) {
    const int count = collections.levelCount();
    std::set<std::vector<int32_t>> boards;
    std::set<int32_t> vehicleItems, exitItems;
    std::set<int> exitSides;
    int withParks = 0;
    for (int n = 1; n <= count; ++n) {
        std::string path;
        ASSERT_TRUE(collections.pathOfLevel(n, path));
        SCOPED_TRACE(path);
        Level level;
        ASSERT_TRUE(level.loadLevel(path, resources()));
        std::vector<int32_t> cells;
        bool park = false;
        for (int r = 0; r < BoardRows; ++r)
            for (int c = 0; c < BoardColumns; ++c) {
                const Piece* p = level.gridPiece(r, c);
                ASSERT_TRUE(p && p->item);
                const int32_t id = p->item->firstBrickId();
                cells.push_back(id);
                park = park || id == 113 || id == 203;  // trees, grass
                if (p->item->surface() == 2) {
                    exitItems.insert(id);
                    exitSides.insert(r == 0 ? 0 : c == BoardColumns - 1 ? 1 : r == BoardRows - 1 ? 2 : 3);
                }
            }
        EXPECT_TRUE(boards.insert(cells).second) << "the same streets as an earlier level";
        withParks += park ? 1 : 0;
        for (int v = 0; v < level.vehicleCount(); ++v) vehicleItems.insert(level.vehicleAt(v)->item->firstBrickId());
    }
    for (const catalogue::Entry& e : catalogue::Items) {
        if (e.section == catalogue::Section::Vehicle) {
            EXPECT_TRUE(vehicleItems.count(e.firstBrickId)) << "no level has a " << e.name;
        }
        if (e.surface == catalogue::SurfaceExitCell) {
            EXPECT_TRUE(exitItems.count(e.firstBrickId)) << "no level has the exit " << e.name;
        }
    }
    EXPECT_EQ(exitSides.size(), 4u) << "exits on every side of the board";
    EXPECT_GE(withParks, count / 2);
}

// A maker's level shared as a code opens as a level that is saved as the same
// plain bytes (the maker's files are scrambled), and that the solver wins; a
// typical code is well under 160 characters.
TEST_F(MakerLevelsTest, EveryLevelsCodeOpensAsTheSameLevel) {
    ScratchDirectory scratch;
    std::vector<size_t> lengths;
    for (int n = 1; n <= collections.levelCount(); ++n) {
        std::string path;
        ASSERT_TRUE(collections.pathOfLevel(n, path));
        SCOPED_TRACE(path);
        Level level;
        ASSERT_TRUE(level.loadLevel(path, resources()));
        std::string code, reason;
        ASSERT_TRUE(levelCode(level, code, reason)) << reason;
        lengths.push_back(code.size());

        Level shared;
        ASSERT_EQ(openLevelCode(code, scratch.at("shared.lvl"), resources(), shared, reason), LevelCodeFault::None)
            << reason;
        ASSERT_TRUE(level.saveAs(scratch.at("original.lvl")));
        ASSERT_TRUE(shared.saveAs(scratch.at("shared.lvl")));
        EXPECT_EQ(scratch.read("shared.lvl"), scratch.read("original.lvl"));
        EXPECT_EQ(checkWin(shared).answer, WinCheck::Answer::Winnable);
    }
    ASSERT_FALSE(lengths.empty());
    std::sort(lengths.begin(), lengths.end());
    RecordProperty("shortest", static_cast<int>(lengths.front()));
    RecordProperty("median", static_cast<int>(lengths[lengths.size() / 2]));
    RecordProperty("longest", static_cast<int>(lengths.back()));
    EXPECT_LT(lengths[lengths.size() / 2], 160u);
}

}  // namespace

}  // namespace vantrel
