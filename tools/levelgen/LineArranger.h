// Every arrangement of a cluster's vehicles along their lines, as Arranger lists
// them but in no particular order and many times faster: the horizontal vehicles
// row by row, then the vertical ones column by column. Rows never share a cell,
// nor do columns, so the places of each row's vehicles are listed once, and the
// places of each column's vehicles once for every set of its cells that the rows
// leave free; an arrangement is a choice from each row's list and then from each
// column's. No partial arrangement is ever followed into a dead end but for a
// column left without room, which is seen at once.
#pragma once

#include <cstdint>
#include <vector>

#include "play/PositionModel.h"

namespace vantrel {

namespace levelgen {

class LineArranger {
public:
    // `absent`: a bit per vehicle that is not on the board (it gets the code
    // Gone in every arrangement).
    LineArranger(const solver::Board& board, const solver::PositionModel& model, uint32_t absent = 0);

    // How many arrangements there are, counting no further than past the limit.
    uint64_t count(uint64_t limit);
    // Appends every arrangement to out; false (and stops) when there are more
    // than the limit.
    bool run(std::vector<solver::State>& out, uint64_t limit);

private:
    struct Choice {
        solver::State codes = 0;  // of the line's vehicles
        uint16_t cells = 0;       // of the line they cover
    };
    // The places of the line's vehicles (those of `vehicles`) on its free cells.
    void listChoices(const std::vector<int>& vehicles, uint32_t free, std::vector<Choice>& out) const;
    // The columns' choices for the cells the rows take; false when a column has none.
    bool columnsFor(const uint16_t* rowsTaken);
    template <typename Visit>
    bool forEach(Visit& visit);

    const solver::PositionModel& model_;
    solver::State absentCodes_ = 0;
    uint16_t closedRows_[solver::Rows] = {};  // obstacles and exits, a bit per column
    uint16_t closedCols_[solver::Cols] = {};  // and a bit per row
    std::vector<int> rowVehicles_[solver::Rows];
    std::vector<int> colVehicles_[solver::Cols];
    std::vector<Choice> rowChoices_[solver::Rows];
    std::vector<int> rows_;     // with vehicles
    std::vector<int> columns_;  // with vehicles
    // Each column's choices for the last set of free cells asked for.
    std::vector<Choice> colChoices_[solver::Cols];
    uint32_t colFreeSeen_[solver::Cols] = {};  // that set, plus 1 << 16 once asked
};

}  // namespace levelgen

}  // namespace vantrel
