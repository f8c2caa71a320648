/*
 * initProgressBar only stores the totals, font, caption and size, and resets the count. Each
 * stepProgress call adds a step and draws at once through drawInOneTry. draw places the frame from
 * the display width, fills it black, draws a bar proportional to stepsDone inside a 2-pixel
 * margin, and writes the caption over it.
 */
#include "ui/ProgressBar.h"

#include <algorithm>

#include "graphics/Primitives.h"

namespace vantrel {

ProgressBar::~ProgressBar() = default;

bool ProgressBar::initProgressBar(int32_t total, const BitmapFont* captionFont, const std::string& captionText,
                                  int32_t barWidth, int32_t barHeight) {
    totalSteps = total;
    font = captionFont;
    caption = captionText;
    width = barWidth;
    height = barHeight;
    stepsDone = 0;
    return true;
}

void ProgressBar::stepProgress() {
    ++stepsDone;
    // One attempt only: loading goes on whether or not this step is shown.
    drawInOneTry([this](FramePtr frame) { draw(frame); });
}

Rect ProgressBar::outerRect() const {
    const int32_t screenWidth = static_cast<int32_t>(displayInfo.width);
    // The frame is centred horizontally 4 pixels below the top; for example, a 240-pixel screen
    // with width 120 gives left 60 and right 180.
    return Rect{(screenWidth - width) >> 1, 4, (width + screenWidth) >> 1, height + 4};
}

void ProgressBar::draw(FramePtr frame) const {
    // With a null frame, nothing is drawn.
    if (!frame) return;
    const Rect outer = outerRect();
    fillRect(0, 0, 0, outer, frame);

    // A bar never reaches past its frame, whatever the step count.
    int64_t fill = 0;
    // With zero or negative total steps, the bar stays empty and no division is made.
    if (totalSteps > 0) {
        const int64_t done = std::clamp(stepsDone, 0, totalSteps);
        // The fill is the inner width times the fraction done, rounded down; for width 120 the
        // inner width is 116, and 3 of 10 steps gives 34 pixels.
        fill = static_cast<int64_t>(outer.right - outer.left - 4) * done / totalSteps;
    }
    const Rect bar{outer.left + 2, outer.top + 2, outer.left + 2 + static_cast<int32_t>(fill), outer.bottom - 2};
    fillRect(200, 200, 255, bar, frame);

    if (font && !caption.empty()) {
        // The caption starts 7 pixels in from the frame's left edge and 4 pixels down.
        const Rect box{outer.left + 7, outer.top + 4, outer.right - 2, outer.bottom - 2};
        drawTextBox(*font, box, caption, 200, ColorWhite, frame);
    }
}

}  // namespace vantrel
