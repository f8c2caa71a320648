/*
 * Measures a picture of stacked glyph bands into per-glyph left edges and widths, then draws text
 * with them. loadFont or loadFromBitmap first releases the old state and takes the picture;
 * measureGlyphs then fills the tables that glyphWidth, glyphLeft and maxGlyphWidth read.
 * drawTextLine and drawTextBox walk the text, read '#' markup through markupColour and place each
 * glyph with drawGlyph, one pixel apart. drawnWidth and fittedText measure the same way without
 * drawing.
 */
#include "graphics/BitmapFont.h"

#include <algorithm>

#include "base/MessageBox.h"
#include "graphics/Primitives.h"

namespace vantrel {

BitmapFont* largeFont = nullptr;
BitmapFont* smallFont = nullptr;

void resetFonts() {
    largeFont = nullptr;
    smallFont = nullptr;
}

namespace {

// Maps '!' to 0 and '~' to 93. It is negative below '!', so callers check hasGlyph before
// indexing.
int glyphIndex(char c) { return static_cast<unsigned char>(c) - FirstGlyph; }

// Strength outside 0..255 is pinned: 300 becomes 255 and -5 becomes 0.
int clampStrength(int strength) { return std::clamp(strength, 0, 255); }


}  // namespace

bool markupColour(char code, Color565& colour) {
    switch (code) {
        case 'l': colour = ColorBlack; return true;
        case 'w': colour = ColorWhite; return true;
        case 'r': colour = ColorRed; return true;
        case 'g': colour = ColorGreen; return true;
        case 'b': colour = ColorBlue; return true;
        case 'c': colour = ColorCyan; return true;
        case 'm': colour = ColorMagenta; return true;
        case 'y': colour = ColorYellow; return true;
        default: return false;
    }
}

BitmapFont::~BitmapFont() { releaseFont(); }

int32_t BitmapFont::glyphWidth(char c) const { return hasGlyph(c) ? glyphWidth_[glyphIndex(c)] : 0; }

int32_t BitmapFont::glyphLeft(char c) const { return hasGlyph(c) ? glyphLeft_[glyphIndex(c)] : 0; }

bool BitmapFont::loadFont(const std::string& path) {
    releaseFont();
    path_ = path;
    if (!image_.loadImage(path)) {
        showMessage(formatMessage("Could not load font bitmap <%s>", path));
        // Releasing again clears the path set above, so a failed font keeps neither tables nor
        // path.
        releaseFont();
        return false;
    }
    measureGlyphs();
    return true;
}

bool BitmapFont::loadFromBitmap(BitmapHandle bitmap, const std::string& path) {
    releaseFont();
    path_ = path;
    if (!image_.adopt(std::move(bitmap))) {
        releaseFont();
        return false;
    }
    measureGlyphs();
    return true;
}

void BitmapFont::releaseFont() {
    image_.releaseImage();
    path_.clear();
    // Zeroed tables make glyphWidth and glyphLeft return 0 for every glyph of an unloaded font.
    std::fill(std::begin(glyphLeft_), std::end(glyphLeft_), 0);
    std::fill(std::begin(glyphWidth_), std::end(glyphWidth_), 0);
    maxGlyphWidth_ = 0;
}

// Each glyph's band is searched from both sides at once for its first and last
// column with ink; a band without ink spans the whole picture.
void BitmapFont::measureGlyphs() {
    const ImageInfo& info = image_.info;
    const int width = info.width;
    const int band = lineHeight();
    auto inked = [&](int column, int top) {
        for (int y = top; y < top + band; ++y)
            if (info.pixel(column, y) >= InkThreshold) return true;
        return false;
    };
    maxGlyphWidth_ = 0;
    for (int k = 0; k < GlyphCount; ++k) {
        const int top = band * k;
        int left = -1;
        int right = -1;
        // The scan stops once both edges are found. For ink in columns 3 to 7 of a 20-wide
        // picture, left is 3, right is 7 and the width is 5.
        for (int i = 0; i < width && (left < 0 || right < 0); ++i) {
            if (left < 0 && inked(i, top)) left = i;
            if (right < 0 && inked(width - 1 - i, top)) right = width - 1 - i;
        }
        // This also lifts maxGlyphWidth_ to the whole picture width, which widens tabs and spaces
        // in drawTextBox.
        if (left < 0) {
            glyphLeft_[k] = 0;
            glyphWidth_[k] = width;
        } else {
            glyphLeft_[k] = left;
            glyphWidth_[k] = right - left + 1;
        }
        maxGlyphWidth_ = std::max(maxGlyphWidth_, glyphWidth_[k]);
    }
}

int drawGlyph(const BitmapFont& font, int x, int y, char c, int strength, Color565 colour, FramePtr frame) {
    const int height = font.lineHeight();
    // The space is handled before the loaded() check, so it advances even without a picture: a
    // 13-pixel band gives 3.
    if (c == ' ') return height >> 2;
    if (!BitmapFont::hasGlyph(c) || !font.loaded()) return 0;
    const int width = font.glyphWidth(c);
    Rect destination{x, y, x + width, y + height};
    // The source is the glyph's band, from its first ink column and at band index times
    // lineHeight. When drawCoverage reports nothing drawn, the glyph takes no width.
    bool drew = drawCoverage(colour, font.info(), font.glyphLeft(c), height * glyphIndex(c), destination, strength,
                             frame);
    return drew ? width : 0;
}

int measureText(const BitmapFont& font, const std::string& text) {
    int width = 0;
    // Unlike drawnWidth, glyphs get no gap pixel, and a '#' with its letter counts as two plain
    // glyphs.
    for (char c : text) width += c == ' ' ? (font.lineHeight() >> 2) + 1 : font.glyphWidth(c);
    return width;
}

int drawnWidth(const BitmapFont& font, const std::string& line) {
    int width = 0;
    const size_t n = line.size();
    for (size_t i = 0; i < n; ++i) {
        char c = line[i];
        // A '#' with a colour letter takes no width. A '#' before any other letter falls through
        // and counts that letter, as drawTextLine draws it.
        if (c == '#') {
            if (++i >= n) break;
            c = line[i];
            Color565 ignored = 0;
            if (markupColour(c, ignored)) continue;
        }
        if (c == ' ') width += (font.lineHeight() >> 2) + 1;
        else if (BitmapFont::hasGlyph(c)) width += font.glyphWidth(c) + 1;
    }
    return width;
}

std::string fittedText(const BitmapFont& font, const std::string& line, int width) {
    if (drawnWidth(font, line) <= width) return line;
    static const std::string Ellipsis = "...";
    std::string cut = line;
    while (!cut.empty()) {
        // Drops one character at a time and retries with "..." appended until the result fits.
        cut.pop_back();
        // A markup code is kept whole or not at all.
        if (!cut.empty() && cut.back() == '#') cut.pop_back();
        if (drawnWidth(font, cut + Ellipsis) <= width) return cut + Ellipsis;
    }
    return drawnWidth(font, Ellipsis) <= width ? Ellipsis : std::string();
}

void drawTextLine(const BitmapFont& font, int x, int y, const std::string& text, int strength, Color565 colour,
                  FramePtr frame) {
    strength = clampStrength(strength);
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c == '#') {
            if (++i >= n) break;  // a closing "#" has nothing to mark
            c = text[i];
            // The new colour holds for the rest of the line, because colour is this call's own
            // copy.
            if (markupColour(c, colour)) continue;
        }
        if (c != ' ' && !BitmapFont::hasGlyph(c)) continue;  // no glyph, no space taken
        // Each glyph or space advances by its drawn width plus one gap pixel. A glyph that drew
        // nothing still moves one pixel.
        x += drawGlyph(font, x, y, c, strength, colour, frame) + 1;
    }
}

