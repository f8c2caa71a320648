// The main menu driven by the stylus as the Menu state drives it: commands and
// toggles, the repeating arrows, the user-levels button that follows the
// collection, the slide, the flames and the hidden credits line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "GeneratedScreenTest.h"
#include "graphics/Primitives.h"
#include "screens/CreditsScroller.h"
#include "screens/MenuScreen.h"

namespace vantrel {

namespace {

struct Palette {
    Color565 entries[FlamePaletteSize];
    bool operator==(const Palette& other) const { return std::memcmp(entries, other.entries, sizeof entries) == 0; }
};

Palette currentTarget() {
    Palette p;
    std::copy_n(flameTarget, FlamePaletteSize, p.entries);
    return p;
}

Palette targetOf(void (*set)()) {
    const Palette saved = currentTarget();
    set();
    const Palette made = currentTarget();
    std::copy_n(saved.entries, FlamePaletteSize, flameTarget);
    return made;
}

class MenuScreenTest : public GeneratedScreenTest {
protected:
    MenuScreen menu;
    LoadedImage tyres;
    bool seenCollection = false;  // the Menu state's memory of the collection toggle

    void SetUp() override {
        GeneratedScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fake.time = LocalTime{12, 34, 56, 0};
        ASSERT_TRUE(menu.load());
        ASSERT_TRUE(tyres.loadImage("Kwix\\atires.png"));
        enter();
    }

    const ImageInfo& picture() const { return menu.background.info; }

    // The way in, as the state machine goes: the background, the slide, everything
    // drawn, cold flames.
    void enter() {
        blit(picture(), 0, 0, ScreenRect, frame(), false);
        for (int step = 0; step <= 30; ++step) menu.transition(true, step, frame());
        menu.drawAll(frame());
        clearBackBuffer();
    }

    // One interactive frame `ms` after the previous one, with the Menu state's
    // answer to a changed collection toggle. Returns the command it was left.
    MenuCommand menuFrame(uint32_t ms = 16) {
        fake.ticks += ms;
        const MenuCommand command = menu.interactiveFrame(tyres.info, frame());
        if (menu.collectionToggleOn() != seenCollection) {
            seenCollection = menu.collectionToggleOn();
            menu.showUserLevelsButton(seenCollection, frame());
        }
        return command;
    }

    // The command of the frame in which the stylus touches (x, y); lifts it after.
    MenuCommand tap(int x, int y) {
        pen(true, x, y);
        const MenuCommand command = menuFrame();
        pen(false, x, y);
        menuFrame();
        return command;
    }

    void selectCollection(bool user) {
        menu.setCollectionToggle(user, frame());
        seenCollection = user;
        menu.showUserLevelsButton(user, frame());
    }

    // The stylus comes down at (x, y) right after being at (fromX, fromY).
    void stroke(int fromX, int fromY, int x, int y) {
        inputState.prevPenX = fromX;
        inputState.prevPenY = fromY;
        pen(true, x, y);
    }

    // Starts the line with a fast stroke and lifts the stylus.
    void startCredits() {
        stroke(10, 230, 200, 230);
        menuFrame();
        pen(false, 200, 230);
        ASSERT_TRUE(menu.credits.active());
    }

    bool stripShowsPicture(const Rect& except = Rect{}) const {
        for (int y = CreditsStrip.top; y < CreditsStrip.bottom; ++y)
            for (int x = CreditsStrip.left; x < CreditsStrip.right; ++x) {
                const bool excepted = x >= except.left && x < except.right && y >= except.top && y < except.bottom;
                if (!excepted && at(x, y) != picture().pixel(x, y)) return false;
            }
        return true;
    }

