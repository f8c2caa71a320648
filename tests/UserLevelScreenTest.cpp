// The user level screen driven with the stylus: its commands, the arrows that
// step the level number once per press within the range, the name box, the full
// redraw, and the two groups of controls sliding over a background that is
// repainted where they leave.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ScreenPictures.h"
#include "base/GameState.h"
#include "graphics/Blend565.h"
#include "screens/UserLevelScreen.h"

namespace vantrel {

namespace {

// Reads a control's rectangle from UserLevelLayout at compile time, so the rectangles below move
// with the layout; some tests still press fixed points, such as 120,290 for Edit.
constexpr Rect rectOf(UserLevelControl control) { return placeOf(UserLevelLayout, control).rect; }

constexpr Rect EditRect = rectOf(UserLevelControl::Edit);
constexpr Rect DeleteRect = rectOf(UserLevelControl::Delete);
constexpr Rect NewRect = rectOf(UserLevelControl::New);
constexpr Rect BackRect = rectOf(UserLevelControl::Back);
constexpr Rect PreviousRect = rectOf(UserLevelControl::Previous);
constexpr Rect NextRect = rectOf(UserLevelControl::Next);
constexpr Rect NumberRect = rectOf(UserLevelControl::Number);
constexpr Rect NameRect = rectOf(UserLevelControl::Name);
constexpr Rect PanelRect = rectOf(UserLevelControl::Panel);

// Each test starts with the background and control pictures written to the program directory and a
// screen that has loaded them without posting any message.
class UserLevelScreenTest : public ScreenPicturesTest {
protected:
    UserLevelScreen screen;

