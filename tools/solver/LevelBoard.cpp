/*
 * Loads the game's items and levels for the solver tools without loading pictures, then turns a
 * loaded Level into the solver's Board.
 */
#include "tools/solver/LevelBoard.h"

#include "data/Item.h"
#include "graphics/SharedConstants.h"
#include "play/Level.h"
#include "play/LevelPosition.h"

namespace vantrel {

namespace solver {

bool loadItemsWithoutPictures(ItemCollection& items) {
    if (!items.loadPacks()) return false;
    for (int i = 0; i < items.itemCount(); ++i) {
        Item* item = items.itemAt(i);
        int32_t id = 0;
        // Null slots and items that have no brick at index 0 are left with the first brick id they
        // already had.
        if (item && item->brickId(0, id)) item->setFirstBrickId(id);
    }
    return true;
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
