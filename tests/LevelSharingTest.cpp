// A level shared as a code opens as a level that the game saves as the same bytes,
// a code of an item the game lacks is refused, and whether an opened level can
// be won is asked of the solver.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BoardFixture.h"
#include "play/Level.h"
#include "play/LevelSharing.h"
#include "play/WinCheck.h"

namespace vantrel {

using namespace board_fixture;

namespace {

// Each test gets its own Board. `level` is bound to that board's level, and this works because
// members are built in declaration order, so `board` exists before the reference binds to it.
class LevelSharingTest : public ::testing::Test {
protected:
    Board board;
    Level& level = board.level;

    // Saves `l` into the named scratch file, expects the save to succeed, and returns the file's
    // bytes. Two states of a level can then be compared byte for byte, with no field-by-field
    // checks.
    std::string saved(const Level& l, const std::string& name) {
        EXPECT_TRUE(l.saveAs(board.scratch.at(name)));
        return board.scratch.read(name);
    }
};

// Each case builds a level on a fresh Board, turns it into a code, and opens that code into an
// empty Level at a user-level path. Both levels must then save as identical bytes, have the same
// exits, and blink exactly the vehicles to be stolen.
TEST_F(LevelSharingTest, UserLevelsOpenFromTheirCodesAsTheSameFile) {
    const struct {
        const char* name;
        std::function<void(Board&)> make;
    } levels[] = {
        {"a new level", [](Board&) {}},
        {"no time limit", [](Board& b) { b.level.setTimeLimit(0); }},
        {"the longest time limit", [](Board& b) { b.level.setTimeLimit(9999 * 1000); }},
        {"a time limit between seconds", [](Board& b) { b.level.setTimeLimit(45999); }},
        {"every direction on the edges",
         [](Board& b) {
             // Every grid piece gets its direction from row + 2 * column (row 1, column 2 gives
             // 5), so neighbouring cells mostly differ and the code must carry each cell's own
             // direction.
             b.layout({"E:#E:#E:#E:#", ":", "#", "E", ":", "#", "E", ":", "#", "E", ":", "#", "E:#E:#E:#E:#"});
             for (int32_t row = 0; row < BoardRows; ++row)
                 for (int32_t column = 0; column < BoardColumns; ++column)
                     b.level.gridPiece(row, column)->direction = directionFromInt(row + 2 * column);
         }},
        {"vehicles in every direction in the corners, stolen or not",
         [](Board& b) {
             b.layout({"E", "", "", "", "", "", "", "", "", "", "", "", "...........E"});
             // Four vehicles sit at the corners in four different directions and one sits in the
             // middle, with the stolen role on alternate ones. Position, direction and role must
             // all survive the code.
             b.vehicle(CarId, 0, 0, Direction::Up, RoleToBeStolen);
             b.vehicle(TruckId, 0, 9, Direction::Right);
             b.vehicle(JeepId, 11, 11, Direction::Down, RoleToBeStolen);
             b.vehicle(VanId, 12, 0, Direction::Left);
             b.vehicle(CarId, 5, 5, Direction::Right, RoleToBeStolen);
         }},
        {"vehicles where a play left them",
         [](Board& b) {
             b.layout({"", "", "", ":::::::::::E"});
             b.vehicle(CarId, 3, 2, Direction::Left);
             b.vehicle(TruckId, 0, 6, Direction::Down);
             // After a tap and 30 frames the car is caught between cells, so the code must carry a
             // position that is not on the cell grid.
             b.tap(3, 2);
             b.play(30);  // the car a cell and a half on its way to the edge
         }},
    };
    // Each case uses its own Board `b`, not the fixture's, so no case sees state left by an
    // earlier one.
    for (const auto& made : levels) {
        SCOPED_TRACE(made.name);
        Board b;
        made.make(b);
        std::string code, reason;
        ASSERT_TRUE(levelCode(b.level, code, reason)) << reason;

        Level opened;
        // The path handed to openLevelCode becomes the opened level's path, and the check that
        // follows tests exactly that.
        const std::string path = b.scratch.at("Kwix_UserLevel/L0004.LVL");
        ASSERT_EQ(openLevelCode(code, path, b.resources(), opened, reason), LevelCodeFault::None) << reason;
        EXPECT_EQ(opened.levelPath(), path);
        ASSERT_TRUE(b.level.saveAs(b.scratch.at("made.lvl")));
        ASSERT_TRUE(opened.saveAs(b.scratch.at("opened.lvl")));
        EXPECT_EQ(b.scratch.read("opened.lvl"), b.scratch.read("made.lvl"));
        // Ready for play as a level read from its file.
        b.level.rebuildExits();
        EXPECT_EQ(opened.exits(), b.level.exits());
        for (int32_t v = 0; v < opened.vehicleCount(); ++v)
            EXPECT_EQ(opened.vehicleAt(v)->blinking, opened.vehicleAt(v)->role == RoleToBeStolen);
    }
}

// A refused code must change nothing: the level keeps its path and still saves as the same bytes.
TEST_F(LevelSharingTest, ACodeThatCannotOpenLeavesTheLevelAlone) {
    board.layout({"E::"});
    board.vehicle(CarId, 0, 1, Direction::Left, RoleToBeStolen);
    level.setLevelPath("mine.lvl");
    const std::string before = saved(level, "before.lvl");

    // A level of another game's items: every number fine, one vehicle unknown here.
    LevelNumbers numbers = level.numbers();
    // encodeLevelCode works on the numbers alone, so it encodes this unknown vehicle without
    // complaint. The refusal has to come when the code is opened.
    numbers.vehicles.push_back({999, 4, 4, 0, false});
    std::string foreign, reason;
    ASSERT_TRUE(encodeLevelCode(numbers, foreign, reason)) << reason;
    std::string good;
    // The good code, with its last character dropped further down, makes the cut-short case.
    ASSERT_TRUE(levelCode(level, good, reason));

    const struct {
        std::string text;
        LevelCodeFault fault;
        std::string reason;
    } refused[] = {
        {foreign, LevelCodeFault::UnknownItem, "This level code has a piece that this game does not have."},
        {good.substr(0, good.size() - 1), LevelCodeFault::CutShort, "This level code is cut short."},
        {"", LevelCodeFault::Empty, "There is no level code here."},
    };
    // All refusals are tried on the same level in turn. Each must give its own fault and exact
    // reason text, and must leave path and bytes as they were.
    for (const auto& r : refused) {
        EXPECT_EQ(openLevelCode(r.text, "new.lvl", board.resources(), level, reason), r.fault);
        EXPECT_EQ(reason, r.reason);
        EXPECT_EQ(level.levelPath(), "mine.lvl");
        EXPECT_EQ(saved(level, "after.lvl"), before);
    }
}

// Each case checks the answer, the tap count of the shortest win (0 when there is none), and that
// a reason is given exactly when the answer is Unknown.
TEST_F(LevelSharingTest, TheSolverSaysWhetherALevelCanBeWon) {
    const struct {
        const char* name;
        std::function<void(Board&)> make;
        WinCheck::Answer answer;
        int32_t taps;
    } levels[] = {
        {"a car before an exit",
         [](Board& b) {
             b.layout({"", "", "", "E:::::::"});
             b.vehicle(CarId, 3, 4, Direction::Left, RoleToBeStolen);
         },
         WinCheck::Answer::Winnable, 1},
        {"a car behind a truck across its road",
         [](Board& b) {
             b.layout({"", "", "", "E:::::::"});
             b.vehicle(CarId, 3, 4, Direction::Left, RoleToBeStolen);
             // The truck adds one tap, so the shortest win here takes 2 taps instead of 1.
             b.vehicle(TruckId, 2, 2, Direction::Up);
         },
         WinCheck::Answer::Winnable, 2},
        {"a car walled in",
         [](Board& b) {
             b.layout({"", "", "", "E#..#"});
             b.vehicle(CarId, 3, 2, Direction::Left, RoleToBeStolen);
         },
         WinCheck::Answer::Unwinnable, 0},
        {"nothing to steal",
         [](Board& b) {
             b.layout({"", "", "", "E:::::::"});
             // With no vehicle marked to be stolen there is nothing to win, so the answer is
             // Unwinnable, not Unknown.
             b.vehicle(CarId, 3, 4, Direction::Left);
         },
         WinCheck::Answer::Unwinnable, 0},
        {"two cars on one cell",
         [](Board& b) {
             b.layout({"", "", "", "E:::::::"});
             b.vehicle(CarId, 3, 4, Direction::Left, RoleToBeStolen);
             // Two vehicles on one cell cannot be judged at all, so checkWin answers Unknown with
             // a reason.
             b.vehicle(JeepId, 3, 4, Direction::Left);
         },
         WinCheck::Answer::Unknown, 0},
    };
    for (const auto& made : levels) {
        SCOPED_TRACE(made.name);
        Board b;
        made.make(b);
        const WinCheck check = checkWin(b.level);
        EXPECT_EQ(check.answer, made.answer);
        EXPECT_EQ(check.taps, made.taps);
        EXPECT_EQ(check.reason.empty(), made.answer != WinCheck::Answer::Unknown) << check.reason;
    }

    // An answer beyond the budget is no answer.
    Board b;
    // levels[1] needs 2 taps, so a budget of 1 cannot find the win, and the result must be Unknown
    // rather than Unwinnable.
    levels[1].make(b);
    const WinCheck beyond = checkWin(b.level, 1);
    EXPECT_EQ(beyond.answer, WinCheck::Answer::Unknown);
    EXPECT_FALSE(beyond.reason.empty());
}

}  // namespace

}  // namespace vantrel
