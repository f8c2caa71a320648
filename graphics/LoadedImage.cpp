#include "graphics/LoadedImage.h"

#include "graphics/ImageFile.h"

namespace vantrel {

namespace {

// The object query: a bitmap without a size counts as not loaded.
bool describe(LoadedImage& image) {
    image.info = image.handle->describe();
    return image.info.width > 0 && image.info.height > 0 && image.info.bits != nullptr;
}

}  // namespace

bool LoadedImage::loadImage(const std::string& path) {
    releaseImage();
    handle = loadImageFile(path);
    if (!handle) return false;
    return describe(*this);
}

bool LoadedImage::adopt(BitmapHandle bitmap) {
    releaseImage();
    handle = std::move(bitmap);
    if (!handle) return false;
    return describe(*this);
}

void LoadedImage::releaseImage() {
    handle.reset();
    info = ImageInfo{};  // its pixel address died with the bitmap
}

}  // namespace vantrel
