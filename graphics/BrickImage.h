// The picture of one board cell, with the number that identifies it across packs.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/LoadedImage.h"

namespace vantrel {

class BrickImage {
public:
    BrickImage() = default;
    virtual ~BrickImage();
    BrickImage(const BrickImage&) = delete;
    BrickImage& operator=(const BrickImage&) = delete;

    // Releases what is loaded, then loads the file. An empty path fails silently;
    // a file that cannot be loaded shows "Could not load brick image <%s>".
    bool load(const std::string& path, int32_t brickId);
    // Takes a bitmap made in memory instead of a file (tests, tools).
    bool loadFromBitmap(BitmapHandle bitmap, int32_t brickId, const std::string& path = {});
    void release();

    int32_t width() const { return image_.info.width; }
    int32_t height() const { return image_.info.height; }
    int32_t brickIdOf() const { return brickId_; }
    const std::string& path() const { return path_; }
    const ImageInfo* info() const { return &image_.info; }

private:
    std::string path_;
    int32_t brickId_ = 0;
    LoadedImage image_;
};

}  // namespace vantrel