    // Where the button shows up: its band-0 picture at `left` (clipped to the screen),
    // and the rest of its rows between its home and there shows the background.
    void expectButtonAt(const Button& button, int left) {
        const Rect home = button.homeRect;
        const int w = home.width();
        EXPECT_EQ(button.rect, (Rect{left, home.top, left + w, home.bottom}));
        const int visibleLeft = std::max(left, 0), visibleRight = std::min(left + w, 240);
        if (visibleLeft < visibleRight) {
            EXPECT_TRUE(showsBand(button.image.info, 0, Rect{visibleLeft, home.top, visibleRight, home.bottom},
                                  visibleLeft - left));
        }
        const int spanLeft = std::max(std::min(left, home.left), 0);
        const int spanRight = std::min(std::max(left + w, home.right), 240);
        for (int x = spanLeft; x < spanRight; ++x) {
            if (x >= visibleLeft && x < visibleRight) continue;
            EXPECT_TRUE(showsPicture(picture(), Rect{x, home.top, x + 1, home.bottom})) << "column " << x;
        }
    }
};

// The taps of the interactive menu: the command each leaves and the toggles it flips.
TEST_F(MenuScreenTest, TapsIssueTheirCommandsAndFlipTheToggles) {
    struct Case {
        const char* what;
        int x, y;
        bool userCollection;
        MenuCommand command;
        int32_t level;  // the level box after the tap, from 5
        bool collection, music, sound;
        Button MenuScreen::*pressed;  // the button that shows its pressed look, if any
    };
    const Case cases[] = {
        {"exit", 130, 305, false, MenuCommand::Exit, 5, false, false, false, &MenuScreen::exitButton},
        {"credits", 130, 285, false, MenuCommand::Credits, 5, false, false, false, &MenuScreen::creditsButton},
        {"help", 10, 305, false, MenuCommand::Help, 5, false, false, false, &MenuScreen::helpButton},
        {"play", 10, 285, false, MenuCommand::Play, 5, false, false, false, &MenuScreen::playButton},
        {"play, last pixel", 116, 296, false, MenuCommand::Play, 5, false, false, false, &MenuScreen::playButton},
        {"right of play", 117, 290, false, MenuCommand::None, 5, false, false, false, nullptr},
        {"user levels, user collection", 60, 30, true, MenuCommand::UserLevels, 5, true, false, false,
         &MenuScreen::userLevelsButton},
        {"user levels, maker's collection", 60, 30, false, MenuCommand::None, 5, false, false, false, nullptr},
        {"next level", 150, 150, false, MenuCommand::NextLevel, 6, false, false, false, &MenuScreen::nextArrow},
        {"previous level", 80, 150, false, MenuCommand::PreviousLevel, 4, false, false, false,
         &MenuScreen::previousArrow},
        {"collection on", 65, 50, false, MenuCommand::None, 5, true, false, false, nullptr},
        {"collection off", 65, 50, true, MenuCommand::None, 5, false, false, false, nullptr},
        {"music off", 25, 10, false, MenuCommand::None, 5, false, true, false, nullptr},
        {"sound off", 8, 10, false, MenuCommand::None, 5, false, false, true, nullptr},
        {"level number", 120, 150, false, MenuCommand::None, 5, false, false, false, nullptr},
        {"clock", 215, 12, false, MenuCommand::None, 5, false, false, false, nullptr},
        {"flames", 120, 230, false, MenuCommand::None, 5, false, false, false, nullptr},
        {"logo", 120, 100, false, MenuCommand::None, 5, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selectCollection(c.userCollection);
        menu.setMusicToggle(false, frame());
        menu.setSoundToggle(false, frame());
        menu.setLevel(5, true, frame());

        pen(true, c.x, c.y);
        EXPECT_EQ(menuFrame(), c.command);
        if (c.pressed) {
            const Button& b = menu.*c.pressed;
            EXPECT_TRUE(showsBand(b.image.info, 1, b.rect)) << "pressed look";
        }
        pen(false, c.x, c.y);
        EXPECT_EQ(menuFrame(), MenuCommand::None);
        if (c.pressed) {
            const Button& b = menu.*c.pressed;
            EXPECT_TRUE(showsBand(b.image.info, 0, b.rect)) << "released look";
        }
        EXPECT_EQ(menu.levelValue(), c.level);
        EXPECT_EQ(menu.collectionToggleOn(), c.collection);
        EXPECT_EQ(menu.musicToggleOn(), c.music);
        EXPECT_EQ(menu.soundToggleOn(), c.sound);
        // A toggle shows its value.
        for (const Button* t : {&menu.collectionToggle, &menu.musicToggle, &menu.soundToggle})
            EXPECT_TRUE(showsBand(t->image.info, t->toggleValue ? 1 : 0, t->rect));
    }
}

// Holding an arrow fires on the press and then every 180 ms, whatever the frame
// rate, and the level stays within the lowest and highest level.
TEST_F(MenuScreenTest, HeldArrowsRepeatEvery180MsWithinTheRange) {
    for (const uint32_t frameMs : {1u, 10u, 16u, 50u}) {
        SCOPED_TRACE(frameMs);
        menu.setLowestLevel(1);
        menu.setHighestLevel(4);
        menu.setLevel(1, true, frame());

        struct Hold {
            int x, y;
            MenuCommand command;
            std::vector<int32_t> levels;  // after each firing
        };
        const Hold holds[] = {{158, 150, MenuCommand::NextLevel, {2, 3, 4, 4, 4, 4}},
                              {84, 150, MenuCommand::PreviousLevel, {3, 2, 1, 1, 1, 1}}};
        for (const Hold& h : holds) {
            pen(true, h.x, h.y);
            std::vector<uint32_t> firedAt;
            std::vector<int32_t> levels;
            for (uint32_t t = 0; t < 1100; t += frameMs) {
                const MenuCommand command = menuFrame(t == 0 ? 16 : frameMs);
                if (command == MenuCommand::None) continue;
                EXPECT_EQ(command, h.command);
                firedAt.push_back(t);
                levels.push_back(menu.levelValue());
            }
            pen(false, h.x, h.y);
            EXPECT_EQ(menuFrame(), MenuCommand::None);
            ASSERT_FALSE(firedAt.empty());
            EXPECT_EQ(firedAt[0], 0u);
            for (size_t i = 1; i < firedAt.size(); ++i) {
                EXPECT_GT(firedAt[i] - firedAt[i - 1], RepeatInterval);
                EXPECT_LE(firedAt[i] - firedAt[i - 1], RepeatInterval + frameMs);
            }
            levels.resize(std::min(levels.size(), h.levels.size()));
            EXPECT_EQ(levels, h.levels);
        }
    }
}

// Pressed, then slid off onto the background with the stylus still down: the
// arrow stays pressed until the lift but no longer fires.
TEST_F(MenuScreenTest, AnArrowDoesNotFireWhileTheStylusIsOffIt) {
    menu.setLevel(3, true, frame());
    pen(true, 150, 150);
    EXPECT_EQ(menuFrame(), MenuCommand::NextLevel);
    pen(true, 120, 100);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(menuFrame(20), MenuCommand::None);
    EXPECT_EQ(menu.nextArrow.pressState, 1);
    EXPECT_EQ(menu.levelValue(), 4);
    pen(false, 120, 100);
    EXPECT_EQ(menuFrame(), MenuCommand::None);
    EXPECT_EQ(menu.nextArrow.pressState, 0);
}

// The tap that left the menu is not held into the next visit: Play comes back in
// its normal look, and the stylus down elsewhere does not play again.
TEST_F(MenuScreenTest, TheLeavingTapIsNotCarriedIntoTheNextVisit) {
    pen(true, 10, 285);
    ASSERT_EQ(menuFrame(), MenuCommand::Play);
    for (int step = 0; step <= 30; ++step) menu.transition(false, step, frame());
    pen(true, 120, 100);  // the stylus is down on the logo when the menu comes back

    enter();
    EXPECT_TRUE(showsBand(menu.playButton.image.info, 0, menu.playButton.rect));
    EXPECT_EQ(menuFrame(), MenuCommand::None);
    pen(false, 120, 100);
    EXPECT_EQ(menuFrame(), MenuCommand::None);
}

// The user-levels button is there only while the user collection is selected;
// hidden, its place shows the background and no tap reaches it.
TEST_F(MenuScreenTest, UserLevelsButtonFollowsTheCollectionToggle) {
    const Rect home = menu.userLevelsHome;
    const ImageInfo& art = menu.userLevelsButton.image.info;
    auto tapsOnTheButton = [&] {
        int32_t commands = 0;
        for (int x = home.left; x < home.right; x += 11)
            for (int y = home.top; y < home.bottom; y += 4) commands += tap(x, y) == MenuCommand::UserLevels;
        return commands;
    };

    // Maker's collection after the slide-in: hidden.
    EXPECT_FALSE(menu.userLevelsButtonShown());
    EXPECT_TRUE(showsPicture(picture(), home));
    EXPECT_EQ(tapsOnTheButton(), 0);

    EXPECT_EQ(tap(65, 50), MenuCommand::None);  // the collection toggle
    ASSERT_TRUE(menu.collectionToggleOn());
    EXPECT_TRUE(menu.userLevelsButtonShown());
    EXPECT_TRUE(showsBand(art, 0, home));
    EXPECT_GT(tapsOnTheButton(), 0);

    EXPECT_EQ(tap(65, 50), MenuCommand::None);
    EXPECT_FALSE(menu.collectionToggleOn());
    EXPECT_TRUE(showsPicture(picture(), home));
    EXPECT_EQ(tapsOnTheButton(), 0);

    // Through a slide out and in: it comes back with the user collection only.
    for (const bool user : {true, false}) {
        SCOPED_TRACE(user);
        selectCollection(user);
        for (int step = 0; step <= 30; ++step) menu.transition(false, step, frame());
        blit(picture(), 0, 0, ScreenRect, frame(), false);
        for (int step = 0; step <= 30; ++step) menu.transition(true, step, frame());
        menu.drawAll(frame());
        EXPECT_EQ(menu.userLevelsButtonShown(), user);
        EXPECT_TRUE(user ? showsBand(art, 0, home) : showsPicture(picture(), home));
        EXPECT_EQ(tapsOnTheButton() > 0, user);
    }
}

// The offsets of the slide (play and credits, help and exit in two groups, the
// user-levels button further), drawn over the background as a slide draws them.
// The grade row: hidden (the maker's levels), its arrows take no tap and Up and
// Down do nothing; shown with its arrows, they step the grade; shown for the
// daily puzzle, its text alone; hidden again, the background covers the row.
TEST_F(MenuScreenTest, GradeRowArrowsWorkOnlyWhileShown) {
    const Rect left = placeOf(MenuLayout, MenuControl::PreviousGrade).rect;
    const Rect right = placeOf(MenuLayout, MenuControl::NextGrade).rect;
    const Rect row{left.left, left.top, right.right, right.bottom};
    EXPECT_FALSE(menu.gradeRowShown());
    EXPECT_EQ(tap(left.left + 7, left.top + 8), MenuCommand::None);
    EXPECT_EQ(tap(right.left + 7, right.top + 8), MenuCommand::None);
    EXPECT_EQ(menu.keyCommand(KeyUp, frame()), MenuCommand::None);
    EXPECT_TRUE(showsPicture(picture(), row));

    menu.setGradeText("grade 2, 10-15 taps: 0 of 178 won", frame());
    menu.showGradeRow(true, true, frame());
    EXPECT_TRUE(showsBand(menu.previousGrade.image.info, 0, left));
    EXPECT_FALSE(showsPicture(picture(), Rect{left.right + 2, row.top, right.left - 2, row.bottom}));
    EXPECT_EQ(tap(left.left + 7, left.top + 8), MenuCommand::PreviousGrade);
    EXPECT_EQ(tap(right.left + 7, right.top + 8), MenuCommand::NextGrade);
    // Held for a second, an arrow steps the grade once.
    pen(true, right.left + 7, right.top + 8);
    int steps = 0;
    for (int i = 0; i < 60; ++i) steps += menuFrame() == MenuCommand::NextGrade ? 1 : 0;
    pen(false, right.left + 7, right.top + 8);
    menuFrame();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(menu.keyCommand(KeyUp, frame()), MenuCommand::NextGrade);
    EXPECT_EQ(menu.keyCommand(KeyDown, frame()), MenuCommand::PreviousGrade);

    menu.showGradeRow(true, false, frame());
    EXPECT_EQ(tap(left.left + 7, left.top + 8), MenuCommand::None);
    EXPECT_EQ(menu.keyCommand(KeyDown, frame()), MenuCommand::None);
    EXPECT_TRUE(showsPicture(picture(), left));

    menu.showGradeRow(false, false, frame());
    EXPECT_TRUE(showsPicture(picture(), row));
}

// The stars beside the best results: none drawn the line is the text alone, as it
// always was; with stars the line changes, and back to none it is as before.
TEST_F(MenuScreenTest, BestStarsShowBesideTheBestResults) {
    LoadedImage stars;
    ASSERT_TRUE(stars.loadImage("Kwix\\stars.png"));
    menu.attachStars(&stars.info);
    menu.setBestResults("best 00:12.5, 7 taps", frame());
    const std::vector<Color565> plain(frame(), frame() + 240 * 320);
    menu.setBestStars(2, frame());
    EXPECT_EQ(menu.bestStars(), 2);
    EXPECT_FALSE(std::equal(plain.begin(), plain.end(), frame()));
    // Only the line changed.
    for (int y = 0; y < 320; ++y) {
        if (y >= BestResultsRect.top && y < BestResultsRect.bottom) continue;
        for (int x = 0; x < 240; ++x) ASSERT_EQ(at(x, y), plain[static_cast<size_t>(y * 240 + x)]) << x << "," << y;
    }
    menu.setBestStars(9, frame());
    EXPECT_EQ(menu.bestStars(), 3);
    menu.setBestStars(0, frame());
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), frame()));
}

