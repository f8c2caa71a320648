#include "tools/levelgen/Arranger.h"

#include <bit>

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
        span_[v] = ((2u << model.spanHigh(v)) - 1u) & ~((1u << model.spanLow(v)) - 1u);
        if (!((absent >> v) & 1u)) last_ = v;
    }
}

// Depth first, each vehicle's places from the low end of its line up; false
// when the visitor asks to stop. The visitor gets an arrangement and how many it
// stands for: one, or when counting, all the places of the last vehicle at once.
template <bool Counting, typename Visit>
bool Arranger::place(int v, State s, Visit& visit) {
    while (v < model_.count() && ((absent_ >> v) & 1u)) ++v;
    if (v == model_.count()) return visit(s, 1);
    const int length = model_.length(v);
    const int fixed = fixed_[v];
    // Along the line: the row of a horizontal vehicle, the column of a vertical one.
    uint16_t& line = model_.vertical(v) ? cols_[fixed] : rows_[fixed];
    uint16_t* across = model_.vertical(v) ? rows_ : cols_;
    const uint16_t crossBit = static_cast<uint16_t>(1u << fixed);
    // A bit for every place where all of the vehicle's cells are free.
    const uint32_t free = ~static_cast<uint32_t>(line) & span_[v];
    uint32_t fits = free;
    for (int k = 1; k < length; ++k) fits &= free >> k;
    if (v == last_) {
        if constexpr (Counting) return visit(s, static_cast<uint64_t>(std::popcount(fits)));
        for (; fits; fits &= fits - 1)
            if (!visit(solver::withCode(s, v, static_cast<uint8_t>(std::countr_zero(fits))), 1)) return false;
        return true;
    }
    for (; fits; fits &= fits - 1) {
        const int p = std::countr_zero(fits);
        const uint16_t mask = static_cast<uint16_t>(((1u << length) - 1u) << p);
        line = static_cast<uint16_t>(line | mask);
        for (int k = 0; k < length; ++k) across[p + k] = static_cast<uint16_t>(across[p + k] | crossBit);
        const bool more = place<Counting>(v + 1, solver::withCode(s, v, static_cast<uint8_t>(p)), visit);
        line = static_cast<uint16_t>(line & ~mask);
        for (int k = 0; k < length; ++k) across[p + k] = static_cast<uint16_t>(across[p + k] & ~crossBit);
        if (!more) return false;
    }
    return true;
}

// Every vehicle off the board has the code Gone from the start.
State Arranger::absentCodes() const {
    State s = 0;
    for (int v = 0; v < model_.count(); ++v)
        if ((absent_ >> v) & 1u) s = solver::withCode(s, v, solver::Gone);
    return s;
}

bool Arranger::run(std::vector<State>& out, uint64_t limit) {
    const size_t first = out.size();
    auto visit = [&](State s, uint64_t) {
        if (out.size() - first >= limit) return false;
        out.push_back(s);
        return true;
    };
    return place<false>(0, absentCodes(), visit);
}

uint64_t Arranger::count(uint64_t limit) {
    uint64_t n = 0;
    auto visit = [&](State, uint64_t more) { return (n += more) <= limit; };
    place<true>(0, absentCodes(), visit);
    return n;
}

}  // namespace levelgen

}  // namespace vantrel
