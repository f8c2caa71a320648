/*
 * For each group of vehicles that can meet, builds the complete graph of the group's positions,
 * then plays games in which every tap is drawn uniformly from the moves of all groups together.
 * Each group advances its own position number. Groups without a vehicle to steal can still be
 * tapped, but they never decide a win or a loss. A game starts over from every group's initial
 * position when a group with a vehicle to steal can no longer be won, or when nothing can move.
 */
#include "tools/solver/RandomTapper.h"

#include <algorithm>
#include <memory>

#include "play/PositionModel.h"
#include "play/StateGraph.h"

namespace vantrel {

namespace solver {

namespace {

// splitmix64: the same games on every machine for the same seed.
class Draw {
public:
    // Each call advances the state by a fixed odd step and mixes the bits, so a given seed always
    // yields the same sequence; n must not be 0.
    explicit Draw(uint64_t seed) : state_(seed) {}
    uint64_t below(uint64_t n) {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return (z ^ (z >> 31)) % n;
    }

private:
    uint64_t state_;
};

// One group of vehicles that can meet: its positions and moves, played on after
// its own vehicles to steal have left, since the other groups may not be won yet.
struct Group {
    std::unique_ptr<PositionModel> model;
    std::unique_ptr<StateGraph> graph;
    bool hasStolen = false;
};

}  // namespace

// Returns 0 when no game was played.
double TapperResult::mean() const {
    if (taps.empty()) return 0;
    double sum = 0;
    for (uint64_t t : taps) sum += static_cast<double>(t);
    return sum / static_cast<double>(taps.size());
}

// For an even count this takes the upper of the two middle values: with four games it returns
// sorted[2].
uint64_t TapperResult::median() const {
    if (taps.empty()) return 0;
    std::vector<uint64_t> sorted = taps;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

TapperResult playRandomly(const Board& board, const TapperLimits& limits) {
    TapperResult result;
    result.reason = checkSupported(board);
    if (!result.reason.empty()) return result;

    std::vector<Group> groups;
    bool anyStolen = false;
    for (const std::vector<int>& members : vehicleGroups(board)) {
        if (members.size() > MaxVehicles) {
            result.reason = "more than " + std::to_string(MaxVehicles) + " vehicles that can meet";
            return result;
        }
        Group g;
        const Board part = subBoard(board, members);
        g.model = std::make_unique<PositionModel>(part);
        // The graph is built from the initial position alone, which is why position 0 is each
        // group's start, and play goes on after a win because the other groups may still be in
        // play.
        g.graph = std::make_unique<StateGraph>(*g.model, std::vector<State>{g.model->initial()}, limits.maxStates,
                                               StateGraph::AfterWin::GoesOn);
        if (!g.graph->complete()) {
            result.reason = "more than " + std::to_string(limits.maxStates) + " positions";
            return result;
        }
        for (int v : members) g.hasStolen = g.hasStolen || board.vehicles[static_cast<size_t>(v)].stolen;
        // A group with a vehicle to steal that cannot be won from its start makes the whole level
        // unwinnable, and so does a level with no such group at all.
        if (g.hasStolen && g.graph->distanceToWin(0) == StateGraph::NoWin) {
            result.reason = "it cannot be won";
            return result;
        }
        anyStolen = anyStolen || g.hasStolen;
        groups.push_back(std::move(g));
    }
    if (!anyStolen) {
        result.reason = "it cannot be won";
        return result;
    }

    Draw draw(limits.seed);
    // at[k] is group k's current position number, and every game resets all groups to 0.
    std::vector<uint32_t> at(groups.size(), 0);
    for (int game = 0; game < limits.games; ++game) {
        std::fill(at.begin(), at.end(), 0u);
        uint64_t taps = 0;
        for (;;) {
            bool won = true, lost = false;
            uint64_t moves = 0;
            // Every group's moves count toward the draw, but only groups with a vehicle to steal
            // decide the win and the loss.
            for (size_t k = 0; k < groups.size(); ++k) {
                const StateGraph& g = *groups[k].graph;
                moves += g.endMove(at[k]) - g.firstMove(at[k]);
                if (!groups[k].hasStolen) continue;
                won = won && g.won(at[k]);
                lost = lost || g.distanceToWin(at[k]) == StateGraph::NoWin;
            }
            if (won) break;
            // A game that is cut off still records its taps, which then equal maxTapsPerGame.
            if (taps >= limits.maxTapsPerGame) {
                ++result.cutOff;
                break;
            }
            // A restart costs no tap but is counted; the moves == 0 test also keeps below() from
            // getting a zero range.
            if (lost || moves == 0) {
                ++result.restarts;
                std::fill(at.begin(), at.end(), 0u);
                continue;
            }
            // The pick is mapped to a group by subtracting each group's move count in turn.
            // Example: with groups of 3 and 5 moves, pick 4 passes the first group and becomes
            // move 1 of group 1.
            uint64_t pick = draw.below(moves);
            for (size_t k = 0; k < groups.size(); ++k) {
                const StateGraph& g = *groups[k].graph;
                const uint64_t here = g.endMove(at[k]) - g.firstMove(at[k]);
                if (pick < here) {
                    at[k] = g.moveTarget(g.firstMove(at[k]) + static_cast<uint32_t>(pick));
                    break;
                }
                pick -= here;
            }
            ++taps;
        }
        result.taps.push_back(taps);
    }
    result.ok = true;
    return result;
}

}  // namespace solver

}  // namespace vantrel
