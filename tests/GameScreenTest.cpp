// The game screen driven with the stylus: the commands of its buttons, the
// toggles, the two button rows sliding with their own easings over a background
// that is repainted where they leave, the clock fading with the slide, and the
// countdown operations the play state uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ScreenPictures.h"
#include "base/GameState.h"
#include "base/InputState.h"
#include "graphics/Blend565.h"
#include "play/GameScreen.h"
#include "play/Level.h"

namespace vantrel {

namespace {

constexpr Rect rectOf(GameControl control) { return placeOf(GameScreenLayout, control).rect; }

Rect shifted(const Rect& r, int32_t dx) { return Rect{r.left + dx, r.top, r.right + dx, r.bottom}; }
// The part of a box that lies on the screen (the clock's box reaches past its right edge).
Rect onScreen(const Rect& r) { return Rect{r.left, r.top, std::min(r.right, ScreenWidth), r.bottom}; }

class GameScreenTest : public ScreenPicturesTest {
protected:
    GameScreen screen;

    void SetUp() override {
        ScreenPicturesTest::SetUp();
        writeBackground("game.png", 7);
        writeLayoutPictures(GameScreenLayout, 0x1111);
        ASSERT_TRUE(screen.load());
        ASSERT_TRUE(fake.messages.empty());
    }