void drawTextBox(const BitmapFont& font, const Rect& box, const std::string& text, int strength, Color565 colour,
                 FramePtr frame) {
    const int left = box.left;
    const int right = box.right;
    const int lineHeight = font.lineHeight();
    const int maxWidth = font.maxGlyphWidth();
    int x = left;
    int y = box.top;
    bool bold = false;
    strength = clampStrength(strength);
    auto newLine = [&] {
        x = left;
        y += lineHeight;
    };

    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '\t') {
            // A tab advances by the widest glyph; a font with an inkless band makes this the whole
            // picture width.
            x += maxWidth;
            if (x >= right) newLine();
        } else if (c == '\n') {
            newLine();
        } else if (c == ' ') {
            if (x <= left) continue;  // no space at the start of a line
            // A space advances by half the widest glyph, not by the space width drawGlyph uses.
            x += maxWidth / 2;
            if (x >= right) newLine();
        } else if (c == '#') {
            if (++i >= n) break;
            const char code = text[i];
            if (markupColour(code, colour)) continue;
            if (code == 'f') {
                bold = true;
                // Each "#f" halves the current strength again. Only "#1" to "#9" set it to a fixed
                // value: "#5" gives 5 * 255 / 9 = 141.
                strength >>= 1;
            } else if (code == 'n') {
                bold = false;
            } else if (code >= '1' && code <= '9') {
                strength = (code - '0') * 255 / 9;
            }
        } else if (BitmapFont::hasGlyph(c)) {
            // The rest of the word must fit on this line, or it starts the next one.
            // The last word of the text, with nothing after it, is not measured.
            size_t end = i;
            while (end < n && !isWordBreak(text[end])) ++end;
            // Skips each '#' together with the letter after it, and counts every glyph of the word
            // plus its gap pixel.
            int wordWidth = 0;
            if (end < n) {
                for (size_t k = i; k < end; ++k) {
                    if (text[k] == '#') {
                        ++k;
                        continue;
                    }
                    if (BitmapFont::hasGlyph(text[k])) wordWidth += font.glyphWidth(text[k]) + 1;
                }
            }
            // The measure starts at this glyph, so the first glyph tests the whole word. After a
            // wrap, x is back at left and the later glyphs of the word fit.
            if (x + wordWidth >= right) newLine();
            // Bold draws the glyph a second time, one pixel to the right.
            if (bold) drawGlyph(font, x + 1, y, c, strength, colour, frame);
            x += drawGlyph(font, x, y, c, strength, colour, frame) + 1;
            if (x >= right) newLine();  // a word wider than the box breaks between glyphs
        }
        // Any other character has no glyph and takes no space.
    }
}

}  // namespace vantrel
