#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "graphics/Blend565.h"
#include "ui/TextBox.h"

namespace vantrel {

namespace {

// A background that is never one of the text colours (its red field stays below 16).
Color565 groundPixel(int x, int y) { return rgb565(x % 16, y % 64, 3); }

class TextBoxTest : public UiTest {
protected:
    LoadedImage background;
    TextBox box;

    void SetUp() override {
        UiTest::SetUp();
        BitmapHandle picture = Bitmap::create(240, 320);
        ASSERT_TRUE(picture);
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 240; ++x) picture->setPixel(x, y, groundPixel(x, y));
        ASSERT_TRUE(background.adopt(std::move(picture)));
    }

    void init(const Rect& r, const std::string& text, int32_t alignment, int32_t typing) {
        ASSERT_TRUE(box.initTextBox(r, text, &font, &background.info, ColorWhite, alignment, typing));
    }

    // Types the whole text; returns the number of steps that did not finish.
    int typeAll(int strength = 255) {
        int steps = 0;
        while (box.drawText(strength, TypeStep, frame()) == 0 && steps < 1000) ++steps;
        return steps;
    }

    void paintGround() {
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 240; ++x) frameMemory[static_cast<size_t>(y) * 240 + x] = groundPixel(x, y);
    }
    // Runs of pixels in row y that differ from the background.
    Runs inkRuns(int y) const {
        Runs out;
        for (int x = 0; x < 240; ++x) {
            if (at(x, y) == groundPixel(x, y)) continue;
            const int start = x;
            while (x < 240 && at(x, y) != groundPixel(x, y)) ++x;
            out.emplace_back(start, x - start);
        }
        return out;
    }

    // A glyph's full ink covers 247 of 255 of the pixel under it.
    static Color565 ink(Color565 colour, int x, int y) { return blend565(colour, groundPixel(x, y), 247); }
    // Runs of pixels in row y inked with the colour over the background.
    Runs inkRunsOf(int y, Color565 colour) const {
        Runs out;
        for (int x = 0; x < 240; ++x) {
            if (at(x, y) != ink(colour, x, y)) continue;
            const int start = x;
            while (x < 240 && at(x, y) == ink(colour, x, y)) ++x;
            out.emplace_back(start, x - start);
        }
        return out;
    }
    // Every pixel of the rectangle is the background or inked with the colour.
    bool onlyGroundOr(const Rect& r, Color565 colour) const {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (at(x, y) != groundPixel(x, y) && at(x, y) != ink(colour, x, y)) return false;
        return true;
    }
};

TEST_F(TextBoxTest, NeedsAFontAndABackground) {
    EXPECT_FALSE(box.initTextBox(Rect{0, 0, 10, 10}, "x", nullptr, &background.info, ColorWhite, 0, 0));
    EXPECT_FALSE(box.initTextBox(Rect{0, 0, 10, 10}, "x", &font, nullptr, ColorWhite, 0, 0));
    EXPECT_EQ(box.drawText(255, 0, frame()), 0);
    EXPECT_EQ(runs(5), Runs{}) << "an uninitialised box draws nothing";

    init(Rect{1, 2, 30, 40}, "hello", AlignRight, 1);
    EXPECT_EQ(box.rect, (Rect{1, 2, 30, 40}));
    EXPECT_EQ(box.homeRect, box.rect);
    EXPECT_EQ(box.text, "hello");
    EXPECT_EQ(box.length, 5);
    EXPECT_EQ(box.typingPosition, 0);
    EXPECT_EQ(runs(5), Runs{}) << "initialising draws nothing";
}

TEST_F(TextBoxTest, StaticTextIsAlignedAndCentredVertically) {
    // "ab" measures 6; the box is 40 wide and 10 high, the font 4: text rows 103..106.
    struct Case {
        int32_t alignment;
        Runs ink;
    };
    const Case cases[] = {
        {AlignCentre, {{37, 3}, {41, 3}}},
        {AlignLeft, {{20, 3}, {24, 3}}},
        {AlignRight, {{54, 3}, {58, 3}}},
        {7, {}},  // no such alignment: the background only
    };
    const Rect r{20, 100, 60, 110};
    for (const Case& k : cases) {
        paintGround();
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) frameMemory[static_cast<size_t>(y) * 240 + x] = 0;
        init(r, "ab", k.alignment, 0);
        EXPECT_EQ(box.drawText(255, 2, frame()), 0);
        EXPECT_EQ(inkRunsOf(103, ColorWhite), k.ink) << k.alignment;
        EXPECT_EQ(inkRunsOf(106, ColorWhite), k.ink) << k.alignment;
        EXPECT_EQ(inkRunsOf(102, ColorWhite), Runs{});
        EXPECT_EQ(inkRunsOf(107, ColorWhite), Runs{});
        EXPECT_TRUE(onlyGroundOr(r, ColorWhite)) << "the rectangle is repainted from the background";
        EXPECT_EQ(at(19, 103), groundPixel(19, 103));
        // measureText leaves out the gaps between glyphs: right-aligned text ends
        // one pixel past the rectangle.
        EXPECT_EQ(at(61, 103), groundPixel(61, 103));
    }
}

