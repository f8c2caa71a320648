#include "data/ItemPack.h"

#include <strings.h>

#include "base/FilePaths.h"
#include "base/FileSystem.h"
#include "base/InputState.h"
#include "base/MessageBox.h"
#include "data/DataFile.h"

namespace vantrel {

namespace {

const char BrickFolder[] = "Kwix_Level";
const char BrickDirectory[] = "Kwix_Level\\";

bool equalsNoCase(const std::string& a, const char* b) { return ::strcasecmp(a.c_str(), b) == 0; }

// A brick's file is named by the pack: a name in the level data folder, which
// nothing it holds leads out of. Empty (with shown, the path for a message) when
// the name is none, or the program directory is unknown.
std::string brickPath(const std::string& file, std::string& shown) {
    std::string folder = BrickFolder;
    const bool located = toProgramPath(folder);
    const std::string name = file.compare(0, sizeof BrickDirectory - 1, BrickDirectory) == 0
                                 ? file.substr(sizeof BrickDirectory - 1)
                                 : file;
    shown = folder + '/' + name;
    return located ? pathInFolder(folder, name) : std::string();
}

}  // namespace

void ItemPack::parse(const std::string& path) {
    std::vector<uint8_t> bytes;
    // A file that cannot be read (or is no file at all) is taken as an empty one.
    if (!fs_platform::readFile(path, bytes, MaxDataFileBytes)) bytes.clear();
    parseBytes(bytes, path);
}

// Grammar: name, "background" first-id, then background items (name surface n
// file*n) until "vehicles" first-id, then vehicle items (name n file*n) to the
// end. Parsing stops quietly at the first value that cannot be read.
void ItemPack::parseBytes(const std::vector<uint8_t>& bytes, const std::string& path) {
    name_.clear();
    path_ = path;
    items_.clear();
    bricks_.clear();

    DataFile file;
    if (!file.openBytes(bytes)) return;

    std::string token;
    if (!file.readToken(token)) return;
    name_ = token;
    if (!file.readToken(token) || !equalsNoCase(token, "background")) return;
    int32_t nextId = 0;
    if (!file.readInt(nextId, false)) return;

    // Background section: the item exists as soon as its name is read.
    for (;;) {
        std::string itemName;
        if (!file.readToken(itemName)) return;
        if (equalsNoCase(itemName, "vehicles")) break;
        int32_t surface = 0;
        bool haveSurface = file.readInt(surface, false);
        Item* item = addItem(std::make_unique<Item>(itemName, Item::Section::Background, surface));
        int32_t count = 0;
        if (!haveSurface || !file.readInt(count, false)) return;
        for (int32_t k = 0; k < count; ++k) {
            if (!file.readToken(token)) return;
            item->addFile(BrickDirectory + token, nextId++);
        }
    }

    // Vehicle section: the file count is read before the item is made.
    if (!file.readInt(nextId, false)) return;
    for (;;) {
        std::string itemName;
        int32_t count = 0;
        if (!file.readToken(itemName) || !file.readInt(count, false)) return;
        Item* item = addItem(std::make_unique<Item>(itemName, Item::Section::Vehicle, 1));
        for (int32_t k = 0; k < count; ++k) {
            if (!file.readToken(token)) return;
            item->addFile(BrickDirectory + token, nextId++);
        }
    }
}

bool ItemPack::loadBricks(const std::function<void()>& progressStep) {
    if (brickFileCount() == 0) return false;
    bricks_.reserve(bricks_.size() + static_cast<size_t>(brickFileCount()));
    for (const std::unique_ptr<Item>& item : items_) {
        for (int k = 0; k < item->fileCount(); ++k) {
            std::string path;
            int32_t id = 0;
            item->filePath(k, path);
            item->brickId(k, id);
            std::string shown;
            path = brickPath(path, shown);
            if (path.empty() || !fileExists(path)) {
                showMessage(formatMessage("error: cannot find brick <%s>.  please re-install the product.", shown));
                appRunning = false;
                return false;
            }
            if (k == 0) item->setFirstBrickId(id);
            auto image = std::make_unique<BrickImage>();
            // The image loader has told the player why it failed.
            if (!image->load(path, id)) return false;
            item->addImage(image.get());
            bricks_.push_back(std::move(image));
            if (progressStep) progressStep();
        }
    }
    return true;
}

Item* ItemPack::item(int index) const {
    if (index < 0 || index >= itemCount()) return nullptr;
    return items_[static_cast<size_t>(index)].get();
}

int ItemPack::brickFileCount() const {
    int total = 0;
    for (const std::unique_ptr<Item>& item : items_) total += item->fileCount();
    return total;
}

Item* ItemPack::addItem(std::unique_ptr<Item> item) {
    if (!item) return nullptr;
    items_.push_back(std::move(item));
    return items_.back().get();
}

BrickImage* ItemPack::addBrick(std::unique_ptr<BrickImage> brick) {
    if (!brick) return nullptr;
    bricks_.push_back(std::move(brick));
    return bricks_.back().get();
}

}  // namespace vantrel
