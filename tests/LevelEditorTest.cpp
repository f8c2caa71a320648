// The level editor on a small catalogue: the palette's steps and what they put
// under the cursor, adding, removing, marking and rotating, the nearest free
// cell, and the stylus picking pieces up, carrying, copying and dropping them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "BoardFixture.h"
#include "app/WindowProc.h"
#include "base/WindowMessages.h"
#include "data/ItemPack.h"
#include "graphics/Blend565.h"
#include "graphics/Display.h"
#include "play/EditorPanel.h"
#include "play/LevelDiagnostics.h"
#include "play/LevelEditor.h"

namespace vantrel {

using namespace board_fixture;

namespace {

// Palette indices of the fixture's catalogue.
constexpr int32_t BlankIndex = 0;
constexpr int32_t RoadIndex = 1;
constexpr int32_t WallIndex = 2;
constexpr int32_t ExitIndex = 3;
constexpr int32_t CarIndex = 4;
constexpr int32_t JeepIndex = 5;
constexpr int32_t TruckIndex = 7;

class LevelEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor.attach(&level, &panel, &board.items, nullptr);
        editor.begin(nullptr);
    }
    void TearDown() override { resetProcessState(); }

    void cursorTo(int32_t row, int32_t column) { editor.setCursor(column * 20, row * 20); }
    int32_t x(int32_t column) const { return board.cellX(column); }
    int32_t y(int32_t row) const { return board.cellY(row); }

    // The stylus through the window procedure, one editor frame per message.
    void down(int32_t px, int32_t py) {
        windowProc(WM_LBUTTONDOWN, MK_LBUTTON, makeLParam(px, py));
        editor.handleDrag(dragFrame);
    }
    void moveTo(int32_t px, int32_t py) {
        windowProc(WM_MOUSEMOVE, MK_LBUTTON, makeLParam(px, py));
        editor.handleDrag(dragFrame);
    }
    void up() {
        windowProc(WM_LBUTTONUP, 0, makeLParam(inputState.penX, inputState.penY));
        editor.handleDrag(dragFrame);
    }
    void drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
        down(fromX, fromY);
        moveTo(toX, toY);
        up();
    }

    Piece* grid(int32_t row, int32_t column) const { return level.gridPiece(row, column); }
    std::string itemName(const Piece* piece) const { return piece && piece->item ? piece->item->name() : "none"; }

    Board board;
    Level& level = board.level;
    EditorPanel panel;
    LevelEditor editor;
    // The frame the stylus helpers hand the editor.
    FramePtr dragFrame = nullptr;
};

TEST_F(LevelEditorTest, BeginsOnTheTopLeftCellWithTheTimeLimitOnTheClock) {
    EXPECT_TRUE(level.editorMode());
    EXPECT_EQ(editor.cursorRow(), 0);
    EXPECT_EQ(editor.cursorColumn(), 0);
    EXPECT_EQ(editor.selectedItem(), BlankIndex);
    EXPECT_EQ(editor.paletteRole(), RoleBackground);
    EXPECT_EQ(panel.clockValue(), Level::DefaultTimeLimit);
    EXPECT_EQ(panel.itemName.text, "blank");

    // A limit of 0 is played as 50 seconds, and shown so.
    level.setTimeLimit(0);
    editor.begin(nullptr);
    EXPECT_EQ(panel.clockValue(), Level::DefaultTimeLimit);
    level.setTimeLimit(7000);
    editor.begin(nullptr);
    EXPECT_EQ(panel.clockValue(), 7000);

    editor.end();
    EXPECT_FALSE(level.editorMode());
}

TEST_F(LevelEditorTest, TimeLimitFollowsTheClock) {
    panel.setClockValue(3000);
    EXPECT_TRUE(editor.runCommand(EditorCommand::LessTime, nullptr));
    EXPECT_EQ(level.timeLimit(), 3000);
    panel.setClockValue(0);
    EXPECT_TRUE(editor.runCommand(EditorCommand::MoreTime, nullptr));
    EXPECT_EQ(level.timeLimit(), 0);
    EXPECT_FALSE(editor.runCommand(EditorCommand::Test, nullptr));
    EXPECT_FALSE(editor.runCommand(EditorCommand::None, nullptr));
}

