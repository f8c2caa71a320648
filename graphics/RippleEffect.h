// Water ripples over a full-screen picture: a height field that drops splash into,
// that bends the picture where it slopes and that spreads and calms down step by step.
#pragma once

#include <cstdint>
#include <memory>

#include "base/InputState.h"
#include "graphics/Display.h"
#include "graphics/ImageInfo.h"
#include "graphics/SharedConstants.h"

namespace vantrel {

class RippleEffect {
public:
    RippleEffect() = default;
    RippleEffect(const RippleEffect&) = delete;
    RippleEffect& operator=(const RippleEffect&) = delete;

    // Frees any previous heights and allocates two screen-sized arrays of them, all
    // zero. False when memory is short (nothing is kept then).
    bool allocate();
    // Sets both arrays to zero.
    void clear();
    // Releases the heights.
    void free();

    // One step: an occasional random drop (when randomDrops is set) and a drop under
    // the stylus when it is down, then the picture drawn through the current heights into the area,
    // then the heights spread into the other array, which becomes the current one.
    // The image is a full-screen picture at screen coordinates. Always returns false.
    bool step(const ImageInfo& image, const Rect& area, bool randomDrops, const Stylus& stylus, FramePtr frame);

    bool allocated() const { return heights_ != nullptr; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // The array the next step draws with, and the other one; indexed y * width + x.
    int32_t* currentHeights() { return heights_ ? array(current_) : nullptr; }
    int32_t* otherHeights() { return heights_ ? array(1 - current_) : nullptr; }

private:
    int32_t* array(int which) { return heights_.get() + which * arrayCells(); }
    // One screen of heights plus a zero guard row, so that the neighbours read one
    // row below the last one are zero instead of lying outside the block.
    size_t arrayCells() const { return static_cast<size_t>(width_) * height_ + width_ + 1; }
    void splash(int32_t* heights, int32_t x, int32_t y, int32_t v) const;

    std::unique_ptr<int32_t[]> heights_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int current_ = 0;
};

}  // namespace vantrel