TEST_F(MenuScreenTest, SlideOffsetsAtAFewSteps) {
    struct Case {
        bool inward;
        int step;
        int play, help, credits, exit, userLevels;  // left edges
    };
    const Case cases[] = {
        {false, 0, -26, 6, 156, 124, 2},      {false, 10, -66, -8, 196, 138, -62},
        {false, 22, -115, -63, 245, 193, -140}, {false, 30, -115, -115, 245, 245, -140},
        {true, 0, -115, -82, 245, 212, -140}, {true, 15, -26, -22, 156, 152, 2},
        {true, 22, -3, 6, 133, 124, 39},      {true, 30, 6, 6, 124, 124, 53},
    };
    selectCollection(true);
    menu.setLevel(12, true, frame());
    for (const bool inward : {false, true}) {
        if (inward) blit(picture(), 0, 0, ScreenRect, frame(), false);
        for (int step = 0; step <= 30; ++step) {
            ASSERT_TRUE(menu.transition(inward, step, frame()));
            for (const Case& c : cases) {
                if (c.inward != inward || c.step != step) continue;
                SCOPED_TRACE(std::string(inward ? "in " : "out ") + std::to_string(step));
                expectButtonAt(menu.playButton, c.play);
                expectButtonAt(menu.helpButton, c.help);
                expectButtonAt(menu.creditsButton, c.credits);
                expectButtonAt(menu.exitButton, c.exit);
                expectButtonAt(menu.userLevelsButton, c.userLevels);
                // The level number and the clock fade: nothing of them at strength 0.
                const bool invisible = inward ? step == 0 : step == 30;
                EXPECT_EQ(showsPicture(picture(), menu.levelBox.rect), invisible);
                EXPECT_EQ(showsPicture(picture(), Rect{200, 8, 240, 18}), invisible);
            }
        }
    }
}

