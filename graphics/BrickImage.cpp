/*
 * Holds one brick picture with its path and brick number, taken from a file or an in-memory
 * bitmap; each load first releases the previous picture, path and number.
 */
#include "graphics/BrickImage.h"

#include "base/MessageBox.h"

namespace vantrel {

BrickImage::~BrickImage() { release(); }

bool BrickImage::load(const std::string& path, int32_t brickId) {
    release();
    if (path.empty()) return false;
    path_ = path;
    brickId_ = brickId;
    // A failed file load still keeps the path and number just set.
    if (image_.loadImage(path_)) return true;
    showMessage(formatMessage("Could not load brick image <%s>", path_));
    return false;
}

bool BrickImage::loadFromBitmap(BitmapHandle bitmap, int32_t brickId, const std::string& path) {
    release();
    path_ = path;
    brickId_ = brickId;
    return image_.adopt(std::move(bitmap));
}

void BrickImage::release() {
    image_.releaseImage();
    path_.clear();
    brickId_ = 0;
}

}  // namespace vantrel
