/*
 * Bounds-checked reads of an item's brick files, ids and images: an index outside the list gives
 * false or null.
 */
#include "data/Item.h"

namespace vantrel {

bool Item::filePath(int index, std::string& out) const {
    if (index < 0 || index >= fileCount()) return false;
    out = files_[static_cast<size_t>(index)];
    return true;
}

// addFile grows files_ and brickIds_ together, so both bounds agree.
bool Item::brickId(int index, int32_t& out) const {
    if (index < 0 || index >= static_cast<int>(brickIds_.size())) return false;
    out = brickIds_[static_cast<size_t>(index)];
    return true;
}

BrickImage* Item::image(int index) const {
    if (index < 0 || index >= imageCount()) return nullptr;
    return images_[static_cast<size_t>(index)];
}

}  // namespace vantrel