// The palette steps within the background items and within the vehicles, and what
// it steps to replaces the piece under the cursor.
TEST_F(LevelEditorTest, PaletteStepsStayInTheirGroup) {
    struct Case {
        const char* name;
        int32_t selected;
        EditorCommand command;
        int32_t expected;  // the selection afterwards
    };
    const Case cases[] = {
        {"next background", RoadIndex, EditorCommand::NextItem, WallIndex},
        {"previous background", WallIndex, EditorCommand::PreviousItem, RoadIndex},
        {"previous from the first item", BlankIndex, EditorCommand::PreviousItem, BlankIndex},
        {"next from the last background onto a vehicle", ExitIndex, EditorCommand::NextItem, ExitIndex},
        {"previous from the first vehicle onto a background", CarIndex, EditorCommand::PreviousItem, CarIndex},
        {"next vehicle", CarIndex, EditorCommand::NextItem, JeepIndex},
        {"previous vehicle", JeepIndex, EditorCommand::PreviousItem, CarIndex},
        {"next from the last item", TruckIndex, EditorCommand::NextItem, TruckIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.setSelectedItem(c.selected);
        const size_t before = static_cast<size_t>(level.vehicleCount());
        editor.runCommand(c.command, nullptr);
        EXPECT_EQ(editor.selectedItem(), c.expected);
        if (c.expected == c.selected) {
            EXPECT_EQ(static_cast<size_t>(level.vehicleCount()), before);
        } else if (c.expected < CarIndex) {
            EXPECT_EQ(grid(0, 0)->item, board.items.itemAt(c.expected));
            EXPECT_EQ(panel.itemName.text, board.items.itemAt(c.expected)->name());
        } else {
            ASSERT_NE(editor.vehicleUnderCursor(), nullptr);
            EXPECT_EQ(editor.vehicleUnderCursor()->item, board.items.itemAt(c.expected));
        }
    }
}

TEST_F(LevelEditorTest, SteppedBackgroundKeepsTheCellsDirection) {
    board.layout({"..:"});
    grid(0, 2)->direction = Direction::Left;
    cursorTo(0, 2);
    editor.selectUnderCursor(nullptr);
    ASSERT_EQ(editor.selectedItem(), RoadIndex);
    EXPECT_TRUE(editor.nextItem(nullptr));
    Piece* wall = grid(0, 2);
    EXPECT_EQ(itemName(wall), "wall");
    EXPECT_EQ(wall->direction, Direction::Left);
    EXPECT_EQ(wall->role, RoleBackground);
    EXPECT_EQ(wall->x, 40);
    EXPECT_EQ(wall->y, 22);
    EXPECT_TRUE(wall->dirty);
}

TEST_F(LevelEditorTest, SteppedVehicleTakesOverDirectionPlaceAndRole) {
    board.vehicle(CarId, 5, 2, Direction::Right, RoleToBeStolen);
    Piece* other = board.vehicle(VanId, 8, 8, Direction::Up);
    cursorTo(5, 3);  // the car's front cell
    editor.selectUnderCursor(nullptr);
    ASSERT_EQ(editor.selectedItem(), CarIndex);

    EXPECT_TRUE(editor.nextItem(nullptr));
    ASSERT_EQ(level.vehicleCount(), 2);
    EXPECT_EQ(level.vehicleAt(0), other);
    const Piece* jeep = level.vehicleAt(1);
    EXPECT_EQ(itemName(jeep), "Jeep");
    EXPECT_EQ(jeep->direction, Direction::Right);
    EXPECT_EQ(jeep->x, 40);
    EXPECT_EQ(jeep->y, 22 + 100);
    EXPECT_EQ(jeep->homeX, 40);
    EXPECT_EQ(jeep->role, RoleToBeStolen);
    EXPECT_TRUE(jeep->blinking);
    EXPECT_EQ(jeep->blinksLeft, -1);

    // An ordinary vehicle stays ordinary; with no vehicle under the cursor the new
    // one stands facing up on the cursor cell.
    cursorTo(8, 8);
    editor.selectUnderCursor(nullptr);
    EXPECT_TRUE(editor.previousItem(nullptr));
    ASSERT_EQ(level.vehicleCount(), 2);
    EXPECT_EQ(level.vehicleAt(0)->role, RoleToBeStolen);
    EXPECT_EQ(itemName(level.vehicleAt(1)), "Jeep");
    EXPECT_EQ(level.vehicleAt(1)->role, RoleOrdinary);

    cursorTo(0, 0);
    editor.setSelectedItem(CarIndex);
    EXPECT_TRUE(editor.nextItem(nullptr));
    const Piece* fresh = level.vehicleAt(level.vehicleCount() - 1);
    EXPECT_EQ(fresh->direction, Direction::Up);
    EXPECT_EQ(fresh->x, 0);
    EXPECT_EQ(fresh->y, 22);
    EXPECT_EQ(fresh->role, RoleOrdinary);
}

TEST_F(LevelEditorTest, NearestFreeCell) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> grid;
        int32_t row, column;
        bool found;
        int32_t foundRow, foundColumn;
    };
    // Walls fill the map around the cursor cell (row 2, column 2) so that each case
    // decides between a few free cells.
    const Case cases[] = {
        {"the cell itself", {"", "", ""}, 2, 2, true, 2, 2},
        {"down wins a tie with up",
         {"##.##", "#####", "#####", "#####", "##.##", "#####", "#####", "#####", "#####", "#####", "#####",
          "#####", "#####"},
         2, 2, true, 4, 2},
        {"up when closer",
         {"#####", "##.##", "#####", "#####", "##.##", "#####", "#####", "#####", "#####", "#####", "#####",
          "#####", "#####"},
         2, 2, true, 1, 2},
        {"right",
         {"############", "############", "##E#.#######", "##E#########", "############", "############",
          "############", "############", "############", "############", "############", "############",
          "############"},
         2, 2, true, 2, 4},
        {"left only when strictly closer than right",
         {"############", "############", ".#E#.#######", "############", "############", "############",
          "############", "############", "############", "############", "############", "############",
          "############"},
         2, 2, true, 2, 4},
        {"left",
         {"############", "############", "#.E#########", "############", "############", "############",
          "############", "############", "############", "############", "############", "############",
          "############"},
         2, 2, true, 2, 1},
        {"none",
         {"############", "############", "############", "############", "############", "############",
          "############", "############", "############", "############", "############", "############",
          "############"},
         2, 2, false, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board fresh;
        fresh.layout(c.grid);
        EditorPanel otherPanel;
        LevelEditor other;
        other.attach(&fresh.level, &otherPanel, &fresh.items, nullptr);
        fresh.level.buildOccupancy();
        int32_t row = c.row, column = c.column;
        EXPECT_EQ(other.nearestFreeCell(row, column), c.found);
        EXPECT_EQ(row, c.foundRow);
        EXPECT_EQ(column, c.foundColumn);
    }
}

