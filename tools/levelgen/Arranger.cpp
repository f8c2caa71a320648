#include "tools/levelgen/Arranger.h"

namespace vantrel {

namespace levelgen {

using solver::State;

Arranger::Arranger(const solver::Board& board, const solver::PositionModel& model, uint32_t absent)
    : model_(model), absent_(absent) {
    // The cells taken so far are kept twice, a bit per column in each row and a
    // bit per row in each column, so that a vehicle fits or is put down with one
    // mask along its line.
    for (int r = 0; r < solver::Rows; ++r)
        for (int c = 0; c < solver::Cols; ++c)
            if (board.cells[r][c] & (solver::CellBlocked | solver::CellExit)) {
                rows_[r] = static_cast<uint16_t>(rows_[r] | (1u << c));
                cols_[c] = static_cast<uint16_t>(cols_[c] | (1u << r));
            }
    for (int v = 0; v < model.count(); ++v) {
        const solver::Vehicle& veh = board.vehicles[static_cast<size_t>(v)];
        fixed_[v] = model.vertical(v) ? veh.col : veh.row;
    }
}

// Depth first, each vehicle's places from the low end of its line up; false
// when the visitor asks to stop.
template <typename Visit>
bool Arranger::place(int v, State s, Visit& visit) {
    if (v == model_.count()) return visit(s);
    if ((absent_ >> v) & 1u) return place(v + 1, solver::withCode(s, v, solver::Gone), visit);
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
        const bool more = place(v + 1, solver::withCode(s, v, static_cast<uint8_t>(p)), visit);
        line = static_cast<uint16_t>(line & ~mask);
        for (int k = 0; k < length; ++k) across[p + k] = static_cast<uint16_t>(across[p + k] & ~crossBit);
        if (!more) return false;
    }
    return true;
}

bool Arranger::run(std::vector<State>& out, uint64_t limit) {
    const size_t first = out.size();
    auto visit = [&](State s) {
        if (out.size() - first >= limit) return false;
        out.push_back(s);
        return true;
    };
    return place(0, 0, visit);
}

uint64_t Arranger::count(uint64_t limit) {
    uint64_t n = 0;
    auto visit = [&](State) { return ++n <= limit; };
    place(0, 0, visit);
    return n;
}

}  // namespace levelgen

}  // namespace vantrel
