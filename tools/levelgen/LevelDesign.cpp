/*
 * Converts a LevelDesign two ways. toBoard gives the solver's view by looking up each brick id in
 * the catalogue, and saveLevel builds the level through the game's Level and writes it. Both rely
 * on itemById, a linear scan of the catalogue by first brick id.
 */
#include "tools/levelgen/LevelDesign.h"

#include "data/ItemCollection.h"
#include "play/Level.h"
#include "play/Piece.h"

namespace vantrel {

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
            // An unknown background id reads as a blank cell and so becomes free; only obstacle
            // and exit surfaces become anything else.
            const int surface = e ? e->surface : catalogue::SurfaceBlankCell;
            b.cells[r][c] = surface == catalogue::SurfaceObstacle  ? solver::CellBlocked
                            : surface == catalogue::SurfaceExitCell ? solver::CellExit
                                                                    : solver::CellFree;
        }
    for (const PlacedVehicle& v : design.vehicles) {
        const catalogue::Entry* e = itemById(v.brickId);
        // A vehicle id missing from the catalogue gets length 2.
        b.vehicles.push_back(solver::Vehicle{e ? e->length : 2, v.direction, v.row, v.col, v.stolen});
    }
    return b;
}

bool saveLevel(const LevelDesign& design, ItemCollection& items, const std::string& path, bool scrambled,
               std::string& error) {
    LevelResources resources;
    resources.items = &items;
    Level level;
    level.createLevel(path, resources);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            std::unique_ptr<Piece> piece = level.newPiece(design.cells[r][c].brickId);
            // Stops at the first brick id the items cannot make, before anything is saved.
            if (!piece) {
                error = "no item with brick id " + std::to_string(design.cells[r][c].brickId);
                return false;
            }
            piece->direction = directionFromInt(design.cells[r][c].direction);
            piece->role = RoleBackground;
            level.placeGridPiece(r, c, std::move(piece));
        }
    for (const PlacedVehicle& v : design.vehicles) {
        std::unique_ptr<Piece> piece = level.newPiece(v.brickId);
        if (!piece) {
            error = "no item with brick id " + std::to_string(v.brickId);
            return false;
        }
        piece->direction = directionFromInt(v.direction);
        piece->role = v.stolen ? RoleToBeStolen : RoleOrdinary;
        // Vehicles are placed by pixel: row 2, col 3 lands 3 * CellSize right of and 2 * CellSize
        // below the board's top-left corner, and the home position starts there too.
        piece->x = piece->homeX = level.boardRect().left + v.col * CellSize;
        piece->y = piece->homeY = level.boardRect().top + v.row * CellSize;
        level.addVehicle(std::move(piece));
    }
    // Seconds become milliseconds: the default 50 becomes 50000.
    level.setTimeLimit(design.timeLimitSeconds * 1000);
    if (!level.saveAs(path, scrambled)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace levelgen

}  // namespace vantrel
