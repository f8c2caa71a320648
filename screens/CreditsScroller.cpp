/*
 * Runs the menu's hidden credits line, with advance called once a menu frame. A fast sideways pen
 * stroke inside the flame area starts the line, and it runs until the text has scrolled out or the
 * user collection is switched on. Each step scrolls the strip one pixel left on a 40 ms beat. When
 * the countdown reaches zero, the step draws the next character at the strip's right end over a
 * fresh patch of background. The background and font come from attach and should be given before
 * the line starts.
 */
#include "screens/CreditsScroller.h"

#include <cstdlib>

#include "base/InputState.h"
#include "base/Platform.h"
#include "graphics/FlameEffect.h"
#include "graphics/Primitives.h"
#include "graphics/ScrollSideways.h"

namespace vantrel {

const std::string_view CreditsText =
    "Vantrel - a night in the city.     Made by the Vantrel team: design, code, pictures, levels, sound "
    "and music.     Built with SDL2, SDL2_image, Cairo, the DejaVu fonts and GoogleTest - our thanks to "
    "everyone who makes them.     And thank you for playing! See you on the streets tonight. ";

void CreditsScroller::attach(const ImageInfo* background, const BitmapFont* font) {
    background_ = background;
    font_ = font;
}

bool CreditsScroller::startGestureMade(bool userCollection) const {
    const InputState& in = inputState;
    if (active_ || userCollection || !in.penDown) return false;
    const bool inFlames = in.penX >= FlameArea.left && in.penX < FlameArea.right && in.penY >= FlameArea.top &&
                          in.penY < FlameArea.bottom;
    // Widening to 64 bits before subtracting keeps the difference from overflowing int.
    const int64_t dx = std::llabs(int64_t{in.penX} - in.prevPenX);
    const int64_t dy = std::llabs(int64_t{in.penY} - in.prevPenY);
    return inFlames && dx > StrokeWidth && dy < StrokeSlant;
}

void CreditsScroller::start() {
    countdown_ = 0;
    index_ = 0;
    active_ = true;
    // Due at once: the first step comes in the frame that starts the line.
    lastStep_ = platform().tickCount() - StepInterval;
    setCreditsFlameTarget();
}

void CreditsScroller::step(FramePtr frame) {
    if (!active_) return;
    const uint32_t now = platform().tickCount();
    // Unsigned subtraction keeps elapsed right across a wrap of the tick count.
    const uint32_t elapsed = now - lastStep_;
    // Example: with elapsed 95, lastStep_ becomes now minus 15, so the next step is due 25 ms
    // later and the one missed beat is dropped.
    if (elapsed < StepInterval) return;
    // Stay on the 40 ms beat whatever the frame rate.
    lastStep_ = now - elapsed % StepInterval;

    if (countdown_ <= 0) {
        // An index of -1 means the scroll-out countdown has run down, so the strip is repainted
        // and the line ends.
        if (index_ == -1) {
            countdown_ = 0;
            index_ = 0;
            stop(frame);
            return;
        }
        const char c = CreditsText[static_cast<size_t>(index_)];
        ++index_;
        // The last character is consumed but never drawn; ScrollOutSteps further steps carry the
        // text out of the strip.
        if (index_ >= static_cast<int32_t>(CreditsText.size())) {
            index_ = -1;
            countdown_ = ScrollOutSteps;
            return;
        }
        if (c == ' ') {
            // A space gives half the widest glyph's width of scrolling with nothing drawn.
            countdown_ = font_ ? font_->maxGlyphWidth() / 2 : 0;
        } else {
            if (background_) blit(*background_, GlyphCell.left, GlyphCell.top, GlyphCell, frame, false);
            const int drawn = font_ ? drawGlyph(*font_, GlyphCell.left, GlyphCell.top, c, 255, ColorWhite, frame) : 0;
            // The extra pixel leaves a blank column between characters.
            countdown_ = drawn + 1;
        }
    }
    scrollSideways(CreditsStrip, 1, frame);
    --countdown_;
}

void CreditsScroller::stop(FramePtr frame) {
    if (background_) blit(*background_, CreditsStrip.left, CreditsStrip.top, CreditsStrip, frame, false);
    active_ = false;
    setStandardFlameTarget();
}

void CreditsScroller::advance(bool userCollection, FramePtr frame) {
    // A line started here gets its first step in the same frame, because start makes a step due at
    // once.
    if (startGestureMade(userCollection)) start();
    if (!active_) return;
    if (userCollection)
        stop(frame);
    else
        step(frame);
}

}  // namespace vantrel
