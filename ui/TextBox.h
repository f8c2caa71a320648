// A control that shows a text or a number in a bitmap font over the screen's own
// background picture: at once, aligned in its rectangle, or typed out glyph by
// glyph with the font's markup. It keeps no picture of its own; it repaints its
// rectangle from the background before drawing.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/BitmapFont.h"
#include "graphics/ImageInfo.h"
#include "ui/Control.h"

namespace vantrel {

// Values of `Alignment` (static text only).
constexpr int32_t AlignCentre = 0;
constexpr int32_t AlignLeft = 1;
constexpr int32_t AlignRight = 2;

// Step kinds of drawText for a typed text box.
constexpr int32_t TypeRestart = 1;
constexpr int32_t TypeStep = 2;
constexpr int32_t TypeAll = 3;

class TextBox : public Control {
public:
    TextBox() = default;
    ~TextBox() override;

    // Static box: repaints the rectangle and draws the text aligned in it (step kind
    // ignored); a text too wide for it is cut with "..." and drawn from its left. Typed box: step kind 1 restarts the typewriter, 2 types one glyph
    // (returns 1 once everything is typed), 3 draws the whole text at once.
    virtual int32_t drawText(int32_t strength, int32_t stepKind, FramePtr frame);
    // Shows a number ("%d"); redraws when asked and a frame is given.
    virtual void setNumber(int32_t number, bool redraw, FramePtr frame);

    // False when the font or the background is missing.
    bool initTextBox(const Rect& rectangle, const std::string& caption, const BitmapFont* textFont,
                     const ImageInfo* backgroundImage, Color565 textColour, int32_t alignment, int32_t typingMode);
    // Replaces the text; redraws when asked and a frame is given.
    void setText(const std::string& newText, bool redraw, FramePtr frame);
    int32_t getValue() const { return value; }

    int32_t value = 0;
    std::string text;
    const BitmapFont* font = nullptr;
    const ImageInfo* background = nullptr;
    int32_t Alignment = AlignCentre;
    int32_t typing = 0;
    Color565 colour = ColorWhite;
    int32_t length = 0;
    int32_t typingPosition = 0;
    int32_t typingX = 0;
    int32_t typingY = 0;
    int32_t strength = 255;
    bool bold = false;
    // The typewriter's own colour: starts as `colour` at each restart and follows
    // the colour codes of the text, so the box's colour stays what its owner set.
    Color565 typingColour = ColorWhite;

protected:
    // Copies the background under the rectangle back into the frame.
    void repaint(FramePtr frame) const;

private:
    int32_t typeStep(int32_t stepStrength, FramePtr frame);
};

}  // namespace vantrel
