// How every owner keeps a picture: the bitmap from loadImageFile and its description.
#pragma once

#include <string>

#include "graphics/Bitmap.h"
#include "graphics/ImageInfo.h"

namespace vantrel {

struct LoadedImage {
    BitmapHandle handle;
    ImageInfo info;

    // handle = loadImageFile(path); true when a bitmap came back and was described.
    bool loadImage(const std::string& path);
    // Adopts a bitmap made in memory (tests, generated pictures).
    bool adopt(BitmapHandle bitmap);
    void releaseImage();
    bool loaded() const { return handle != nullptr; }
};

}  // namespace vantrel
