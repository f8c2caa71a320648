/*
 * Holds the item packs in order and treats their items as one list, a global index counting
 * through each pack's items in turn; brick-id lookups walk the same order. loadPacks empties the
 * collection, then parses each listed pack file; loadBricks must follow before items have first
 * brick ids and images. A missing folder or pack file shows a message and clears appRunning.
 */
#include "data/ItemCollection.h"

#include "base/FilePaths.h"
#include "base/InputState.h"
#include "base/MessageBox.h"
#include "storage/PackFileListing.h"

namespace vantrel {

bool ItemCollection::loadPacks() {
    // Starting from an empty list keeps a second call from adding the packs again.
    release();
    std::string directory = "Kwix_Level";
    PackFileListing listing;
    if (!toProgramPath(directory) || !listing.listDirectory(directory)) {
        showMessage(formatMessage(
            "error: cannot find item collection data path <%s>.  please re-install the product.", directory));
        appRunning = false;
        return false;
    }
    for (int i = 0; i < listing.entryCount(); ++i) {
        std::string path;
        listing.entryPath(i, path);
        if (!fileExists(path)) {
            showMessage(formatMessage("error: cannot find item pack file <%s>.  please re-install the product.", path));
            appRunning = false;
            return false;
        }
        auto pack = std::make_unique<ItemPack>();
        // parse reports no error: an unreadable pack still joins the list, with no items.
        pack->parse(path);
        packs_.push_back(std::move(pack));
    }
    return true;
}

bool ItemCollection::loadBricks(const std::function<void()>& progressStep, std::string* failedPack) {
    for (const std::unique_ptr<ItemPack>& pack : packs_) {
        if (!pack->loadBricks(progressStep)) {
            if (failedPack) *failedPack = pack->path();
            return false;
        }
    }
    return true;
}

void ItemCollection::release() { packs_.clear(); }

int ItemCollection::brickCount() const {
    int total = 0;
    for (const std::unique_ptr<ItemPack>& pack : packs_) total += pack->brickFileCount();
    return total;
}

int ItemCollection::itemCount() const {
    int total = 0;
    for (const std::unique_ptr<ItemPack>& pack : packs_) total += pack->itemCount();
    return total;
}

// With packs of 3 and 5 items, index 4 skips the first pack (4 becomes 1) and returns the second
// pack's item 1; index 8 or more gives null.
Item* ItemCollection::itemAt(int index) const {
    if (index < 0) return nullptr;
    for (const std::unique_ptr<ItemPack>& pack : packs_) {
        if (index < pack->itemCount()) return pack->item(index);
        index -= pack->itemCount();
    }
    return nullptr;
}

// firstBrickId stays 0 until loadBricks sets it, so before then an id of 0 matches the first item.
Item* ItemCollection::itemByBrickId(int32_t id) const {
    for (const std::unique_ptr<ItemPack>& pack : packs_)
        for (int i = 0; i < pack->itemCount(); ++i)
            if (pack->item(i)->firstBrickId() == id) return pack->item(i);
    return nullptr;
}

int ItemCollection::indexOfBrickId(int32_t id) const {
    // -1 marks no item and gives -1 without a search.
    if (id == -1) return -1;
    int index = 0;
    for (const std::unique_ptr<ItemPack>& pack : packs_) {
        for (int i = 0; i < pack->itemCount(); ++i, ++index)
            if (pack->item(i)->firstBrickId() == id) return index;
    }
    return -1;
}

Item* ItemCollection::blankItem() const {
    for (const std::unique_ptr<ItemPack>& pack : packs_)
        for (int i = 0; i < pack->itemCount(); ++i)
            if (pack->item(i)->surface() == SurfaceBlank) return pack->item(i);
    return nullptr;
}

ItemPack* ItemCollection::pack(int index) const {
    if (index < 0 || index >= packCount()) return nullptr;
    return packs_[static_cast<size_t>(index)].get();
}

ItemPack* ItemCollection::addPack(std::unique_ptr<ItemPack> pack) {
    if (!pack) return nullptr;
    packs_.push_back(std::move(pack));
    return packs_.back().get();
}

}  // namespace vantrel