TEST_F(LevelEditorTest, NearestFreeCellSeesVehicles) {
    board.vehicle(CarId, 3, 5, Direction::Up);  // rows 3 and 4
    level.buildOccupancy();
    int32_t row = 3, column = 5;
    ASSERT_TRUE(editor.nearestFreeCell(row, column));
    EXPECT_EQ(row, 2);  // up by one beats down by two
    EXPECT_EQ(column, 5);
}

TEST_F(LevelEditorTest, AddVehicle) {
    // With a background item selected the first vehicle of the catalogue is added,
    // facing the palette's way, onto the free cursor cell.
    cursorTo(6, 4);
    editor.selectUnderCursor(nullptr);
    grid(6, 4)->direction = Direction::Left;
    editor.rotateUnderCursor(nullptr);  // the palette now faces Up (Left turned)
    EXPECT_EQ(editor.paletteDirection(), Direction::Up);
    EXPECT_TRUE(editor.addVehicle(nullptr));
    ASSERT_EQ(level.vehicleCount(), 1);
    const Piece* car = level.vehicleAt(0);
    EXPECT_EQ(itemName(car), "Car");
    EXPECT_EQ(car->x, 80);
    EXPECT_EQ(car->y, 22 + 120);
    EXPECT_EQ(car->role, RoleOrdinary);
    EXPECT_EQ(editor.selectedItem(), CarIndex);

    // On an occupied cell in a free column it goes to the nearest free cell: the
    // car covers rows 6 and 7, so row 5 above is nearer than row 8 below. Only the
    // corner cell is looked at, so the two cars overlap in row 6.
    EXPECT_TRUE(editor.addVehicle(nullptr));
    ASSERT_EQ(level.vehicleCount(), 2);
    EXPECT_EQ(level.vehicleAt(1)->y, 22 + 100);
    EXPECT_EQ(level.vehicleAt(1)->x, 80);
    // The cursor cell still holds the first car, which is selected.
    EXPECT_EQ(editor.selectedItem(), CarIndex);

    editor.setSelectedItem(LevelEditor::NoItem);
    EXPECT_FALSE(editor.addVehicle(nullptr));
    EXPECT_EQ(level.vehicleCount(), 2);
}

