// The bar drawn while the program loads its resources at start-up: a black frame
// centred at the top of the screen, a light blue bar growing in it and a caption.
// Each step obtains and gives back the frame itself.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/BitmapFont.h"
#include "graphics/Display.h"

namespace vantrel {

class ProgressBar {
public:
    ProgressBar() = default;
    virtual ~ProgressBar();

    // Always true; no steps done.
    bool initProgressBar(int32_t total, const BitmapFont* captionFont, const std::string& captionText,
                         int32_t barWidth, int32_t barHeight);
    // One more step, drawn at once into a frame of its own.
    void stepProgress();
    void draw(FramePtr frame) const;

    // The frame around the bar (right and bottom outside).
    Rect outerRect() const;

    const BitmapFont* font = nullptr;
    std::string caption;
    int32_t height = 14;
    int32_t width = 120;
    int32_t stepsDone = 0;
    int32_t totalSteps = 10;
};

}  // namespace vantrel
