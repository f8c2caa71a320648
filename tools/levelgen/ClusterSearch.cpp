#include "tools/levelgen/ClusterSearch.h"

#include <vector>

#include "play/PositionModel.h"
#include "play/StateGraph.h"

namespace vantrel {

namespace levelgen {

namespace {

using solver::PositionModel;
using solver::State;

// Every arrangement of the vehicles along their lines, depth first. The cells
// taken so far are kept twice, a bit per column in each row and a bit per row in
// each column, so that a vehicle fits or is put down with one mask along its line.
class Arranger {
public:
    Arranger(const solver::Board& board, const PositionModel& model, uint64_t limit) : model_(model), limit_(limit) {
        for (int r = 0; r < solver::Rows; ++r)
            for (int c = 0; c < solver::Cols; ++c)
                if (board.cells[r][c] & (solver::CellBlocked | solver::CellExit)) take(r, c);
        for (int v = 0; v < model.count(); ++v) {
            const solver::Vehicle& veh = board.vehicles[static_cast<size_t>(v)];
            fixed_[v] = model.vertical(v) ? veh.col : veh.row;
        }
    }

    // False when there are more than the limit.
    bool run(std::vector<State>& out) {
        out_ = &out;
        place(0, 0);
        return !overflow_;
    }

private:
    void take(int r, int c) {
        rows_[r] = static_cast<uint16_t>(rows_[r] | (1u << c));
        cols_[c] = static_cast<uint16_t>(cols_[c] | (1u << r));
    }
    void place(int v, State s) {
        if (overflow_) return;
        if (v == model_.count()) {
            if (out_->size() >= limit_) overflow_ = true;
            else out_->push_back(s);
            return;
        }
        const int length = model_.length(v);
        const int fixed = fixed_[v];
        // Along the line: the row of a horizontal vehicle, the column of a vertical one.
        uint16_t& line = model_.vertical(v) ? cols_[fixed] : rows_[fixed];
        uint16_t* across = model_.vertical(v) ? rows_ : cols_;
        const uint16_t crossBit = static_cast<uint16_t>(1u << fixed);
        for (int p = model_.spanLow(v); p + length - 1 <= model_.spanHigh(v); ++p) {
            const uint16_t mask = static_cast<uint16_t>(((1u << length) - 1u) << p);
            if (line & mask) continue;
            line = static_cast<uint16_t>(line | mask);
            for (int k = 0; k < length; ++k) across[p + k] = static_cast<uint16_t>(across[p + k] | crossBit);
            place(v + 1, solver::withCode(s, v, static_cast<uint8_t>(p)));
            line = static_cast<uint16_t>(line & ~mask);
            for (int k = 0; k < length; ++k) across[p + k] = static_cast<uint16_t>(across[p + k] & ~crossBit);
            if (overflow_) return;
        }
    }

    const PositionModel& model_;
    uint64_t limit_;
    uint16_t rows_[solver::Rows] = {};
    uint16_t cols_[solver::Cols] = {};
    int fixed_[solver::MaxVehicles] = {};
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

}  // namespace vantrel