TEST_F(LevelEditorTest, AddVehicleWithNoFreeCellUsesTheCursorCell) {
    board.layout({"############", "############", "############", "############", "############", "############",
                  "############", "############", "############", "############", "############", "############",
                  "############"});
    cursorTo(4, 4);
    editor.setSelectedItem(TruckIndex);
    EXPECT_TRUE(editor.addVehicle(nullptr));
    ASSERT_EQ(level.vehicleCount(), 1);
    EXPECT_EQ(level.vehicleAt(0)->x, 80);
    EXPECT_EQ(level.vehicleAt(0)->y, 22 + 80);
}

TEST_F(LevelEditorTest, RemoveVehicleThenBackground) {
    board.layout({"", "", "  #"});
    board.vehicle(TruckId, 1, 2, Direction::Down);
    cursorTo(2, 2);
    EXPECT_TRUE(editor.removeUnderCursor(nullptr));
    EXPECT_EQ(level.vehicleCount(), 0);
    EXPECT_EQ(itemName(grid(2, 2)), "wall");
    EXPECT_EQ(editor.selectedItem(), WallIndex);

    EXPECT_TRUE(editor.removeUnderCursor(nullptr));
    EXPECT_EQ(itemName(grid(2, 2)), "blank");
    EXPECT_TRUE(grid(2, 2)->dirty);
    EXPECT_EQ(grid(2, 2)->x, 40);
    EXPECT_EQ(editor.selectedItem(), BlankIndex);
}

TEST_F(LevelEditorTest, MarkToBeStolenToggles) {
    Piece* car = board.vehicle(CarId, 4, 4, Direction::Up);
    cursorTo(5, 4);
    EXPECT_TRUE(editor.toggleToBeStolen());
    EXPECT_EQ(car->role, RoleToBeStolen);
    EXPECT_TRUE(car->blinking);
    EXPECT_EQ(car->blinksLeft, -1);
    EXPECT_TRUE(editor.toggleToBeStolen());
    EXPECT_EQ(car->role, RoleOrdinary);
    EXPECT_FALSE(car->blinking);
    cursorTo(0, 0);
    EXPECT_FALSE(editor.toggleToBeStolen());
}

TEST_F(LevelEditorTest, RotateTurnsClockwiseAboutTheTopLeftCorner) {
    Piece* truck = board.vehicle(TruckId, 10, 3, Direction::Right, RoleToBeStolen);
    cursorTo(10, 3);
    const Direction turns[] = {Direction::Down, Direction::Left, Direction::Up, Direction::Right};
    for (Direction expected : turns) {
        EXPECT_TRUE(editor.rotateUnderCursor(nullptr));
        EXPECT_EQ(truck->direction, expected);
        EXPECT_EQ(truck->x, 60);
        EXPECT_EQ(truck->y, 22 + 200);
        EXPECT_EQ(editor.paletteDirection(), expected);
        EXPECT_EQ(editor.paletteRole(), RoleToBeStolen);
    }
    // Upright in the last rows it sticks out below the board, as the player asked.
    cursorTo(10, 3);
    editor.rotateUnderCursor(nullptr);
    EXPECT_EQ(truck->direction, Direction::Down);
    EXPECT_TRUE(truck->covers(level.boardRect(), 12, 3));

    board.layout({":"});
    cursorTo(0, 0);
    EXPECT_TRUE(editor.rotateUnderCursor(nullptr));
    EXPECT_EQ(grid(0, 0)->direction, Direction::Right);
    EXPECT_EQ(editor.paletteDirection(), Direction::Right);
    EXPECT_EQ(editor.paletteRole(), RoleBackground);
    EXPECT_EQ(editor.selectedItem(), RoadIndex);
}

