/*
 * Runs the message screen the way its state machine would, frame by frame, and checks the picture
 * reveal, the glyph-by-glyph typing at an irregular pace, and how a tap completes the text and
 * leaves. The fixture paints a patterned picture and puts a title box and a body box over it. The
 * run helper calls begin on the set-up frame and step on every other frame, moves the shared tick
 * count, and records the ticks at which typing advanced. The comparison helpers check the screen
 * against that pattern or against a reference box typed out in full. Free tests check the game's
 * texts and the taps line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "base/Platform.h"
#include "screens/MessageScreen.h"
#include "ui/TextBox.h"

namespace vantrel {

namespace {

// Every pixel gets a different colour, so any ink drawn over the picture shows as a difference.
// The first argument cycles every 16 columns and the second every 64 rows, so (17, 70) gives
// rgb565(1, 6, 3).
Color565 groundPixel(int x, int y) { return rgb565(x % 16, y % 64, 3); }

class MessageScreenTest : public UiTest {
protected:
    LoadedImage picture;
    TextBox body;
    TextBox title;
    // This is the tick count that run and the tests pass to the screen. It starts at 5000 and only
    // ever moves forward.
    uint32_t ticks = 5000;

    void SetUp() override {
        UiTest::SetUp();
        // Writes each opening sound file that a kind can name. Each file holds only the four bytes
        // "RIFF".
        for (const char* sound : {"Kwix/Traffic.wav", "Kwix/Notify.wav", "Kwix/busted.wav"}) dir.write(sound, "RIFF");
        BitmapHandle bitmap = Bitmap::create(240, 320);
        ASSERT_TRUE(bitmap);
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 240; ++x) bitmap->setPixel(x, y, groundPixel(x, y));
        // The bitmap is moved into the picture, so the local handle no longer owns it.
        ASSERT_TRUE(picture.adopt(std::move(bitmap)));
        // The body box reaches row 375, below the 320-row screen. For that reason bodyMatches
        // compares rows only up to 320.
        ASSERT_TRUE(body.initTextBox(Rect{39, 90, 203, 375}, "", &font, &picture.info, ColorWhite, AlignCentre, 1));
        ASSERT_TRUE(title.initTextBox(Rect{78, 52, 198, 65}, "", &font, &picture.info, ColorWhite, AlignCentre, 1));
        // A fixed seed makes the irregular typing pace repeat from run to run.
        seedRandom(7);
    }

    // Runs the screen as its state would, from frame `from`, one frame per call,
    // the tick count moving `msPerFrame` each frame; stops when the screen leaves or
    // after `limit` frames. The set-up frame calls begin with `text`.
    struct Run {
        int32_t frame = 0;
        bool left = false;
        int frames = 0;
        std::vector<uint32_t> stepTicks;  // tick counts at which a typing step happened
    };
    // A step that returns N leads to frame N + 1, because stateFrame is incremented after each
    // call. Returning one less than the current frame therefore holds the screen on that frame. If
    // the screen never leaves, r.frame is from + limit.
    Run run(MessageScreen& screen, const std::string& text, int32_t from, uint32_t msPerFrame, int limit) {
        Run r;
        int32_t stateFrame = from;
        for (; r.frames < limit; ++r.frames) {
            // Typing is detected as a change in lastTypingTime across one step call.
            const uint32_t before = screen.lastTypingTime();
            if (stateFrame == MessageSetUpFrame) {
                screen.playOpeningSound();
                screen.begin(text, ticks, frame());
            } else {
                bool leave = false;
                const int32_t at = stateFrame;
                stateFrame = screen.step(stateFrame, ticks, inputState.penDown, frame(), leave);
                // Steps are counted only in the typing frames. A change in the time during the
                // waiting frames comes from a tap, not from typing.
                if (at >= MessageTypingFirstFrame && at < MessageWaitFrame && screen.lastTypingTime() != before)
                    r.stepTicks.push_back(ticks);
                if (leave) {
                    r.left = true;
                    // Records the frame the screen left from, before any increment.
                    r.frame = at;
                    return r;
                }
            }
            ++stateFrame;
            ticks += msPerFrame;
        }
        r.frame = stateFrame;
        return r;
    }

    // The body box typed out completely in a frame of its own.
    std::vector<uint16_t> fullyTyped(const std::string& text) {
        // Draws the reference into the real frame memory and then restores the saved copy. The
        // screen under test is unchanged by the comparison.
        std::vector<uint16_t> saved = frameMemory;
        TextBox reference;
        EXPECT_TRUE(reference.initTextBox(Rect{39, 90, 203, 375}, text, &font, &picture.info, ColorWhite, AlignCentre, 1));
        reference.drawText(255, TypeAll, frame());
        std::vector<uint16_t> out = frameMemory;
        frameMemory = saved;
        return out;
    }
    bool anyInk(const Rect& r) const {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (at(x, y) != groundPixel(x, y)) return true;
        return false;
    }
    // Compares only the body's columns 39 to 202 and the rows that exist on screen, indexing the
    // full-screen copy as y * 240 + x.
    bool bodyMatches(const std::vector<uint16_t>& expected) const {
        for (int y = 90; y < 320; ++y)
            for (int x = 39; x < 203; ++x)
                if (at(x, y) != expected[static_cast<size_t>(y) * 240 + x]) return false;
        return true;
    }
};

TEST(MessageTexts, AreTheGamesOwn) {
    EXPECT_EQ(victoryText("1 minute and 5 seconds"),
              "#lCongratulations, you did it in 1 minute and 5 seconds !\n\nNow get ready for your\nnext assignment...");
    EXPECT_NE(helpText().find("exits.  Keep"), std::string::npos);
    EXPECT_NE(helpText().find("#r             Good luck!"), std::string::npos);
    const std::string done = doneText();
    // rfind from position 0 returning 0 means the text starts with this prefix.
    EXPECT_EQ(done.rfind("#lCongratulations, you completed all the levels! \n \nCheck out our website #b", 0), 0u);
    EXPECT_NE(done.find("#l for the availability of extra levels to download. \n \n\t\t\tThe Orv team"),
              std::string::npos);
}

TEST(MessageTexts, TheTapsLineCountsAgainstTheFewestWhenKnown) {
    // A count of 1 gives the singular "tap". The parenthesis appears only when the fewest possible
    // taps is known.
    EXPECT_EQ(tapsLine(7, 5), "7 taps (best possible 5)");
    EXPECT_EQ(tapsLine(1, 1), "1 tap (best possible 1)");
    EXPECT_EQ(tapsLine(12, std::nullopt), "12 taps");
}

TEST_F(MessageScreenTest, TitlesAndSoundsOfEachKind) {
    struct Case {
        MessageKind kind;
        const char* title;
        const char* sound;
    };
    const Case cases[] = {
        {MessageKind::Help, "HELP", nullptr},
        {MessageKind::Done, "DONE!", nullptr},
        {MessageKind::Mission, "MISSION", "Kwix\\Traffic.wav"},
        {MessageKind::Diagnostics, "LEVEL DIAGNOSTICS", nullptr},
        {MessageKind::Victory, "", "Kwix\\Notify.wav"},
        {MessageKind::Busted, "", "Kwix\\busted.wav"},
        {MessageKind::NoLevels, "NO LEVELS", nullptr},
        {MessageKind::Keys, "KEYS", nullptr},
    };
    for (const Case& c : cases) {
        MessageScreen screen(c.kind);
        EXPECT_STREQ(screen.title(), c.title);
        if (c.sound == nullptr)
            EXPECT_EQ(screen.openingSound(), nullptr);
        else
            EXPECT_STREQ(screen.openingSound(), c.sound);
    }
}

TEST_F(MessageScreenTest, RevealsThePictureThenTypesAtAnIrregularPace) {
    MessageScreen screen(MessageKind::Mission);
    screen.attach(&picture.info, &body, &title);
    // Reveal: by frame 120 the picture covers the screen.
    Run reveal = run(screen, "", 31, 16, 90);
    EXPECT_EQ(reveal.frame, MessageSetUpFrame);
    EXPECT_EQ(at(5, 5), groundPixel(5, 5));
    EXPECT_EQ(at(230, 310), groundPixel(230, 310));

    // Typing at 1 ms a frame: every step waits 10 to 94 ms, never two in one frame.
    const std::string text = "Steal the red car";
    // At 1 ms a frame, each gap between steps is measured to the millisecond. A step can also show
    // up in at most one frame. The 17 characters hold 3 spaces, which leaves 14 glyphs.
    Run typing = run(screen, text, MessageSetUpFrame, 1, 5000);
    EXPECT_FALSE(typing.left);
    EXPECT_EQ(typing.frame, MessageWaitFrame);
    ASSERT_EQ(typing.stepTicks.size(), 14u + 1u);  // 14 glyphs, then the step that finds the end
    for (size_t i = 1; i < typing.stepTicks.size(); ++i) {
        const uint32_t gap = typing.stepTicks[i] - typing.stepTicks[i - 1];
        EXPECT_GE(gap, 10u);
        EXPECT_LE(gap, 94u);
    }
    EXPECT_TRUE(bodyMatches(fullyTyped(text)));
    EXPECT_TRUE(anyInk(Rect{78, 52, 198, 65})) << "the title is shown";
}

TEST_F(MessageScreenTest, ATapCompletesTheTextAndLeavesAtOnceOrASecondLater) {
    struct Case {
        MessageKind kind;
        bool lingers;
    };
    for (const Case& c : {Case{MessageKind::Help, false}, Case{MessageKind::Done, false},
                          Case{MessageKind::Mission, true}, Case{MessageKind::Victory, true}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        MessageScreen screen(c.kind);
        screen.attach(&picture.info, &body, &title);
        const std::string text = "A long text typed slowly, glyph by glyph, until the player taps.";
        Run typing = run(screen, text, MessageSetUpFrame, 16, 20);
        ASSERT_GT(typing.frame, MessageTypingFirstFrame);
        ASSERT_LT(typing.frame, MessageWaitFrame);
        EXPECT_FALSE(bodyMatches(fullyTyped(text)));
        // The tap: the whole text at once, then on to frame 379.
        pen(true);
        bool leave = false;
        // The returned frame plus the state's increment gives 379. The tap skips the rest of the
        // typing frames.
        const int32_t next = screen.step(typing.frame, ticks, true, frame(), leave);
        EXPECT_FALSE(leave);
        EXPECT_EQ(next + 1, 379);
        EXPECT_TRUE(bodyMatches(fullyTyped(text)));
        pen(false);
        const uint32_t tapTime = ticks;
        ticks = tapTime + 16;
        // Kinds that linger return 378, so they hold at 379 until a second has passed. The other
        // kinds report leave on the first frame after the tap.
        EXPECT_EQ(screen.step(379, ticks, false, frame(), leave), c.lingers ? 378 : 379);
        EXPECT_EQ(leave, !c.lingers);
        if (!c.lingers) continue;
        // The second of grace is counted from tapTime, not from the later frames.
        ticks = tapTime + 1000;
        screen.step(379, ticks, false, frame(), leave);
        EXPECT_FALSE(leave) << "exactly one second is not yet more than one second";
        ticks = tapTime + 1001;
        screen.step(379, ticks, false, frame(), leave);
        EXPECT_TRUE(leave);
    }
}

TEST_F(MessageScreenTest, ThePagesToBeReadShowTheWholeTextAtATapAndLeaveAtTheNext) {
    for (MessageKind kind : {MessageKind::Keys, MessageKind::NoLevels}) {
        SCOPED_TRACE(static_cast<int>(kind));
        MessageScreen screen(kind);
        screen.attach(&picture.info, &body, &title);
        const std::string text = "A long text typed slowly, glyph by glyph, until the player taps.";
        Run typing = run(screen, text, MessageSetUpFrame, 16, 20);
        ASSERT_LT(typing.frame, MessageWaitFrame);
        bool leave = false;
        // The + 1 copies the increment the state applies after each step.
        int32_t next = screen.step(typing.frame, ticks, true, frame(), leave) + 1;
        EXPECT_TRUE(bodyMatches(fullyTyped(text)));
        EXPECT_EQ(next, MessageWaitFrame);
        // Still held, then lifted, then a while with the text read: it stays.
        for (bool down : {true, true, false, false, false}) {
            ticks += 16;
            next = screen.step(next, ticks, down, frame(), leave) + 1;
            EXPECT_FALSE(leave);
            EXPECT_EQ(next, MessageWaitFrame);
        }
        // The next tap leaves at once.
        next = screen.step(next, ticks, true, frame(), leave) + 1;
        next = screen.step(next, ticks, false, frame(), leave) + 1;
        EXPECT_TRUE(leave);
    }
}

TEST_F(MessageScreenTest, PenHeldFromBeforeTheTextCompletesItOnTheFirstTypingFrame) {
    MessageScreen screen(MessageKind::Busted);
    // Busted has no title, so no title box is attached.
    screen.attach(&picture.info, &body, nullptr);
    screen.begin(bustedText(), ticks, frame());
    bool leave = false;
    // A stylus that is already down on the first typing frame completes the text at once, with no
    // typing steps first.
    EXPECT_EQ(screen.step(MessageTypingFirstFrame, ticks, true, frame(), leave) + 1, 379);
    EXPECT_TRUE(bodyMatches(fullyTyped(bustedText())));
}

TEST_F(MessageScreenTest, CompletedTextWaitsForATap) {
    MessageScreen screen(MessageKind::Diagnostics);
    screen.attach(&picture.info, &body, &title);
    bool leave = false;
    // With no tap, the wait frame returns itself minus one, so the state stays on it.
    EXPECT_EQ(screen.step(MessageWaitFrame, ticks, false, frame(), leave), MessageWaitFrame - 1);
    ticks += 500;
    // A tap returns the wait frame itself, which moves the state on to the next frame. The tap
    // also restarts the typing time.
    EXPECT_EQ(screen.step(MessageWaitFrame, ticks, true, frame(), leave), MessageWaitFrame);
    EXPECT_EQ(screen.lastTypingTime(), ticks) << "the second of grace starts at the tap";
    // 1001 ms after the tap is more than the second of grace, so the leave frame reports leave.
    ticks += 1001;
    screen.step(MessageLeaveFrame, ticks, false, frame(), leave);
    EXPECT_TRUE(leave);
}

TEST_F(MessageScreenTest, ATextLongerThanTheTypingFramesIsTypedToItsEnd) {
    MessageScreen screen(MessageKind::Diagnostics);
    screen.attach(&picture.info, &body, &title);
    std::string text;
    // Builds 40 words of 8 letters each, giving 320 glyphs with single spaces between them.
    for (int i = 0; i < 40; ++i) text += i == 0 ? "abcdefgh" : " abcdefgh";
    Run typing = run(screen, text, MessageSetUpFrame, 100, 2000);
    EXPECT_EQ(typing.frame, MessageWaitFrame);
    // The 320 steps plus the step that finds the end make 321 in all. The run still reaches the
    // wait frame only after all of them, so typing keeps going until the text ends.
    EXPECT_EQ(typing.stepTicks.size(), 40u * 8u + 1u);  // at 100 ms a frame, one step every frame
    EXPECT_TRUE(bodyMatches(fullyTyped(text)));
}

TEST_F(MessageScreenTest, HelpKeepsItsPaceAcrossVisitsMissionStartsAfresh) {
    for (MessageKind kind : {MessageKind::Help, MessageKind::Mission}) {
        MessageScreen screen(kind);
        screen.attach(&picture.info, &body, &title);
        bool leave = false;
        // A first step at tick 100 sets the typing time to 100.
        screen.step(0, 100, false, frame(), leave);  // the first visit notes the time
        EXPECT_EQ(screen.lastTypingTime(), 100u);
        screen.begin("x", 90000, frame());
        // Help keeps the time from its earlier visit, while Mission takes the 90000 passed to
        // begin.
        EXPECT_EQ(screen.lastTypingTime(), kind == MessageKind::Help ? 100u : 90000u);
    }
}

}  // namespace

}  // namespace vantrel
