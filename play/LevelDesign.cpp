/*
 * Turns a LevelDesign into two forms: a solver board, where each cell is blocked, an exit or free
 * according to its background brick's surface and each vehicle keeps its length, direction, place
 * and stolen mark; and a playable Level built through the level's own piece factory and placement
 * calls. buildLevel lays the whole grid first, then the vehicles, and sets the time limit and
 * prepares the level only after every piece is in place.
 */
#include "play/LevelDesign.h"

#include "data/Item.h"
#include "play/DesignBricks.h"
#include "play/Level.h"
#include "play/Piece.h"

namespace vantrel {

namespace levelgen {

solver::Board toBoard(const LevelDesign& design) {
    solver::Board b;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            const DesignBrick* brick = designBrick(design.cells[r][c].brickId);
            // A brick id with no design brick counts as a blank surface, so its cell comes out
            // free.
            const int surface = brick ? brick->surface : SurfaceBlank;
            b.cells[r][c] = surface == SurfaceNonCoverable ? solver::CellBlocked
                            : surface == SurfaceExit       ? solver::CellExit
                                                           : solver::CellFree;
        }
    for (const PlacedVehicle& v : design.vehicles) {
        const DesignBrick* brick = designBrick(v.brickId);
        // An unknown vehicle brick id is given length 2.
        b.vehicles.push_back(solver::Vehicle{brick ? brick->length : 2, v.direction, v.row, v.col, v.stolen});
    }
    return b;
}

bool buildLevel(const LevelDesign& design, const LevelResources& resources, const std::string& path, Level& level,
                std::string& error) {
    // The level is emptied first, so nothing from an earlier level stays on the board.
    level.createLevel(path, resources);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            std::unique_ptr<Piece> piece = level.newPiece(design.cells[r][c].brickId);
            // Returning here leaves the level partly built, with the cells before this one already
            // placed.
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
        // The piece's position and home both become the top-left pixel of its anchor cell.
        piece->x = piece->homeX = level.boardRect().left + v.col * CellSize;
        piece->y = piece->homeY = level.boardRect().top + v.row * CellSize;
        level.addVehicle(std::move(piece));
    }
    // The design counts seconds and the level milliseconds, so 50 becomes 50000.
    level.setTimeLimit(design.timeLimitSeconds * 1000);
    // These two calls come last, after every grid piece and vehicle has been placed.
    level.prepareForPlay();
    level.rebuildExits();
    return true;
}

}  // namespace levelgen

}  // namespace vantrel
