// The editor panel driven with the stylus: the eleven commands, the time limit
// buttons that change the shown time at once, the fade of the item name and the
// time limit while the panel comes and goes.
#include <gtest/gtest.h>

#include <string>

#include "ScreenPictures.h"
#include "base/GameState.h"
#include "graphics/Blend565.h"
#include "play/EditorPanel.h"

namespace vantrel {

namespace {

// One button under test: a label for SCOPED_TRACE, its rectangle in the layout, and the command a
// tap on it should give.
struct Place {
    const char* name;
    Rect rect;
    EditorCommand command;
};

// Reads a control's rectangle from EditorPanelLayout at compile time, so the tests compare against
// the layout table rather than literal coordinates.
constexpr Rect rectOf(EditorControl control) { return placeOf(EditorPanelLayout, control).rect; }

// All eleven commands, each paired with the control of the same name; EachButtonIssuesItsCommand
// walks this table.
const Place Buttons[] = {
    {"previous item", rectOf(EditorControl::PreviousItem), EditorCommand::PreviousItem},
    {"next item", rectOf(EditorControl::NextItem), EditorCommand::NextItem},
    {"less time", rectOf(EditorControl::LessTime), EditorCommand::LessTime},
    {"more time", rectOf(EditorControl::MoreTime), EditorCommand::MoreTime},
    {"add vehicle", rectOf(EditorControl::AddVehicle), EditorCommand::AddVehicle},
    {"remove", rectOf(EditorControl::Remove), EditorCommand::Remove},
    {"to be stolen", rectOf(EditorControl::ToBeStolen), EditorCommand::ToBeStolen},
    {"rotate", rectOf(EditorControl::Rotate), EditorCommand::Rotate},
    {"test", rectOf(EditorControl::Test), EditorCommand::Test},
    {"save", rectOf(EditorControl::Save), EditorCommand::Save},
    {"cancel", rectOf(EditorControl::Cancel), EditorCommand::Cancel},
};
// The item name and time limit boxes are places in the layout that issue no command.
constexpr Rect ItemNameRect = rectOf(EditorControl::ItemName);
constexpr Rect ClockRect = rectOf(EditorControl::Clock);

class EditorPanelTest : public ScreenPicturesTest {
protected:
    EditorPanel panel;

    void SetUp() override {
        ScreenPicturesTest::SetUp();
        writeBackground("lev.png", 11);
        writeLayoutPictures(EditorPanelLayout, 0x1000);
        // The background and the layout pictures written just above must exist before load reads
        // them.
        ASSERT_TRUE(panel.load());
        // A good load posts no message to the fake.
        ASSERT_TRUE(fake.messages.empty());
    }

