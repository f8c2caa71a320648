#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "play/PositionModel.h"
#include "play/Solver.h"
#include "play/StateGraph.h"
#include "tools/solver/RandomTapper.h"

namespace vantrel {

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

namespace {

using solver::PositionModel;
using solver::StateGraph;

TEST(SolverTest, StateGraphCountsTapsToTheNearestWinAndMarksLostPositions) {
    // The truck across the exit column must drive right before the car can leave
    // upwards; driving the car down first takes it off the board for good.
    Board b = boardFrom({"E..........."}, {Vehicle{2, 0, 6, 0, true}, Vehicle{3, 1, 3, 0, false}});
    PositionModel model(b);
    StateGraph graph(model, {model.initial()}, 1000);
    ASSERT_TRUE(graph.complete());
    EXPECT_EQ(graph.distanceToWin(0), 2);
    bool sawLost = false;
    for (uint32_t i = 0; i < graph.size(); ++i) {
        if (graph.won(i)) {
            EXPECT_EQ(graph.distanceToWin(i), 0);
            EXPECT_EQ(graph.firstMove(i), graph.endMove(i)) << "the game ends at a win";
        }
        if (graph.distanceToWin(i) == StateGraph::NoWin) {
            sawLost = true;
            EXPECT_NE(solver::codeOf(graph.state(i), 0), solver::Gone);
        }
        // Every tap out of a position that can be won leads at best one tap nearer.
        for (uint32_t m = graph.firstMove(i); m < graph.endMove(i); ++m) {
            const int32_t there = graph.distanceToWin(graph.moveTarget(m));
            if (there != StateGraph::NoWin) {
                EXPECT_GE(there, graph.distanceToWin(i) - 1);
            }
        }
    }
    EXPECT_TRUE(sawLost);
    // Too many positions: the graph says so instead of answering.
    EXPECT_FALSE(StateGraph(model, {model.initial()}, 2).complete());
}

TEST(SolverTest, RandomTapperWinsWithTheOnlyTapAndRestartsLostGames) {
    // One car, whose only moving tap drives it out: every game is one tap.
    Board one = boardFrom({"", "", "", "", "", "", "", "", "", "", "", "", "....E......."}, {Vehicle{2, 2, 3, 4, true}});
    one.cells[2][4] = solver::CellBlocked;
    solver::TapperResult r = solver::playRandomly(one, {});
    ASSERT_TRUE(r.ok) << r.reason;
    ASSERT_EQ(r.taps.size(), 40u);
    for (uint64_t t : r.taps) EXPECT_EQ(t, 1u);
    EXPECT_EQ(r.restarts, 0);

    // Up wins, down loses (off the board): the games are restarted until won,
    // and the taps of the lost tries count; the same seed plays the same games.
    Board coin = boardFrom({"....E"}, {Vehicle{2, 0, 5, 4, true}});
    solver::TapperLimits limits;
    limits.games = 200;
    solver::TapperResult a = solver::playRandomly(coin, limits);
    ASSERT_TRUE(a.ok);
    EXPECT_GT(a.restarts, 50);
    EXPECT_EQ(a.restarts, static_cast<int>(std::accumulate(a.taps.begin(), a.taps.end(), uint64_t{0}) - 200));
    EXPECT_NEAR(a.mean(), 2.0, 0.4);
    EXPECT_EQ(solver::playRandomly(coin, limits).taps, a.taps);
    limits.seed = 2;
    EXPECT_NE(solver::playRandomly(coin, limits).taps, a.taps);

    // Nothing to steal, or no way out: there is nothing to play.
    EXPECT_FALSE(solver::playRandomly(boardFrom({"....E"}, {Vehicle{2, 0, 5, 4, false}})).ok);
    EXPECT_FALSE(solver::playRandomly(boardFrom({}, {Vehicle{2, 0, 5, 4, true}})).ok);
}

TEST(SolverTest, RandomTapperPlaysSeparateLotsTogether) {
    // Two walled columns with a car to steal each, one tap from its exit, and a
    // third column of a parked car that the tapper may tap too: a game takes at
    // least two taps, and the two wins are played in either order.
    std::vector<std::string> rows(13, "############");
    for (int r = 0; r < 13; ++r) rows[r][2] = rows[r][6] = rows[r][9] = '.';
    rows[0][2] = rows[0][6] = 'E';
    rows[12][2] = rows[12][6] = '#';
    Board b = boardFrom(rows, {Vehicle{2, 0, 10, 2, true}, Vehicle{2, 0, 10, 6, true}, Vehicle{2, 0, 5, 9, false}});
    solver::TapperLimits limits;
    limits.games = 100;
    solver::TapperResult r = solver::playRandomly(b, limits);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.restarts, 0);
    EXPECT_EQ(*std::min_element(r.taps.begin(), r.taps.end()), 2u);
    EXPECT_GT(r.mean(), 2.5);  // taps on the parked car, which goes on after a win
}

}  // namespace

}  // namespace vantrel
