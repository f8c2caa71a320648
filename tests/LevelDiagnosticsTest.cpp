/*
 * Tests `diagnose`, which returns whether a level passes and replaces its report with "#l"
 * followed by one line per fault found and then the `Failed` or `Passed` ending. The board fixture
 * builds the background, vehicles and exits for each case. The expected texts show a fixed order,
 * for example `Overlap`, then `OnNonCoverable`, then `NotInFront`, with `NoVehicles` before
 * `NoExits`. They also show that some faults hide others: no vehicles hides `NoneToBeStolen`, and
 * no exits hides `NotInFront`.
 */
#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "play/LevelDiagnostics.h"

namespace vantrel {

using namespace board_fixture;

namespace {

// The report is compared byte for byte, markup prefixes included, so these strings must match
// `diagnose` exactly.
const std::string NoVehicles =
    "-#rerror: #lthere are no vehicles in your level.  Please add some by pressing the (+) Add button.\n";
const std::string NoneToBeStolen =
    "-#rerror: #lthere are no vehicles to be stolen in your level.  Mark a vehicle to be stolen by pressing the "
    "exclamation mark (!) button.\n";
const std::string Overlap = "-#rerror: #lthere are overlapping vehicles in your level.\n";
const std::string OnNonCoverable = "-#rerror: #lthere are vehicles positioned on non-coverable background items.\n";
const std::string NoExits = "-#rerror: #lthere are no exits in your level.  Please add some.\n";
const std::string NotInFront = "-#rerror: #lnot all vehicles to be stolen are in front of an exit.\n";
const std::string Failed = "\n#rToo bad... #lYour level did not pass all tests.\n\n#bTap the screen to return and fix the problem.";
const std::string Passed =
    "\nAll Clear!\nThe level you designed passed the logical tests.\n\n#bTap the screen to continue.";

class LevelDiagnosticsTest : public ::testing::Test {
protected:
    Board board;
    Level& level = board.level;
    // Starts as "old text" so each test shows the report is replaced, not appended to.
    std::string report = "old text";
};

TEST_F(LevelDiagnosticsTest, EmptyLevelHasNoVehiclesAndNoExits) {
    EXPECT_FALSE(diagnose(level, report));
    // With no vehicles at all, only `NoVehicles` is reported, not `NoneToBeStolen`.
    EXPECT_EQ(report, "#l" + NoVehicles + NoExits + Failed);
}

TEST_F(LevelDiagnosticsTest, UnmarkedVehicleReportsOnlyTheMissingVehicleToSteal) {
    board.layout({"E"});
    board.vehicle(CarId, 0, 3, Direction::Left);
    EXPECT_FALSE(diagnose(level, report));
    EXPECT_EQ(report, "#l" + NoneToBeStolen + Failed);
}

TEST_F(LevelDiagnosticsTest, CrossingVehiclesOverlapAndOnAWallAlsoStandOnNonCoverable) {
    board.layout({"", "", "", "", "", "", "", "", "", "", "", "", "E"});
    board.vehicle(CarId, 4, 2, Direction::Right, RoleToBeStolen);  // (4,2) (4,3)
    board.vehicle(TruckId, 3, 3, Direction::Down);                 // (3,3) (4,3) (5,3)
    // The car covers (4,2) and (4,3) and the truck covers (3,3) to (5,3), so they share (4,3); the
    // only exit is on row 12, column 0, in front of neither.
    EXPECT_FALSE(diagnose(level, report));
    EXPECT_EQ(report, "#l" + Overlap + NotInFront + Failed);
    EXPECT_EQ(level.occupancy().flags(4, 3), CellCovered | CellOverlap);

    // A `#` at row 4, column 3 puts a non-coverable item under the shared cell, adding that fault
    // between `Overlap` and `NotInFront`.
    board.layout({"", "", "", "", "...#"});
    EXPECT_FALSE(diagnose(level, report));
    EXPECT_EQ(report, "#l" + Overlap + OnNonCoverable + NotInFront + Failed);
}

TEST_F(LevelDiagnosticsTest, InFrontOfAnExitComparesOnlyTheRowOrColumn) {
    struct Case {
        const char* name;
        Direction direction;
        int32_t row, column;
        int32_t exitRow, exitColumn;
        bool passes;
    };
    // A vehicle facing right or left passes when the exit shares its row, on either side; one
    // facing up or down passes when the exit shares its column; the other line does not count.
    const Case cases[] = {
        {"facing right, exit behind in its row", Direction::Right, 4, 5, 4, 0, true},
        {"facing left, exit ahead in its row", Direction::Left, 4, 5, 4, 11, true},
        {"facing up, exit in another column", Direction::Up, 5, 3, 0, 5, false},
        {"facing down, exit in its column far below", Direction::Down, 2, 3, 12, 3, true},
        {"facing right, exit in its column only", Direction::Right, 4, 5, 0, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the level between cases so exits and vehicles do not accumulate.
        level.reset();
        level.placeGridPiece(c.exitRow, c.exitColumn, level.newPiece(ExitId));
        level.rebuildExits();
        board.vehicle(CarId, c.row, c.column, c.direction, RoleToBeStolen);
        board.vehicle(CarId, 11, 8, Direction::Right, RoleOrdinary);  // ordinary vehicles are not asked
        EXPECT_EQ(diagnose(level, report), c.passes);
        EXPECT_EQ(report, "#l" + (c.passes ? Passed : NotInFront + Failed));
    }
}

TEST_F(LevelDiagnosticsTest, NotInFrontIsReportedOnceAndNoExitsSkipsIt) {
    board.layout({"E"});
    board.vehicle(CarId, 3, 3, Direction::Up, RoleToBeStolen);
    board.vehicle(CarId, 5, 5, Direction::Up, RoleToBeStolen);
    EXPECT_FALSE(diagnose(level, report));
    // Two vehicles out of line with the exit still give a single `NotInFront` line.
    EXPECT_EQ(report, "#l" + NotInFront + Failed);

    // Covering the only exit with road and rebuilding leaves no exits, which replaces the
    // `NotInFront` line.
    level.placeGridPiece(0, 0, level.newPiece(RoadId));
    level.rebuildExits();
    EXPECT_FALSE(diagnose(level, report));
    EXPECT_EQ(report, "#l" + NoExits + Failed);
}

TEST_F(LevelDiagnosticsTest, ExitsListIsTakenAsItStands) {
    // The car at row 3, column 0 faces up, so an exit at row 0, column 0 shares its column.
    board.vehicle(CarId, 3, 0, Direction::Up, RoleToBeStolen);
    level.placeGridPiece(0, 0, level.newPiece(ExitId));  // not in the list until rebuilt
    EXPECT_FALSE(diagnose(level, report));
    // `diagnose` reads the exit list as stored, which stays empty until `rebuildExits` runs.
    EXPECT_EQ(report, "#l" + NoExits + Failed);
    level.rebuildExits();
    EXPECT_TRUE(diagnose(level, report));
    EXPECT_EQ(report, "#l" + Passed);
}

}  // namespace

}  // namespace vantrel
