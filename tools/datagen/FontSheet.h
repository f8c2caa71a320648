// The two font pictures: 94 bands, one per character '!'..'~', white ink on black.
// The game measures each glyph by its first and last column that holds ink (a pixel
// whose red field, after conversion to 16 bits, is 21 of 31 or more) and draws the
// red field as coverage.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/datagen/Art.h"

namespace vantrel {

namespace fontsheet {

constexpr int GlyphCount = 94;
constexpr int LargeLineHeight = 13;
constexpr int LargeWidth = 16;
constexpr int SmallLineHeight = 8;
constexpr int SmallWidth = 8;

// "naaFont13.png": DejaVu Sans, hinted and anti-aliased.
std::unique_ptr<art::Canvas> makeLargeFont();
// "naaFont8.png": the hand-made pixel glyphs.
std::unique_ptr<art::Canvas> makeSmallFont();

// The characters whose band holds no ink (empty when the font is complete).
std::string glyphsWithoutInk(const art::Canvas& font, int lineHeight);

// Draws text with a font picture the way the game does (first to last inked column
// of each glyph, one pixel of spacing, a space a quarter of the line height); used
// by the contact sheet. Returns the width drawn.
int drawText(const art::Canvas& font, int lineHeight, art::Canvas& target, int x, int y,
             const std::string& text, art::Rgb colour);
int measureText(const art::Canvas& font, int lineHeight, const std::string& text);

}  // namespace fontsheet

}  // namespace vantrel
