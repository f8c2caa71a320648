// One thing that can stand on a board: a background item (one brick) or a
// vehicle (one brick per cell, the front first).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

class BrickImage;

enum Surface : int32_t {
    SurfaceNonCoverable = 1,
    SurfaceExit = 2,
    SurfaceBlank = 3,
};

class Item {
public:
    enum class Section { Background, Vehicle };

    Item(std::string name, Section section, int32_t surface)
        : name_(std::move(name)), section_(section), surface_(surface) {}

    const std::string& name() const { return name_; }
    Section section() const { return section_; }
    bool isVehicleSection() const { return section_ == Section::Vehicle; }
    int32_t surface() const { return surface_; }
    int32_t firstBrickId() const { return firstBrickId_; }
    void setFirstBrickId(int32_t id) { firstBrickId_ = id; }

    // Brick files ("Kwix_Level\\" + file token) and their ids, in order.
    void addFile(const std::string& path, int32_t brickId) {
        files_.push_back(path);
        brickIds_.push_back(brickId);
    }
    int fileCount() const { return static_cast<int>(files_.size()); }
    bool filePath(int index, std::string& out) const;
    bool brickId(int index, int32_t& out) const;

    // Loaded images (owned by the pack), in file order; their count is the
    // item's length in cells.
    void addImage(BrickImage* image) { images_.push_back(image); }
    int imageCount() const { return static_cast<int>(images_.size()); }
    BrickImage* image(int index) const;

private:
    std::string name_;
    Section section_;
    int32_t surface_;
    int32_t firstBrickId_ = 0;
    std::vector<std::string> files_;
    std::vector<int32_t> brickIds_;
    std::vector<BrickImage*> images_;
};

}  // namespace vantrel