    // Taps within r through the shared tap helper and returns the command the panel gave.
    EditorCommand tapAt(const Rect& r) { return tap(panel, r); }
};

TEST_F(EditorPanelTest, EachButtonIssuesItsCommand) {
    for (const Place& b : Buttons) {
        SCOPED_TRACE(b.name);
        // Checks the button's rest position against the layout before tapping it.
        EXPECT_EQ(panel.buttonFor(b.command)->homeRect, b.rect);
        EXPECT_EQ(tapAt(b.rect), b.command);
    }
    EXPECT_EQ(tapAt(ItemNameRect), EditorCommand::None) << "item name";
    EXPECT_EQ(tapAt(ClockRect), EditorCommand::None) << "time limit";
    EXPECT_EQ(tapAt(PaletteArea), EditorCommand::None) << "palette square";
    EXPECT_EQ(tapAt(BoardArea), EditorCommand::None) << "board";
    // The two arrow pictures serve twice.
    EXPECT_EQ(panel.buttonFor(EditorCommand::PreviousItem)->path, panel.buttonFor(EditorCommand::LessTime)->path);
    EXPECT_EQ(panel.buttonFor(EditorCommand::NextItem)->path, panel.buttonFor(EditorCommand::MoreTime)->path);
    // None has no button.
    EXPECT_EQ(panel.buttonFor(EditorCommand::None), nullptr);
}

TEST_F(EditorPanelTest, TheLastButtonClickedInAFrameWins) {
    struct Case {
        EditorCommand first, second;
    };
    using C = EditorCommand;
    // In each pair the expected winner is std::max of the two commands, so it is set first in some
    // pairs and second in others.
    for (const Case& c : {Case{C::PreviousItem, C::Cancel}, Case{C::AddVehicle, C::NextItem}, Case{C::Test, C::Save},
                          Case{C::Rotate, C::Remove}}) {
        // Both buttons are put into state 1 directly, and a single pen-up frame must then report
        // one command.
        panel.buttonFor(c.first)->setState(1, frame());
        panel.buttonFor(c.second)->setState(1, frame());
        EXPECT_EQ(frameWithPen(panel, false), std::max(c.first, c.second));
        // Both go back to state 0 so the next pair starts with nothing pending.
        panel.buttonFor(c.first)->setState(0, frame());
        panel.buttonFor(c.second)->setState(0, frame());
    }
}

TEST_F(EditorPanelTest, TimeLimitButtonsChangeTheShownTimeAtOnce) {
    struct Case {
        int32_t before;
        EditorCommand command;
        int32_t after;
        const char* text;
    };
    constexpr EditorCommand less = EditorCommand::LessTime, more = EditorCommand::MoreTime;
    // Less takes 1000 only when at least 1000 is there: 500 stays 500, while 1000 drops to 0. More
    // adds 1000 but stops at 9999000, so 9998500 lands on 9999000 as well.
    const Case cases[] = {
        {500, less, 500, "00:00:00.5"},
        {1000, less, 0, "00:00:00.0"},
        {0, less, 0, "00:00:00.0"},
        {50000, less, 49000, "00:00:49.0"},
        {59500, more, 60500, "00:01:00.5"},
        {3599000, more, 3600000, "01:00:00.0"},
        // More stops at 9999 s, the longest time limit a level file holds.
        {9998000, more, 9999000, "02:46:39.0"},
        {9998500, more, 9999000, "02:46:39.0"},
        {9999000, more, 9999000, "02:46:39.0"},
        {9999000, less, 9998000, "02:46:38.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        panel.setClockValue(c.before);
        clearFrame(Untouched);
        EXPECT_EQ(tapAt(panel.buttonFor(c.command)->homeRect), c.command) << "issued even when the time cannot change";
        EXPECT_EQ(panel.clockValue(), c.after);
        // The text shows hours, minutes, seconds and tenths: 60500 ms reads 00:01:00.5 and 9999000
        // ms reads 02:46:39.0.
        EXPECT_EQ(panel.clock.text, c.text);
        EXPECT_FALSE(untouched(ClockRect)) << "redrawn";
    }
    // Held, or held off the button: one step per press.
    panel.setClockValue(10000);
    // The pen goes down on More at (187, 290); this first press adds one step.
    frameWithPen(panel, true, 187, 290);
    for (int i = 0; i < 5; ++i) {
        // 200 ms pass in each round while the pen stays down.
        fake.ticks += 200;
        frameWithPen(panel, true, 187, 290);
        // Sliding to (120, 100) leaves the button without lifting the pen.
        frameWithPen(panel, true, 120, 100);
    }
    frameWithPen(panel, false);
    // Only the first press counted: 10000 plus one step of 1000.
    EXPECT_EQ(panel.clockValue(), 11000);
}

TEST_F(EditorPanelTest, ClockAndItemNameAccess) {
    // Negative values clamp to zero.
    panel.setClockValue(-2000);
    EXPECT_EQ(panel.clockValue(), 0);
    panel.setClockValue(12300);
    clearFrame(Untouched);
    EXPECT_TRUE(untouched(ClockRect)) << "setting does not draw";
    fake.ticks += 5000;
    panel.drawClock(frame());
    EXPECT_EQ(panel.clockValue(), 12300) << "frozen: the time does not run";
    EXPECT_EQ(panel.clock.text, "00:00:12.3");
    // Full ink strength 255 at a clock text pixel, blended over the background pixel there.
    EXPECT_EQ(at(138, 290), inkOver(panel.background.info.pixel(138, 290), 255));

    panel.setItemName("Car", frame());
    EXPECT_EQ(panel.itemName.text, "Car");
    // Three 3-pixel glyphs with a pixel between them, centred in 35..205 (the
    // measured width leaves the gaps out): from x 115, on the background.
    EXPECT_EQ(inkRow(panel, ItemNameRect, 9), std::string(80, '.') + "###.###.###" + std::string(79, '.'));
    panel.setItemName("", frame());
    EXPECT_TRUE(showsBackground(panel, ItemNameRect)) << "an empty name clears the box";
}

TEST_F(EditorPanelTest, ComingAndGoingFadesTheTextsButMovesNothing) {
    // With a null frame, the name is only stored; the transition steps below draw it.
    panel.setItemName("Truck", nullptr);
    panel.setClockValue(45000);
    struct Case {
        bool inward;
        int32_t step;
        int strength;
    };
    // Text strength per step: 10 of 30 inward gives 255 * 10 / 30 = 85, and 6 of 30 outward gives
    // 255 - 255 * 6 / 30 = 204.
    const Case cases[] = {{true, 0, 0}, {true, 10, 85}, {true, 30, 255}, {false, 6, 204}, {false, 30, 0}};
    // Save was pressed when the panel left; it has seen no lift since.
    frameWithPen(panel, true, 210, 290);
    // pressState 1: Save is held when the transitions begin.
    ASSERT_EQ(panel.buttonFor(EditorCommand::Save)->pressState, 1);
    // Cues are cleared after the press, so the final check sees only what the transitions produce.
    fake.cues.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.inward ? "in" : "out") << " step " << c.step);
        clearFrame(Untouched);
        ASSERT_TRUE(panel.transition(c.inward, c.step, frame()));
        // Every button, the held Save included, shows state 0 at its home rectangle on every step.
        for (const Place& b : Buttons) EXPECT_TRUE(showsButton(*panel.buttonFor(b.command), b.rect, 0)) << b.name << " at rest";
        EXPECT_EQ(at(138, 290), inkOver(panel.background.info.pixel(138, 290), c.strength)) << "time limit";
        // "Truck" measures 15 pixels (5 glyphs of 3), centred: from x 112.
        EXPECT_EQ(at(112, 8), inkOver(panel.background.info.pixel(112, 8), c.strength)) << "item name";
        // The transition never draws over the board.
        EXPECT_TRUE(untouched(BoardArea));
        EXPECT_TRUE(untouched({16, 282, 55, 320})) << "the palette square is the editor's";
    }
    // The transitions give no sound cue, even with Save held.
    EXPECT_TRUE(fake.cues.empty());
}

}  // namespace

}  // namespace vantrel
