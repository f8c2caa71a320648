// A player who does not think: every tap is drawn uniformly from the taps that
// move something, until the level is won. When the level can no longer be won (a
// vehicle to steal driven off the board, or jammed for good) it is restarted, as
// a player would; the restart costs no tap. How many taps such a player needs,
// against the shortest win, tells how much thought a level asks for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "play/Solver.h"

namespace vantrel {

namespace solver {

struct TapperLimits {
    int games = 40;
    uint64_t seed = 1;
    uint64_t maxTapsPerGame = 20'000'000;  // a game still going then is cut off
    uint64_t maxStates = 4'000'000;        // per group of vehicles that can meet
};

struct TapperResult {
    bool ok = false;
    std::string reason;          // when not ok
    std::vector<uint64_t> taps;  // per game, in the order played
    int cutOff = 0;              // games that reached maxTapsPerGame
    int restarts = 0;            // over all games
    double mean() const;
    uint64_t median() const;
};

TapperResult playRandomly(const Board& board, const TapperLimits& limits = {});

}  // namespace solver

}  // namespace vantrel
