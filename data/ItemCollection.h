// All item packs of "Kwix_Level" together: the catalogue of everything that can
// stand on a board.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ItemPack.h"

namespace vantrel {

class ItemCollection {
public:
    // Lists and parses every ".pck" file below "Kwix_Level". False after a message.
    bool loadPacks();
    // Loads the bricks of every pack, one progress step per brick. On failure
    // failedPack (when given) receives the path of the pack whose bricks could
    // not be loaded.
    bool loadBricks(const std::function<void()>& progressStep = {}, std::string* failedPack = nullptr);
    void release();

    int brickCount() const;
    int itemCount() const;
    Item* itemAt(int index) const;
    Item* itemByBrickId(int32_t id) const;
    int indexOfBrickId(int32_t id) const;
    Item* blankItem() const;

    int packCount() const { return static_cast<int>(packs_.size()); }
    ItemPack* pack(int index) const;
    // Adds a pack made in memory (tests, tools).
    ItemPack* addPack(std::unique_ptr<ItemPack> pack);

private:
    std::vector<std::unique_ptr<ItemPack>> packs_;
};

}  // namespace vantrel
