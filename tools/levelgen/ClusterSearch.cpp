#include "tools/levelgen/ClusterSearch.h"

#include <vector>

#include "tools/solver/PositionModel.h"
#include "tools/solver/StateGraph.h"

namespace levelgen {

namespace {

using solver::PositionModel;
using solver::State;

// Every arrangement of the vehicles along their lines, depth first.
class Arranger {
public:
    Arranger(const solver::Board& board, const PositionModel& model, uint64_t limit)
        : board_(board), model_(model), limit_(limit) {
        for (int r = 0; r < solver::Rows; ++r)
            for (int c = 0; c < solver::Cols; ++c)
                if (board.cells[r][c] & (solver::CellBlocked | solver::CellExit)) taken_[r] |= static_cast<uint16_t>(1u << c);
    }

    // False when there are more than the limit.
    bool run(std::vector<State>& out) {
        out_ = &out;
        place(0, 0);
        return !overflow_;
    }

private:
    void place(int v, State s) {
        if (overflow_) return;
        if (v == model_.count()) {
            if (out_->size() >= limit_) overflow_ = true;
            else out_->push_back(s);
            return;
        }
        const int length = model_.length(v);
        const bool vertical = model_.vertical(v);
        const solver::Vehicle& veh = board_.vehicles[static_cast<size_t>(v)];
        for (int p = model_.spanLow(v); p + length - 1 <= model_.spanHigh(v); ++p) {
            if (!fits(vertical, vertical ? veh.col : veh.row, p, length)) continue;
            mark(vertical, vertical ? veh.col : veh.row, p, length, true);
            place(v + 1, solver::withCode(s, v, static_cast<uint8_t>(p)));
            mark(vertical, vertical ? veh.col : veh.row, p, length, false);
        }
    }
    bool fits(bool vertical, int fixed, int p, int length) const {
        if (!vertical) return (taken_[fixed] & lineMask(p, length)) == 0;
        for (int k = 0; k < length; ++k)
            if ((taken_[p + k] >> fixed) & 1u) return false;
        return true;
    }
    void mark(bool vertical, int fixed, int p, int length, bool on) {
        if (!vertical) {
            taken_[fixed] = static_cast<uint16_t>(on ? taken_[fixed] | lineMask(p, length) : taken_[fixed] & ~lineMask(p, length));
            return;
        }
        for (int k = 0; k < length; ++k)
            taken_[p + k] = static_cast<uint16_t>(on ? taken_[p + k] | (1u << fixed) : taken_[p + k] & ~(1u << fixed));
    }
    static uint16_t lineMask(int p, int length) { return static_cast<uint16_t>(((1u << length) - 1u) << p); }

    const solver::Board& board_;
    const PositionModel& model_;
    uint64_t limit_;
    uint16_t taken_[solver::Rows] = {};
    std::vector<State>* out_ = nullptr;
    bool overflow_ = false;
};

}  // namespace

HardestStart findHardestStart(const solver::Board& board, const ClusterLimits& limits) {
    HardestStart result;
    if (!solver::checkSupported(board).empty() || board.vehicles.size() > solver::MaxVehicles) return result;
    PositionModel model(board);
    std::vector<State> arrangements;
    if (!Arranger(board, model, limits.maxArrangements).run(arrangements) || arrangements.empty()) return result;
    result.arrangements = arrangements.size();

    solver::StateGraph graph(model, arrangements, limits.maxPositions);
    if (!graph.complete()) return result;
    result.positions = graph.size();

    // The arrangements are the first positions of the graph.
    uint32_t best = 0;
    for (uint32_t i = 1; i < arrangements.size(); ++i)
        if (graph.distanceToWin(i) > graph.distanceToWin(best)) best = i;
    if (graph.distanceToWin(best) <= 0) return result;

    std::vector<char> seen(graph.size(), 0);
    std::vector<uint32_t> queue{best};
    seen[best] = 1;
    for (size_t head = 0; head < queue.size(); ++head)
        for (uint32_t m = graph.firstMove(queue[head]); m < graph.endMove(queue[head]); ++m) {
            const uint32_t to = graph.moveTarget(m);
            if (!seen[to]) {
                seen[to] = 1;
                queue.push_back(to);
            }
        }

    result.found = true;
    result.board = model.boardAt(board, graph.state(best));
    result.taps = graph.distanceToWin(best);
    result.reachable = queue.size();
    return result;
}

}  // namespace levelgen
