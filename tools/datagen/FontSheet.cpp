/*
 * Builds the two font pictures the game reads. Each picture has one band per character from '!'
 * onward, with white or grey coverage on black. The large font is drawn with DejaVu Sans through
 * Cairo and then brightened. The small font is set pixel by pixel from the pixelfont8 row strings.
 * measure finds a glyph's inked columns the way the game does. glyphsWithoutInk, measureText and
 * drawText all build on it to check a font and to lay out text on the contact sheet.
 */
#include "tools/datagen/FontSheet.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/PixelFont8.h"

namespace vantrel {

namespace fontsheet {

namespace {

// A pixel is ink for the game when its red field, converted to five bits without
// dither, is 21 or more: 8-bit red 173 and up.
constexpr int InkRed = 173;

bool isInk(uint32_t pixel) { return static_cast<int>((pixel >> 16) & 0xFF) >= InkRed; }

struct GlyphSpan {
    int left = 0;
    int width = 0;
};

// Scans column by column and stops each column at its first inked pixel. The result runs from the
// first inked column to the last one.
GlyphSpan measure(const art::Canvas& font, int lineHeight, int index) {
    const int w = font.width();
    int left = -1;
    int right = -1;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < lineHeight; ++y) {
            if (isInk(font.pixel(x, index * lineHeight + y))) {
                if (left < 0) left = x;
                right = x;
                break;
            }
        }
    }
    // A band with no ink counts as the full picture width, the same full-width blank the game
    // would produce.
    if (left < 0) return GlyphSpan{0, w};
    return GlyphSpan{left, right - left + 1};
}

}  // namespace

std::unique_ptr<art::Canvas> makeLargeFont() {
    auto canvas = std::make_unique<art::Canvas>(LargeWidth, LargeLineHeight * GlyphCount);
    cairo_t* cr = canvas->cr();
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11.0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (int k = 0; k < GlyphCount; ++k) {
        const char s[2] = {static_cast<char>('!' + k), 0};
        cairo_save(cr);
        // The clip keeps any part of a glyph below its baseline inside its own 13-row band rather
        // than in the next character's band.
        cairo_rectangle(cr, 0, k * LargeLineHeight, LargeWidth, LargeLineHeight);
        cairo_clip(cr);
        // The baseline sits 10 rows into the band and 2 pixels from the left edge.
        cairo_move_to(cr, 2, k * LargeLineHeight + 10);
        cairo_show_text(cr, s);
        cairo_restore(cr);
    }
    // Strengthen the anti-aliased edges a little: thin strokes at this size would
    // otherwise lose columns that the game does not count as ink.
    canvas->flush();
    for (int y = 0; y < canvas->height(); ++y) {
        for (int x = 0; x < canvas->width(); ++x) {
            const int v = (canvas->pixel(x, y) >> 16) & 0xFF;
            // Raises coverage by a power of 0.75. A red value of 152 becomes about 173, the ink
            // threshold, so faint edges down to roughly 152 count as ink.
            const int boosted = static_cast<int>(std::lround(255.0 * std::pow(v / 255.0, 0.75)));
            const uint32_t g = static_cast<uint32_t>(std::clamp(boosted, 0, 255));
            // Writes the boosted value to all three channels with full alpha, which keeps the
            // picture grey.
            canvas->setPixel(x, y, 0xFF000000u | g << 16 | g << 8 | g);
        }
    }
    return canvas;
}

std::unique_ptr<art::Canvas> makeSmallFont() {
    auto canvas = std::make_unique<art::Canvas>(SmallWidth, SmallLineHeight * GlyphCount);
    for (int k = 0; k < GlyphCount; ++k) {
        const char* const* rows = pixelfont8::glyph(static_cast<char>('!' + k));
        // A character without a pattern leaves its band blank, and glyphsWithoutInk then reports
        // it.
        if (!rows) continue;
        for (int r = 0; r < pixelfont8::Rows && r < SmallLineHeight; ++r) {
            const char* row = rows[r];
            // Glyphs are shifted one column right. Rows stop at the end of their string or at
            // column 7 of the 8.
            for (int x = 0; row[x] && x + 1 < SmallWidth; ++x)
                if (row[x] == '#') canvas->setPixel(x + 1, k * SmallLineHeight + r, 0xFFFFFFFFu);
        }
    }
    return canvas;
}

std::string glyphsWithoutInk(const art::Canvas& font, int lineHeight) {
    std::string missing;
    // A partial band left at the bottom of the picture is not checked.
    const int bands = font.height() / lineHeight;
    for (int k = 0; k < bands && k < GlyphCount; ++k) {
        bool ink = false;
        for (int y = 0; y < lineHeight && !ink; ++y)
            for (int x = 0; x < font.width() && !ink; ++x)
                ink = isInk(font.pixel(x, k * lineHeight + y));
        if (!ink) missing.push_back(static_cast<char>('!' + k));
    }
    return missing;
}

int measureText(const art::Canvas& font, int lineHeight, const std::string& text) {
    int w = 0;
    for (char c : text) {
        // A space advances by a quarter of the line height plus one: 4 pixels for the 13-row font
        // and 3 for the 8-row font. Characters outside '!'..'~' add nothing.
        if (c == ' ')
            w += lineHeight / 4 + 1;
        else if (c >= '!' && c <= '~')
            w += measure(font, lineHeight, c - '!').width + 1;
    }
    return w;
}

int drawText(const art::Canvas& font, int lineHeight, art::Canvas& target, int x, int y,
             const std::string& text, art::Rgb colour) {
    const int startX = x;
    // Flushes pending Cairo drawing on the font so that direct pixel reads see it.
    font.flush();
    for (char c : text) {
        if (c == ' ') {
            x += lineHeight / 4 + 1;
            continue;
        }
        if (c < '!' || c > '~') continue;
        const int k = c - '!';
        const GlyphSpan span = measure(font, lineHeight, k);
        for (int row = 0; row < lineHeight; ++row) {
            for (int col = 0; col < span.width; ++col) {
                // The font's red channel is used as coverage, from 0 to 255.
                const int coverage = (font.pixel(span.left + col, k * lineHeight + row) >> 16) & 0xFF;
                if (coverage == 0) continue;
                const uint32_t under = target.pixel(x + col, y + row);
                const double a = coverage / 255.0;
                auto blend = [&](int shift, double c) {
                    const double u = ((under >> shift) & 0xFF) / 255.0;
                    // Mixes each channel linearly from the pixel underneath toward the colour,
                    // whose components run from 0 to 1. Full coverage gives exactly the colour.
                    return static_cast<uint32_t>(std::lround((u + (c - u) * a) * 255.0)) << shift;
                };
                target.setPixel(x + col, y + row,
                                0xFF000000u | blend(16, colour.r) | blend(8, colour.g) | blend(0, colour.b));
            }
        }
        x += span.width + 1;
    }
    // The returned width includes the one-pixel spacing after the last glyph, the same as
    // measureText.
    return x - startX;
}

}  // namespace fontsheet

}  // namespace vantrel
