#include <gtest/gtest.h>


#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/ProcessState.h"
#include "ProgramDirPlatform.h"
#include "ScratchDirectory.h"
#include "base/InputState.h"
#include "graphics/BitmapFont.h"
#include "graphics/Display.h"
#include "platform/PictureWriter.h"

namespace vantrel {

namespace {

constexpr int FontWidth = 8;
constexpr int Band = 4;  // lineHeight

// Ink columns [first, last] of each glyph of the test font. Every glyph is a
// solid block filling its band, so drawn text shows as blocks with 1-pixel gaps.
std::pair<int, int> inkColumns(char c) {
    if (c == 'W') return {1, 6};  // the widest: 6
    if (c == 'i') return {3, 3};  // 1
    if (c == '~') return {-1, -1};  // no ink at all
    return {2, 4};  // 3
}

// A font picture: 94 bands of Band rows (plus two spare rows at the bottom that
// the integer division of the height drops).
BitmapHandle makeFontPicture() {
    BitmapHandle bitmap = Bitmap::create(FontWidth, 94 * Band + 2);
    if (!bitmap) return nullptr;
    bitmap->fill(ColorBlack);
    for (int k = 0; k < 94; ++k) {
        auto [first, last] = inkColumns(static_cast<char>(33 + k));
        if (first < 0) continue;
        for (int y = k * Band; y < (k + 1) * Band; ++y)
            for (int x = first; x <= last; ++x) bitmap->setPixel(x, y, ColorWhite);
    }
    for (int x = 0; x < FontWidth; ++x) bitmap->setPixel(x, 94 * Band, ColorWhite);  // spare rows: not a band
    return bitmap;
}

TEST(BitmapFontTest, MeasuresEveryBand) {
    BitmapFont font;
    ASSERT_TRUE(font.loadFromBitmap(makeFontPicture(), "memory"));
    EXPECT_EQ(font.lineHeight(), Band);
    EXPECT_EQ(font.glyphWidth('!'), 3);
    EXPECT_EQ(font.glyphLeft('!'), 2);
    EXPECT_EQ(font.glyphWidth('W'), 6);
    EXPECT_EQ(font.glyphLeft('W'), 1);
    EXPECT_EQ(font.glyphWidth('i'), 1);
    EXPECT_EQ(font.glyphLeft('i'), 3);
    // A band without ink spans the whole picture (and so sets the maximum).
    EXPECT_EQ(font.glyphWidth('~'), FontWidth);
    EXPECT_EQ(font.glyphLeft('~'), 0);
    EXPECT_EQ(font.maxGlyphWidth(), FontWidth);
    // Characters without a glyph.
    EXPECT_EQ(font.glyphWidth(' '), 0);
    EXPECT_EQ(font.glyphWidth('\t'), 0);
    EXPECT_EQ(font.glyphWidth(static_cast<char>(0xE9)), 0);

    font.releaseFont();
    EXPECT_FALSE(font.loaded());
    EXPECT_EQ(font.maxGlyphWidth(), 0);
    EXPECT_EQ(font.lineHeight(), 0);
    EXPECT_EQ(font.glyphWidth('W'), 0);
    EXPECT_TRUE(font.path().empty());
}

TEST(BitmapFontTest, InkStartsAtTheThreshold) {
    // One row of a single band carries the only candidates; 0xA7FF is just below ink.
    BitmapHandle bitmap = Bitmap::create(10, 94);
    ASSERT_TRUE(bitmap);
    bitmap->fill(0xA7FF);
    bitmap->setPixel(6, 0, 0xA800);  // '!', column 6
    bitmap->setPixel(3, 1, 0xF800);  // '"', columns 3 and 8: red alone is enough
    bitmap->setPixel(8, 1, 0xFFFF);
    BitmapFont font;
    ASSERT_TRUE(font.loadFromBitmap(std::move(bitmap)));
    EXPECT_EQ(font.lineHeight(), 1);
    EXPECT_EQ(font.glyphLeft('!'), 6);
    EXPECT_EQ(font.glyphWidth('!'), 1);
    EXPECT_EQ(font.glyphLeft('"'), 3);
    EXPECT_EQ(font.glyphWidth('"'), 6);
    EXPECT_EQ(font.glyphWidth('#'), 10);  // all 0xA7FF: no ink
}

TEST(BitmapFontTest, MeasureTextCountsGlyphsAndSpacesOnly) {
    BitmapFont font;
    ASSERT_TRUE(font.loadFromBitmap(makeFontPicture()));
    const int space = Band / 4 + 1;
    const struct {
        const char* text;
        int width;
    } cases[] = {
        {"", 0},
        {"a", 3},
        {"Wi", 7},
        {"a b", 3 + space + 3},
        {"  ", 2 * space},
        {"#ra", 9},      // markup is not recognised here
        {"a\tb\n", 6},  // no glyph, no width
    };
    for (const auto& c : cases) EXPECT_EQ(measureText(font, c.text), c.width) << '"' << c.text << '"';
}

class FontFileTest : public ::testing::Test {
protected:
    ScratchDirectory dir;
    ProgramDirPlatform fake{dir.path()};
    void SetUp() override {
        setPlatform(&fake);
        appRunning = true;
    }
    void TearDown() override {
        resetProcessState();
    }
};

TEST_F(FontFileTest, LoadsAFontPictureFile) {
    // Save the test font as the PNG file an artist would deliver (white on black).
    BitmapHandle picture = makeFontPicture();
    ASSERT_TRUE(picture);
    const int width = picture->width();
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * picture->height() * 3);
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < width; ++x)
            std::memset(rgb.data() + (static_cast<size_t>(y) * width + x) * 3, picture->pixel(x, y) ? 255 : 0, 3);
    dir.makeFolder("Kwix");
    ASSERT_TRUE(writePictureFile(dir.at("Kwix/naaFont13.png"), ImageKind::Png, width, picture->height(), rgb.data(),
                                 width * 3));

