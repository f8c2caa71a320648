#include "ui/TextBox.h"

#include <algorithm>
#include <cstdio>

#include "graphics/BitmapFont.h"
#include "graphics/Primitives.h"

namespace vantrel {

TextBox::~TextBox() { Control::release(); }

bool TextBox::initTextBox(const Rect& rectangle, const std::string& caption, const BitmapFont* textFont,
                          const ImageInfo* backgroundImage, Color565 textColour, int32_t alignment,
                          int32_t typingMode) {
    if (!textFont || !backgroundImage) return false;
    font = textFont;
    background = backgroundImage;
    colour = textColour;
    typingColour = textColour;
    Alignment = alignment;
    typing = typingMode;
    rect = rectangle;
    homeRect = rectangle;
    setText(caption, false, nullptr);
    typingPosition = 0;
    return true;
}

void TextBox::setText(const std::string& newText, bool redraw, FramePtr frame) {
    text = newText;
    length = static_cast<int32_t>(text.size());
    if (redraw && frame) drawText(strength, 0, frame);
}

void TextBox::setNumber(int32_t number, bool redraw, FramePtr frame) {
    value = number;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", number);
    setText(buffer, redraw, frame);
}

void TextBox::repaint(FramePtr frame) const {
    if (background) blit(*background, rect.left, rect.top, rect, frame, false);
}

int32_t TextBox::drawText(int32_t stepStrength, int32_t stepKind, FramePtr frame) {
    if (!font || !background) return 0;
    const int32_t s = std::clamp(stepStrength, 0, 255);

    if (typing != 1) {
        const int32_t h = font->lineHeight();
        repaint(frame);
        const int32_t y = rect.top + ((rect.bottom - rect.top - h) >> 1);
        // A text wider than the box is cut to what fits, with "..." to show it
        // goes on: nothing may be drawn where the next repaint does not reach.
        const int32_t boxWidth = rect.right - rect.left;
        if (drawnWidth(*font, text) > boxWidth) {
            drawTextLine(*font, rect.left, y, fittedText(*font, text, boxWidth), s, colour, frame);
            return 0;
        }
        const int32_t w = measureText(*font, text);
        int32_t x;
        switch (Alignment) {
            case AlignCentre: x = rect.left + ((rect.right - rect.left - w) >> 1); break;
            case AlignLeft: x = rect.left; break;
            case AlignRight: x = rect.right - w; break;
            default: return 0;
        }
        drawTextLine(*font, x, y, text, s, colour, frame);
        return 0;
    }

    switch (stepKind) {
        case TypeRestart:
            typingPosition = 0;
            length = static_cast<int32_t>(text.size());
            bold = false;
            typingX = rect.left;
            typingY = rect.top;
            strength = s;
            typingColour = colour;
            repaint(frame);
            return 0;
        case TypeAll:
            repaint(frame);
            drawTextBox(*font, rect, text, s, colour, frame);
            return 0;
        case TypeStep:
            return typeStep(s, frame);
        default:
            return 0;
    }
}

// Characters are taken from the typing position until one glyph is drawn or a
// code ends the step. Spacing, wrapping and markup follow drawTextBox, so a text
// typed out looks the same as the text drawn at once.
int32_t TextBox::typeStep(int32_t s, FramePtr frame) {
    // The text may have been replaced since the restart: never read past its end.
    const int32_t n = std::min(length, static_cast<int32_t>(text.size()));
    if (typingPosition >= n) return 1;
    const int32_t left = rect.left;
    const int32_t right = rect.right;
    const int32_t lineHeight = font->lineHeight();
    const int32_t maxWidth = font->maxGlyphWidth();
    auto newLine = [&] {
        typingX = left;
        typingY += lineHeight;
    };

    while (typingPosition < n) {
        const char c = text[typingPosition++];
        if (c == '\t') {
            typingX += maxWidth;
            if (typingX >= right) newLine();
        } else if (c == '\n') {
            newLine();
        } else if (c == ' ') {
            if (typingX > left) {
                typingX += maxWidth / 2;
                if (typingX >= right) newLine();
            }
        } else if (c == '#') {
            if (typingPosition >= n) break;  // a closing "#" marks nothing
            const char code = text[typingPosition++];
            if (markupColour(code, typingColour)) continue;
            if (code == 'f') {
                bold = true;
                strength = s >> 1;
            } else if (code == 'n') {
                bold = false;
                strength = s;
            } else if (code >= '1' && code <= '9') {
                strength = (code - '0') * 255 / 9;
            } else {
                break;  // an unknown code ends the step without drawing
            }
        } else if (BitmapFont::hasGlyph(c)) {
            // The rest of the word must fit on this line, or it starts the next one.
            // The last word of the text, with nothing after it, is not measured.
            int32_t end = typingPosition - 1;
            while (end < n && !isWordBreak(text[end])) ++end;
            int32_t wordWidth = 0;
            if (end < n) {
                for (int32_t k = typingPosition - 1; k < end; ++k) {
                    if (text[k] == '#') {
                        ++k;
                        continue;
                    }
                    if (BitmapFont::hasGlyph(text[k])) wordWidth += font->glyphWidth(text[k]) + 1;
                }
            }
            if (typingX + wordWidth >= right) newLine();
            if (bold) drawGlyph(*font, typingX + 1, typingY, c, strength, typingColour, frame);
            typingX += drawGlyph(*font, typingX, typingY, c, strength, typingColour, frame) + 1;
            if (typingX >= right) newLine();
            break;
        }
        // Characters without a glyph take no space, as in drawTextBox.
    }
    return 0;
}

}  // namespace vantrel