TEST_F(TextBoxTest, TextWiderThanTheBoxIsCutWithDotsAndLeavesNothingOutside) {
    // Every glyph of the test font takes 3 pixels and 1 after it: "aa..." is 20.
    struct Case {
        const char* text;
        int width;
        const char* shown;
    };
    const Case cases[] = {
        {"ab", 20, "ab"},
        {"aaaaa", 20, "aaaaa"},
        {"aaaaaa", 20, "aa..."},
        {"a#raaaaaa", 20, "a#ra..."},  // a colour code is kept whole
        {"aa#raaaa", 15, "..."},
        {"aaaaaa", 11, ""},            // too narrow even for the dots
    };
    for (const Case& c : cases) EXPECT_EQ(fittedText(font, c.text, c.width), c.shown) << c.text << " in " << c.width;

    // Drawn centred, the cut text starts at the box's left and ends inside it; a
    // short text drawn next leaves nothing of it.
    const Rect r{100, 50, 120, 60};
    init(r, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", AlignCentre, 0);
    paintGround();
    box.drawText(255, 0, frame());
    EXPECT_EQ(inkRunsOf(53, ColorWhite), (Runs{{100, 3}, {104, 3}, {108, 3}, {112, 3}, {116, 3}}));
    box.setText("a", true, frame());
    EXPECT_EQ(inkRunsOf(53, ColorWhite), (Runs{{108, 3}}));
}

TEST_F(TextBoxTest, StaticTextStrengthIsClampedAndColourCodesApply) {
    init(Rect{20, 100, 60, 110}, "a#rb", AlignLeft, 0);
    box.drawText(9999, 0, frame());
    EXPECT_EQ(inkRunsOf(103, ColorWhite), (Runs{{20, 3}}));
    EXPECT_EQ(inkRunsOf(103, ColorRed), (Runs{{24, 3}}));
}

TEST_F(TextBoxTest, NumbersAndRedraws) {
    init(Rect{20, 100, 60, 110}, "", AlignLeft, 0);
    box.setNumber(-5, true, nullptr);
    EXPECT_EQ(box.text, "-5");
    EXPECT_EQ(box.getValue(), -5);
    EXPECT_EQ(box.length, 2);
    EXPECT_EQ(runs(103), Runs{}) << "no frame, no drawing";

    box.setNumber(-5, false, frame());
    EXPECT_EQ(runs(103), Runs{}) << "not asked to redraw";

    box.setNumber(-2147483647 - 1, true, frame());
    EXPECT_EQ(box.text, "-2147483648");
    box.setText("42", true, frame());
    EXPECT_EQ(box.getValue(), -2147483647 - 1) << "a text does not change the value";
    EXPECT_EQ(inkRunsOf(103, ColorWhite), (Runs{{20, 3}, {24, 3}}));
}

TEST_F(TextBoxTest, TypingAColourCodeTakesNoStepOfItsOwn) {
    init(Rect{10, 20, 100, 300}, "#bAB", AlignCentre, 1);
    clearFrame();
    EXPECT_EQ(box.drawText(255, TypeRestart, frame()), 0);
    EXPECT_TRUE(onlyGroundOr(box.rect, ColorWhite)) << "the restart repaints the rectangle";
    EXPECT_EQ(inkRunsOf(20, ColorBlue), Runs{});

    EXPECT_EQ(box.drawText(255, TypeStep, frame()), 0);
    EXPECT_EQ(inkRunsOf(20, ColorBlue), (Runs{{10, 3}}));
    EXPECT_EQ(box.drawText(255, TypeStep, frame()), 0);
    EXPECT_EQ(inkRunsOf(20, ColorBlue), (Runs{{10, 3}, {14, 3}}));
    EXPECT_EQ(box.drawText(255, TypeStep, frame()), 1);
    EXPECT_EQ(box.drawText(255, TypeStep, frame()), 1);
    EXPECT_EQ(box.colour, ColorWhite) << "the box keeps the colour its owner gave it";
}

TEST_F(TextBoxTest, TypingALineBreakAndSpacesContinuesAtTheLeftEdge) {
    init(Rect{10, 20, 100, 300}, "a\n  b c", AlignCentre, 1);
    box.drawText(255, TypeRestart, frame());
    EXPECT_EQ(typeAll(), 3);
    EXPECT_EQ(inkRunsOf(21, ColorWhite), (Runs{{10, 3}}));
    // b at the left edge of the next line; the space after it advances 8 / 2.
    EXPECT_EQ(inkRunsOf(25, ColorWhite), (Runs{{10, 3}, {18, 3}}));
}

TEST_F(TextBoxTest, TypedTextLooksLikeTheTextDrawnAtOnce) {
    const std::string text = "The #rquick\tbrown fox\njumps #gover the\r lazy  dog WWWWWWWWWW #f bold #y#7end";
    init(Rect{10, 20, 70, 300}, text, AlignCentre, 1);
    box.drawText(255, TypeAll, frame());
    const std::vector<uint16_t> atOnce = frameMemory;

    clearFrame();
    box.drawText(255, TypeRestart, frame());
    int glyphs = 0;
    for (char c : text) glyphs += BitmapFont::hasGlyph(c) ? 1 : 0;
    glyphs -= 10;  // the "#" and the letter of #r #g #f #y #7 are not drawn
    EXPECT_EQ(typeAll(), glyphs);
    EXPECT_TRUE(frameMemory == atOnce);
}

TEST_F(TextBoxTest, RetypingStartsAgainInTheBoxColour) {
    init(Rect{10, 20, 100, 300}, "A#rB", AlignCentre, 1);
    box.drawText(255, TypeRestart, frame());
    typeAll();
    EXPECT_EQ(inkRunsOf(20, ColorRed), (Runs{{14, 3}}));

    box.drawText(255, TypeRestart, frame());
    EXPECT_EQ(inkRunsOf(20, ColorRed), Runs{});
    box.drawText(255, TypeStep, frame());
    EXPECT_EQ(inkRunsOf(20, ColorWhite), (Runs{{10, 3}}));
}

TEST_F(TextBoxTest, BoldAndStrengthCodesOfTheTypewriter) {
    init(Rect{10, 20, 100, 300}, "#fa#nb#9c#3d#zXe", AlignCentre, 1);
    paintGround();
    box.drawText(100, TypeRestart, frame());  // the restart's strength is the start value
    EXPECT_EQ(box.strength, 100);

    box.drawText(255, TypeStep, frame());
    EXPECT_TRUE(box.bold);
    EXPECT_EQ(box.strength, 127) << "#f halves the strength of this step";
    EXPECT_EQ(inkRuns(21), (Runs{{10, 4}})) << "bold: drawn at x + 1 and at x";
    EXPECT_EQ(inkRunsOf(21, ColorWhite), Runs{}) << "at half strength";

    box.drawText(200, TypeStep, frame());
    EXPECT_FALSE(box.bold);
    EXPECT_EQ(box.strength, 200) << "#n restores the strength of this step";
    box.drawText(255, TypeStep, frame());
    EXPECT_EQ(box.strength, 255);
    EXPECT_EQ(inkRunsOf(21, ColorWhite), (Runs{{18, 3}})) << "a at 10, b at 14, c at full strength at 18";
    box.drawText(255, TypeStep, frame());
    EXPECT_EQ(box.strength, 85);

    // An unknown code ends a step without drawing; then X and e follow.
    const std::vector<uint16_t> before = frameMemory;
    EXPECT_EQ(box.drawText(255, TypeStep, frame()), 0);
    EXPECT_TRUE(frameMemory == before);
    EXPECT_EQ(box.drawText(255, TypeStep, frame()), 0);
    EXPECT_EQ(box.drawText(255, TypeStep, frame()), 0);
    EXPECT_EQ(box.drawText(255, TypeStep, frame()), 1);
}

TEST_F(TextBoxTest, OtherStepKindsAndAShorterTextWhileTyping) {
    init(Rect{10, 20, 100, 300}, "abcdef", AlignCentre, 1);
    box.drawText(255, TypeRestart, frame());
    box.drawText(255, TypeStep, frame());
    box.drawText(255, TypeStep, frame());
    box.drawText(255, TypeStep, frame());

    const std::vector<uint16_t> before = frameMemory;
    EXPECT_EQ(box.drawText(255, 0, frame()), 0);
    EXPECT_EQ(box.drawText(255, 4, frame()), 0);
    box.setText("x", true, frame());
    EXPECT_TRUE(frameMemory == before) << "kinds other than 1, 2 and 3 draw nothing";

    // The text became shorter than the typing position: typing is over.
    EXPECT_EQ(box.drawText(255, TypeStep, frame()), 1);
    box.drawText(255, TypeRestart, frame());
    EXPECT_EQ(box.drawText(255, TypeStep, frame()), 0);
    EXPECT_EQ(box.drawText(255, TypeStep, frame()), 1);
    EXPECT_EQ(inkRunsOf(21, ColorWhite), (Runs{{10, 3}}));

    // A "#" at the very end marks nothing.
    box.setText("#", false, nullptr);
    box.drawText(255, TypeRestart, frame());
    EXPECT_EQ(box.drawText(255, TypeStep, frame()), 0);
    EXPECT_EQ(box.drawText(255, TypeStep, frame()), 1);
}

}  // namespace

}  // namespace vantrel
