#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/solver/Solver.h"

namespace {

using solver::Board;
using solver::Result;
using solver::Vehicle;

// Builds a board from 13 lines of 12 characters: '.' road, '#' obstacle, 'E' exit.
Board boardFrom(const std::vector<std::string>& rows, std::vector<Vehicle> vehicles) {
    Board b;
    for (int r = 0; r < solver::Rows; ++r)
        for (int c = 0; c < solver::Cols; ++c) {
            char ch = r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size()) ? rows[r][c] : '.';
            b.cells[r][c] = ch == '#' ? solver::CellBlocked : ch == 'E' ? solver::CellExit : solver::CellFree;
        }
    b.vehicles = std::move(vehicles);
    return b;
}

TEST(SolverTest, OneTapToTheExitAhead) {
    Board b = boardFrom({"............", "....E......."}, {Vehicle{2, 0, 5, 4, true}});
    Result r = solver::solve(b);
    ASSERT_EQ(r.status, Result::Status::Solved);
    ASSERT_EQ(r.taps.size(), 1u);
    EXPECT_TRUE(r.taps[0].front);
    EXPECT_EQ(r.taps[0].row, 5);
    EXPECT_EQ(r.taps[0].col, 4);
    EXPECT_TRUE(r.taps[0].exits);
}

TEST(SolverTest, RearTapDrivesBackwardToAnExitBehind) {
    // A car facing Right with an exit behind it: only the rear tap wins.
    Board b = boardFrom({"", "", "", "E###########"}, {Vehicle{2, 1, 3, 4, true}});
    for (int c = 1; c < 12; ++c) b.cells[3][c] = solver::CellFree;
    b.cells[3][9] = solver::CellBlocked;
    Result r = solver::solve(b);
    ASSERT_EQ(r.status, Result::Status::Solved);
    ASSERT_EQ(r.taps.size(), 1u);
    EXPECT_FALSE(r.taps[0].front);
    EXPECT_EQ(r.taps[0].col, 4);  // the rear cell is the left end
}

TEST(SolverTest, BlockerMustMoveFirst) {
    // The stolen car faces Up towards an exit in row 0; a truck across its column
    // blocks it and must drive right first.
    Board b = boardFrom({"E..........."},
                        {Vehicle{2, 0, 6, 0, true}, Vehicle{3, 1, 3, 0, false}});
    Result r = solver::solve(b);
    ASSERT_EQ(r.status, Result::Status::Solved);
    ASSERT_EQ(r.taps.size(), 2u);
    EXPECT_EQ(r.taps[0].vehicle, 1);
    EXPECT_EQ(r.taps[1].vehicle, 0);
}

TEST(SolverTest, DrivingOffWithoutAnExitLosesTheLevel) {
    // No exit anywhere: nothing to win. With an exit the solver finds it.
    Board b = boardFrom({}, {Vehicle{2, 0, 6, 3, true}});
    EXPECT_EQ(solver::solve(b).status, Result::Status::Unsolvable);

    b.cells[0][3] = solver::CellExit;
    solver::Analysis a = solver::analyze(b);
    ASSERT_TRUE(a.complete);
    EXPECT_EQ(a.shortest, 1);
    // Rear tap: drives down off the board, still present and never to return.
    EXPECT_EQ(a.firstTaps, 2);
    EXPECT_EQ(a.losingFirstTaps, 1);
    EXPECT_GE(a.deadEnds, 1u);
}

