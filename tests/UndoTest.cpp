#include <gtest/gtest.h>

#include <vector>

#include "BoardFixture.h"
#include "graphics/Display.h"
#include "play/Level.h"
#include "play/TapHistory.h"

namespace vantrel {

using namespace board_fixture;

namespace {

class UndoTest : public ::testing::Test {
protected:
    Board board;
    Level& level = board.level;

    static CellPos cellOf(const Level& l, const Piece* p) { return cellOfPixel(l.boardRect(), p->x, p->y); }
};

TEST(TapHistoryTest, ATapCountsOnceWhateverItMovedAndIsTakenBackWhole) {
    TapHistory history;
    history.beginTap();  // moved nothing
    EXPECT_EQ(history.tapsUsed(), 0);
    history.beginTap();
    history.addMoved({0, 10, 20});
    history.addMoved({3, 30, 40, true, 120});  // two vehicles under one tap
    history.beginTap();
    history.addMoved({1, 50, 60});
    EXPECT_EQ(history.tapsUsed(), 2);

    std::vector<VehicleStand> moved;
    ASSERT_TRUE(history.takeLast(moved));
    EXPECT_EQ(moved, (std::vector<VehicleStand>{{1, 50, 60}}));
    ASSERT_TRUE(history.takeLast(moved));
    EXPECT_EQ(moved, (std::vector<VehicleStand>{{0, 10, 20}, {3, 30, 40, true, 120}}));
    EXPECT_FALSE(history.takeLast(moved));
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(history.tapsUsed(), 0);

    // A vehicle added after an undo belongs to a new tap, not to the one taken back.
    history.beginTap();
    history.addMoved({2, 1, 1});
    ASSERT_TRUE(history.takeLast(moved));
    history.addMoved({4, 2, 2});
    EXPECT_EQ(history.tapsUsed(), 1);
}

// Taps that move count and are taken back one by one, newest first, to the start;
// horns, middle taps and taps on a moving vehicle move nothing and do not count.
TEST_F(UndoTest, TapsAreTakenBackOneByOneToTheStart) {
    board.layout({"::::::::::::", "::::::::::::", ":::::#::::::"});
    Piece* car = board.vehicle(CarId, 0, 0, Direction::Right);   // columns 0..1 of row 0
    Piece* truck = board.vehicle(TruckId, 0, 6, Direction::Up);  // rows 0..2 of column 6
    const int32_t carHome = car->x, truckHome = truck->y;

    board.tap(0, 1);  // the car drives right, up to the truck's column: 4 cells
    board.play(10);
    board.tap(0, 0);  // a tap on the moving car changes nothing
    EXPECT_EQ(level.tapsUsed(), 1);
    board.play(200);
    EXPECT_EQ(cellOf(level, car).column, 4);
    board.tap(0, 6);  // the truck's front is on the board's edge: a horn
    board.tap(1, 6);  // its middle: nothing
    EXPECT_EQ(level.tapsUsed(), 1);
    board.tap(2, 6);  // the rear: down and off the board
    board.play(400);
    EXPECT_EQ(level.tapsUsed(), 2);
    board.tap(0, 4);  // the car backs up to the board's left edge and off it
    board.play(400);
    EXPECT_EQ(level.tapsUsed(), 3);

    ASSERT_TRUE(level.undoTap());
    EXPECT_EQ(cellOf(level, car).column, 4);
    EXPECT_FALSE(car->isMoving());
    ASSERT_TRUE(level.undoTap());
    EXPECT_EQ(truck->y, truckHome);
    EXPECT_EQ(cellOf(level, car).column, 4);
    ASSERT_TRUE(level.undoTap());
    EXPECT_EQ(car->x, carHome);
    EXPECT_EQ(level.tapsUsed(), 0);
    EXPECT_FALSE(level.undoTap());
    EXPECT_EQ(car->x, carHome);
}

// Undoing a tap whose vehicle is still driving stops it where it stood at once;
// a vehicle of an earlier tap drives on.
TEST_F(UndoTest, AVehicleStillDrivingStopsAndStandsWhereItStood) {
    Piece* first = board.vehicle(CarId, 0, 0, Direction::Right);
    Piece* second = board.vehicle(CarId, 4, 0, Direction::Right);
    board.tap(0, 1);
    board.tap(4, 1);
    board.play(15);
    ASSERT_TRUE(level.undoTap());
    EXPECT_EQ(second->x, second->homeX);
    EXPECT_FALSE(second->isMoving());
    EXPECT_TRUE(first->isMoving());
    board.play(5);
    EXPECT_EQ(second->x, second->homeX);
    EXPECT_EQ(first->x, first->homeX + 20);
}

// A vehicle to be stolen that left through an exit comes back whole and blocks
// again; taking the tap back before the last one has faded keeps the level unwon.
TEST_F(UndoTest, AVehicleThatLeftThroughAnExitComesBack) {
    board.layout({"..........E."});
    Piece* stolen = board.vehicle(CarId, 0, 6, Direction::Right, RoleToBeStolen);
    board.vehicle(CarId, 0, 0, Direction::Right);
    board.tap(0, 7);
    board.play(80);
    ASSERT_TRUE(stolen->leaving);
    ASSERT_GT(stolen->alpha(), 0);
    ASSERT_TRUE(level.undoTap());
    EXPECT_FALSE(stolen->leaving);
    EXPECT_EQ(stolen->alpha(), 255);
    EXPECT_TRUE(stolen->isPresent());
    EXPECT_EQ(cellOf(level, stolen).column, 6);
    EXPECT_EQ(board.play(200), 0);
    // It blocks the other car again: that one drives up to it only.
    board.tap(0, 1);
    board.play(200);
    EXPECT_EQ(cellOf(level, level.vehicleAt(1)).column, 4);

    // Faded out and gone, it comes back too.
    board.tap(0, 7);
    board.play(200);
    ASSERT_FALSE(stolen->isPresent());
    ASSERT_TRUE(level.undoTap());
    EXPECT_TRUE(stolen->isPresent());
    EXPECT_EQ(cellOf(level, stolen).column, 6);
}

// The place a vehicle is taken back from is repainted from the back buffer at
// once, within the board.
TEST_F(UndoTest, ThePlaceLeftIsRepaintedFromTheBackBuffer) {
    ASSERT_TRUE(setDisplayForTesting(DisplayInfo{240, 320, 2, 480, 16, 0}));
    std::vector<uint16_t> frame(240 * 320, 0x7777);
    std::fill_n(backBuffer, backBufferPixels, uint16_t{0x0A0A});
    auto pixel = [&](int x, int y) { return frame[static_cast<size_t>(y * 240 + x)]; };

    Piece* truck = board.vehicle(TruckId, 4, 3, Direction::Down);  // x 60, rows 4..6
    board.tap(6, 3);
    board.play(30);  // 30 pixels down
    const int32_t top = truck->y;
    ASSERT_TRUE(level.undoTap(frame.data()));
    for (int y = top; y < top + 60; ++y) ASSERT_EQ(pixel(70, y), 0x0A0A) << y;
    EXPECT_EQ(pixel(59, top + 10), 0x7777);
    EXPECT_EQ(pixel(80, top + 10), 0x7777);
    EXPECT_EQ(pixel(70, top - 1), 0x7777);
    EXPECT_EQ(pixel(70, top + 60), 0x7777);
    resetDisplay();
}

// A restart, a new level or the editor sends every vehicle home: nothing is left to take back.
TEST_F(UndoTest, SendingTheVehiclesHomeForgetsTheTaps) {
    board.vehicle(CarId, 0, 0, Direction::Right);
    board.tap(0, 1);
    board.play(100);
    ASSERT_EQ(level.tapsUsed(), 1);
    level.prepareForPlay();
    EXPECT_EQ(level.tapsUsed(), 0);
    EXPECT_FALSE(level.undoTap());

    board.tap(0, 1);
    ASSERT_EQ(level.tapsUsed(), 1);
    level.clear();
    EXPECT_FALSE(level.undoTap());
}

}  // namespace

}  // namespace vantrel
