// One flag word per grid cell, rebuilt from the board on demand: what the
// background allows and which cells the vehicles take.
#pragma once

#include <cstdint>
#include <vector>

namespace vantrel {

enum CellFlag : uint32_t {
    CellNonCoverable = 1,
    CellExit = 2,
    CellCovered = 4,
    CellOverlap = 8,
};

class OccupancyMap {
public:
    void allocate(int32_t rows, int32_t columns) {
        rows_ = rows > 0 ? rows : 0;
        columns_ = columns > 0 ? columns : 0;
        flags_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(columns_), 0);
    }
    void release() {
        rows_ = 0;
        columns_ = 0;
        flags_.clear();
        flags_.shrink_to_fit();
    }
    void clearFlags() { flags_.assign(flags_.size(), 0); }

    int32_t rows() const { return rows_; }
    int32_t columns() const { return columns_; }
    bool contains(int32_t row, int32_t column) const {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }
    // 0 outside the map.
    uint32_t flags(int32_t row, int32_t column) const { return contains(row, column) ? flags_[index(row, column)] : 0; }
    void set(int32_t row, int32_t column, uint32_t flags) {
        if (contains(row, column)) flags_[index(row, column)] = flags;
    }
    void add(int32_t row, int32_t column, uint32_t flags) {
        if (contains(row, column)) flags_[index(row, column)] |= flags;
    }
    // True when some cell holds every flag of all and at least one flag of any
    // (any = 0: no further condition).
    bool anyCellWith(uint32_t all, uint32_t any = 0) const {
        for (uint32_t f : flags_) {
            if ((f & all) == all && (any == 0 || (f & any) != 0)) return true;
        }
        return false;
    }

private:
    size_t index(int32_t row, int32_t column) const {
        return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
    }

    int32_t rows_ = 0;
    int32_t columns_ = 0;
    std::vector<uint32_t> flags_;
};

}  // namespace vantrel
