// The hint and the fewest taps spread over frames: the same answers as in one go,
// no frame's share beyond its work, and an answer for a board that changed
// under the search recognised as stale.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "play/Hint.h"
#include "play/HintSearch.h"
#include "play/Level.h"
#include "play/LevelPosition.h"
#include "play/ShortestWinSearch.h"
#include "play/Solver.h"

namespace vantrel {

using namespace board_fixture;

namespace {

void expectSameHint(const Hint& spread, const Hint& whole, const std::string& name) {
    EXPECT_EQ(spread.kind, whole.kind) << name;
    EXPECT_EQ(spread.vehicle, whole.vehicle) << name;
    EXPECT_EQ(spread.front, whole.front) << name;
    EXPECT_EQ(spread.row, whole.row) << name;
    EXPECT_EQ(spread.column, whole.column) << name;
    EXPECT_EQ(spread.x, whole.x) << name;
    EXPECT_EQ(spread.y, whole.y) << name;
    EXPECT_EQ(spread.tapsToWin, whole.tapsToWin) << name;
}

// A stolen car in row 4 facing the exit at its right end, a van standing across
// its way in column 7, and a truck in column 2 that can go either way.
void blockedStreet(Board& b) {
    b.layout({"", "", "", "", "...........E", "", "", "", "", "", "", "", "#"});
    b.vehicle(CarId, 4, 3, Direction::Right, RoleToBeStolen);
    b.vehicle(VanId, 3, 7, Direction::Down);
    b.vehicle(TruckId, 2, 1, Direction::Up);
}
// Two streets apart, whose vehicles never meet, each with a car to steal: the
// search takes one after the other. Above the wall a truck is in the way (two
// taps), below it two vans (three taps).
void twoStreets(Board& b) {
    b.layout({"", "...........E", "", "", "", "############", "", "", "", "...........E", "", "", ""});
    b.vehicle(CarId, 1, 2, Direction::Right, RoleToBeStolen);
    b.vehicle(TruckId, 0, 6, Direction::Down);
    b.vehicle(CarId, 9, 0, Direction::Right, RoleToBeStolen);
    b.vehicle(VanId, 8, 4, Direction::Up);
    b.vehicle(VanId, 9, 8, Direction::Down);
}
// An open street full of vehicles that all meet, and no exit: the search runs
// into its budget of positions.
void overTheBudget(Board& b) {
    for (int32_t r = 0; r < 6; ++r)
        b.vehicle(CarId, r * 2, (r * 5) % 10, r % 2 ? Direction::Right : Direction::Left,
                  r == 0 ? RoleToBeStolen : RoleOrdinary);
    for (int32_t c = 0; c < 4; ++c)
        b.vehicle(TruckId, 1 + c * 2, c * 3 + 1, c % 2 ? Direction::Up : Direction::Down);
}
void settle(Board& b) {
    for (int32_t f = 0; f < 600 && !b.level.vehiclesAtRest(); ++f) b.play(1);
}

// The hint spread over frames of `work` each.
Hint spreadHint(const Level& level, uint64_t work) {
    HintSearch search;
    search.startHint(level);
    for (int32_t frames = 0; !search.answered() && frames < 1'000'000; ++frames) {
        EXPECT_TRUE(search.running());
        search.step(work);
    }
    EXPECT_FALSE(search.running());
    return search.hint();
}
std::optional<int32_t> spreadShortestWin(const Level& level, uint64_t work) {
    HintSearch search;
    search.startShortestWin(level);
    for (int32_t frames = 0; !search.step(work) && frames < 1'000'000; ++frames) {
    }
    return search.shortestWinTaps();
}

solver::Limits hintLimits() {
    solver::Limits limits;
    limits.maxStates = HintPositionBudget;
    limits.maxTotalStates = HintPositionBudget;
    return limits;
}

// Every kind of answer, spread thin (a step a frame) and in frame-sized shares,
// against the answer in one go: a hint to tap, from the start and mid-play, over two groups of
// vehicles, none for a lost level and for one already won, none from a board
// the solver does not take and from one beyond the budget.
TEST(HintSearchTest, SpreadOverFramesTheAnswersAreThoseGivenInOneGo) {
    struct Case {
        const char* name;
        std::function<void(Board&)> setUp;
        Hint::Kind kind;
        std::optional<int32_t> shortestWin;  // from the level's start
    };
    const Case cases[] = {
        {"blocked street at its start", blockedStreet, Hint::Kind::Tap, 2},
        {"blocked street, the van driving off",
         [](Board& b) {
             blockedStreet(b);
             b.tap(3, 7);
             b.play(5);
         },
         Hint::Kind::Tap, 2},
        {"two streets", twoStreets, Hint::Kind::Tap, 5},
        {"two streets, the first won",
         [](Board& b) {
             twoStreets(b);
             b.tap(2, 6);
             settle(b);
             b.tap(1, 3);
             settle(b);
         },
         Hint::Kind::Tap, 5},
        {"lost: the stolen car driven off the far edge",
         [](Board& b) {
             blockedStreet(b);
             b.tap(2, 1);
             settle(b);
             b.tap(4, 3);
             settle(b);
         },
         Hint::Kind::None, 2},
        {"won, the stolen car still on its way out",
         [](Board& b) {
             blockedStreet(b);
             b.tap(3, 7);
             settle(b);
             b.tap(4, 4);
             b.play(3);
         },
         Hint::Kind::None, 2},
        {"overlapping vehicles",
         [](Board& b) {
             blockedStreet(b);
             b.vehicle(CarId, 4, 3, Direction::Right);
             b.level.prepareForPlay();
         },
         Hint::Kind::Unknown, std::nullopt},
        {"beyond the budget", overTheBudget, Hint::Kind::Unknown, std::nullopt},
    };
    for (const Case& c : cases) {
        Board b;
        c.setUp(b);
        const Hint whole = hintFor(b.level);
        EXPECT_EQ(whole.kind, c.kind) << c.name;
        EXPECT_EQ(shortestWinTaps(b.level), c.shortestWin) << c.name;
        for (uint64_t work : {uint64_t{1}, uint64_t{40}, HintSearch::WorkPerFrame}) {
            const std::string name = std::string(c.name) + ", work " + std::to_string(work) + " a frame";
            expectSameHint(spreadHint(b.level, work), whole, name);
            EXPECT_EQ(spreadShortestWin(b.level, work), c.shortestWin) << name;
        }
    }
}

// The solver's own answer, taken a step at a time, is the one-shot answer to the
// last detail, including the positions it numbered and why it gave up.
TEST(HintSearchTest, TheSolverTakenAStepAtATimeGivesTheOneShotResult) {
    for (void (*setUp)(Board&) : {blockedStreet, twoStreets, overTheBudget}) {
        Board b;
        setUp(b);
        const solver::Board model = solver::boardOfLevel(b.level);
        const solver::Result whole = solver::solve(model, hintLimits());
        solver::ShortestWinSearch search(model, hintLimits());
        while (!search.advance(1)) {
        }
        const solver::Result& spread = search.result();
        EXPECT_EQ(spread.status, whole.status);
        EXPECT_EQ(spread.reason, whole.reason);
        EXPECT_EQ(spread.statesExplored, whole.statesExplored);
        ASSERT_EQ(spread.taps.size(), whole.taps.size());
        for (size_t k = 0; k < whole.taps.size(); ++k) {
            EXPECT_EQ(spread.taps[k].vehicle, whole.taps[k].vehicle) << k;
            EXPECT_EQ(spread.taps[k].front, whole.taps[k].front) << k;
            EXPECT_EQ(spread.taps[k].row, whole.taps[k].row) << k;
            EXPECT_EQ(spread.taps[k].col, whole.taps[k].col) << k;
            EXPECT_EQ(spread.taps[k].cells, whole.taps[k].cells) << k;
            EXPECT_EQ(spread.taps[k].exits, whole.taps[k].exits) << k;
        }
    }
}

// A frame's share never goes beyond its work, counted both as the search counts
// it and as the positions the solver expanded (each worth two taps for each of
// the ten vehicles); the longest search, one that runs into the budget, ends
// within the frames the game allows it.
TEST(HintSearchTest, NoFrameDoesMoreThanItsWorkAndTheLongestSearchEndsInTime) {
    Board b;
    overTheBudget(b);
    const solver::Board model = solver::boardOfLevel(b.level);
    ASSERT_EQ(solver::vehicleGroups(model).size(), 1u);
    for (uint64_t work : {uint64_t{2 * solver::MaxVehicles}, uint64_t{100}, HintSearch::WorkPerFrame}) {
        solver::ShortestWinSearch search(model, hintLimits());
        int32_t frames = 0;
        bool done = false;
        while (!done) {
            const uint64_t workBefore = search.workDone();
            const uint64_t expandedBefore = search.result().statesExplored;
            done = search.advance(work);
            ++frames;
            ASSERT_LE(search.workDone() - workBefore, work) << "frame " << frames;
            ASSERT_LE((search.result().statesExplored - expandedBefore) * 2 * 10, work) << "frame " << frames;
        }
        EXPECT_EQ(search.result().status, solver::Result::Status::TooLarge);
        EXPECT_GT(frames, 1);
        EXPECT_LE(search.workDone(), solver::ShortestWinSearch::mostWork(HintPositionBudget));
        if (work == HintSearch::WorkPerFrame) {
            EXPECT_LE(frames, HintSearch::MostFrames);
        }
    }
}

// The search keeps the position it answers for: a tap that moves something, even
// one still driving, makes the answer stale; a tap that moves nothing, or a tap
// taken back, does not.
TEST(HintSearchTest, AnAnswerForABoardThatNoLongerStandsIsRecognised) {
    Board b;
    blockedStreet(b);
    HintSearch search;
    search.startHint(b.level);
    EXPECT_TRUE(search.standsFor(b.level));
    b.tap(3, 1);  // the truck's middle: moves nothing
    EXPECT_TRUE(search.standsFor(b.level));
    b.tap(3, 7);  // the van's rear: up and off the top
    b.play(1);
    EXPECT_FALSE(search.standsFor(b.level));
    settle(b);
    EXPECT_FALSE(search.standsFor(b.level));
    ASSERT_TRUE(b.level.undoTap());
    EXPECT_TRUE(search.standsFor(b.level));

    // The shortest win from the start is no answer for a board as it stands.
    search.startShortestWin(b.level);
    EXPECT_FALSE(search.standsFor(b.level));
    search.stop();
    EXPECT_FALSE(search.running());
    EXPECT_FALSE(search.answered());
}

}  // namespace

}  // namespace vantrel
