#include <gtest/gtest.h>

#include "base/InputState.h"
#include "play/BoardCursor.h"
#include "BoardFixture.h"

namespace vantrel {

namespace {

using namespace board_fixture;

TEST(BoardCursorTest, FirstKeyOnlyShowsItThenArrowsMoveWithinTheBoard) {
    Board board;
    BoardCursor cursor;
    EXPECT_FALSE(cursor.takeKey(KeyPause, board.level));
    EXPECT_FALSE(cursor.shown());
    EXPECT_TRUE(cursor.takeKey(KeyLeft, board.level));
    EXPECT_TRUE(cursor.shown());
    EXPECT_EQ(cursor.column(), BoardCursor::StartColumn);

    struct Case {
        int32_t key;
        int32_t presses;
        int32_t row;
        int32_t column;
    };
    for (Case c : {Case{KeyUp, 20, 0, 5}, Case{KeyLeft, 20, 0, 0}, Case{KeyDown, 20, BoardRows - 1, 0},
                   Case{KeyRight, 20, BoardRows - 1, BoardColumns - 1}, Case{KeyUp, 1, 11, 11}}) {
        for (int i = 0; i < c.presses; ++i) EXPECT_TRUE(cursor.takeKey(c.key, board.level));
        EXPECT_EQ(cursor.row(), c.row) << c.key;
        EXPECT_EQ(cursor.column(), c.column) << c.key;
    }
    // The cell left behind is drawn again.
    board.level.draw(nullptr, DrawAll, 255, false);
    Piece* left = board.level.gridPiece(11, 11);
    left->dirty = false;
    cursor.takeKey(KeyLeft, board.level);
    EXPECT_TRUE(left->dirty);

    cursor.reset();
    EXPECT_EQ(cursor.row(), BoardCursor::StartRow);
    EXPECT_TRUE(cursor.shown());
}

// Enter, Space and A tap the cell as the stylus does: the front drives forward,
// the rear back, with the pen never touched.
TEST(BoardCursorTest, ConfirmKeysTapTheVehiclePartUnderTheCursor) {
    for (int32_t key : {KeyStart, KeySpace, KeyA}) {
        Board board;
        board.layout({"............", "............", "............", "............", "............",
                      "............", "............", "............", "............", "............"});
        Piece* car = board.vehicle(CarId, 3, 5, Direction::Up);  // front in row 3, rear in row 4
        BoardCursor cursor;
        cursor.takeKey(key, board.level);  // shows it
        EXPECT_FALSE(car->isMoving());
        for (int i = 0; i < 2; ++i) cursor.takeKey(KeyUp, board.level);  // row 4: the rear
        EXPECT_TRUE(cursor.takeKey(key, board.level));
        EXPECT_TRUE(car->isMoving()) << key;
        EXPECT_EQ(car->stepY, 1) << key;
        EXPECT_FALSE(inputState.penDown);
    }
}

}  // namespace

}  // namespace vantrel
