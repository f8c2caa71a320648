#include "tools/levelgen/LevelDesign.h"

#include "graphics/SharedConstants.h"

namespace levelgen {

const catalogue::Entry* itemById(int brickId) {
    for (const catalogue::Entry& e : catalogue::Items)
        if (e.firstBrickId == brickId) return &e;
    return nullptr;
}

solver::Board toBoard(const LevelDesign& design) {
    solver::Board b;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            const catalogue::Entry* e = itemById(design.cells[r][c].brickId);
            int surface = e ? e->surface : catalogue::SurfaceBlankCell;
            b.cells[r][c] = surface == catalogue::SurfaceObstacle  ? solver::CellBlocked
                            : surface == catalogue::SurfaceExitCell ? solver::CellExit
                                                                    : solver::CellFree;
        }
    for (const PlacedVehicle& v : design.vehicles) {
        const catalogue::Entry* e = itemById(v.brickId);
        b.vehicles.push_back(solver::Vehicle{e ? e->length : 2, v.direction, v.row, v.col, v.stolen});
    }
    return b;
}

std::string plainLevelText(const LevelDesign& d) {
    std::string out;
    out += std::to_string(Rows) + "\n" + std::to_string(Cols) + "\n" + std::to_string(d.timeLimitSeconds) + "\n";
    for (int r = 0; r < Rows; ++r) {
        out += "\n";
        for (int c = 0; c < Cols; ++c)
            out += std::to_string(d.cells[r][c].brickId) + " " + std::to_string(d.cells[r][c].direction) + " ";
    }
    out += "\n\n";
    for (const PlacedVehicle& v : d.vehicles)
        out += std::to_string(v.brickId) + " " + std::to_string(v.row) + " " + std::to_string(v.col) + " " +
               std::to_string(v.direction) + " " + (v.stolen ? "1" : "0") + "\n";
    return out;
}

std::vector<uint8_t> levelFileBytes(const LevelDesign& design, bool scrambled) {
    std::string text = plainLevelText(design);
    std::vector<uint8_t> bytes;
    if (!scrambled) {
        bytes.assign(text.begin(), text.end());
        return bytes;
    }
    for (const char* m = ScrambleMarker; *m; ++m) bytes.push_back(static_cast<uint8_t>(*m));
    for (char ch : text) bytes.push_back(static_cast<uint8_t>(static_cast<uint8_t>(ch) ^ scrambleKey));
    return bytes;
}

}  // namespace levelgen
