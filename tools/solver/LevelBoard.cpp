#include "tools/solver/LevelBoard.h"

#include <algorithm>

#include "base/Platform.h"
#include "data/Item.h"
#include "graphics/SharedConstants.h"
#include "play/Level.h"
#include "play/LevelPosition.h"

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

LevelTool::LevelTool(const char* name, int argc, char** argv, const std::vector<std::string>& ownOptions,
                     const std::vector<std::string>& optionsWithValue)
    : name_(name), root_(executableDirectory()) {
    auto listed = [](const std::vector<std::string>& list, const std::string& a) {
        return std::find(list.begin(), list.end(), a) != list.end();
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--root" || listed(optionsWithValue, a)) {
            if (i + 1 >= argc) {
                readable_ = false;
                break;
            }
            if (a == "--root")
                root_ = argv[++i];
            else
                options_.emplace_back(a, argv[++i]);
        } else if (listed(ownOptions, a)) {
            options_.emplace_back(a, std::string());
        } else if (a.rfind("--", 0) == 0) {
            readable_ = false;
        } else {
            levels_.push_back(a);
        }
    }
    if (levels_.empty()) readable_ = false;
}

LevelTool::~LevelTool() {
    if (platformSet_) setPlatform(nullptr);
}

bool LevelTool::start() {
    platform_ = std::make_unique<ToolPlatform>(name_.c_str(), root_ + "/" + name_);
    setPlatform(platform_.get());
    platformSet_ = true;
    return loadItemsWithoutPictures(items_);
}

}  // namespace solver

}  // namespace vantrel