    BitmapFont font;
    ASSERT_TRUE(font.loadFont(LargeFontFile));
    EXPECT_EQ(font.path(), LargeFontFile);
    EXPECT_EQ(font.lineHeight(), Band);
    EXPECT_EQ(font.glyphWidth('W'), 6);
    EXPECT_EQ(font.glyphLeft('i'), 3);
    EXPECT_EQ(font.maxGlyphWidth(), FontWidth);
    EXPECT_TRUE(fake.messages.empty());

    largeFont = &font;
    resetFonts();
    EXPECT_EQ(largeFont, nullptr);
}

TEST_F(FontFileTest, MissingFontShowsBothMessages) {
    BitmapFont font;
    ASSERT_TRUE(font.loadFromBitmap(makeFontPicture(), "old"));
    EXPECT_FALSE(font.loadFont(SmallFontFile));
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(fake.messages[0],
              "error: cannot load file <" + dir.path() + "/Kwix/naaFont8.png>. Please re-install the product.");
    EXPECT_EQ(fake.messages[1], "Could not load font bitmap <Kwix\\naaFont8.png>");
    EXPECT_FALSE(font.loaded());
    EXPECT_TRUE(font.path().empty());
    EXPECT_EQ(font.maxGlyphWidth(), 0);
    EXPECT_EQ(font.glyphWidth('a'), 0);
}

// Text drawn into a portrait frame, read back as blocks of lit pixels.
class TextDrawingTest : public ::testing::Test {
protected:
    BitmapFont font;
    std::vector<uint16_t> frame = std::vector<uint16_t>(240 * 320, 0);

    void SetUp() override {
        ASSERT_TRUE(setDisplayForTesting(DisplayInfo{240, 320, 2, 480, 16, 0}));
        ASSERT_TRUE(font.loadFromBitmap(makeFontPicture()));
    }
    void TearDown() override { resetProcessState(); }

    uint16_t at(int x, int y) const { return frame[size_t(y) * 240 + x]; }

    // The lit runs (first column, length) of text line `line` of a box whose top is `top`.
    std::vector<std::pair<int, int>> runs(int line, int top = 20) const {
        std::vector<std::pair<int, int>> out;
        int y = top + line * Band + 1;
        for (int x = 0; x < 240; ++x) {
            if (!at(x, y)) continue;
            int start = x;
            while (x < 240 && at(x, y)) ++x;
            out.emplace_back(start, x - start);
        }
        return out;
    }
    bool lineEmpty(int line, int top = 20) const { return runs(line, top).empty(); }

    void box(const std::string& text, int right = 40, int strength = 255, Color565 colour = ColorWhite) {
        drawTextBox(font, Rect{10, 20, right, 300}, text, strength, colour, frame.data());
    }
};

using Runs = std::vector<std::pair<int, int>>;

