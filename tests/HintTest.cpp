#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "play/BoardNote.h"
#include "play/Hint.h"
#include "play/HintMark.h"
#include "play/Level.h"
#include "play/LevelPosition.h"
#include "play/PositionModel.h"
#include "play/Solver.h"
#include "play/TapRule.h"

namespace vantrel {

using namespace board_fixture;

namespace {

// The scan of the tap rule over a grid drawn as text ('#' blocked, 'E' exit).
TEST(TapRuleTest, ScanStopsAtTheEdgeAtABlockAndCountsOffTheBoard) {
    const std::vector<std::string> grid = {
        "............",  //
        "..#.........",  //
        "....E...#...",  //
        "..E.........",  //
    };
    auto cellAhead = [&](int32_t row, int32_t column) {
        const char c =
            row < static_cast<int32_t>(grid.size()) ? grid[static_cast<size_t>(row)][static_cast<size_t>(column)] : '.';
        return c == '#' ? CellAhead::Blocked : c == 'E' ? CellAhead::Exit : CellAhead::Free;
    };
    struct Case {
        const char* name;
        int32_t row, column;
        Direction direction;
        int32_t length;
        TapOutcome expected;
    };
    const Case cases[] = {
        {"front on the top edge", 0, 5, Direction::Up, 2, {true, 0, false, 0}},
        {"front on the right edge", 0, 11, Direction::Right, 2, {true, 0, false, 0}},
        {"first cell blocked", 1, 1, Direction::Right, 2, {false, 0, false, 0}},
        {"two free cells, then a block", 2, 5, Direction::Right, 3, {false, 2, false, 0}},
        {"an exit on the way, then a block", 2, 1, Direction::Right, 2, {false, 6, false, 3}},
        {"free to the left edge: off by its length", 0, 6, Direction::Left, 3, {false, 9, true, 0}},
        {"an exit on the way up, then a block", 6, 2, Direction::Up, 2, {false, 4, false, 3}},
        {"an exit on the way off the board", 3, 5, Direction::Left, 2, {false, 7, true, 3}},
    };
    for (const Case& c : cases) {
        const TapOutcome out = tapOutcome(c.row, c.column, c.direction, c.length, cellAhead);
        EXPECT_EQ(out.atEdge, c.expected.atEdge) << c.name;
        EXPECT_EQ(out.cells, c.expected.cells) << c.name;
        EXPECT_EQ(out.offBoard, c.expected.offBoard) << c.name;
        EXPECT_EQ(out.exitDistance, c.expected.exitDistance) << c.name;
    }
}

class HintTest : public ::testing::Test {
protected:
    Board board;
    Level& level = board.level;

    // A stolen car in row 4 facing the exit at its right end, a van standing
    // across its way in column 7, and a truck in column 2 that can go either way.
    void blockedStreet() {
        board.layout({"", "", "", "", "...........E", "", "", "", "", "", "", "", "#"});
        stolen = board.vehicle(CarId, 4, 3, Direction::Right, RoleToBeStolen);
        van = board.vehicle(VanId, 3, 7, Direction::Down);
        truck = board.vehicle(TruckId, 2, 1, Direction::Up);
    }
    // Drives every vehicle until it stands and every leaving one has faded out.
    void settle() {
        for (int32_t f = 0; f < 600 && !level.vehiclesAtRest(); ++f) board.play(1);
    }
    std::vector<uint8_t> position() {
        std::vector<uint8_t> at;
        EXPECT_TRUE(solver::positionOfLevel(level, solver::boardOfLevel(level), at));
        return at;
    }