TEST(SolverTest, AVehicleJustOffTheLeftEdgeStillBlocksColumnZero) {
    // The ordinary car backs off the left edge (no exit in its row); its last brick
    // one cell beyond the edge still covers column 0, so the stolen car, which
    // must drive down through column 0 of that row, is stuck.
    Board b = boardFrom({}, {Vehicle{2, 1, 6, 1, false}, Vehicle{2, 2, 3, 0, true}});
    b.cells[12][0] = solver::CellExit;
    Board after;
    solver::Tap back;
    back.vehicle = 0;
    back.front = false;
    ASSERT_TRUE(solver::applyTaps(b, {back}, after));
    EXPECT_EQ(after.vehicles[0].col, -2);
    solver::Tap down;
    down.vehicle = 1;
    down.front = true;
    // Driving down from rows 3-4 stops above row 6: 1 cell.
    ASSERT_TRUE(solver::applyTaps(b, {back, down}, after));
    EXPECT_EQ(after.vehicles[1].row, 4);

    // So backing the ordinary car off first loses the level; the shortest win
    // leaves it alone.
    Result r = solver::solve(b);
    ASSERT_EQ(r.status, Result::Status::Solved);
    ASSERT_EQ(r.taps.size(), 1u);
    EXPECT_EQ(r.taps[0].vehicle, 1);
    solver::Analysis a = solver::analyze(b);
    ASSERT_TRUE(a.complete);
    EXPECT_GE(a.losingFirstTaps, 1);
}

TEST(SolverTest, TapsThatMoveNothingAreNoMoves) {
    // Car facing Up with its front in row 0: the front tap only sounds the horn.
    Board b = boardFrom({"E"}, {Vehicle{2, 0, 0, 5, true}});
    b.cells[0][0] = solver::CellFree;
    solver::Tap t;
    t.vehicle = 0;
    t.front = true;
    Board after;
    EXPECT_FALSE(solver::applyTaps(b, {t}, after));
}

TEST(SolverTest, RefusesBoardsItCannotModel) {
    Board b = boardFrom({}, {Vehicle{2, 0, 12, 0, true}});  // hangs off the bottom
    EXPECT_EQ(solver::solve(b).status, Result::Status::Unsupported);
    b = boardFrom({}, {Vehicle{2, 0, 2, 0, true}, Vehicle{2, 1, 3, 0, false}});  // overlap
    EXPECT_EQ(solver::solve(b).status, Result::Status::Unsupported);
    // Seventeen cars that can all meet in one open column.
    std::vector<Vehicle> column;
    for (int i = 0; i < 6; ++i) column.push_back(Vehicle{2, 0, i * 2, 0, i == 0});
    for (int i = 0; i < 11; ++i) column.push_back(Vehicle{1, 1, 12, i + 1, false});
    b = boardFrom({}, column);
    EXPECT_EQ(solver::solve(b).status, Result::Status::Unsupported);
}

TEST(SolverTest, SeparateLotsAreSolvedApartAndAddUp) {
    // Two walled-off columns, each with a stolen car: one drives forward to the
    // exit at the top, the other backward to the exit at the bottom.
    std::vector<std::string> rows(13, "############");
    for (int r = 0; r < 13; ++r) {
        rows[r][2] = '.';
        rows[r][8] = '.';
    }
    rows[0][2] = 'E';
    rows[12][8] = 'E';
    std::vector<Vehicle> v{Vehicle{2, 0, 5, 2, true}, Vehicle{2, 0, 5, 8, true}};
    // Eleven parked cars in a walled column of their own never meet the stolen
    // ones, so the search stays small although there are 13 vehicles.
    for (int r = 0; r < 13; ++r) rows[r][5] = '.';
    for (int i = 0; i < 11; ++i) v.push_back(Vehicle{1, 0, i, 5, false});
    Board b = boardFrom(rows, v);
    Result r = solver::solve(b);
    ASSERT_EQ(r.status, Result::Status::Solved);
    ASSERT_EQ(r.taps.size(), 2u);
    EXPECT_EQ(r.taps[0].vehicle, 0);
    EXPECT_TRUE(r.taps[0].front);
    EXPECT_EQ(r.taps[1].vehicle, 1);
    EXPECT_FALSE(r.taps[1].front);
    solver::Analysis a = solver::analyze(b);
    ASSERT_TRUE(a.complete);
    EXPECT_EQ(a.shortest, 2);
    EXPECT_EQ(a.vehiclesMoved, 2);
}

TEST(SolverTest, VehicleStartingOnAnExitLeavesAtOnce) {
    Board b = boardFrom({"", "", "..E"}, {Vehicle{2, 0, 2, 2, true}});
    Result r = solver::solve(b);
    ASSERT_EQ(r.status, Result::Status::Solved);
    EXPECT_TRUE(r.taps.empty());
}

}  // namespace