TEST_F(TextDrawingTest, GlyphsAndTheirAdvance) {
    EXPECT_EQ(drawGlyph(font, 10, 20, 'W', 255, ColorWhite, frame.data()), 6);
    EXPECT_EQ(runs(0), (Runs{{10, 6}}));
    EXPECT_EQ(drawGlyph(font, 30, 20, ' ', 255, ColorWhite, frame.data()), Band / 4);
    EXPECT_EQ(drawGlyph(font, 30, 20, '\r', 255, ColorWhite, frame.data()), 0);
    EXPECT_EQ(drawGlyph(font, 30, 20, 'a', 255, ColorWhite, nullptr), 0);
    EXPECT_EQ(runs(0), (Runs{{10, 6}}));
    // The glyph fills exactly its band: nothing above or below.
    for (int x = 10; x < 16; ++x) {
        EXPECT_EQ(at(x, 19), 0);
        EXPECT_NE(at(x, 20), 0);
        EXPECT_NE(at(x, 23), 0);
        EXPECT_EQ(at(x, 24), 0);
    }
}

TEST_F(TextDrawingTest, LineDrawsOneGlyphAfterAnotherWithColourCodes) {
    drawTextLine(font, 10, 20, "a b#zW#ri", 255, ColorWhite, frame.data());
    // a at 10 (+4), space +2, b at 16 (+4), z at 20 (+4), W at 24 (+7), i at 31.
    EXPECT_EQ(runs(0), (Runs{{10, 3}, {16, 3}, {20, 3}, {24, 6}, {31, 1}}));
    EXPECT_NE(at(24, 21), 0);
    EXPECT_EQ(greenOf(at(31, 21)), 0) << "i is red after #r";
    EXPECT_GT(redOf(at(31, 21)), 0);
    EXPECT_GT(greenOf(at(24, 21)), 0) << "W is still white";

    // #f and #n are glyphs here; digits too.
    std::fill(frame.begin(), frame.end(), 0);
    drawTextLine(font, 10, 20, "#f#5", 255, ColorWhite, frame.data());
    EXPECT_EQ(runs(0), (Runs{{10, 3}, {14, 3}}));
}

TEST_F(TextDrawingTest, WordsWrapAtTheRightEdge) {
    // "aaaa" fits; the last word of the text is not measured and breaks between glyphs.
    // A space advances maxGlyphWidth / 2 = 4.
    box("aaaa bbbb");
    EXPECT_EQ(runs(0), (Runs{{10, 3}, {14, 3}, {18, 3}, {22, 3}, {30, 3}, {34, 3}, {38, 3}}));
    EXPECT_EQ(runs(1), (Runs{{10, 3}}));

    // A glyph that would start exactly at the right edge goes to the next line.
    std::fill(frame.begin(), frame.end(), 0);
    box("aaaa bbbb", 42);
    EXPECT_EQ(runs(0), (Runs{{10, 3}, {14, 3}, {18, 3}, {22, 3}, {30, 3}, {34, 3}, {38, 3}}));
    EXPECT_EQ(runs(1), (Runs{{10, 3}}));

    // With a delimiter after it the word is measured and moves to the next line whole.
    std::fill(frame.begin(), frame.end(), 0);
    box("aaaa bbbb ");
    EXPECT_EQ(runs(0), (Runs{{10, 3}, {14, 3}, {18, 3}, {22, 3}}));
    EXPECT_EQ(runs(1), (Runs{{10, 3}, {14, 3}, {18, 3}, {22, 3}}));
}

TEST_F(TextDrawingTest, WordWiderThanTheBoxStartsOnANewLine) {
    // W advances 7; the box is 20 wide. At the left edge the word still moves down,
    // leaving the first line empty. The fit test is made again for the rest of the
    // word at every glyph, so the word goes on a new line until its rest fits.
    box("WWWWW ", 30);
    EXPECT_TRUE(lineEmpty(0));
    for (int line = 1; line <= 3; ++line) EXPECT_EQ(runs(line), (Runs{{10, 6}})) << line;
    EXPECT_EQ(runs(4), (Runs{{10, 6}, {17, 6}}));

    std::fill(frame.begin(), frame.end(), 0);
    box("a WWWWW ", 30);
    EXPECT_EQ(runs(0), (Runs{{10, 3}}));
    for (int line = 1; line <= 3; ++line) EXPECT_EQ(runs(line), (Runs{{10, 6}})) << line;
    EXPECT_EQ(runs(4), (Runs{{10, 6}, {17, 6}}));

    // The last word is not measured: it breaks between glyphs at the edge.
    std::fill(frame.begin(), frame.end(), 0);
    box("a WWWWW", 30);
    EXPECT_EQ(runs(0), (Runs{{10, 3}, {18, 6}, {25, 6}}));
    EXPECT_EQ(runs(1), (Runs{{10, 6}, {17, 6}, {24, 6}}));
    EXPECT_TRUE(lineEmpty(2));
}

