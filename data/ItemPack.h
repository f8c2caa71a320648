// One ".pck" file: its items and the brick images they show.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Item.h"
#include "graphics/BrickImage.h"

namespace vantrel {

class ItemPack {
public:
    // Parses the pack file; a file that cannot be opened gives a pack without items.
    void parse(const std::string& path);
    // Parses pack text held in memory.
    void parseBytes(const std::vector<uint8_t>& bytes, const std::string& path = {});

    // Loads the bricks of every item (progressStep runs once per brick).
    bool loadBricks(const std::function<void()>& progressStep = {});

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int itemCount() const { return static_cast<int>(items_.size()); }
    Item* item(int index) const;
    int brickFileCount() const;
    // Adds an item made in memory (tests, tools).
    Item* addItem(std::unique_ptr<Item> item);
    // Adds a brick image made in memory (tests, tools); the pack owns it.
    BrickImage* addBrick(std::unique_ptr<BrickImage> brick);

private:
    std::string name_;
    std::string path_;
    std::vector<std::unique_ptr<Item>> items_;
    std::vector<std::unique_ptr<BrickImage>> bricks_;
};

}  // namespace vantrel