    Piece* stolen = nullptr;
    Piece* van = nullptr;
    Piece* truck = nullptr;
};

// The board's own tap and the solver's model give the same position for every
// end of every vehicle: they share one rule.
TEST_F(HintTest, TheBoardAndTheSolverAgreeOnEveryTap) {
    board.layout({"....#", "", "..E", "", "...........E", "", "", "#", "", "", "", "", ""});
    board.vehicle(CarId, 4, 3, Direction::Right, RoleToBeStolen);
    board.vehicle(VanId, 3, 7, Direction::Down);
    board.vehicle(TruckId, 1, 2, Direction::Up);
    board.vehicle(JeepId, 8, 0, Direction::Left);
    board.vehicle(CarId, 5, 4, Direction::Up);
    const solver::Board model = solver::boardOfLevel(level);
    ASSERT_EQ(solver::checkSupported(model), "");
    const solver::PositionModel rules(model);
    for (int32_t v = 0; v < level.vehicleCount(); ++v) {
        for (bool front : {true, false}) {
            level.prepareForPlay();
            const solver::State start = rules.initial();
            solver::PositionModel::Occupancy occ;
            rules.occupancy(start, occ);
            solver::State next = start;
            solver::Tap tap;
            const bool moves = rules.tap(start, occ, v, front, next, &tap);

            // The end's cell from the piece itself.
            const Piece& piece = *level.vehicleAt(v);
            int32_t bx = 0, by = 0;
            piece.brickPosition(front ? 0 : piece.length() - 1, bx, by);
            const CellPos end = cellOfPixel(level.boardRect(), bx, by);
            if (moves) {
                EXPECT_EQ(end, (CellPos{tap.row, tap.col})) << "vehicle " << v << (front ? " front" : " rear");
            }
            board.tap(end.row, end.column);
            settle();
            const std::vector<uint8_t> at = position();
            for (int32_t k = 0; k < level.vehicleCount(); ++k)
                EXPECT_EQ(at[static_cast<size_t>(k)], solver::codeOf(next, k))
                    << "vehicle " << v << (front ? " front" : " rear") << ", position of vehicle " << k;
        }
    }
}

TEST_F(HintTest, HintIsTheFirstTapOfAShortestWinAtTheMiddleOfTheEndsCell) {
    blockedStreet();
    EXPECT_EQ(shortestWinTaps(level), 2);
    const Hint hint = hintFor(level);
    ASSERT_EQ(hint.kind, Hint::Kind::Tap);
    EXPECT_EQ(hint.vehicle, 1);  // the van, out of the way
    EXPECT_EQ(hint.tapsToWin, 2);
    EXPECT_EQ(hint.x, board.cellX(hint.column));
    EXPECT_EQ(hint.y, board.cellY(hint.row));
    EXPECT_EQ(hint.column, 7);
    EXPECT_TRUE(hint.row == 3 || hint.row == 4) << hint.row;

    // Followed, the next hint drives the stolen car out, and then the level is won.
    board.tap(hint.row, hint.column);
    settle();
    const Hint second = hintFor(level);
    ASSERT_EQ(second.kind, Hint::Kind::Tap);
    EXPECT_EQ(second.vehicle, 0);
    EXPECT_TRUE(second.front);
    EXPECT_EQ(second.tapsToWin, 1);
    board.tap(second.row, second.column);
    EXPECT_GT(board.play(400), 0);
}

// A vehicle that still drives counts where its move ends; one on its way through
// an exit counts as gone.
TEST_F(HintTest, DrivingVehiclesCountWhereTheirMovesEnd) {
    blockedStreet();
    board.tap(3, 7);  // the van's rear: up and off the top
    board.play(5);
    ASSERT_TRUE(van->isMoving());
    EXPECT_EQ(position()[1], solver::OffLow);
    const Hint hint = hintFor(level);
    ASSERT_EQ(hint.kind, Hint::Kind::Tap);
    EXPECT_EQ(hint.vehicle, 0);
    EXPECT_EQ(hint.tapsToWin, 1);

    board.play(20);   // the van clear of row 4
    board.tap(4, 4);  // the stolen car's front: through the exit
    board.play(5);
    EXPECT_EQ(position()[0], solver::Gone);
}

TEST_F(HintTest, NoHintWhenTheLevelCannotBeWonAndNoneFromABoardTheSolverDoesNotTake) {
    blockedStreet();
    board.tap(2, 1);  // the truck's front: off the top
    settle();
    board.tap(4, 3);  // the stolen car's rear: off the left edge, never to come back
    settle();
    EXPECT_EQ(hintFor(level).kind, Hint::Kind::None);

    board.vehicle(CarId, 4, 3, Direction::Right);  // home of the first: overlapping
    level.prepareForPlay();
    EXPECT_EQ(hintFor(level).kind, Hint::Kind::Unknown);
    EXPECT_EQ(shortestWinTaps(level), std::nullopt);
}

// The search stops at its budget of positions over all its groups together, so
// that a hint on a large board costs no more than the budget.
TEST_F(HintTest, TheSolverStopsAtItsBudgetOfPositions) {
    blockedStreet();
    const solver::Board model = solver::boardOfLevel(level);
    solver::Limits limits;
    limits.maxTotalStates = 2;
    const solver::Result cut = solver::solve(model, limits);
    EXPECT_EQ(cut.status, solver::Result::Status::TooLarge);
    EXPECT_LE(cut.statesExplored, 3u);
    EXPECT_EQ(solver::solve(model).status, solver::Result::Status::Solved);
}

// The mark blinks on the end's cell for ShownFrames frames; when it goes dark
// and when it ends the cell is drawn again from the board.
TEST_F(HintTest, RingPulsesForItsTimeAndHasItsCellsRedrawn) {
    blockedStreet();
    HintMark mark;
    Hint hint = hintFor(level);
    mark.show(hint);
    EXPECT_EQ(mark.given(), 1u);
    // The marked cell and its neighbours, which the ring reaches into.
    std::vector<Piece*> around;
    for (int32_t r = hint.row - 1; r <= hint.row + 1; ++r)
        for (int32_t c = hint.column - 1; c <= hint.column + 1; ++c)
            if (Piece* piece = level.gridPiece(r, c)) around.push_back(piece);
    ASSERT_GE(around.size(), 4u);
    std::vector<int32_t> steps;
    for (int32_t f = 0; f < HintMark::ShownFrames; ++f) {
        ASSERT_TRUE(mark.marking());
        for (Piece* piece : around) piece->dirty = false;
        steps.push_back(mark.ringStep());
        mark.draw(level, nullptr);
        for (Piece* piece : around) EXPECT_TRUE(piece->dirty) << f;
    }
    EXPECT_FALSE(mark.marking());
    EXPECT_EQ(mark.ringStep(), -1);
    // The ring grows step by step and starts again, a pulse every half second.
    const std::vector<int32_t> pulse = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2,
                                        3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5};
    for (size_t f = 0; f < steps.size(); ++f) EXPECT_EQ(steps[f], pulse[f % pulse.size()]) << f;