TEST_F(LevelEditorTest, TapOnVehicleMovesItToTheEndOfTheList) {
    Piece* car = board.vehicle(CarId, 3, 3, Direction::Up);
    Piece* jeep = board.vehicle(JeepId, 3, 6, Direction::Up);
    down(x(3), y(4));
    EXPECT_FALSE(level.editorMode());
    EXPECT_EQ(editor.draggedPiece(), car);
    EXPECT_EQ(level.vehicleCount(), 1);
    up();
    EXPECT_TRUE(level.editorMode());
    EXPECT_FALSE(editor.dragging());
    ASSERT_EQ(level.vehicleCount(), 2);
    EXPECT_EQ(level.vehicleAt(0), jeep);
    EXPECT_EQ(level.vehicleAt(1), car);
    EXPECT_EQ(car->x, 60);
    EXPECT_EQ(car->y, 22 + 60);
    EXPECT_EQ(editor.cursorRow(), 3);
    EXPECT_EQ(editor.cursorColumn(), 3);
}

TEST_F(LevelEditorTest, TapWithKeyHeldDropsACopyOntoTheVehicle) {
    board.layout({"", "", "", "", "", "", "", "", "", "E"});
    board.vehicle(CarId, 3, 0, Direction::Down, RoleToBeStolen);
    windowProc(WM_KEYDOWN, 'A', 0);
    down(x(0), y(3));
    up();
    windowProc(WM_KEYUP, 'A', 0);
    ASSERT_EQ(level.vehicleCount(), 2);
    const Piece* copy = level.vehicleAt(1);
    EXPECT_EQ(copy->item, level.vehicleAt(0)->item);
    EXPECT_EQ(copy->direction, Direction::Down);
    EXPECT_EQ(copy->role, RoleToBeStolen);
    EXPECT_EQ(copy->x, level.vehicleAt(0)->x);
    EXPECT_EQ(copy->y, level.vehicleAt(0)->y);

    std::string report;
    EXPECT_FALSE(diagnose(level, report));
    EXPECT_NE(report.find("overlapping vehicles"), std::string::npos);
}

TEST_F(LevelEditorTest, DragCarriesThePieceWithTheGrabOffset) {
    Piece* car = board.vehicle(CarId, 2, 2, Direction::Right);
    down(45, 70);  // 5 right and 8 down of the car's corner
    EXPECT_EQ(editor.grabOffsetX(), 5);
    EXPECT_EQ(editor.grabOffsetY(), 8);
    moveTo(130, 150);
    EXPECT_EQ(car->x, 125);
    EXPECT_EQ(car->y, 142);
    EXPECT_EQ(inputState.prevPenX, 130);
    up();
    // Snapped to the nearest cell: column (125 + 10) / 20 = 6, row (120 + 10) / 20 = 6.
    EXPECT_EQ(car->x, 120);
    EXPECT_EQ(car->y, 22 + 120);
    EXPECT_EQ(car->homeX, 120);
    EXPECT_EQ(editor.cursorRow(), 6);
    EXPECT_EQ(editor.cursorColumn(), 6);
}

