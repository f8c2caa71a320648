// Every arrangement of a cluster's vehicles along their lines: no two overlap,
// none stands on an obstacle or an exit. They come in the order of their codes,
// the first vehicle's place counting most, so that the first of several equal
// arrangements is always the same one.
#pragma once

#include <cstdint>
#include <vector>

#include "play/PositionModel.h"

namespace vantrel {

namespace levelgen {

class Arranger {
public:
    // `absent`: a bit per vehicle that is not on the board (it gets the code
    // Gone in every arrangement).
    Arranger(const solver::Board& board, const solver::PositionModel& model, uint32_t absent = 0);

    // Appends every arrangement to out; false (and stops) when there are more
    // than the limit.
    bool run(std::vector<solver::State>& out, uint64_t limit);
    // How many there are, counting no further than past the limit; the places
    // of the last vehicle are counted at once, which makes it several times
    // faster than listing them.
    uint64_t count(uint64_t limit);

private:
    template <bool Counting, typename Visit>
    bool place(int v, solver::State s, Visit& visit);
    solver::State absentCodes() const;

    const solver::PositionModel& model_;
    uint32_t absent_;
    int last_ = -1;  // the last vehicle on the board
    uint16_t rows_[solver::Rows] = {};
    uint16_t cols_[solver::Cols] = {};
    int fixed_[solver::MaxVehicles] = {};
    uint32_t span_[solver::MaxVehicles] = {};  // the cells of each vehicle's line it may cover
};

}  // namespace levelgen

}  // namespace vantrel