    // No hint: a note instead of a mark, over cells drawn again when it ends.
    hint.kind = Hint::Kind::None;
    mark.show(hint);
    EXPECT_FALSE(mark.marking());
    EXPECT_EQ(mark.given(), 2u);
    const Rect strip = boardNoteStrip(level, HintMark::NoHintText);
    const CellPos first = cellOfPixel(level.boardRect(), strip.left, strip.top);
    Piece* under = level.gridPiece(first.row, first.column);
    ASSERT_NE(under, nullptr);
    for (int32_t f = 0; f < HintMark::ShownFrames; ++f) {
        ASSERT_TRUE(mark.noting());
        under->dirty = false;
        mark.draw(level, nullptr);
    }
    EXPECT_FALSE(mark.noting());
    EXPECT_TRUE(under->dirty);

    // Withdrawn before its time (a tap taken back): its cells are drawn again
    // at the next draw, and nothing more is shown.
    Piece* cell = level.gridPiece(hint.row, hint.column);
    for (Hint::Kind kind : {Hint::Kind::Tap, Hint::Kind::None}) {
        hint.kind = kind;
        mark.show(hint);
        mark.draw(level, nullptr);
        cell->dirty = false;
        under->dirty = false;
        mark.withdraw();
        EXPECT_FALSE(mark.marking());
        EXPECT_FALSE(mark.noting());
        mark.draw(level, nullptr);
        EXPECT_TRUE(kind == Hint::Kind::Tap ? cell->dirty : under->dirty);
    }

    mark.show(hint);
    mark.reset();
    EXPECT_FALSE(mark.noting());
}

}  // namespace

}  // namespace vantrel