TEST_F(LevelEditorTest, DropNearTheEdgeSnapsOnOrDeletes) {
    struct Case {
        const char* name;
        int32_t dx, dy;  // where the car's corner is dropped, from the board's corner
        bool kept;
        int32_t row, column;
    };
    const Case cases[] = {
        {"29 above the top", 40, -29, true, 0, 2},
        {"30 above the top", 40, -30, false, 0, 0},
        {"29 left of the left edge", -29, 40, true, 2, 0},
        {"30 left of the left edge", -30, 40, false, 0, 0},
        {"over the right edge", 231, 40, false, 0, 0},
        {"into the last column", 229, 40, true, 2, 11},
        {"below the bottom", 40, 251, false, 0, 0},
        {"into the last row", 40, 249, true, 12, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board fresh;
        EditorPanel otherPanel;
        LevelEditor other;
        other.attach(&fresh.level, &otherPanel, &fresh.items, nullptr);
        other.begin(nullptr);
        fresh.vehicle(CarId, 5, 5, Direction::Right);
        // The stylus set directly: grabbed by its corner, the car's corner follows
        // the stylus off the screen's edges too.
        auto stylus = [&](bool down, bool wasDown, int32_t px, int32_t py) {
            inputState.prevPenX = inputState.penX;
            inputState.prevPenY = inputState.penY;
            inputState.penX = px;
            inputState.penY = py;
            inputState.penDown = down;
            inputState.penWasDown = wasDown;
            other.handleDrag(nullptr);
        };
        stylus(true, false, 100, 122);
        stylus(true, true, c.dx, 22 + c.dy);
        stylus(false, true, c.dx, 22 + c.dy);
        ASSERT_EQ(fresh.level.vehicleCount(), c.kept ? 1 : 0);
        if (c.kept) {
            EXPECT_EQ(fresh.level.vehicleAt(0)->y, 22 + c.row * 20);
            EXPECT_EQ(fresh.level.vehicleAt(0)->x, c.column * 20);
        }
        resetInputState();
    }
}

TEST_F(LevelEditorTest, DraggingABackgroundPieceLeavesABlankAndReplacesTheTarget) {
    board.layout({"#", "", ":"});
    drag(x(0), y(0), x(0), y(2));
    EXPECT_EQ(itemName(grid(0, 0)), "blank");
    EXPECT_EQ(itemName(grid(2, 0)), "wall");
    EXPECT_EQ(grid(2, 0)->y, 22 + 40);

    // Copied with a key held: both cells hold a wall.
    windowProc(WM_KEYDOWN, 'A', 0);
    drag(x(0), y(2), x(5), y(2));
    windowProc(WM_KEYUP, 'A', 0);
    EXPECT_EQ(itemName(grid(2, 0)), "wall");
    EXPECT_EQ(itemName(grid(2, 5)), "wall");

    // Off the board it is gone; its cell keeps a blank.
    drag(x(5), y(2), x(5), 300);
    EXPECT_EQ(itemName(grid(2, 5)), "blank");
}

TEST_F(LevelEditorTest, DragFromThePalette) {
    editor.setSelectedItem(TruckIndex);
    drag(30, 300, x(4) + 3, y(7) - 4);
    ASSERT_EQ(level.vehicleCount(), 1);
    EXPECT_EQ(itemName(level.vehicleAt(0)), "Truck");
    EXPECT_EQ(level.vehicleAt(0)->x, 80);
    EXPECT_EQ(level.vehicleAt(0)->y, 22 + 140);
    EXPECT_EQ(level.vehicleAt(0)->direction, editor.paletteDirection());

    // Nothing selected: nothing to take.
    editor.setSelectedItem(LevelEditor::NoItem);
    drag(30, 300, x(1), y(1));
    EXPECT_EQ(level.vehicleCount(), 1);
    EXPECT_EQ(itemName(grid(1, 1)), "blank");
}

// The editor's drawing into a frame: the board is drawn over what the frame holds,
// not from a saved picture.
class LevelEditorDrawTest : public LevelEditorTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(setDisplayForTesting(DisplayInfo{240, 320, 2, 480, 16, 0}));
        LevelEditorTest::SetUp();
        dragFrame = frame.data();
        level.draw(frame.data(), DrawAll, 255, false);
    }
    void TearDown() override {
        LevelEditorTest::TearDown();
        resetProcessState();
    }
    uint16_t at(int32_t px, int32_t py) const { return frame[static_cast<size_t>(py * 240 + px)]; }

    std::vector<uint16_t> frame = std::vector<uint16_t>(240 * 320, 0);
};

TEST_F(LevelEditorDrawTest, VehicleToBeStolenVisiblyBlinksOverItsCells) {
    Piece* car = board.vehicle(CarId, 4, 4, Direction::Up);
    cursorTo(4, 4);
    editor.toggleToBeStolen();
    // Down from full opacity the blend with the cell under it shows each frame.
    for (int32_t f = 0; f < 30; ++f) editor.drawBoard(frame.data());
    ASSERT_TRUE(car->blinking);
    ASSERT_LT(car->alpha(), 120);
    EXPECT_EQ(at(85, 22 + 105), blend565(BodyColor, BlankColor, car->alpha()));
}

