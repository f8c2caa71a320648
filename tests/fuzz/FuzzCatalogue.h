// The game's catalogue of items with plain coloured bricks, so that the levels a
// fuzz target reads find their items.
#pragma once

#include <memory>
#include <string>

#include "data/Item.h"
#include "data/ItemCollection.h"
#include "data/ItemPack.h"
#include "graphics/Bitmap.h"
#include "graphics/BrickImage.h"
#include "graphics/SharedConstants.h"
#include "play/Level.h"
#include "tools/datagen/Catalogue.h"

namespace vantrel {

// Builds an ItemCollection with one ItemPack per catalogue::Packs entry, filled with the
// catalogue::Items whose pack name matches. Each brick is a solid square of colour, so levels
// naming catalogue files find real items and brick ids.
struct FuzzCatalogue {
    ItemCollection items;
    std::unique_ptr<BrickImage> emptyBrick;

    static std::unique_ptr<BrickImage> brick(Color565 colour, int32_t id) {
        BitmapHandle bitmap = Bitmap::create(CellSize, CellSize);
        bitmap->fill(colour);
        // Pixel (0, 0) is set to TransparentKey; the rest of the square keeps the fill colour.
        bitmap->setPixel(0, 0, TransparentKey);
        auto image = std::make_unique<BrickImage>();
        image->loadFromBitmap(std::move(bitmap), id);
        return image;
    }

    FuzzCatalogue() {
        for (const catalogue::Pack& packEntry : catalogue::Packs) {
            auto pack = std::make_unique<ItemPack>();
            for (const catalogue::Entry& entry : catalogue::Items) {
                if (std::string(entry.pack) != packEntry.name) continue;
                const bool vehicle = entry.section == catalogue::Section::Vehicle;
                auto item = std::make_unique<Item>(entry.name, vehicle ? Item::Section::Vehicle : Item::Section::Background,
                                                   entry.surface);
                for (int k = 0; k < entry.length; ++k) {
                    const int32_t id = entry.firstBrickId + k;
                    // Brick ids run from firstBrickId to firstBrickId + length - 1. Each id is
                    // paired with the catalogue's file name for that position, under the
                    // "Kwix_Level\\" prefix.
                    item->addFile(std::string("Kwix_Level\\") + catalogue::brickFileName(entry, k), id);
                    // Colours are 0x1234 + id * 77, cut to 16 bits: id 1 gives 0x1281.
                    item->addImage(pack->addBrick(brick(static_cast<Color565>(0x1234 + id * 77), id)));
                }
                item->setFirstBrickId(entry.firstBrickId);
                pack->addItem(std::move(item));
            }
            items.addPack(std::move(pack));
        }
        // The empty brick is entirely TransparentKey, with id 0.
        emptyBrick = brick(TransparentKey, 0);
    }

    // The resources hold pointers into this object, so it must outlive any Level that uses them.
    LevelResources resources() { return LevelResources{&items, emptyBrick.get(), nullptr}; }
};

}  // namespace vantrel