TEST_F(TextDrawingTest, LineBreaksSpacesAndTabs) {
    // Spaces at the start of a line are dropped; a space advances maxGlyphWidth / 2.
    box("ab\n  cd e");
    EXPECT_EQ(runs(0), (Runs{{10, 3}, {14, 3}}));
    EXPECT_EQ(runs(1), (Runs{{10, 3}, {14, 3}, {22, 3}}));

    // Tabs advance maxGlyphWidth (8) and wrap once they pass the right edge:
    // 18, 26, 34, 42 -> new line at 10, then 18; the word starts there.
    std::fill(frame.begin(), frame.end(), 0);
    box("\t\t\t\t\ta");
    EXPECT_TRUE(lineEmpty(0));
    EXPECT_EQ(runs(1), (Runs{{18, 3}}));

    // Characters without a glyph take no space.
    std::fill(frame.begin(), frame.end(), 0);
    box("a\rb\x01" "c");
    EXPECT_EQ(runs(0), (Runs{{10, 3}, {14, 3}, {18, 3}}));
}

TEST_F(TextDrawingTest, BoxMarkupCodes) {
    // A letter that is no code is swallowed with its "#", in the layout and the word width.
    box("a#zb");
    EXPECT_EQ(runs(0), (Runs{{10, 3}, {14, 3}}));

    // Colour codes.
    std::fill(frame.begin(), frame.end(), 0);
    box("#ra#lb#gc", 100);
    EXPECT_EQ(runs(0), (Runs{{10, 3}, {18, 3}}));  // b is black on black
    EXPECT_GT(redOf(at(10, 21)), 0);
    EXPECT_EQ(greenOf(at(10, 21)), 0);
    EXPECT_EQ(redOf(at(18, 21)), 0);
    EXPECT_GT(greenOf(at(18, 21)), 0);

    // Markup is left out of the word width: "#r" does not push "aaaa" to the next line.
    std::fill(frame.begin(), frame.end(), 0);
    box("aaaa#r#g#b#c ");
    EXPECT_EQ(runs(0), (Runs{{10, 3}, {14, 3}, {18, 3}, {22, 3}}));
}

TEST_F(TextDrawingTest, BoldDoublesGlyphsAtHalfStrength) {
    std::vector<uint16_t> reference(240 * 320, 0);
    drawTextBox(font, Rect{10, 20, 100, 300}, "a", 127, ColorWhite, reference.data());
    const uint16_t half = reference[21 * 240 + 10];
    ASSERT_NE(half, 0);

    // #f: drawn at x + 1 and at x, so one block 4 wide, with strength 255 >> 1.
    box("#fa#n b", 100);
    EXPECT_EQ(runs(0), (Runs{{10, 4}, {18, 3}}));
    EXPECT_EQ(at(10, 21), half) << "left column: only the second, half-strength draw";
    EXPECT_NE(at(11, 21), half) << "overlap: drawn twice";
    // #n stops the doubling but keeps the halving.
    for (int x = 18; x < 21; ++x) EXPECT_EQ(at(x, 21), half);
}

TEST_F(TextDrawingTest, StrengthDigitsAndClamping) {
    std::vector<uint16_t> full(240 * 320, 0);
    drawTextBox(font, Rect{10, 20, 100, 300}, "a", 255, ColorWhite, full.data());
    const uint16_t fullPixel = full[21 * 240 + 10];

    box("#9a", 100, 3);  // #9: 9 * 255 / 9 = 255
    EXPECT_EQ(at(10, 21), fullPixel);
    std::fill(frame.begin(), frame.end(), 0);
    box("a", 100, 5000);
    EXPECT_EQ(at(10, 21), fullPixel);
    std::fill(frame.begin(), frame.end(), 0);
    box("a", 100, -20);
    EXPECT_TRUE(lineEmpty(0));

    std::vector<uint16_t> third(240 * 320, 0);
    drawTextBox(font, Rect{10, 20, 100, 300}, "a", 3 * 255 / 9, ColorWhite, third.data());
    std::fill(frame.begin(), frame.end(), 0);
    box("#3a", 100, 255);
    EXPECT_EQ(at(10, 21), third[21 * 240 + 10]);
}

TEST_F(TextDrawingTest, NullFrameDrawsNothing) {
    drawTextBox(font, Rect{10, 20, 40, 300}, "aaaa bbbb", 255, ColorWhite, nullptr);
    drawTextLine(font, 10, 20, "aaaa", 255, ColorWhite, nullptr);
    EXPECT_TRUE(lineEmpty(0));
    EXPECT_EQ(drawGlyph(font, 10, 20, 'W', 255, ColorWhite, nullptr), 0);
}

}  // namespace

}  // namespace vantrel
