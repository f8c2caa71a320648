/*
 * Tests of Level's board geometry, grid and vehicle lists, covering and occupancy rules, and
 * drawing, each run against a fresh in-memory Board from the fixture. BoardTest gives every test
 * its own Board and a reference to its Level. BoardDrawTest adds a 240 x 320 frame buffer,
 * installs a test display in SetUp and resets the process state in TearDown. Every brick is one
 * solid colour and the fixture's brick ids are known, so one pixel read or one id check tells
 * which piece was drawn or placed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/ProcessState.h"
#include "BoardFixture.h"
#include "graphics/Blend565.h"
#include "graphics/Display.h"
#include "play/Level.h"

namespace vantrel {

using namespace board_fixture;

namespace {

class BoardTest : public ::testing::Test {
protected:
    Board board;
    Level& level = board.level;
};

// reset must drop the vehicle, the exit laid out at (0,0) and the time limit of 1234, then refill
// the 12-column by 13-row grid with blank pieces whose position and home are their cell's corner.
TEST_F(BoardTest, ResetFillsEveryCellWithABlankPieceAtItsCell) {
    board.vehicle(CarId, 1, 1, Direction::Right);
    board.layout({"E"});
    level.setTimeLimit(1234);
    level.reset();

    EXPECT_EQ(level.boardRect(), (Rect{0, 22, 240, 281}));
    EXPECT_EQ(level.rows(), BoardRows);
    EXPECT_EQ(level.cols(), BoardColumns);
    EXPECT_EQ(level.layers(), 2);
    EXPECT_EQ(level.vehicleCount(), 0);
    EXPECT_TRUE(level.exits().empty());
    EXPECT_EQ(level.timeLimit(), Level::DefaultTimeLimit);
    for (int32_t row = 0; row < BoardRows; ++row) {
        for (int32_t column = 0; column < BoardColumns; ++column) {
            const Piece* piece = level.gridPiece(row, column);
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->item->firstBrickId(), BlankId);
            EXPECT_EQ(piece->x, column * 20);
            EXPECT_EQ(piece->y, 22 + row * 20);
            EXPECT_EQ(piece->homeX, piece->x);
            EXPECT_EQ(piece->homeY, piece->y);
        }
    }
    // Row 13, column 12 and row -1 lie just outside the grid, so gridPiece returns null rather
    // than a piece.
    EXPECT_EQ(level.gridPiece(13, 0), nullptr);
    EXPECT_EQ(level.gridPiece(0, 12), nullptr);
    EXPECT_EQ(level.gridPiece(-1, 0), nullptr);
}

TEST_F(BoardTest, BoardRectangleIsTheGridCentredInTheArea) {
    // The 240 x 260 grid is centred in the area: left 10 + (260 - 240) / 2 = 20, top 30 + (270 -
    // 260) / 2 = 35.
    level.layoutBoard(Rect{10, 30, 270, 300});
    EXPECT_EQ(level.boardRect(), (Rect{20, 35, 260, 294}));
    level.layoutBoard(BoardArea);
    EXPECT_EQ(level.boardRect(), (Rect{0, 22, 240, 281}));
}

TEST_F(BoardTest, ClearForgetsPiecesAndResourcesButKeepsTimeAndPath) {
    board.vehicle(CarId, 1, 1, Direction::Right);
    level.setTimeLimit(7000);
    level.setLevelPath("x.lvl");
    level.clear();
    EXPECT_EQ(level.vehicleCount(), 0);
    EXPECT_EQ(level.gridPiece(0, 0), nullptr);
    EXPECT_EQ(level.rows(), 0);
    EXPECT_EQ(level.cols(), 0);
    EXPECT_EQ(level.layers(), 0);
    EXPECT_EQ(level.resources().items, nullptr);
    // With its resources dropped, the level has no blank item left to build a piece from.
    EXPECT_EQ(level.newBlankPiece(), nullptr);
    EXPECT_EQ(level.timeLimit(), 7000);
    EXPECT_EQ(level.levelPath(), "x.lvl");
}

// The brick positions of a 3-brick vehicle at (40, 62) for every direction,
// and the cells it covers.
TEST_F(BoardTest, BrickPositionsAndCoveredCellsFollowTheDirection) {
    struct Case {
        Direction direction;
        int32_t front[2], middle[2], rear[2];
        std::vector<CellPos> cells;
    };
    // (40, 62) is the top-left cell at row (62 - 22) / 20 = 2, column 40 / 20 = 2. The front brick
    // sits at the end the vehicle faces, so for Right and Down the rear takes that corner.
    const Case cases[] = {
        {Direction::Up, {40, 62}, {40, 82}, {40, 102}, {{2, 2}, {3, 2}, {4, 2}}},
        {Direction::Right, {80, 62}, {60, 62}, {40, 62}, {{2, 2}, {2, 3}, {2, 4}}},
        {Direction::Down, {40, 102}, {40, 82}, {40, 62}, {{2, 2}, {3, 2}, {4, 2}}},
        {Direction::Left, {40, 62}, {60, 62}, {80, 62}, {{2, 2}, {2, 3}, {2, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        Piece truck(board.items.itemByBrickId(TruckId));
        truck.direction = c.direction;
        truck.x = 40;
        truck.y = 62;
        int32_t bx = 0, by = 0;
        truck.brickPosition(0, bx, by);
        EXPECT_EQ(bx, c.front[0]);
        EXPECT_EQ(by, c.front[1]);
        truck.brickPosition(1, bx, by);
        EXPECT_EQ(bx, c.middle[0]);
        EXPECT_EQ(by, c.middle[1]);
        truck.brickPosition(2, bx, by);
        EXPECT_EQ(bx, c.rear[0]);
        EXPECT_EQ(by, c.rear[1]);

        int covered = 0;
        // The scan runs one cell past every edge, so covers must not report any cell off the board
        // either.
        for (int32_t row = -1; row <= BoardRows; ++row) {
            for (int32_t column = -1; column <= BoardColumns; ++column) {
                if (!truck.covers(level.boardRect(), row, column)) continue;
                ++covered;
                EXPECT_NE(std::find(c.cells.begin(), c.cells.end(), CellPos{row, column}), c.cells.end())
                    << row << "," << column;
            }
        }
        EXPECT_EQ(covered, 3);
    }
}

TEST_F(BoardTest, VehicleBetweenCellsCoversBothSidesOfTheBoundary) {
    Piece* car = board.vehicle(CarId, 2, 2, Direction::Right);  // columns 2-3
    // Shifted 5 pixels, the car spans x 45 to 84, which touches columns 2, 3 and 4 but not 1 or 5.
    car->x += 5;
    for (int32_t column : {2, 3, 4}) EXPECT_EQ(level.pieceCovering(1, 2, column), car) << column;
    EXPECT_EQ(level.pieceCovering(1, 2, 1), nullptr);
    EXPECT_EQ(level.pieceCovering(1, 2, 5), nullptr);
    EXPECT_EQ(level.pieceCovering(1, 1, 3), nullptr);
}

TEST_F(BoardTest, PixelsLeftOfOrAboveTheBoardLieOutsideTheGrid) {
    const Rect& rect = level.boardRect();
    EXPECT_EQ(cellOfPixel(rect, 0, 22), (CellPos{0, 0}));
    EXPECT_EQ(cellOfPixel(rect, 19, 41), (CellPos{0, 0}));
    // One pixel above and left of the board's corner maps to (-1, -1), and (-21, 1) to (-2, -2):
    // cell indices round down, not toward zero.
    EXPECT_EQ(cellOfPixel(rect, -1, 21), (CellPos{-1, -1}));
    EXPECT_EQ(cellOfPixel(rect, -20, 2), (CellPos{-1, -1}));
    EXPECT_EQ(cellOfPixel(rect, -21, 1), (CellPos{-2, -2}));
    EXPECT_EQ(cellOfPixel(rect, 239, 281), (CellPos{12, 11}));
    EXPECT_EQ(cellOfPixel(rect, 240, 282), (CellPos{13, 12}));

    // A car hanging 10 pixels into the edge cell still covers it; one cell
    // further out it covers nothing, on every side.
    struct Case {
        Direction direction;
        int32_t row, column;  // the edge cell
        int32_t hangingX, hangingY, outX, outY;
    };
    // For Left, the body brick at x -10 to 9 reaches 10 pixels into column 0, and at -40 it ends
    // at x -1. For Down, the rear at y 272 overlaps row 12 (y 262 to 281) by 10 pixels, and at 282
    // it lies below the grid.
    const Case cases[] = {
        {Direction::Left, 4, 0, -30, 22 + 4 * 20, -40, 22 + 4 * 20},
        {Direction::Up, 0, 3, 3 * 20, 22 - 30, 3 * 20, 22 - 40},
        {Direction::Right, 4, 11, 230, 22 + 4 * 20, 240, 22 + 4 * 20},
        {Direction::Down, 12, 3, 3 * 20, 272, 3 * 20, 282},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        Piece car(board.items.itemByBrickId(CarId));
        car.direction = c.direction;
        car.x = c.hangingX;
        car.y = c.hangingY;
        EXPECT_TRUE(car.covers(rect, c.row, c.column));
        car.x = c.outX;
        car.y = c.outY;
        for (int32_t row = 0; row < BoardRows; ++row)
            for (int32_t column = 0; column < BoardColumns; ++column)
                EXPECT_FALSE(car.covers(rect, row, column)) << row << "," << column;
    }
}

TEST_F(BoardTest, FadedOutVehicleCoversNothingAndIsDrawnOnceMore) {
    ASSERT_TRUE(setDisplayForTesting(DisplayInfo{240, 320, 2, 480, 16, 0}));
    std::vector<uint16_t> frame(240 * 320, 0);
    Piece* car = board.vehicle(CarId, 3, 3, Direction::Right);
    // A leaving vehicle at alpha 0 no longer counts as present, so pieceCovering skips it.
    car->leaving = true;
    car->setAlpha(0);
    car->dirty = true;
    EXPECT_FALSE(car->isPresent());
    EXPECT_EQ(level.pieceCovering(1, 3, 3), nullptr);

    // At alpha 0 a keyed sprite shows the back buffer: mark it to see the draw.
    std::fill_n(backBuffer, backBufferPixels, uint16_t{0x0F0F});
    // The first draw still paints the dirty car and clears its flag; the second finds it clean and
    // leaves the zeroed frame alone.
    ASSERT_TRUE(level.draw(frame.data(), DrawVehiclesOnly, 255, true));
    EXPECT_EQ(frame[(22 + 3 * 20) * 240 + 3 * 20], 0x0F0F);
    EXPECT_FALSE(car->dirty);

    std::fill(frame.begin(), frame.end(), uint16_t{0});
    ASSERT_TRUE(level.draw(frame.data(), DrawVehiclesOnly, 255, true));
    EXPECT_EQ(frame[(22 + 3 * 20) * 240 + 3 * 20], 0);
    resetDisplay();
}

// Exits are listed column first: "E..E" in row 0 gives {0,0} and {3,0}, and row 2 gives {2,2}.
TEST_F(BoardTest, PlacingAPieceOnAnExitRemovesThatExitUntilTheNextRebuild) {
    board.layout({"E..E", "", "..E"});
    ASSERT_EQ(level.exits(), (std::vector<ExitCell>{{0, 0}, {3, 0}, {2, 2}}));
    level.placeGridPiece(0, 3, level.newPiece(WallId));
    EXPECT_EQ(level.exits(), (std::vector<ExitCell>{{0, 0}, {2, 2}}));
    EXPECT_EQ(level.gridPiece(0, 3)->item->firstBrickId(), WallId);
    EXPECT_EQ(level.gridPiece(0, 3)->x, 60);
    EXPECT_EQ(level.gridPiece(0, 3)->homeY, 22);

    // Placing an exit piece does not add it back; only rebuildExits rescans the grid.
    level.placeGridPiece(0, 3, level.newPiece(ExitId));
    EXPECT_EQ(level.exits().size(), 2u);
    level.rebuildExits();
    EXPECT_EQ(level.exits(), (std::vector<ExitCell>{{0, 0}, {3, 0}, {2, 2}}));

    // Cells outside the grid discard the piece and leave the exit list as it was.
    level.placeGridPiece(13, 0, level.newPiece(WallId));  // outside: discarded
    level.placeGridPiece(-1, 0, level.newPiece(WallId));
    EXPECT_EQ(level.exits().size(), 3u);
}

TEST_F(BoardTest, RemovingPiecesKeepsVehicleOrderAndLeavesBlankCells) {
    Piece* a = board.vehicle(CarId, 1, 1, Direction::Right);
    Piece* b = board.vehicle(JeepId, 3, 1, Direction::Right);
    Piece* c = board.vehicle(VanId, 5, 1, Direction::Right);
    // Removing a vehicle shifts the later ones down one place, and vehicleAt past the end returns
    // null.
    EXPECT_TRUE(level.removePiece(b));
    ASSERT_EQ(level.vehicleCount(), 2);
    EXPECT_EQ(level.vehicleAt(0), a);
    EXPECT_EQ(level.vehicleAt(1), c);
    EXPECT_EQ(level.vehicleAt(2), nullptr);

    // detachPiece hands back ownership of the very piece, and the rest move up.
    std::unique_ptr<Piece> detached = level.detachPiece(a);
    EXPECT_EQ(detached.get(), a);
    EXPECT_EQ(level.vehicleAt(0), c);

    board.layout({"", "", "", "", ".#"});
    Piece* wall = level.gridPiece(4, 1);
    // Removing a grid piece puts a blank in its place at the cell's corner: column 1 gives x 20,
    // row 4 gives y 22 + 80.
    EXPECT_TRUE(level.removePiece(wall));
    const Piece* blank = level.gridPiece(4, 1);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->item->firstBrickId(), BlankId);
    EXPECT_EQ(blank->x, 20);
    EXPECT_EQ(blank->y, 22 + 80);

    // A piece the level does not hold cannot be removed.
    Piece stranger(board.items.itemByBrickId(CarId));
    EXPECT_FALSE(level.removePiece(&stranger));
}

TEST_F(BoardTest, NewPieceNeedsAKnownBrickId) {
    // Both a negative id and an id no item starts with give null.
    EXPECT_EQ(level.newPiece(-1), nullptr);
    EXPECT_EQ(level.newPiece(999), nullptr);
    auto car = level.newPiece(CarId);
    ASSERT_NE(car, nullptr);
    // The length is the item's brick count, the cell rectangle one 20 x 20 brick, and alpha starts
    // at 0. setAlpha clamps to 0 to 255.
    EXPECT_EQ(car->length(), 2);
    EXPECT_EQ(car->cellRect, (Rect{0, 0, 20, 20}));
    EXPECT_EQ(car->alpha(), 0);
    EXPECT_EQ(car->x, 0);
    EXPECT_FALSE(car->dirty || car->leaving || car->blinking);
    car->setAlpha(300);
    EXPECT_EQ(car->alpha(), 255);
    car->setAlpha(-4);
    EXPECT_EQ(car->alpha(), 0);
}

TEST_F(BoardTest, OccupancyMapFlagsBackgroundCoverAndOverlap) {
    // Row 12 has a wall at column 10, under the third car, and row 0 holds a wall and an exit.
    board.layout({"#E", "", "", "", "", "", "", "", "", "", "", "", "..........#."});
    board.vehicle(CarId, 2, 0, Direction::Right);   // (2,0) (2,1)
    board.vehicle(TruckId, 1, 1, Direction::Down);  // (1,1) (2,1) (3,1)
    board.vehicle(CarId, 12, 10, Direction::Left);  // (12,10) (12,11) on a wall at (12,10)
    // A 3-brick truck at column 10 facing Right spans columns 10 to 12; only the in-grid cells 10
    // and 11 get flagged.
    board.vehicle(TruckId, 5, 10, Direction::Right);  // hangs over the right edge: (5,10) (5,11)
    level.buildOccupancy();
    const OccupancyMap& map = level.occupancy();
    EXPECT_EQ(map.flags(0, 0), CellNonCoverable);
    EXPECT_EQ(map.flags(0, 1), CellExit);
    EXPECT_EQ(map.flags(2, 0), CellCovered);
    // Both the first car and the truck cover (2,1), so it alone carries the overlap flag.
    EXPECT_EQ(map.flags(2, 1), CellCovered | CellOverlap);
    EXPECT_EQ(map.flags(3, 1), CellCovered);
    EXPECT_EQ(map.flags(4, 1), 0u);
    EXPECT_EQ(map.flags(12, 10), CellNonCoverable | CellCovered);
    EXPECT_EQ(map.flags(5, 10), CellCovered);
    EXPECT_EQ(map.flags(5, 11), CellCovered);
    EXPECT_EQ(map.flags(6, 0), 0u);
}

class BoardDrawTest : public BoardTest {
protected:
    std::vector<uint16_t> frame = std::vector<uint16_t>(240 * 320, 0);
    void SetUp() override { ASSERT_TRUE(setDisplayForTesting(DisplayInfo{240, 320, 2, 480, 16, 0})); }
    void TearDown() override { resetProcessState(); }
    // Reads the 240-pixel-wide frame row by row.
    uint16_t at(int32_t x, int32_t y) const { return frame[static_cast<size_t>(y * 240 + x)]; }
};

TEST_F(BoardDrawTest, ModesChooseTheLayers) {
    board.layout({"", "", ":#"});
    Piece* car = board.vehicle(CarId, 5, 5, Direction::Left);  // front at column 5, body at column 6
    car->setAlpha(100);
    ASSERT_TRUE(level.draw(frame.data(), DrawBackgroundOnly, 255, false));
    EXPECT_EQ(at(0, 22 + 40), RoadColor);
    EXPECT_EQ(at(20, 22 + 40), WallColor);
    EXPECT_EQ(at(110, 22 + 110), BlankColor);
    // Drawing the background alone leaves the vehicle's alpha unchanged.
    EXPECT_EQ(car->alpha(), 100);

    std::fill(frame.begin(), frame.end(), uint16_t{0});
    ASSERT_TRUE(level.draw(frame.data(), DrawVehiclesOnly, 255, false));
    EXPECT_EQ(at(0, 22 + 40), 0);
    // (115, 127) falls in the top-right quadrant of the front cell at (100, 122), which is opaque
    // for Left. The draw's alpha of 255 replaces the car's 100, so the brick is fully blended.
    EXPECT_EQ(at(115, 22 + 105), blend565(FrontColor, 0, 255));
    EXPECT_EQ(at(125, 22 + 105), blend565(BodyColor, 0, 255));
    EXPECT_FALSE(car->dirty);

    // Mode 3 repaints only dirty background pieces, and every vehicle.
    std::fill(frame.begin(), frame.end(), uint16_t{0});
    level.gridPiece(2, 1)->dirty = true;
    ASSERT_TRUE(level.draw(frame.data(), DrawDirtyBackgroundAndVehicles, 255, false));
    EXPECT_EQ(at(20, 22 + 40), WallColor);
    // The road at (2,0) is clean, so mode 3 leaves its pixels at 0 while the dirty wall is
    // repainted.
    EXPECT_EQ(at(0, 22 + 40), 0);
    EXPECT_EQ(at(115, 22 + 105), blend565(FrontColor, 0, 255));

    // Without a frame buffer, draw reports failure.
    EXPECT_FALSE(level.draw(nullptr, DrawAll, 255, false));
}

// The front brick's see-through corner is top-left as stored; each direction
// turns it a further quarter clockwise. Keyed pixels show the back buffer.
TEST_F(BoardDrawTest, VehicleBricksAreTurnedByTheirDirectionAndKeyed) {
    // Filling the back buffer with a marker lets keyed pixels be told apart from blended ones.
    std::fill_n(backBuffer, backBufferPixels, uint16_t{0x0C0C});
    struct Case {
        Direction direction;
        int32_t cornerX, cornerY;  // the see-through quadrant within the front cell
    };
    const Case cases[] = {{Direction::Up, 0, 0}, {Direction::Right, 10, 0}, {Direction::Down, 10, 10}, {Direction::Left, 0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        // createLevel starts each case over, so only this case's car is drawn.
        level.createLevel("", board.resources());
        Piece* car = board.vehicle(CarId, 4, 4, c.direction);
        int32_t fx = 0, fy = 0;
        car->brickPosition(0, fx, fy);
        std::fill(frame.begin(), frame.end(), uint16_t{0});
        ASSERT_TRUE(level.draw(frame.data(), DrawVehiclesOnly, 255, true));
        for (int32_t qy : {0, 10}) {
            for (int32_t qx : {0, 10}) {
                const bool seeThrough = qx == c.cornerX && qy == c.cornerY;
                // Adding 5 samples the centre of each 10 x 10 quadrant of the front brick.
                EXPECT_EQ(at(fx + qx + 5, fy + qy + 5),
                          seeThrough ? 0x0C0C : blend565(FrontColor, 0x0C0C, 255))
                    << qx << "," << qy;
            }
        }
    }
}

TEST_F(BoardDrawTest, DrawSetsTheAlphaOfVehiclesThatNeitherBlinkNorLeave) {
    Piece* steady = board.vehicle(CarId, 1, 1, Direction::Right);
    Piece* blinking = board.vehicle(CarId, 3, 1, Direction::Right);
    Piece* leaving = board.vehicle(CarId, 5, 1, Direction::Right);
    blinking->role = RoleToBeStolen;
    level.markStolenBlinking(true, 3);
    blinking->setAlpha(40);
    leaving->leaving = true;
    leaving->setAlpha(50);
    // Passing 120 sets the alpha of the steady car and of grid pieces. The blinking stolen car and
    // the leaving car keep their own values.
    ASSERT_TRUE(level.draw(frame.data(), DrawAll, 120, false));
    EXPECT_EQ(steady->alpha(), 120);
    EXPECT_EQ(blinking->alpha(), 40);
    EXPECT_EQ(leaving->alpha(), 50);
    EXPECT_EQ(level.gridPiece(0, 0)->alpha(), 120);
}

TEST_F(BoardDrawTest, EditorCursorIsShownAtOnceAfterAMoveFor127FramesThenHidden) {
    level.setEditorMode(true);
    // Cursor coordinates are relative to the board: x 40 is column 2 and y 60 is row 3, so the
    // marks start at (40, 22 + 60).
    level.setCursor(40, 60);  // cell row 3, column 2
    const int32_t cornerX = 40, cornerY = 22 + 60;
    ASSERT_TRUE(level.draw(frame.data(), DrawAll, 255, false));
    // The marks are corner brackets: x + 7 is yellow but x + 10 shows the blank brick beneath.
    EXPECT_EQ(at(cornerX, cornerY), ColorYellow);
    EXPECT_EQ(at(cornerX + 7, cornerY), ColorYellow);
    EXPECT_EQ(at(cornerX + 10, cornerY), BlankColor);
    EXPECT_EQ(at(cornerX + 19, cornerY + 19), ColorYellow);
    // Frames 2 to 127 keep the marks even though only dirty background is repainted.
    for (int i = 2; i <= 127; ++i) {
        ASSERT_TRUE(level.draw(frame.data(), DrawDirtyBackgroundAndVehicles, 255, false));
        ASSERT_EQ(at(cornerX, cornerY), ColorYellow) << i;
    }
    // Frame 128 of the cycle marks the cell's pieces dirty and draws no marks.
    ASSERT_TRUE(level.draw(frame.data(), DrawDirtyBackgroundAndVehicles, 255, false));
    EXPECT_EQ(at(cornerX, cornerY), BlankColor);

    // Moving the cursor redraws the old cell and shows the new one at once.
    for (int i = 0; i < 200; ++i) level.draw(frame.data(), DrawDirtyBackgroundAndVehicles, 255, false);
    // (100, 0) is row 0, column 5, whose marks must appear at once at (100, 22) while the old cell
    // is redrawn blank.
    level.setCursor(100, 0);
    ASSERT_TRUE(level.draw(frame.data(), DrawDirtyBackgroundAndVehicles, 255, false));
    EXPECT_EQ(at(cornerX, cornerY), BlankColor);
    EXPECT_EQ(at(100, 22), ColorYellow);
}

}  // namespace

}  // namespace vantrel