TEST_F(LevelEditorDrawTest, PaletteShowsTheSelectedItem) {
    // Bricks are drawn keyed at full strength (one step short of the brick's
    // colour) over what the screen holds, black here.
    auto drawn = [](Color565 color) { return blend565(color, 0, 255); };

    // A one-brick item sits in the middle of the square.
    board.layout({"#"});
    editor.selectUnderCursor(frame.data());
    EXPECT_EQ(at(25, 290), drawn(WallColor));
    EXPECT_EQ(at(44, 309), drawn(WallColor));
    EXPECT_EQ(at(24, 290), 0);
    EXPECT_EQ(at(25, 289), 0);
    EXPECT_EQ(panel.itemName.text, "wall");

    // A vehicle from the square's top, front up: its front brick's see-through
    // corner keeps what was there.
    std::fill(frame.begin(), frame.end(), uint16_t{0});
    editor.setSelectedItem(CarIndex);
    editor.showPalette(frame.data());
    EXPECT_EQ(at(25, 281), 0);
    EXPECT_EQ(at(40, 290), drawn(FrontColor));
    EXPECT_EQ(at(30, 305), drawn(BodyColor));
    EXPECT_EQ(panel.itemName.text, "Car");
}

// A vehicle taller than the palette square shows whole, front to rear: shrunk to
// the square's height with its proportions kept, centred across, and nothing of
// it beyond the square.
TEST_F(LevelEditorDrawTest, PaletteShrinksLongVehiclesToFitTheSquare) {
    constexpr Color565 RearColor = 0x7777;
    ItemPack* pack = board.items.addPack(std::make_unique<ItemPack>());
    Board::addItem(pack, "Tanker", Item::Section::Vehicle, 1, 600, {FrontColor, BodyColor, BodyColor, RearColor});
    editor.setSelectedItem(board.items.indexOfBrickId(600));
    std::fill(frame.begin(), frame.end(), uint16_t{0});
    editor.showPalette(frame.data());

    int32_t left = 240, right = -1, top = 320, bottom = -1;
    for (int32_t py = 0; py < 320; ++py)
        for (int32_t px = 0; px < 240; ++px)
            if (at(px, py) != 0) {
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
            }
    // 20 x 80 pixels into the square's 39 rows: 10 columns, in the middle of 15..54.
    EXPECT_EQ(top, PaletteArea.top);
    EXPECT_EQ(bottom, PaletteArea.bottom);
    EXPECT_EQ(left, 30);
    EXPECT_EQ(right, 39);
    auto drawn = [](Color565 color) { return blend565(color, 0, 255); };
    EXPECT_EQ(at(37, 283), drawn(FrontColor));
    EXPECT_EQ(at(31, 283), 0);  // the front's see-through corner
    EXPECT_EQ(at(35, 300), drawn(BodyColor));
    EXPECT_EQ(at(35, 318), drawn(RearColor));
    EXPECT_EQ(panel.itemName.text, "Tanker");
}

TEST_F(LevelEditorDrawTest, ChangedCellsShowOnTheNextFrame) {
    board.layout({"", "", "##"});
    level.draw(frame.data(), DrawAll, 255, false);
    cursorTo(2, 0);
    editor.removeUnderCursor(frame.data());
    cursorTo(2, 1);
    editor.rotateUnderCursor(frame.data());
    editor.drawBoard(frame.data());
    EXPECT_EQ(at(5, 22 + 45), BlankColor);
    EXPECT_EQ(at(25, 22 + 45), WallColor);

    // Carried away, the cell shows the blank left behind; dropped elsewhere, the
    // piece shows there.
    down(x(1), y(2));
    EXPECT_EQ(at(25, 22 + 45), BlankColor);
    moveTo(x(1), y(6));
    up();
    editor.drawBoard(frame.data());
    EXPECT_EQ(at(25, 22 + 125), WallColor);
}

}  // namespace

}  // namespace vantrel
