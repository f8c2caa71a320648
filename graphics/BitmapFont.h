// Proportional bitmap fonts made from a picture of 94 glyphs stacked in bands,
// and the text drawing with its markup: "#" and a letter switch colour or weight.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/Display.h"
#include "graphics/LoadedImage.h"
#include "graphics/SharedConstants.h"

namespace vantrel {

// A font pixel is ink from this value on (red field 21 or more).
constexpr Color565 InkThreshold = 0xA800;

// The glyphs are the characters '!' (33) to '~' (126), one band each from the top.
constexpr int FirstGlyph = 33;
constexpr int LastGlyph = 126;
constexpr int GlyphCount = LastGlyph - FirstGlyph + 1;

// The files of the two fonts of the game.
inline constexpr const char* LargeFontFile = "Kwix\\naaFont13.png";
inline constexpr const char* SmallFontFile = "Kwix\\naaFont8.png";

class BitmapFont {
public:
    BitmapFont() = default;
    virtual ~BitmapFont();
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // Loads and measures the font picture. On failure shows
    // "Could not load font bitmap <%s>", releases everything and returns false.
    bool loadFont(const std::string& path);
    // The same for a picture made in memory (tests, tools); no message.
    bool loadFromBitmap(BitmapHandle bitmap, const std::string& path = {});
    void releaseFont();

    bool loaded() const { return image_.loaded(); }
    const std::string& path() const { return path_; }
    const ImageInfo& info() const { return image_.info; }

    // Height of one glyph band: image height / 94.
    int32_t lineHeight() const { return image_.info.height / GlyphCount; }
    // Ink width and first ink column of a glyph; 0 for characters without one
    // (the space included).
    int32_t glyphWidth(char c) const;
    int32_t glyphLeft(char c) const;
    int32_t maxGlyphWidth() const { return maxGlyphWidth_; }

    static bool hasGlyph(char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u >= FirstGlyph && u <= LastGlyph;
    }

private:
    void measureGlyphs();

    LoadedImage image_;
    std::string path_;
    int32_t glyphLeft_[GlyphCount] = {};
    int32_t glyphWidth_[GlyphCount] = {};
    int32_t maxGlyphWidth_ = 0;
};

// The two fonts of the game, owned by the application object; null when not loaded.
extern BitmapFont* largeFont;
extern BitmapFont* smallFont;
// Forgets both (tests, shutdown).
void resetFonts();

// The colour a markup code (the letter after '#') selects; false for letters
// that are no colour code.
bool markupColour(char code, Color565& colour);
// Characters that end a word in the box layout: space, line break, tab.
inline bool isWordBreak(char c) { return c == ' ' || c == '\n' || c == '\t'; }

// Draws one character at (x, y) in the colour, with the glyph's coverage scaled
// by strength (0..255). A space draws nothing and returns lineHeight / 4; other
// glyphs return their width when drawn, else 0. Characters without a glyph draw
// nothing and return 0. Callers add 1 pixel after every glyph.
int drawGlyph(const BitmapFont& font, int x, int y, char c, int strength, Color565 colour, FramePtr frame);

// Width of a text without markup: glyph widths, lineHeight / 4 + 1 per space, no gaps.
int measureText(const BitmapFont& font, const std::string& text);

// The width drawTextLine covers with the line: every glyph and the pixel after
// it, the spaces, no markup.
int drawnWidth(const BitmapFont& font, const std::string& line);
// The line as it fits into the width: whole, or cut with "..." at its end (or
// nothing, in a width too narrow even for "...").
std::string fittedText(const BitmapFont& font, const std::string& line, int width);

// One line from (x, y) without wrapping. Colour codes (#l #w #r #g #b #c #m #y)
// change the colour; "#" before any other character draws that character.
void drawTextLine(const BitmapFont& font, int x, int y, const std::string& text, int strength, Color565 colour,
                  FramePtr frame);

// Text laid out in a box (left, top, right; bottom unused) from its top left:
// words wrap at the right edge, line breaks and tabs are honoured, spaces at the
// start of a line are dropped, and markup switches colour (#l #w #r #g #b #c #m
// #y), bold with half strength (#f), bold off (#n) or the strength (#1 .. #9 set
// it to digit * 255 / 9).
void drawTextBox(const BitmapFont& font, const Rect& box, const std::string& text, int strength, Color565 colour,
                 FramePtr frame);

}  // namespace vantrel