    // The glyph pixel at the clock's top-left corner: the test font draws every
    // glyph as a block from the box's left edge, vertically centred (3 rows down).
    uint16_t clockInk() const { return at(191, 15); }
    uint16_t expectedInk(int strength) const {
        return inkOver(screen.background.info.pixel(191, 15), strength, screen.clock.colour);
    }
};

TEST_F(GameScreenTest, EachButtonIssuesItsCommandOncePerPress) {
    struct Case {
        const char* name;
        Rect rect;
        GameCommand command;
    };
    const Case cases[] = {
        {"restart", rectOf(GameControl::Restart), GameCommand::Restart},
        {"pause", rectOf(GameControl::Pause), GameCommand::Pause},
        {"menu", rectOf(GameControl::Menu), GameCommand::Menu},
        {"exit", rectOf(GameControl::Exit), GameCommand::Exit},
        {"music toggle", rectOf(GameControl::MusicToggle), GameCommand::None},
        {"sound toggle", rectOf(GameControl::SoundToggle), GameCommand::None},
        {"clock", onScreen(rectOf(GameControl::Clock)), GameCommand::None},
        {"board", BoardArea, GameCommand::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tap(screen, c.rect), c.command);
        // The corners of the rectangle belong to the button too.
        EXPECT_EQ(frameWithPen(screen, true, c.rect.left, c.rect.top), c.command);
        frameWithPen(screen, false);
        EXPECT_EQ(frameWithPen(screen, true, c.rect.right - 1, c.rect.bottom - 1), c.command);
        frameWithPen(screen, false);
    }
}

TEST_F(GameScreenTest, HoldingAButtonOrSlidingOffItDoesNotRepeat) {
    EXPECT_EQ(frameWithPen(screen, true, 60, 290), GameCommand::Restart);
    for (int i = 0; i < 5; ++i) {
        fake.ticks += 200;
        EXPECT_EQ(frameWithPen(screen, true, 60, 290), GameCommand::None) << "held on the button";
    }
    // Onto the board: the button stays pressed until the lift, and issues nothing.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(frameWithPen(screen, true, 120, 100), GameCommand::None) << "held off the button";
    EXPECT_EQ(screen.restartButton.pressState, 1);
    frameWithPen(screen, false);
    EXPECT_EQ(frameWithPen(screen, true, 60, 290), GameCommand::Restart) << "a new press";
}

TEST_F(GameScreenTest, TheLastButtonClickedInAFrameWins) {
    // The stylus presses one control at a time; the order matters for buttons
    // whose press was reported outside the stylus tracking.
    struct Case {
        Button GameScreen::*first;
        Button GameScreen::*second;
        GameCommand command;
    };
    const Case cases[] = {
        {&GameScreen::exitButton, &GameScreen::menuButton, GameCommand::Menu},
        {&GameScreen::menuButton, &GameScreen::pauseButton, GameCommand::Pause},
        {&GameScreen::restartButton, &GameScreen::exitButton, GameCommand::Restart},
        {&GameScreen::pauseButton, &GameScreen::restartButton, GameCommand::Restart},
        {&GameScreen::exitButton, &GameScreen::pauseButton, GameCommand::Pause},
    };
    for (const Case& c : cases) {
        (screen.*c.first).setState(1, frame());
        (screen.*c.second).setState(1, frame());
        EXPECT_EQ(frameWithPen(screen, false), c.command);
        (screen.*c.first).setState(0, frame());
        (screen.*c.second).setState(0, frame());
    }
}

TEST_F(GameScreenTest, TogglesFlipOncePerPressAndIssueNoCommand) {
    EXPECT_FALSE(screen.musicOff());
    EXPECT_FALSE(screen.soundOff());

    clearFrame(Untouched);
    frameWithPen(screen, true, 27, 10);
    EXPECT_TRUE(screen.musicOff());
    EXPECT_TRUE(showsButton(screen.musicToggle, rectOf(GameControl::MusicToggle), 1)) << "drawn lit";
    frameWithPen(screen, true, 27, 10);
    EXPECT_TRUE(screen.musicOff()) << "holding flips once";
    frameWithPen(screen, false);
    EXPECT_TRUE(screen.musicOff());
    EXPECT_FALSE(screen.soundOff());

    frameWithPen(screen, true, 10, 10);
    frameWithPen(screen, false);
    EXPECT_TRUE(screen.soundOff());
    EXPECT_EQ(frameWithPen(screen, true, 27, 10), GameCommand::None) << "a toggle issues no command";
    frameWithPen(screen, false);
    EXPECT_FALSE(screen.musicOff()) << "a second press flips back";
    EXPECT_EQ(fake.cues, (std::vector<std::string>(3, "Kwix\\Tick1.wav")));

    // Set from the settings: nothing is drawn.
    clearFrame(Untouched);
    screen.setMusicOff(true);
    screen.setSoundOff(false);
    EXPECT_TRUE(screen.musicOff());
    EXPECT_FALSE(screen.soundOff());
    EXPECT_TRUE(untouched({0, 0, 40, 24}));
}

// H, the help key elsewhere, and the gamepad's hint button ask for a hint
// during play, without the buttons' click: the hint has its own mark or note.
TEST_F(GameScreenTest, HAndTheHintButtonAskForAHintWithoutAClick) {
    for (int32_t key : {KeyHelp, KeyHint}) {
        fake.cues.clear();
        EXPECT_EQ(screen.keyCommand(key, frame()), GameCommand::Hint) << key;
        EXPECT_TRUE(fake.cues.empty()) << key;
    }
    EXPECT_EQ(screen.keyCommand(KeyRestart, frame()), GameCommand::Restart);
    EXPECT_FALSE(fake.cues.empty()) << "the restart key clicks";
}

TEST_F(GameScreenTest, TheTwoButtonRowsSlideWithTheirOwnEasings) {
    // The distance is a button's width plus 10: 121 pixels.
    struct Case {
        bool inward;
        int32_t step;
        int32_t upper;  // restart and menu
        int32_t lower;  // pause and exit
    };
    const Case cases[] = {
        {true, 0, 121, 88},  {true, 1, 121, 84}, {true, 10, 57, 48}, {true, 20, 14, 8}, {true, 22, 9, 0},
        {true, 25, 3, 0},    {true, 30, 0, 0},   {false, 0, 32, 0},  {false, 15, 92, 32}, {false, 22, 121, 69},
        {false, 30, 121, 121},
    };
    // Pause was pressed when the screen left; the screen has seen no lift since.
    frameWithPen(screen, true, 60, 307);
    ASSERT_EQ(screen.pauseButton.pressState, 1);
    fake.cues.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.inward ? "in" : "out") << " step " << c.step);
        clearFrame(Untouched);
        ASSERT_TRUE(screen.transition(c.inward, c.step, frame()));
        const Rect restart = shifted(rectOf(GameControl::Restart), -c.upper);
        const Rect menu = shifted(rectOf(GameControl::Menu), c.upper);
        const Rect pause = shifted(rectOf(GameControl::Pause), -c.lower);
        const Rect exit = shifted(rectOf(GameControl::Exit), c.lower);
        EXPECT_EQ(screen.restartButton.rect, restart);
        EXPECT_EQ(screen.menuButton.rect, menu);
        EXPECT_EQ(screen.pauseButton.rect, pause);
        EXPECT_EQ(screen.exitButton.rect, exit);
        EXPECT_TRUE(showsButton(screen.restartButton, restart, 0));
        EXPECT_TRUE(showsButton(screen.menuButton, menu, 0));
        EXPECT_TRUE(showsButton(screen.pauseButton, pause, 0)) << "at rest";
        EXPECT_TRUE(showsButton(screen.exitButton, exit, 0));
        // Left of the left button, between the two, right of the right one.
        for (const auto& [left, right] : {std::pair{restart, menu}, std::pair{pause, exit}}) {
            EXPECT_TRUE(showsBackground(screen, {0, left.top, left.left, left.bottom}));
            EXPECT_TRUE(showsBackground(screen, {left.right, left.top, right.left, left.bottom}));
            EXPECT_TRUE(showsBackground(screen, {right.right, left.top, 240, left.bottom}));
        }
        // The board, the gap between the rows and the edges below stay as they were.
        EXPECT_TRUE(untouched({0, 22, 240, 282}));
        EXPECT_TRUE(untouched({0, 297, 240, 300}));
        EXPECT_TRUE(untouched({0, 315, 240, 320}));
        // The toggles are drawn in place.
        EXPECT_TRUE(showsButton(screen.musicToggle, rectOf(GameControl::MusicToggle), 0));
        EXPECT_TRUE(showsButton(screen.soundToggle, rectOf(GameControl::SoundToggle), 0));
    }
    EXPECT_EQ(fake.cues, (std::vector<std::string>{"Kwix\\MenuOpen.wav"})) << "once, at step 1 coming in";
}