    void SetUp() override {
        ScreenPicturesTest::SetUp();
        // LoadFailsWithoutAPicture renames this file, and the control pictures but_14.png,
        // but_08.png and panlev.png, to make a load fail.
        writeBackground("lev.png", 23);
        writeLayoutPictures(UserLevelLayout, 0x1000);
        ASSERT_TRUE(screen.load());
        ASSERT_TRUE(fake.messages.empty());
    }
};

TEST_F(UserLevelScreenTest, AfterLoadingTheRangeIsOneToSixtyAndTheNumberOne) {
    EXPECT_EQ(screen.lowest(), 1);
    EXPECT_EQ(screen.highest(), 60);
    EXPECT_EQ(screen.levelValue(), 1);
    EXPECT_EQ(screen.numberBox.text, "1");
    EXPECT_EQ(screen.nameBox.text, "");
    // Controls in their order: the panel after the arrows, the boxes last.
    std::vector<Control*> order;
    // The screen keeps its controls as a list linked through next from screen.controls; this order
    // decides which command wins in TheLastTestOfTheUpdateWins.
    for (Control* c = screen.controls; c; c = c->next) order.push_back(c);
    EXPECT_EQ(order, (std::vector<Control*>{&screen.editButton, &screen.deleteButton, &screen.newButton,
                                            &screen.backButton, &screen.previousArrow, &screen.nextArrow,
                                            &screen.panel, &screen.shareButton, &screen.importButton,
                                            &screen.numberBox, &screen.nameBox}));
}

// The level starts at 5 of 1..9, and each row runs on from the one before: next moves it to 6,
// then previous brings it back to 5, so the order of the rows matters.
TEST_F(UserLevelScreenTest, EachControlIssuesItsCommand) {
    screen.setLevelRange(1, 9);
    screen.setLevel(5, false, nullptr);
    struct Case {
        const char* name;
        Rect rect;
        UserLevelCommand command;
        int32_t level;  // the number afterwards
    };
    // The panel row ends short of the previous arrow, so its tap lands on the bare panel; the
    // panel, the number box, the name box and the board all issue no command.
    const Case cases[] = {
        {"edit", EditRect, UserLevelCommand::Edit, 5},
        {"delete", DeleteRect, UserLevelCommand::Delete, 5},
        {"new", NewRect, UserLevelCommand::New, 5},
        {"back", BackRect, UserLevelCommand::Back, 5},
        {"next", NextRect, UserLevelCommand::Next, 6},
        {"previous", PreviousRect, UserLevelCommand::Previous, 5},
        {"share", rectOf(UserLevelControl::Share), UserLevelCommand::Share, 5},
        {"import", rectOf(UserLevelControl::Import), UserLevelCommand::Import, 5},
        {"number", NumberRect, UserLevelCommand::None, 5},
        {"name", NameRect, UserLevelCommand::None, 5},
        {"panel", {PanelRect.left, PanelRect.top, PreviousRect.left - 1, PanelRect.bottom}, UserLevelCommand::None, 5},
        {"board", BoardArea, UserLevelCommand::None, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tap(screen, c.rect), c.command);
        EXPECT_EQ(screen.levelValue(), c.level);
    }
}

// Buttons repeat their command on every frame of a held press, while arrows step once per press,
// however long it lasts or wherever the pen wanders.
TEST_F(UserLevelScreenTest, ButtonsIssueWhileHeldArrowsOncePerPress) {
    screen.setLevelRange(1, 20);
    screen.setLevel(10, false, nullptr);
    // The result of the press's first frame is not checked; each later frame, with the clock moved
    // on 200 ticks, must issue Edit again.
    frameWithPen(screen, true, 120, 290);
    for (int i = 0; i < 3; ++i) {
        fake.ticks += 200;
        EXPECT_EQ(frameWithPen(screen, true, 120, 290), UserLevelCommand::Edit) << "held";
    }
    frameWithPen(screen, false);

    // A new press on the next arrow issues Next at once and takes the number from 10 to 11.
    EXPECT_EQ(frameWithPen(screen, true, 73, 299), UserLevelCommand::Next);
    for (int i = 0; i < 5; ++i) {
        fake.ticks += 200;
        EXPECT_EQ(frameWithPen(screen, true, 73, 299), UserLevelCommand::None) << "held on the arrow";
        // Sliding off the arrow during the same press neither cancels nor repeats the step: after
        // five rounds the number is still 11.
        EXPECT_EQ(frameWithPen(screen, true, 120, 150), UserLevelCommand::None) << "held off the arrow";
    }
    EXPECT_EQ(screen.levelValue(), 11);
    // Lifting ends the press, so the tap on previous counts as a new one and brings the number
    // back to 10.
    frameWithPen(screen, false);
    EXPECT_EQ(tap(screen, PreviousRect), UserLevelCommand::Previous);
    EXPECT_EQ(screen.levelValue(), 10);
}

TEST_F(UserLevelScreenTest, ShareAndImportIssueOncePerPress) {
    // Each opens a box or stores a level: a press held on would do it again and again.
    for (UserLevelControl control : {UserLevelControl::Share, UserLevelControl::Import}) {
        const Rect r = rectOf(control);
        const int32_t x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        // The expected command is read from the layout table rather than written out.
        const UserLevelCommand command = placeOf(UserLevelLayout, control).command;
        EXPECT_EQ(frameWithPen(screen, true, x, y), command);
        for (int i = 0; i < 4; ++i) {
            fake.ticks += 200;
            EXPECT_EQ(frameWithPen(screen, true, x, y), UserLevelCommand::None) << "held";
        }
        frameWithPen(screen, false);
        // After a lift, the next press issues the command again.
        EXPECT_EQ(tap(screen, r), command) << "pressed again";
    }
}

// Each key that maps to a button's command plays exactly one cue, the click; KeyHint and
// KeyRestart map to nothing on this screen and play none.
TEST_F(UserLevelScreenTest, KeysIssueTheButtonsCommands) {
    struct Case {
        int32_t key;
        UserLevelCommand command;
    };
    const Case cases[] = {
        {KeyStart, UserLevelCommand::Edit},  {KeyNew, UserLevelCommand::New},       {KeyRemove, UserLevelCommand::Delete},
        {KeyEscape, UserLevelCommand::Back}, {KeyShare, UserLevelCommand::Share},   {KeyImport, UserLevelCommand::Import},
        {KeyHint, UserLevelCommand::None},   {KeyRestart, UserLevelCommand::None},
    };
    for (const Case& c : cases) {
        // Cleared before each key, so the count covers that key alone.
        fake.cues.clear();
        EXPECT_EQ(screen.keyCommand(c.key, frame()), c.command) << c.key;
        EXPECT_EQ(fake.cues.size(), c.command == UserLevelCommand::None ? 0u : 1u) << "the click, key " << c.key;
    }
}

// Both the arrows and setLevel keep the number inside lowest..highest: for example setLevel(40) in
// 1..12 shows 12, and setLevel(-3) shows 1.
TEST_F(UserLevelScreenTest, TheNumberStaysWithinTheRange) {
    struct Case {
        const char* name;
        int32_t lowest, highest, start;
        Rect arrow;  // or an empty rectangle for setLevel alone
        UserLevelCommand command;
        int32_t shown;
    };
    const Case cases[] = {
        {"next on the last level", 1, 5, 5, NextRect, UserLevelCommand::Next, 5},
        {"previous on the first", 1, 5, 1, PreviousRect, UserLevelCommand::Previous, 1},
        {"next inside", 1, 5, 4, NextRect, UserLevelCommand::Next, 5},
        {"empty collection, next", 1, 0, 1, NextRect, UserLevelCommand::Next, 1},
        {"empty collection, previous", 1, 0, 1, PreviousRect, UserLevelCommand::Previous, 1},
        {"set above the range", 1, 12, 40, {}, UserLevelCommand::None, 12},
        {"set below the range", 1, 12, -3, {}, UserLevelCommand::None, 1},
        {"set into an empty range", 1, 0, 7, {}, UserLevelCommand::None, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.setLevelRange(c.lowest, c.highest);
        screen.setLevel(c.start, false, nullptr);
        // Filling the frame with Untouched lets untouched(NumberRect) prove that an arrow tap
        // redraws the number box even when the number cannot move, as at the ends of the range.
        clearFrame(Untouched);
        // A tap row is recognised by a rectangle with a positive right edge; the rows that only
        // call setLevel leave it empty.
        if (c.arrow.right > 0) {
            EXPECT_EQ(tap(screen, c.arrow), c.command);
            EXPECT_FALSE(untouched(NumberRect)) << "redrawn";
        }
        EXPECT_EQ(screen.levelValue(), c.shown);
        // An empty collection has no level to number: the box shows nothing.
        EXPECT_EQ(screen.numberBox.text, c.highest < c.lowest ? "" : std::to_string(c.shown));
    }
}

TEST_F(UserLevelScreenTest, TheLastTestOfTheUpdateWins) {
    struct Case {
        Button UserLevelScreen::*first;
        Button UserLevelScreen::*second;
        UserLevelCommand command;
    };
    const Case cases[] = {
        {&UserLevelScreen::editButton, &UserLevelScreen::backButton, UserLevelCommand::Back},
        {&UserLevelScreen::newButton, &UserLevelScreen::deleteButton, UserLevelCommand::New},
        {&UserLevelScreen::backButton, &UserLevelScreen::nextArrow, UserLevelCommand::Next},
        {&UserLevelScreen::previousArrow, &UserLevelScreen::editButton, UserLevelCommand::Previous},
    };
    screen.setLevelRange(1, 9);
    for (const Case& c : cases) {
        screen.setLevel(5, false, nullptr);
        (screen.*c.first).setState(1, frame());
        (screen.*c.second).setState(1, frame());
        // With two controls set pressed, one frame with the pen up yields a single command, the
        // one later in the control list: Edit then Back gives Back, and Previous then Edit gives
        // Previous.
        EXPECT_EQ(frameWithPen(screen, false), c.command);
        (screen.*c.first).setState(0, frame());
        (screen.*c.second).setState(0, frame());
    }
}

TEST_F(UserLevelScreenTest, TheNameBoxShowsTheBareFileName) {
    clearFrame(Untouched);
    // A full path and a bare name with an upper-case extension both give "L0003": the directory
    // part and the extension are dropped.
    for (const std::string path : {"/home/player/vantrel/Kwix_UserLevel/L0003.lvl", "L0003.LVL"}) {
        SCOPED_TRACE(path);
        screen.setNameFromPath(path, true, frame());
        EXPECT_EQ(screen.nameBox.text, "L0003");
        // Five glyphs (15 pixels measured) centred in 175..239, on the background.
        EXPECT_EQ(inkRow(screen, NameRect, 10), std::string(24, '.') + "###.###.###.###.###" + std::string(21, '.'));
    }
    // Clearing the name leaves the whole 64-pixel row at the background.
    screen.setName("", true, frame());
    EXPECT_EQ(inkRow(screen, NameRect, 10), std::string(64, '.'));
    clearFrame(Untouched);
    // Setting a name without redraw changes only the text; the frame keeps its Untouched fill.
    screen.setName("L0009", false, frame());
    EXPECT_TRUE(untouched(NameRect)) << "without redraw nothing is drawn";
}

TEST_F(UserLevelScreenTest, DrawAllPutsTheArrowsAndTheNumberOnThePanel) {
    screen.setLevelRange(1, 30);
    screen.setLevel(12, false, nullptr);
    screen.setName("L0012", false, nullptr);
    // After a slide out every control is off its place; draw all brings them home.
    screen.transition(false, 30, frame());
    // Both ways of a full redraw must give the same picture: drawAll called directly, or a
    // transition step of FullRedraw.
    for (bool viaTransition : {false, true}) {
        SCOPED_TRACE(viaTransition ? "full redraw step" : "draw all");
        clearFrame(Untouched);
        if (viaTransition)
            screen.transition(true, UserLevelScreen::FullRedraw, frame());
        else
            screen.drawAll(frame());
        EXPECT_TRUE(showsButton(screen.previousArrow, PreviousRect, 0));
        EXPECT_TRUE(showsButton(screen.nextArrow, NextRect, 0));
        for (auto [button, rect] : {std::pair{&screen.editButton, EditRect}, std::pair{&screen.deleteButton, DeleteRect},
                                    std::pair{&screen.newButton, NewRect}, std::pair{&screen.backButton, BackRect}})
            EXPECT_TRUE(showsButton(*button, rect, 0));
        // The panel shows around the arrows; the number box repaints its own part.
        const Rect aboveArrows{PanelRect.left, PanelRect.top, PanelRect.right, PreviousRect.top};
        // The strip between the previous arrow's right edge and the number box's left edge must
        // show the panel as well.
        const Rect beforeNumber{PreviousRect.right, PreviousRect.top, NumberRect.left, PreviousRect.bottom};
        EXPECT_TRUE(shows(screen.panel.image.info, aboveArrows, -PanelRect.left, -PanelRect.top));
        EXPECT_TRUE(shows(screen.panel.image.info, beforeNumber, -PanelRect.left, -PanelRect.top));
        // "12": two glyphs, 6 pixels measured, centred in 34..61.
        EXPECT_EQ(inkRow(screen, NumberRect, 300), std::string(10, '.') + "###.###" + std::string(10, '.'));
        EXPECT_EQ(inkRow(screen, NameRect, 10), std::string(24, '.') + "###.###.###.###.###" + std::string(21, '.'));
    }
    // No cue plays anywhere in this test, not even for the slide out or for the full-redraw step.
    EXPECT_TRUE(fake.cues.empty());
}

TEST_F(UserLevelScreenTest, TheTwoGroupsSlideWithTheirOwnEasings) {
    // Group 1 (the panel to the left; Edit and New to the right) over the panel's
    // width plus 10 = 91; group 2 (Delete and Back, to the right) over a button's
    // width plus 95 = 165.
    struct Case {
        bool inward;
        int32_t step;
        // Offsets from home in pixels: the panel moves left by first, Edit and New move right by
        // first, and Delete and Back move right by second.
        int32_t first, second;
    };
    // The easings differ: coming in, group 2 is home by step 22 while group 1 is still 6 out;
    // going out, group 1 is fully off by step 22 while group 2 reaches 165 only at step 30.
    const Case cases[] = {
        {true, 0, 91, 121},  {true, 1, 91, 115}, {true, 10, 43, 66},  {true, 20, 10, 11}, {true, 22, 6, 0},
        {true, 30, 0, 0},    {false, 0, 24, 0},  {false, 10, 54, 19}, {false, 22, 91, 94}, {false, 30, 91, 165},
    };
    screen.setName("L0001", false, nullptr);
    // Back was pressed when the screen left; the screen has seen no lift since.
    frameWithPen(screen, true, 200, 308);
    ASSERT_EQ(screen.backButton.pressState, 1);
    fake.cues.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.inward ? "in" : "out") << " step " << c.step);
        clearFrame(Untouched);
        ASSERT_TRUE(screen.transition(c.inward, c.step, frame()));
        // For example, inward step 10 gives first 43: the panel spans -37..44, partly off the
        // screen, and Edit spans 134..204.
        const Rect panel{6 - c.first, 283, 87 - c.first, 316};
        const Rect edit{91 + c.first, 283, 161 + c.first, 298};
        const Rect fresh{165 + c.first, 283, 235 + c.first, 298};
        const Rect remove{91 + c.second, 301, 161 + c.second, 316};
        const Rect back{165 + c.second, 301, 235 + c.second, 316};
        EXPECT_EQ(screen.panel.rect, panel);
        EXPECT_EQ(screen.editButton.rect, edit);
        EXPECT_EQ(screen.newButton.rect, fresh);
        EXPECT_EQ(screen.deleteButton.rect, remove);
        EXPECT_EQ(screen.backButton.rect, back);
        EXPECT_TRUE(shows(screen.panel.image.info, panel, -panel.left, -panel.top));
        EXPECT_TRUE(showsButton(screen.editButton, edit, 0));
        EXPECT_TRUE(showsButton(screen.newButton, fresh, 0));
        EXPECT_TRUE(showsButton(screen.deleteButton, remove, 0));
        EXPECT_TRUE(showsButton(screen.backButton, back, 0)) << "at rest";
        // What the groups uncover: the background, row by row.
        EXPECT_TRUE(showsBackground(screen, {0, 283, panel.left, 316}));
        EXPECT_TRUE(showsBackground(screen, {panel.right, 283, edit.left, 298}));
        EXPECT_TRUE(showsBackground(screen, {edit.right, 283, fresh.left, 298}));
        EXPECT_TRUE(showsBackground(screen, {fresh.right, 283, 240, 298}));
        EXPECT_TRUE(showsBackground(screen, {panel.right, 298, 240, 301}));
        EXPECT_TRUE(showsBackground(screen, {panel.right, 301, remove.left, 316}));
        EXPECT_TRUE(showsBackground(screen, {remove.right, 301, back.left, 316}));
        EXPECT_TRUE(showsBackground(screen, {back.right, 301, 240, 316}));
        // Only the buttons and the panel slide: the arrows, the number and the name
        // are not drawn, the board and the bottom edge are left alone.
        EXPECT_TRUE(untouched({0, 0, 240, 283}));
        EXPECT_TRUE(untouched({0, 316, 240, 320}));
        // With group 1 home, the arrows' rectangle must hold the panel picture alone.
        if (c.first == 0) {
            EXPECT_TRUE(shows(screen.panel.image.info, PreviousRect, -PanelRect.left, -PanelRect.top))
                << "the panel, no arrow";
        }
    }
    EXPECT_EQ(fake.cues, (std::vector<std::string>{"Kwix\\MenuOpen.wav"})) << "once, at step 1 coming in";
}

TEST_F(UserLevelScreenTest, LoadFailsWithoutAPicture) {
    // Each file is moved aside in turn and restored afterwards, so every row misses exactly one
    // picture.
    for (const std::string file : {"lev.png", "but_14.png", "but_08.png", "panlev.png"}) {
        SCOPED_TRACE(file);
        std::filesystem::rename(dir.at("Kwix/" + file), dir.at("missing"));
        fake.messages.clear();
        UserLevelScreen broken;
        EXPECT_FALSE(broken.load());
        ASSERT_FALSE(fake.messages.empty());
        // The message for a missing background differs from the one for a missing control picture.
        if (file == "lev.png")
            EXPECT_EQ(fake.messages.back(), "Error: could not load bitmap <Kwix\\lev.png>");
        else
            EXPECT_EQ(fake.messages.back(), "Could not load control bitmap <Kwix\\" + file + ">");
        std::filesystem::rename(dir.at("missing"), dir.at("Kwix/" + file));
    }
    // With all pictures back but largeFont set to null, the load fails as well; no message is
    // checked in this case.
    largeFont = nullptr;
    UserLevelScreen fontless;
    EXPECT_FALSE(fontless.load());
}

}  // namespace

}  // namespace vantrel