// Fed flames fade in from black under the tyre mask: where the mask is bright the
// picture stays, rows from the foot of the mask on are never drawn.
TEST_F(MenuScreenTest, FlamesBurnInTheirAreaBehindTheTyres) {
    for (int i = 0; i < 120; ++i) menuFrame(25);
    int burning = 0, hidden = 0;
    for (int y = 191; y < 269; ++y)
        for (int x = 6; x < 234; ++x) {
            if (y >= 252 && greenOf(tyres.info.pixel(x, y - 252)) == 63) {
                EXPECT_EQ(at(x, y), picture().pixel(x, y)) << x << "," << y;
                ++hidden;
            } else {
                burning += at(x, y) != ColorBlack;
            }
        }
    EXPECT_GT(burning, 228 * 78 / 4);
    EXPECT_GT(hidden, 100);
    EXPECT_TRUE(showsPicture(picture(), Rect{0, 269, 240, 282}));
    EXPECT_TRUE(showsPicture(picture(), Rect{0, 162, 240, 191}));
}

// The start gesture of the credits line: a jump of more than 110 pixels sideways
// and less than 10 up or down, ending in the flames, with the maker's collection.
TEST_F(MenuScreenTest, AFastStrokeAcrossTheFlamesStartsTheCreditsLine) {
    const Palette credits = targetOf(setCreditsFlameTarget);
    const Palette standard = targetOf(setStandardFlameTarget);
    ASSERT_FALSE(credits == standard);
    struct Case {
        const char* what;
        bool down;
        int fromX, fromY, x, y;
        bool userCollection;
        bool starts;
    };
    const Case cases[] = {
        {"fast stroke", true, 10, 230, 200, 232, false, true},
        {"right to left", true, 200, 230, 10, 230, false, true},
        {"111 pixels", true, 20, 230, 131, 230, false, true},
        {"110 pixels", true, 20, 230, 130, 230, false, false},
        {"slow stroke", true, 100, 230, 104, 230, false, false},
        {"9 pixels down", true, 10, 230, 200, 239, false, true},
        {"10 pixels down", true, 10, 230, 200, 240, false, false},
        {"top edge of the flames", true, 10, 190, 200, 190, false, true},
        {"above the flames", true, 10, 189, 200, 189, false, false},
        {"below the flames", true, 10, 275, 200, 275, false, false},
        {"pen up", false, 10, 230, 200, 230, false, false},
        {"user collection", true, 10, 230, 200, 230, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selectCollection(c.userCollection);
        menu.stopCredits(frame());
        ASSERT_FALSE(menu.credits.active());
        stroke(c.fromX, c.fromY, c.x, c.y);
        inputState.penDown = c.down;
        menuFrame();
        EXPECT_EQ(menu.credits.active(), c.starts);
        EXPECT_TRUE(currentTarget() == (c.starts ? credits : standard));
        pen(false, c.x, c.y);
        menuFrame();
    }
}

// A second stroke while the line runs does not start it again.
TEST_F(MenuScreenTest, ARunningLineIsNotRestarted) {
    startCredits();
    for (int i = 0; i < 30; ++i) menuFrame(40);
    const int32_t index = menu.credits.index();
    ASSERT_GT(index, 1);
    stroke(200, 230, 10, 230);
    menuFrame(40);
    EXPECT_TRUE(menu.credits.active());
    EXPECT_GE(menu.credits.index(), index);
}

// The line leaves at once when the user collection is switched on, or when the
// menu is left: the strip shows the background again and the flames head back to
// their standard colours.
TEST_F(MenuScreenTest, TheUserCollectionOrLeavingTheMenuStopsTheLine) {
    const Palette standard = targetOf(setStandardFlameTarget);
    for (const bool byToggle : {true, false}) {
        SCOPED_TRACE(byToggle ? "collection switched on" : "menu left");
        selectCollection(false);
        startCredits();
        for (int i = 0; i < 40; ++i) menuFrame(40);
        ASSERT_TRUE(menu.credits.active());
        ASSERT_FALSE(stripShowsPicture()) << "the line shows";
        if (byToggle) {
            EXPECT_EQ(tap(65, 50), MenuCommand::None);
            EXPECT_FALSE(menu.credits.active());
            // The user-levels button, shown again, covers part of the strip.
            EXPECT_TRUE(stripShowsPicture(menu.userLevelsHome));
            EXPECT_TRUE(showsBand(menu.userLevelsButton.image.info, 0, menu.userLevelsHome));
        } else {
            menu.stopCredits(frame());
            EXPECT_FALSE(menu.credits.active());
            EXPECT_TRUE(stripShowsPicture());
        }
        EXPECT_TRUE(currentTarget() == standard);
    }
}

// One pixel per 40 ms of tick count, at any frame rate: the first character is
// found exactly as far left of where it was drawn as 40 ms beats have passed.
TEST_F(MenuScreenTest, TheLineMovesOnePixelPer40MsAtAnyFrameRate) {
    const char first = CreditsText[0];
    const int width = large.glyphWidth(first);
    ASSERT_GT(width, 0);
    const Rect cell = CreditsScroller::GlyphCell;
    // The strip's columns [x, x + width) against the glyph as it stood after the first step.
    auto glyphAt = [&](const std::vector<uint16_t>& firstStep, int x) {
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int i = 0; i < width; ++i)
                if (at(x + i, y) != firstStep[(y - cell.top) * width + i]) return false;
        return true;
    };
    for (const uint32_t frameMs : {1u, 7u, 16u, 25u, 40u}) {
        SCOPED_TRACE(frameMs);
        menu.stopCredits(frame());
        stroke(10, 230, 200, 230);
        menuFrame();
        pen(false, 200, 230);
        ASSERT_TRUE(menu.credits.active());
        // Drawn at the cell's left edge and moved one pixel in the same step.
        std::vector<uint16_t> firstStep;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int i = 0; i < width; ++i) firstStep.push_back(at(cell.left - 1 + i, y));

        uint32_t elapsed = 0;
        while (elapsed + frameMs <= 2000) {
            elapsed += frameMs;
            menuFrame(frameMs);
        }
        const int steps = static_cast<int>(elapsed / CreditsScroller::StepInterval) + 1;
        EXPECT_TRUE(glyphAt(firstStep, cell.left - steps));
        EXPECT_FALSE(glyphAt(firstStep, cell.left - steps + 1));
        EXPECT_FALSE(glyphAt(firstStep, cell.left - steps - 1));
    }
}

