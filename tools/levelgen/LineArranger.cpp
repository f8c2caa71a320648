/*
 * Enumerates, or only counts, the placements of every present vehicle along its row or column. Row
 * placements depend only on obstacles, so the constructor lists them once. forEach and count pick
 * one placement per row, recording its cells in rowsTaken. Only then do they ask columnsFor for
 * each column's placements on the cells left free, cached by free mask. Column lists are rebuilt
 * in place and hold only until the next columnsFor call.
 */
#include "tools/levelgen/LineArranger.h"

#include <algorithm>
#include <bit>

namespace vantrel {

namespace levelgen {

using solver::State;

namespace {

// Places p where the cells p .. p + length - 1 are all among the free ones.
uint32_t placesWithin(uint32_t free, int length) {
    // Each shift by k keeps only the starts whose cell p + k is free too; e.g. free 0b0111 with
    // length 2 gives 0b0111 & 0b0011 = 0b0011, so the starts are 0 and 1.
    uint32_t fits = free;
    for (int k = 1; k < length; ++k) fits &= free >> k;
    return fits;
}

}  // namespace

LineArranger::LineArranger(const solver::Board& board, const solver::PositionModel& model, uint32_t absent)
    : model_(model) {
    for (int r = 0; r < solver::Rows; ++r)
        for (int c = 0; c < solver::Cols; ++c)
            if (board.cells[r][c] & (solver::CellBlocked | solver::CellExit)) {
                closedRows_[r] = static_cast<uint16_t>(closedRows_[r] | (1u << c));
                closedCols_[c] = static_cast<uint16_t>(closedCols_[c] | (1u << r));
            }
    for (int v = 0; v < model.count(); ++v) {
        if ((absent >> v) & 1u) {
            // Absent vehicles join no line; their Gone codes are the value every arrangement
            // starts from.
            absentCodes_ = solver::withCode(absentCodes_, v, solver::Gone);
            continue;
        }
        const solver::Vehicle& veh = board.vehicles[static_cast<size_t>(v)];
        if (model.vertical(v)) colVehicles_[veh.col].push_back(v);
        else rowVehicles_[veh.row].push_back(v);
    }
    for (int r = 0; r < solver::Rows; ++r) {
        if (rowVehicles_[r].empty()) continue;
        rows_.push_back(r);
        // Only rows are listed here: their free cells never change, while a column's free cells
        // depend on the rows' choices.
        listChoices(rowVehicles_[r], static_cast<uint16_t>(~closedRows_[r]), rowChoices_[r]);
    }
    for (int c = 0; c < solver::Cols; ++c)
        if (!colVehicles_[c].empty()) columns_.push_back(c);
}

void LineArranger::listChoices(const std::vector<int>& vehicles, uint32_t free, std::vector<Choice>& out) const {
    out.clear();
    // Depth first over the line's vehicles; few share a line.
    struct Step {
        const LineArranger& self;
        const std::vector<int>& vehicles;
        std::vector<Choice>& out;
        void place(size_t k, uint32_t free, Choice so) {
            if (k == vehicles.size()) {
                out.push_back(so);
                return;
            }
            const int v = vehicles[k];
            const int length = self.model_.length(v);
            // Bits spanLow through spanHigh inclusive; e.g. spanLow 1 and spanHigh 4 give 0b11111
            // & ~0b1 = 0b11110.
            const uint32_t span = ((2u << self.model_.spanHigh(v)) - 1u) & ~((1u << self.model_.spanLow(v)) - 1u);
            // Each set bit of fits is one start p, taken lowest first. The cells placed are
            // removed from free, so later vehicles of the line cannot overlap them. A vehicle with
            // no fit ends its branch with nothing listed.
            for (uint32_t fits = placesWithin(free & span, length); fits; fits &= fits - 1) {
                const int p = std::countr_zero(fits);
                const uint32_t cells = ((1u << length) - 1u) << p;
                place(k + 1, free & ~cells,
                      Choice{solver::withCode(so.codes, v, static_cast<uint8_t>(p)),
                             static_cast<uint16_t>(so.cells | cells)});
            }
        }
    };
    Step{*this, vehicles, out}.place(0, free, Choice{});
}

bool LineArranger::columnsFor(const uint16_t* rowsTaken) {
    for (int c : columns_) {
        uint32_t taken = closedCols_[c];
        for (int r : rows_) taken |= ((rowsTaken[r] >> c) & 1u) << r;
        const uint32_t free = ~taken & 0xFFFFu;
        // The rows change one at a time, and most columns keep their free
        // cells from one set of rows to the next.
        if (colFreeSeen_[c] != (free | 0x10000u)) {
            listChoices(colVehicles_[c], free, colChoices_[c]);
            // The 1 << 16 flag tells a column whose rows leave no cell free (free 0) from one
            // never listed, since colFreeSeen_ starts at 0.
            colFreeSeen_[c] = free | 0x10000u;
        }
        if (colChoices_[c].empty()) return false;
    }
    return true;
}

template <typename Visit>
bool LineArranger::forEach(Visit& visit) {
    uint16_t rowsTaken[solver::Rows] = {};
    // Then a choice from every column's list.
    auto columnsFrom = [&](auto& self, size_t j, State codes) -> bool {
        if (j == columns_.size()) return visit(codes);
        for (const Choice& choice : colChoices_[columns_[j]])
            if (!self(self, j + 1, codes | choice.codes)) return false;
        return true;
    };
    // A choice from every row's list.
    auto rowsFrom = [&](auto& self, size_t i, State codes) -> bool {
        // A column without room skips only this set of row choices, and true keeps the walk going;
        // false from visit stops everything.
        if (i == rows_.size()) return !columnsFor(rowsTaken) || columnsFrom(columnsFrom, 0, codes);
        const int r = rows_[i];
        for (const Choice& choice : rowChoices_[r]) {
            rowsTaken[r] = choice.cells;
            if (!self(self, i + 1, codes | choice.codes)) return false;
        }
        return true;
    };
    return rowsFrom(rowsFrom, 0, absentCodes_);
}

uint64_t LineArranger::count(uint64_t limit) {
    uint64_t n = 0;
    uint16_t rowsTaken[solver::Rows] = {};
    // The columns' lists multiply for every choice of the rows.
    auto rowsFrom = [&](auto& self, size_t i) -> bool {
        if (i == rows_.size()) {
            if (!columnsFor(rowsTaken)) return true;
            uint64_t product = 1;
            for (int c : columns_) {
                product *= colChoices_[c].size();
                if (product > limit) return false;
            }
            // Every combination of the columns' choices is one arrangement, so each set of row
            // choices adds the product; e.g. column lists of 3 and 4 add 12.
            return (n += product) <= limit;
        }
        const int r = rows_[i];
        for (const Choice& choice : rowChoices_[r]) {
            rowsTaken[r] = choice.cells;
            if (!self(self, i + 1)) return false;
        }
        return true;
    };
    // Stopped past the limit: at least that many.
    return rowsFrom(rowsFrom, 0) ? n : std::max(n, limit + 1);
}

bool LineArranger::run(std::vector<State>& out, uint64_t limit) {
    const size_t first = out.size();
    auto visit = [&](State s) {
        if (out.size() - first >= limit) return false;
        out.push_back(s);
        return true;
    };
    return forEach(visit);
}

}  // namespace levelgen

}  // namespace vantrel