TEST_F(GameScreenTest, TheClockFadesWithTheSlide) {
    screen.setTimeLimit(50000);
    screen.restartClock();
    struct Case {
        bool inward;
        int32_t step;
        int strength;
    };
    const Case cases[] = {
        {true, 0, 0}, {true, 15, 127}, {true, 29, 246}, {true, 30, 255}, {false, 0, 255}, {false, 10, 170},
        {false, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.inward ? "in" : "out") << " step " << c.step);
        clearFrame(Untouched);
        screen.transition(c.inward, c.step, frame());
        EXPECT_EQ(clockInk(), expectedInk(c.strength));
        EXPECT_EQ(screen.clock.text, "00:00:50.0");
        EXPECT_TRUE(showsBackground(screen, {191, 12, 240, 15})) << "the box is repainted first";
    }

    // Paused (coming back from the pause screen), the clock still fades in with
    // the time it stopped at.
    fake.ticks += 12300;
    screen.drawClock(frame());
    screen.pauseClock();
    fake.ticks += 5000;
    clearFrame(Untouched);
    screen.transition(true, 15, frame());
    EXPECT_EQ(clockInk(), expectedInk(127));
    EXPECT_EQ(screen.clock.text, "00:00:37.7");

    // Leaving, the clock fades with the time it showed last: no counting, no
    // warnings after the level has ended.
    screen.resumeClock();
    fake.ticks += 30000;
    screen.drawClock(frame());
    ASSERT_EQ(screen.clock.text, "00:00:07.7");
    fake.cues.clear();
    fake.ticks += 2000;
    screen.transition(false, 6, frame());
    EXPECT_EQ(screen.clock.text, "00:00:07.7");
    EXPECT_NE(screen.clock.colour, ColorWhite) << "the warning pulse";
    EXPECT_EQ(clockInk(), expectedInk(204));
    EXPECT_TRUE(fake.cues.empty());
}

TEST_F(GameScreenTest, CountdownOperations) {
    // Until a level's limit is set the clock counts from 60 s.
    EXPECT_EQ(screen.clock.limit, 60000);
    EXPECT_EQ(screen.clock.value, 0) << "shown as 0 right after loading";

    for (int32_t given : {0, -1, -30000}) {
        screen.setTimeLimit(given);
        EXPECT_EQ(screen.clock.limit, Level::DefaultTimeLimit) << given << " plays as the default";
    }
    screen.setTimeLimit(50000);
    screen.restartClock();
    fake.ticks += 20000;
    screen.drawClock(frame());
    EXPECT_EQ(screen.clock.text, "00:00:30.0");
    EXPECT_EQ(screen.elapsedTimePhrase(), "20 seconds");
    EXPECT_FALSE(screen.timeUp());

    // Paused for a while (and asked twice): no time passes.
    screen.pauseClock();
    fake.ticks += 7000;
    screen.pauseClock();
    fake.ticks += 3000;
    screen.drawClock(frame());
    screen.resumeClock();
    screen.resumeClock();  // a second resume must not move the start
    fake.ticks += 5000;
    screen.drawClock(frame());
    EXPECT_EQ(screen.clock.value, 25000);
    EXPECT_EQ(screen.elapsedTimePhrase(), "25 seconds");

    fake.ticks += 25000;
    screen.drawClock(frame());
    EXPECT_TRUE(screen.timeUp());
    EXPECT_EQ(screen.clock.text, "00:00:00.0");
    EXPECT_EQ(screen.clock.colour, ColorRed);
    screen.restartClock();
    fake.ticks += 100;
    screen.drawClock(frame());
    EXPECT_FALSE(screen.timeUp());
    EXPECT_EQ(screen.clock.text, "00:00:49.9");
}

TEST_F(GameScreenTest, LoadFailsWithoutAPictureOrTheSmallFont) {
    for (const std::string file : {"game.png", "but_04.png", "but_03.png", "but_26.png"}) {
        SCOPED_TRACE(file);
        std::filesystem::rename(dir.at("Kwix/" + file), dir.at("missing"));
        fake.messages.clear();
        GameScreen broken;
        EXPECT_FALSE(broken.load());
        ASSERT_FALSE(fake.messages.empty());
        if (file == "game.png")
            EXPECT_EQ(fake.messages.back(), "Error: could not load bitmap <Kwix\\game.png>");
        else
            EXPECT_EQ(fake.messages.back(), "Could not load control bitmap <Kwix\\" + file + ">");
        std::filesystem::rename(dir.at("missing"), dir.at("Kwix/" + file));
    }
    smallFont = nullptr;
    GameScreen fontless;
    EXPECT_FALSE(fontless.load());
}

}  // namespace

}  // namespace vantrel
