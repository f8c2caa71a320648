#include "tools/solver/LevelBoard.h"

#include "data/Item.h"
#include "data/ItemCollection.h"
#include "graphics/SharedConstants.h"
#include "play/Level.h"
#include "play/Piece.h"

namespace vantrel {

namespace solver {

int cellCentreX(int col) { return BoardArea.left + col * CellSize + CellSize / 2; }
int cellCentreY(int row) { return BoardArea.top + row * CellSize + CellSize / 2; }

bool loadItemsWithoutPictures(ItemCollection& items) {
    if (!items.loadPacks()) return false;
    for (int i = 0; i < items.itemCount(); ++i) {
        Item* item = items.itemAt(i);
        int32_t id = 0;
        if (item && item->brickId(0, id)) item->setFirstBrickId(id);
    }
    return true;
}

Board boardOfLevel(const Level& level) {
    Board b;
    const Rect& board = level.boardRect();
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            const Piece* p = level.gridPiece(r, c);
            int surface = (p && p->item) ? p->item->surface() : 0;
            b.cells[r][c] = surface == 1 ? CellBlocked : surface == 2 ? CellExit : CellFree;
        }
    for (int i = 0; i < level.vehicleCount(); ++i) {
        const Piece* p = level.vehicleAt(i);
        Vehicle v;
        // The length of an item is its number of bricks; the pictures are not needed.
        v.length = p->item ? p->item->fileCount() : 0;
        v.direction = static_cast<int>(p->direction);
        v.row = (p->homeY - board.top) / CellSize;
        v.col = (p->homeX - board.left) / CellSize;
        v.stolen = p->role == RoleToBeStolen;
        b.vehicles.push_back(v);
    }
    return b;
}

bool loadBoard(const std::string& path, ItemCollection& items, Board& out, std::string& error) {
    Level level;
    LevelResources resources;
    resources.items = &items;
    if (!level.loadLevel(path, resources, BoardArea)) {
        error = "cannot read the level";
        return false;
    }
    out = boardOfLevel(level);
    return true;
}

}  // namespace solver

}  // namespace vantrel
