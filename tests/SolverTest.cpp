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

TEST(SolverTest, AVehicleDrivenOffAnEdgeBlocksNothingThere) {
    // A car backs off an edge (no exit in its line); a second car then drives
    // along the edge column or row through that line and on to a wall.
    struct Case {
        const char* edge;
        Vehicle gone;
        int goneAt;  // its row or column once off the board
        Vehicle crossing;
        int wallRow, wallCol;
        int crossedAt;  // the crossing car's row or column at the wall
    };
    const Case cases[] = {
        {"left", Vehicle{2, 1, 6, 1, false}, -2, Vehicle{2, 2, 3, 0, true}, 8, 0, 6},
        {"top", Vehicle{2, 2, 1, 6, false}, -2, Vehicle{2, 1, 0, 3, true}, 0, 8, 6},
        {"right", Vehicle{2, 3, 6, 9, false}, 12, Vehicle{2, 2, 3, 11, true}, 8, 11, 6},
        {"bottom", Vehicle{2, 0, 10, 6, false}, 13, Vehicle{2, 1, 12, 3, true}, 12, 8, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        Board b = boardFrom({}, {c.gone, c.crossing});
        b.cells[c.wallRow][c.wallCol] = solver::CellBlocked;
        solver::Tap back;
        back.vehicle = 0;
        back.front = false;
        solver::Tap ahead;
        ahead.vehicle = 1;
        ahead.front = true;
        Board after;
        ASSERT_TRUE(solver::applyTaps(b, {back, ahead}, after));
        const bool goneVertical = c.gone.direction % 2 == 0;
        EXPECT_EQ(goneVertical ? after.vehicles[0].row : after.vehicles[0].col, c.goneAt);
        const bool crossingVertical = c.crossing.direction % 2 == 0;
        EXPECT_EQ(crossingVertical ? after.vehicles[1].row : after.vehicles[1].col, c.crossedAt);
    }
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
    std::vector<std::string> rows(solver::Rows, std::string(solver::Cols, '#'));
    for (int r = 0; r < solver::Rows; ++r) {
        rows[r][2] = '.';
        rows[r][8] = '.';
    }
    rows[0][2] = 'E';
    rows[solver::Rows - 1][8] = 'E';
    std::vector<Vehicle> v{Vehicle{2, 0, 5, 2, true}, Vehicle{2, 0, 5, 8, true}};
    // Eleven parked cars in a walled column of their own never meet the stolen
    // ones, so the search stays small although there are 13 vehicles.
    for (int r = 0; r < solver::Rows; ++r) rows[r][5] = '.';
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