// Left alone, the line runs through its text, scrolls the last character out
// and ends, giving the strip and the flames back.
TEST_F(MenuScreenTest, TheLineEndsByItselfAfterTheText) {
    int steps = 0;
    for (size_t i = 0; i + 1 < CreditsText.size(); ++i)
        steps += CreditsText[i] == ' ' ? large.maxGlyphWidth() / 2 : large.glyphWidth(CreditsText[i]) + 1;
    steps += 1 + CreditsScroller::ScrollOutSteps + 1;  // the last character, the way out, the end

    startCredits();  // the first step
    int frames = 1;
    while (menu.credits.active() && frames < steps + 100) {
        menuFrame(40);
        ++frames;
    }
    EXPECT_EQ(frames, steps);
    EXPECT_FALSE(menu.credits.active());
    EXPECT_TRUE(stripShowsPicture());
    EXPECT_TRUE(currentTarget() == targetOf(setStandardFlameTarget));
}

// The text names the team, the libraries and thanks the players, and every
// character fits the cell it is drawn into.
TEST_F(MenuScreenTest, TheCreditsTextNamesTheTeamAndTheLibrariesAndFitsItsCell) {
    const std::string text(CreditsText);
    for (const char* part : {"the Vantrel team", "SDL2,", "SDL2_image", "Cairo", "DejaVu", "GoogleTest",
                             "thank you for playing"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_EQ(text.back(), ' ') << "the last character is never drawn";
    for (const char c : text) {
        if (c == ' ') continue;
        EXPECT_TRUE(BitmapFont::hasGlyph(c)) << c;
        EXPECT_LE(large.glyphWidth(c), CreditsScroller::GlyphCell.width()) << c;
    }
}

// A missing picture makes the load fail with the message of the failing part.
TEST_F(MenuScreenTest, LoadFailsWithTheMessageOfTheMissingPicture) {
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"level.jpg", "Error: could not load bitmap <Kwix\\level.jpg>"},
        {"but_07.png", "Could not load control bitmap <Kwix\\but_07.png>"},
        {"but_26.png", "Could not load control bitmap <Kwix\\but_26.png>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir.at(std::string("Kwix/") + c.file);
        const std::string saved = dir.read(std::string("Kwix/") + c.file);
        std::filesystem::remove(path);
        fake.messages.clear();
        MenuScreen other;
        EXPECT_FALSE(other.load());
        ASSERT_FALSE(fake.messages.empty());
        EXPECT_EQ(fake.messages.back(), c.message);
        dir.write(std::string("Kwix/") + c.file, saved);
    }
    // Without the fonts the level number and the clock cannot be made.
    resetFonts();
    MenuScreen withoutFonts;
    EXPECT_FALSE(withoutFonts.load());
}

}  // namespace

}  // namespace vantrel
