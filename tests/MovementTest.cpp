#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "base/InputState.h"
#include "base/Platform.h"
#include "graphics/Display.h"
#include "play/BoardCursor.h"
#include "play/Level.h"
#include "play/TapReport.h"
#include "play/VehicleSounds.h"

namespace vantrel {

using namespace board_fixture;

namespace {

class MovementTest : public ::testing::Test {
protected:
    Board board;
    Level& level = board.level;
    std::vector<std::string>& cues = board.platform.cues;

    static bool startsWith(const std::string& text, const std::string& prefix) {
        return text.compare(0, prefix.size(), prefix) == 0;
    }
};

// Hit zones of a truck (3 bricks) at cells (4..6, 5) or (4, 5..7) in every
// direction: front 3, middle 9, rear 5, outside 0.
TEST_F(MovementTest, HitTestNamesFrontMiddleAndRearCellsInEveryDirection) {
    struct Case {
        Direction direction;
        CellPos front, middle, rear;
        Direction travelFront, travelRear;
    };
    const Case cases[] = {
        {Direction::Up, {4, 5}, {5, 5}, {6, 5}, Direction::Up, Direction::Down},
        {Direction::Right, {4, 7}, {4, 6}, {4, 5}, Direction::Right, Direction::Left},
        {Direction::Down, {6, 5}, {5, 5}, {4, 5}, Direction::Down, Direction::Up},
        {Direction::Left, {4, 5}, {4, 6}, {4, 7}, Direction::Left, Direction::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        Piece truck(board.items.itemByBrickId(TruckId));
        truck.direction = c.direction;
        truck.x = 5 * 20;
        truck.y = 22 + 4 * 20;
        auto zoneAt = [&](CellPos cell, int dx, int dy) {
            return truck.hitTest(cell.column * 20 + dx, 22 + cell.row * 20 + dy);
        };
        EXPECT_EQ(zoneAt(c.front, 0, 0), ZoneFront);
        EXPECT_EQ(zoneAt(c.front, 19, 19), ZoneFront);
        EXPECT_EQ(zoneAt(c.middle, 10, 10), ZoneMiddle);
        EXPECT_EQ(zoneAt(c.rear, 19, 0), ZoneRear);
        EXPECT_EQ(zoneAt(CellPos{3, 4}, 10, 10), ZoneMiss);
        EXPECT_EQ(zoneAt(CellPos{8, 9}, 10, 10), ZoneMiss);
        EXPECT_EQ(truck.travelDirection(ZoneFront), c.travelFront);
        EXPECT_EQ(truck.travelDirection(ZoneRear), c.travelRear);
        EXPECT_EQ(truck.travelDirection(ZoneMiddle), std::nullopt);
        EXPECT_EQ(truck.travelDirection(ZoneMiss), std::nullopt);
    }
    // Just outside the vehicle's box.
    Piece car(board.items.itemByBrickId(CarId));
    car.direction = Direction::Right;
    car.x = 40;
    car.y = 62;
    EXPECT_EQ(car.hitTest(80, 70), ZoneMiss);
    EXPECT_EQ(car.hitTest(79, 70), ZoneFront);
    EXPECT_EQ(car.hitTest(50, 82), ZoneMiss);
    EXPECT_EQ(car.hitTest(39, 70), ZoneMiss);
}

TEST_F(MovementTest, BlockedPathStopsBeforeTheWallAndTheMoveTakes41Frames) {
    board.layout({"", "", "", "", ".......#"});
    Piece* car = board.vehicle(CarId, 4, 3, Direction::Right);  // columns 3-4
    board.tap(4, 4);
    EXPECT_TRUE(cues.empty());
    EXPECT_EQ(car->stepX, 1);
    EXPECT_EQ(car->targetX, 5 * 20);
    board.play(40);
    EXPECT_EQ(car->x, 5 * 20);
    EXPECT_TRUE(car->isMoving());
    board.play(1);
    EXPECT_FALSE(car->isMoving());
    EXPECT_EQ(car->x, 5 * 20);
    EXPECT_EQ(car->targetX, 0);
}

TEST_F(MovementTest, OneCellTakes20FramesAndTheVehicleStopsOnTheNext) {
    board.layout({"", "", "", "", "", ".....#"});
    Piece* car = board.vehicle(CarId, 2, 5, Direction::Down);  // rows 2-3, front at row 3
    board.tap(3, 5);
    ASSERT_EQ(car->stepY, 1);
    EXPECT_EQ(car->targetY, 22 + 3 * 20);
    for (int frame = 1; frame <= 20; ++frame) {
        board.play(1);
        ASSERT_EQ(car->y, 22 + 2 * 20 + frame);
        ASSERT_TRUE(car->isMoving());
        EXPECT_TRUE(car->dirty);
    }
    board.play(1);
    EXPECT_FALSE(car->isMoving());
    EXPECT_EQ(car->y, 22 + 3 * 20);
}

TEST_F(MovementTest, FreePathOffTheBoardPlaysTheExitSoundAndAddsTheLength) {
    board.layout({"", "", "", "", ".......#"});
    Piece* car = board.vehicle(CarId, 4, 3, Direction::Right);
    board.tap(4, 3);  // rear: drives left over columns 2, 1, 0 and off
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_TRUE(startsWith(cues[0], "Kwix\\CarExit_0")) << cues[0];
    EXPECT_EQ(car->stepX, -1);
    EXPECT_EQ(car->targetX, 3 * 20 - 5 * 20);
    board.play(101);
    EXPECT_EQ(car->x, -40);
    EXPECT_FALSE(car->isMoving());
    // Off the board without an exit: out of sight but still present.
    EXPECT_TRUE(car->isPresent());
    EXPECT_FALSE(car->leaving);
}

TEST_F(MovementTest, VehicleDrivenOffWithoutAnExitLeavesTheLevelUnwinnable) {
    board.layout({"E"});
    Piece* car = board.vehicle(CarId, 6, 8, Direction::Right, RoleToBeStolen);
    board.tap(6, 9);
    EXPECT_EQ(car->targetX, 240);
    EXPECT_EQ(board.play(200), 0);
    EXPECT_TRUE(car->isPresent());
    EXPECT_EQ(car->alpha(), 255);
}

// A car to be stolen drives off an edge without an exit: it covers no cell of the
// grid, yet it stays present. A truck to be stolen then drives along the edge
// column or row through the car's line, over an exit and off the board; the car
// still keeps the level from being won.
TEST_F(MovementTest, CarDrivenOffAnyEdgeBlocksNothingButStaysPresent) {
    struct Case {
        const char* edge;
        int32_t carRow, carColumn;
        Direction carDirection;
        int32_t carX, carY;  // where it comes to rest
        int32_t truckRow, truckColumn;
        Direction truckDirection;
        int32_t exitRow, exitColumn;  // the truck's last cell on the board
        int32_t truckX, truckY;       // off the far side
    };
    const Case cases[] = {
        {"left", 6, 3, Direction::Left, -40, 22 + 6 * 20, 9, 0, Direction::Up, 0, 0, 0, 22 - 3 * 20},
        {"top", 3, 5, Direction::Up, 5 * 20, 22 - 2 * 20, 0, 0, Direction::Right, 0, 11, 12 * 20, 22},
        {"right", 6, 7, Direction::Right, 12 * 20, 22 + 6 * 20, 9, 11, Direction::Up, 0, 11, 11 * 20, 22 - 3 * 20},
        {"bottom", 8, 5, Direction::Down, 5 * 20, 22 + 13 * 20, 12, 0, Direction::Right, 12, 11, 12 * 20, 22 + 12 * 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        level.createLevel("", board.resources());
        level.placeGridPiece(c.exitRow, c.exitColumn, level.newPiece(ExitId));
        level.rebuildExits();
        cues.clear();

        Piece* car = board.vehicle(CarId, c.carRow, c.carColumn, c.carDirection, RoleToBeStolen);
        // The front is the top or left end unless the car faces Down or Right.
        board.tap(c.carRow + (c.carDirection == Direction::Down ? 1 : 0), c.carColumn + (c.carDirection == Direction::Right ? 1 : 0));
        EXPECT_EQ(board.play(101), 0);
        ASSERT_FALSE(car->isMoving());
        ASSERT_EQ(car->x, c.carX);
        ASSERT_EQ(car->y, c.carY);
        EXPECT_FALSE(car->leaving);
        for (int32_t row = 0; row < BoardRows; ++row)
            for (int32_t column = 0; column < BoardColumns; ++column)
                EXPECT_EQ(level.pieceCovering(1, row, column), nullptr) << row << "," << column;
        level.buildOccupancy();
        EXPECT_FALSE(level.occupancy().anyCellWith(CellCovered));

        Piece* truck = board.vehicle(TruckId, c.truckRow, c.truckColumn, c.truckDirection, RoleToBeStolen);
        board.tap(c.truckRow, c.truckColumn + (c.truckDirection == Direction::Right ? 2 : 0));
        ASSERT_FALSE(cues.empty());
        EXPECT_TRUE(startsWith(cues.back(), "Kwix\\TruckExit_0")) << cues.back();
        EXPECT_EQ(board.play(400), 0);
        EXPECT_EQ(truck->x, c.truckX);
        EXPECT_EQ(truck->y, c.truckY);
        EXPECT_FALSE(truck->isPresent());
        EXPECT_TRUE(car->isPresent());
    }
}

TEST_F(MovementTest, FrontOnTheEdgeHonksAndNothingMoves) {
    Piece* car = board.vehicle(CarId, 0, 2, Direction::Up);  // front in row 0
    Piece* truck = board.vehicle(TruckId, 5, 9, Direction::Right);  // front in column 11
    board.tap(0, 2);
    board.tap(5, 11);
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_TRUE(startsWith(cues[0], "Kwix\\Carhorn_0")) << cues[0];
    EXPECT_TRUE(startsWith(cues[1], "Kwix\\TruckHorn_0")) << cues[1];
    EXPECT_FALSE(car->isMoving());
    EXPECT_FALSE(truck->isMoving());
    board.play(30);
    EXPECT_EQ(car->y, 22);
    EXPECT_EQ(truck->x, 180);
}

TEST_F(MovementTest, FirstCellBlockedHonksAndTheVehicleStaysPut) {
    Piece* blocker = board.vehicle(TruckId, 1, 4, Direction::Down);  // rows 1-3, column 4
    Piece* car = board.vehicle(CarId, 2, 2, Direction::Right);  // columns 2-3
    board.tap(2, 3);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_TRUE(startsWith(cues[0], "Kwix\\Carhorn_0"));
    board.play(2);
    EXPECT_EQ(car->x, 40);
    EXPECT_FALSE(car->isMoving());
    EXPECT_EQ(blocker->y, 42);
}

// The rules report what each tapped vehicle did and play nothing themselves; the
// play state's cues come from the report, a horn or an exit sound per vehicle.
TEST_F(MovementTest, ATapReportsEachVehicleAndItsLengthAndPlaysNothing) {
    struct Placed {
        int32_t brickId, row, column;
        Direction direction;
    };
    struct Case {
        const char* name;
        std::vector<const char*> layout;
        std::vector<Placed> vehicles;
        CellPos tapped;
        TapReport report;
        std::vector<std::string> cuePrefixes;
    };
    const Case cases[] = {
        {"front on the edge", {}, {{CarId, 0, 2, Direction::Up}}, {0, 2},
         {{TapHappening::Horn, 0, 2}}, {"Kwix\\Carhorn_0"}},
        {"truck on the edge", {}, {{TruckId, 5, 9, Direction::Right}}, {5, 11},
         {{TapHappening::Horn, 0, 3}}, {"Kwix\\TruckHorn_0"}},
        {"first cell blocked", {}, {{TruckId, 1, 4, Direction::Down}, {CarId, 2, 2, Direction::Right}}, {2, 3},
         {{TapHappening::Horn, 1, 2}}, {"Kwix\\Carhorn_0"}},
        {"drives to the wall", {"", "", "", "", ".......#"}, {{CarId, 4, 3, Direction::Right}}, {4, 4},
         {{TapHappening::Drove, 0, 2}}, {}},
        {"drives off the board", {"", "", "", "", ".......#"}, {{CarId, 4, 3, Direction::Right}}, {4, 3},
         {{TapHappening::Leaves, 0, 2}}, {"Kwix\\CarExit_0"}},
        {"truck off the board", {}, {{TruckId, 3, 3, Direction::Left}}, {3, 3},
         {{TapHappening::Leaves, 0, 3}}, {"Kwix\\TruckExit_0"}},
        {"middle of a truck", {}, {{TruckId, 3, 3, Direction::Left}}, {3, 4}, {}, {}},
        {"no vehicle", {}, {{CarId, 0, 2, Direction::Up}}, {8, 8}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board b;
        if (!c.layout.empty()) {
            int32_t row = 0;
            for (const char* line : c.layout) {
                for (int32_t column = 0; line[column] != '\0'; ++column) {
                    if (line[column] != '#') continue;
                    auto wall = b.level.newPiece(WallId);
                    wall->role = RoleBackground;
                    b.level.placeGridPiece(row, column, std::move(wall));
                }
                ++row;
            }
        }
        for (const Placed& v : c.vehicles) b.vehicle(v.brickId, v.row, v.column, v.direction);
        inputState.penDown = true;
        inputState.penX = b.cellX(c.tapped.column);
        inputState.penY = b.cellY(c.tapped.row);
        const TapReport report = b.level.handleTap();
        EXPECT_EQ(report, c.report);
        EXPECT_TRUE(b.platform.cues.empty()) << "the rules played " << b.platform.cues.front();
        // The same press on the next frame is no new tap.
        EXPECT_TRUE(b.level.handleTap().empty());
        const std::vector<std::string> names = tapCueNames(report);
        ASSERT_EQ(names.size(), c.cuePrefixes.size());
        for (size_t i = 0; i < names.size(); ++i) EXPECT_TRUE(startsWith(names[i], c.cuePrefixes[i])) << names[i];
        playTapCues(report);
        EXPECT_EQ(b.platform.cues.size(), c.cuePrefixes.size());
    }
}

// The keyboard's tap reports what it did as the stylus's does.
TEST_F(MovementTest, TheKeyboardsTapReportsLikeTheStylus) {
    board.vehicle(CarId, 6, 5, Direction::Up);  // rows 6-7, front at row 6: the cursor's start
    BoardCursor cursor;
    TapReport report;
    EXPECT_TRUE(cursor.takeKey(KeyA, level, &report));  // shows the cursor only
    EXPECT_TRUE(report.empty());
    EXPECT_TRUE(cursor.takeKey(KeyA, level, &report));
    EXPECT_EQ(report, (TapReport{{TapHappening::Leaves, 0, 2}}));
    EXPECT_TRUE(cues.empty());
}

TEST_F(MovementTest, MiddleOfATruckDoesNothing) {
    Piece* truck = board.vehicle(TruckId, 3, 3, Direction::Left);
    board.tap(3, 4);
    EXPECT_TRUE(cues.empty());
    EXPECT_FALSE(truck->isMoving());
}

TEST_F(MovementTest, TapHeldDownMovesOnceAndANewTapMovesAgain) {
    board.layout({"", "", "", "", "", "...#"});
    Piece* car = board.vehicle(CarId, 5, 0, Direction::Right);  // columns 0-1
    // Held on the front: one cell to the right, after which the stylus rests on
    // the rear, which would drive the car back if the press counted again.
    for (int frame = 0; frame < 40; ++frame) {
        board.press(5, 1);
        level.stepVehicles();
    }
    EXPECT_TRUE(level.tapLatch());
    EXPECT_EQ(car->x, 20);
    EXPECT_FALSE(car->isMoving());
    EXPECT_TRUE(cues.empty());
    board.lift();
    EXPECT_FALSE(level.tapLatch());
    board.tap(5, 1);
    EXPECT_TRUE(car->isMoving());
    EXPECT_EQ(car->targetX, 20 - 3 * 20);
    ASSERT_EQ(cues.size(), 1u);
}

TEST_F(MovementTest, TappingAMovingVehicleSoundsButKeepsItsMove) {
    board.layout({"", "", "", "", "", "", "", ".....#"});
    Piece* car = board.vehicle(CarId, 2, 5, Direction::Down);  // rows 2-3; free down to row 6
    board.tap(3, 5);
    ASSERT_EQ(car->targetY, 22 + 5 * 20);
    board.play(10);
    // The rear is tapped: the way up is free, so the exit sound plays.
    board.tap(2, 5);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_TRUE(startsWith(cues[0], "Kwix\\CarExit_0"));
    EXPECT_EQ(car->stepY, 1);
    EXPECT_EQ(car->targetY, 22 + 5 * 20);
    // zone 0 stops a vehicle where it is.
    car->startMove(ZoneMiss, 0);
    EXPECT_FALSE(car->isMoving());
    EXPECT_EQ(car->y, 22 + 40 + 10);
}

TEST_F(MovementTest, StolenCarPassingAnExitFadesIn43FramesAndWinsTheLevel) {
    board.layout({"", "", "", "E"});
    Piece* car = board.vehicle(CarId, 5, 0, Direction::Up, RoleToBeStolen);  // rows 5-6, column 0
    Piece* other = board.vehicle(CarId, 10, 8, Direction::Up, RoleOrdinary);
    board.tap(5, 0);  // free to the top edge
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(car->targetY, 22 + 5 * 20 - 7 * 20);
    int32_t leftOn = 0;
    for (int32_t f = 1; f <= 60 && !leftOn; ++f) {
        level.stepVehicles();
        level.updateExitsAndCheckWon();
        if (car->leaving) leftOn = f;
    }
    // The front brick's top-left pixel enters row 3 at y = 101, 21 pixels up.
    EXPECT_EQ(leftOn, 21);
    EXPECT_EQ(car->alpha(), 255);  // fading starts with the next step
    int32_t won = 0;
    for (int32_t f = 1; f <= 60 && !won; ++f) {
        level.stepVehicles();
        if (level.updateExitsAndCheckWon()) won = f;
        if (f < 43) {
            ASSERT_TRUE(car->isPresent()) << f;
        }
    }
    EXPECT_EQ(won, 43);
    EXPECT_EQ(car->alpha(), 0);
    EXPECT_FALSE(other->leaving);
}

TEST_F(MovementTest, OrdinaryVehiclePassingAnExitFadesAndStopsBlocking) {
    board.layout({"", "..#", "", "", "..E"});
    Piece* van = board.vehicle(VanId, 6, 2, Direction::Up);  // column 2, rows 6-7
    Piece* car = board.vehicle(CarId, 2, 3, Direction::Left, RoleToBeStolen);  // row 2, columns 3-4
    board.tap(6, 2);  // rows 5, 4 (exit), 3 and 2 are free, the wall stops it
    EXPECT_EQ(van->targetY, 22 + 2 * 20);
    EXPECT_TRUE(cues.empty());
    board.play(21);  // its front reaches the exit row
    EXPECT_TRUE(van->leaving);
    board.play(59);  // faded out on frame 64, at rest in row 2 on frame 81
    EXPECT_EQ(van->y, 22 + 2 * 20);
    EXPECT_FALSE(van->isPresent());
    EXPECT_EQ(level.pieceCovering(1, 2, 2), nullptr);
    board.tap(2, 3);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_TRUE(startsWith(cues[0], "Kwix\\CarExit_0"));
    EXPECT_EQ(car->targetX, 60 - 5 * 20);
    EXPECT_FALSE(level.updateExitsAndCheckWon());
}

TEST_F(MovementTest, ALeavingVehicleBlocksUntilItHasFadedOut) {
    board.layout({"", "", "", "", "..E"});
    Piece* van = board.vehicle(VanId, 2, 2, Direction::Up);  // column 2, rows 2-3
    Piece* car = board.vehicle(CarId, 2, 3, Direction::Left, RoleToBeStolen);
    van->leaving = true;
    van->setAlpha(12);
    board.tap(2, 3);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_TRUE(startsWith(cues[0], "Kwix\\Carhorn_0"));
    board.play(2);
    EXPECT_FALSE(van->isPresent());
    board.tap(2, 3);
    EXPECT_TRUE(car->isMoving());
}

TEST_F(MovementTest, SeveralVehiclesMoveInTheSameFramesAndOneLeavesWhileAnotherDrives) {
    board.layout({"", "", "", "", "", "", "", "", "", "", "", "", "..........E"});
    Piece* a = board.vehicle(CarId, 0, 0, Direction::Down, RoleToBeStolen);  // column 0, rows 0-1
    Piece* b = board.vehicle(CarId, 2, 3, Direction::Right);                 // row 2, columns 3-4
    Piece* c = board.vehicle(TruckId, 8, 10, Direction::Down, RoleToBeStolen);  // column 10, rows 8-10
    board.tap(1, 0);   // a: free to the bottom, off the board
    board.tap(2, 4);   // b: free to the right, off the board
    board.tap(10, 10);  // c: through the exit at (12, 10)
    ASSERT_EQ(cues.size(), 3u);
    EXPECT_TRUE(startsWith(cues[2], "Kwix\\TruckExit_0")) << cues[2];
    for (int f = 1; f <= 15; ++f) {
        level.stepVehicles();
        level.updateExitsAndCheckWon();
    }
    EXPECT_EQ(a->y, 22 + 15);
    EXPECT_EQ(b->x, 60 + 15);
    EXPECT_EQ(c->y, 22 + 160 + 15);
    // c's front entered the exit row (12) after 21 pixels of the 1-cell gap:
    // the bottom-right pixel of its front brick is at y + 59.
    EXPECT_FALSE(c->leaving);
    int32_t f = 15;
    while (!c->leaving && f < 100) {
        level.stepVehicles();
        level.updateExitsAndCheckWon();
        ++f;
    }
    EXPECT_EQ(f, 22 + 12 * 20 - (22 + 160 + 59));
    EXPECT_TRUE(a->isMoving());
    EXPECT_TRUE(b->isMoving());
    EXPECT_FALSE(a->leaving);
    // c fades while the others drive on; a still blocks the win.
    EXPECT_EQ(board.play(43), 0);
    EXPECT_FALSE(c->isPresent());
    EXPECT_TRUE(a->isPresent());
}

TEST_F(MovementTest, LevelWithoutVehiclesToBeStolenIsNeverWon) {
    board.layout({"E"});
    Piece* car = board.vehicle(CarId, 0, 0, Direction::Right);
    EXPECT_FALSE(level.updateExitsAndCheckWon());
    EXPECT_TRUE(car->leaving);
    board.play(50);
    EXPECT_FALSE(car->isPresent());
    EXPECT_FALSE(level.updateExitsAndCheckWon());
}

TEST_F(MovementTest, OneBlinkTakes84FramesFromFullOpacity) {
    // A vehicle blinks while it is to be stolen, as the board marks it; each mark
    // restarts the count of every such vehicle.
    auto blink = [&](Piece* vehicle, int32_t count) {
        vehicle->role = RoleToBeStolen;
        level.markStolenBlinking(true, count);
    };
    Piece* car = board.vehicle(CarId, 3, 3, Direction::Right);
    blink(car, 1);
    for (int f = 1; f <= 41; ++f) car->animate();
    EXPECT_EQ(car->alpha(), 9);
    car->animate();
    EXPECT_EQ(car->alpha(), 9);
    EXPECT_TRUE(car->blinkRising);
    for (int f = 1; f <= 41; ++f) car->animate();
    EXPECT_EQ(car->alpha(), 255);
    EXPECT_TRUE(car->blinking);
    car->animate();  // frame 84: turns and counts the blink
    EXPECT_FALSE(car->blinking);
    EXPECT_EQ(car->alpha(), 255);
    EXPECT_EQ(car->blinksLeft, 0);

    Piece* endless = board.vehicle(CarId, 5, 3, Direction::Right);
    blink(endless, -1);
    for (int f = 0; f < 84 * 5; ++f) endless->animate();
    EXPECT_TRUE(endless->blinking);
    EXPECT_EQ(endless->blinksLeft, -1);

    Piece* twice = board.vehicle(CarId, 7, 3, Direction::Right);
    blink(twice, 2);
    for (int f = 0; f < 84 * 2 - 1; ++f) twice->animate();
    EXPECT_TRUE(twice->blinking);
    twice->animate();
    EXPECT_FALSE(twice->blinking);
}

TEST_F(MovementTest, LeavingStopsBlinkingAndFadesIn43Frames) {
    Piece* car = board.vehicle(CarId, 3, 3, Direction::Right);
    car->role = RoleToBeStolen;
    level.markStolenBlinking(true, 5);
    car->leaving = true;
    for (int f = 1; f <= 42; ++f) car->animate();
    EXPECT_FALSE(car->blinking);
    EXPECT_EQ(car->alpha(), 3);
    EXPECT_TRUE(car->isPresent());
    car->dirty = false;
    car->animate();
    EXPECT_EQ(car->alpha(), 0);
    EXPECT_TRUE(car->dirty);
    EXPECT_FALSE(car->isPresent());
    car->dirty = false;
    car->animate();
    EXPECT_FALSE(car->dirty);
}

TEST_F(MovementTest, PrepareForPlaySendsVehiclesHomeAndStolenOnesBlink20Times) {
    Piece* stolen = board.vehicle(CarId, 3, 3, Direction::Right, RoleToBeStolen);
    Piece* plain = board.vehicle(CarId, 5, 3, Direction::Right);
    board.tap(3, 4);
    board.play(5);
    stolen->leaving = true;
    board.press(5, 4);
    ASSERT_TRUE(level.tapLatch());
    level.prepareForPlay();
    EXPECT_FALSE(level.tapLatch());
    EXPECT_EQ(stolen->x, 60);
    EXPECT_FALSE(stolen->isMoving());
    EXPECT_FALSE(stolen->leaving);
    EXPECT_TRUE(stolen->blinking);
    EXPECT_EQ(stolen->blinksLeft, 20);
    EXPECT_FALSE(plain->blinking);
    EXPECT_TRUE(plain->dirty);

    // The editor's endless blinking only changes vehicles whose state differs.
    level.markStolenBlinking(true, -1);
    EXPECT_EQ(stolen->blinksLeft, -1);
    level.markStolenBlinking(false, 0);
    EXPECT_FALSE(stolen->blinking);
    EXPECT_FALSE(plain->blinking);
}

TEST_F(MovementTest, StepRepaintsTheUncoveredStripFromTheBackBuffer) {
    ASSERT_TRUE(setDisplayForTesting(DisplayInfo{240, 320, 2, 480, 16, 0}));
    std::vector<uint16_t> frame(240 * 320, 0x7777);
    std::fill_n(backBuffer, backBufferPixels, uint16_t{0x0A0A});
    auto pixel = [&](int x, int y) { return frame[static_cast<size_t>(y * 240 + x)]; };

    Piece* right = board.vehicle(CarId, 2, 2, Direction::Right);  // x 40, y 62
    Piece* up = board.vehicle(TruckId, 6, 8, Direction::Up);       // x 160, y 142, 60 high
    right->startMove(ZoneFront, 1);
    up->startMove(ZoneFront, 1);
    level.stepVehicles(frame.data());
    // Driving right uncovers the column left of the new left end.
    for (int y = 62; y < 82; ++y) ASSERT_EQ(pixel(40, y), 0x0A0A) << y;
    EXPECT_EQ(pixel(40, 61), 0x7777);
    EXPECT_EQ(pixel(40, 82), 0x7777);
    EXPECT_EQ(pixel(39, 70), 0x7777);
    EXPECT_EQ(pixel(41, 70), 0x7777);
    // Driving up uncovers the row below the new bottom end.
    for (int x = 160; x < 180; ++x) ASSERT_EQ(pixel(x, 201), 0x0A0A) << x;
    EXPECT_EQ(pixel(159, 201), 0x7777);
    EXPECT_EQ(pixel(180, 201), 0x7777);
    EXPECT_EQ(pixel(170, 200), 0x7777);

    // Strips outside the board are clipped away.
    Piece* left = board.vehicle(CarId, 12, 10, Direction::Left);
    left->x = 200;
    left->y = 272;  // half below the board
    left->startMove(ZoneRear, 3);  // drives right, the strip is left of it
    level.stepVehicles(frame.data());
    EXPECT_EQ(pixel(200, 272), 0x0A0A);
    EXPECT_EQ(pixel(200, 281), 0x0A0A);
    EXPECT_EQ(pixel(200, 282), 0x7777);
    resetDisplay();
}

// Each cue names a variant drawn with r = nextRandom() * (k + 1) / 32767,
// drawn again until 1 <= r <= k.
TEST_F(MovementTest, SoundVariantsAreDrawnFromTheRandomGenerator) {
    struct Case {
        bool truck;
        bool exit;
        const char* prefix;
        int32_t choices;
    };
    const Case cases[] = {
        {false, true, "Kwix\\CarExit_0", 5},
        {true, true, "Kwix\\TruckExit_0", 3},
        {false, false, "Kwix\\Carhorn_0", 2},
        {true, false, "Kwix\\TruckHorn_0", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        // A seed whose first value lies out of range, so a redraw is needed.
        uint32_t seed = 1;
        for (;; ++seed) {
            seedRandom(seed);
            const int32_t r = nextRandom() * (c.choices + 1) / 32767;
            if (r < 1 || r > c.choices) break;
        }
        seedRandom(seed);
        int32_t expected = 0;
        do {
            expected = nextRandom() * (c.choices + 1) / 32767;
        } while (expected < 1 || expected > c.choices);

        seedRandom(seed);
        const std::string name = c.exit ? exitCueName(c.truck ? 3 : 2) : hornCueName(c.truck ? 3 : 2);
        EXPECT_EQ(name, c.prefix + std::to_string(expected) + ".wav");

        // Across many draws every variant occurs and nothing outside the range.
        std::vector<int> seen(static_cast<size_t>(c.choices + 2), 0);
        for (int i = 0; i < 2000; ++i) {
            const int32_t v = drawCueVariant(c.choices);
            ASSERT_GE(v, 1);
            ASSERT_LE(v, c.choices);
            ++seen[static_cast<size_t>(v)];
        }
        for (int v = 1; v <= c.choices; ++v) EXPECT_GT(seen[static_cast<size_t>(v)], 0) << v;
    }

    // The tap plays the drawn cue.
    board.vehicle(CarId, 4, 0, Direction::Up);
    seedRandom(77);
    const std::string expected = exitCueName(2);
    seedRandom(77);
    board.tap(4, 0);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0], expected);
}

TEST_F(MovementTest, MissingSoundFileStopsTheProgramWithAMessage) {
    board.platform.setDirectory(board.scratch.at("nowhere"));
    appRunning = true;
    board.vehicle(CarId, 0, 0, Direction::Up);
    board.tap(0, 0);
    EXPECT_FALSE(appRunning);
    EXPECT_EQ(board.platform.messages.size(), 1u);
}

}  // namespace

}  // namespace vantrel
