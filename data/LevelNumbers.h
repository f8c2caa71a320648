// The numbers a level file holds, in the file's order: the grid's size, the time
// limit in whole seconds, a brick id and direction for every cell (row by row),
// and per vehicle its brick id, the cell of its top-left corner, its direction
// and whether it is to be stolen. Two levels with the same numbers are written
// as the same bytes; a level code carries exactly these numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/SharedConstants.h"

namespace vantrel {

struct LevelCellNumbers {
    int32_t brickId = 0;
    int32_t direction = 0;
    friend bool operator==(const LevelCellNumbers&, const LevelCellNumbers&) = default;
};

struct LevelVehicleNumbers {
    int32_t brickId = 0;
    int32_t row = 0;
    int32_t column = 0;
    int32_t direction = 0;
    bool stolen = false;
    friend bool operator==(const LevelVehicleNumbers&, const LevelVehicleNumbers&) = default;
};

struct LevelNumbers {
    int32_t rows = BoardRows;
    int32_t columns = BoardColumns;
    int32_t seconds = 0;
    std::vector<LevelCellNumbers> cells;  // rows x columns, row-major
    std::vector<LevelVehicleNumbers> vehicles;
    friend bool operator==(const LevelNumbers&, const LevelNumbers&) = default;
};

}  // namespace vantrel
