/*
 * Tests windowProc, the key-mapping functions and mainLoopPass against QueuePlatform, a
 * NullPlatform subclass that serves window messages from a queue and records what the code posts,
 * shows, suspends and resumes. Messages handed to windowProc update the global inputState,
 * appRunning and the platform. mainLoopPass pulls queued messages through peekMessage and calls
 * endOfPass when it completes a frame. The fixture resets process state and installs the fake and
 * a fixed key list before each test, then resets again afterwards, because all of this state is
 * global and would otherwise carry over between tests.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "app/ProcessState.h"
#include "app/GameApp.h"
#include "app/MainLoop.h"
#include "app/WindowProc.h"
#include "base/InputState.h"
#include "base/Platform.h"
#include "base/WindowMessages.h"
#include "graphics/Display.h"
#include "base/NullPlatform.h"

namespace vantrel {

namespace {

class QueuePlatform : public NullPlatform {
public:
    std::deque<WindowMessage> queue;
    std::vector<WindowMessage> posted;
    int suspends = 0, resumes = 0, passes = 0;
    std::vector<std::string> messages;

    // The clock moves 16 per completed pass, so time advances only when a pass reaches endOfPass.
    // localTime reuses the same ticks as milliseconds, wrapping at 1000.
    uint32_t tickCount() override { return static_cast<uint32_t>(passes * 16); }
    LocalTime localTime() override { return LocalTime{12, 0, 0, passes * 16 % 1000}; }
    void messageBox(const std::string& text) override { messages.push_back(text); }
    // Messages come out in the order they were pushed. Returning false on an empty queue is how a
    // pass finds no more input.
    bool peekMessage(WindowMessage& out) override {
        if (queue.empty()) return false;
        out = queue.front();
        queue.pop_front();
        return true;
    }
    // Posted messages are kept rather than delivered, so a test can check, for example, that
    // quitting posts WM_QUIT.
    void postMessage(const WindowMessage& m) override { posted.push_back(m); }
    void suspendDisplay() override { ++suspends; }
    void resumeDisplay() override { ++resumes; }
    void endOfPass() override { ++passes; }
};

class WindowProcTest : public ::testing::Test {
protected:
    QueuePlatform fake;
    void SetUp() override {
        resetProcessState();
        setPlatform(&fake);
        appRunning = true;
        // The eight keys in list order. The mapping test later overrides single fields of this
        // list.
        gameKeys = KeyList{VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, 'A', 'B', 'C', VK_RETURN};
        // No recorder by default, so only the recorder test sees messages through one.
        setMessageRecorder(nullptr);
    }
    void TearDown() override {
        setMessageRecorder(nullptr);
        resetProcessState();
    }
};

TEST_F(WindowProcTest, StylusDownMoveUpTracksPositionAndFlags) {
    // makeLParam puts x in the low word and y in the high word, as the coordinates test confirms.
    windowProc(WM_LBUTTONDOWN, MK_LBUTTON, makeLParam(10, 20));
    EXPECT_TRUE(inputState.penDown);
    EXPECT_FALSE(inputState.penWasDown);
    EXPECT_EQ(inputState.penX, 10);
    EXPECT_EQ(inputState.penY, 20);
    // The first press sets the position but leaves the previous one at its reset value of 0.
    EXPECT_EQ(inputState.prevPenX, 0);

    windowProc(WM_MOUSEMOVE, MK_LBUTTON, makeLParam(15, 25));
    EXPECT_TRUE(inputState.penDown);
    EXPECT_TRUE(inputState.penWasDown);
    // The move copied the old position into prev before storing 15,25.
    EXPECT_EQ(inputState.prevPenX, 10);
    EXPECT_EQ(inputState.prevPenY, 20);

    windowProc(WM_LBUTTONUP, 0, makeLParam(15, 25));
    EXPECT_FALSE(inputState.penDown);
    // penWasDown stays true after the lift, recording that the pen had been down.
    EXPECT_TRUE(inputState.penWasDown);
    // Up at the same place: the previous position stays.
    EXPECT_EQ(inputState.prevPenX, 10);
}

TEST_F(WindowProcTest, MoveToStoredPositionChangesNothing) {
    windowProc(WM_LBUTTONDOWN, MK_LBUTTON, makeLParam(30, 40));
    windowProc(WM_LBUTTONUP, 0, makeLParam(30, 40));
    // A snapshot after a press and lift at 30,40, to compare against after the repeated position.
    InputState before = inputState;
    windowProc(WM_MOUSEMOVE, MK_LBUTTON, makeLParam(30, 40));
    EXPECT_EQ(inputState.penDown, before.penDown);
    EXPECT_EQ(inputState.penWasDown, before.penWasDown);
    EXPECT_EQ(inputState.prevPenX, before.prevPenX);
    EXPECT_EQ(inputState.prevPenY, before.prevPenY);

    // Pressing where it was lifted leaves the previous position unchanged.
    windowProc(WM_LBUTTONDOWN, MK_LBUTTON, makeLParam(30, 40));
    EXPECT_TRUE(inputState.penDown);
    EXPECT_EQ(inputState.prevPenX, before.prevPenX);
    EXPECT_EQ(inputState.prevPenY, before.prevPenY);
}

TEST_F(WindowProcTest, CoordinatesAreUnsignedWords) {
    // Low word 0x0005 is x and high word 0xFFFF is y. Both are read unsigned, so y is 65535 rather
    // than -1.
    windowProc(WM_LBUTTONDOWN, MK_LBUTTON, 0xFFFF0005u);
    EXPECT_EQ(inputState.penX, 5);
    EXPECT_EQ(inputState.penY, 65535);
}

TEST_F(WindowProcTest, KeysMapInFixedOrderAndAlwaysSetKeyHeld) {
    struct Case {
        uint32_t vk;
        int32_t expected;
    };
    for (Case c : {Case{VK_UP, KeyUp}, Case{VK_DOWN, KeyDown}, Case{VK_LEFT, KeyLeft}, Case{VK_RIGHT, KeyRight},
                   Case{VK_RETURN, KeyStart}, Case{'A', KeyA}, Case{'B', KeyB}, Case{'C', KeyC}}) {
        // keyCode is cleared so each case proves that its own key-down set it.
        inputState.keyCode = 0;
        windowProc(WM_KEYDOWN, c.vk, 0);
        EXPECT_TRUE(inputState.keyHeld);
        EXPECT_EQ(inputState.keyCode, c.expected) << c.vk;
        windowProc(WM_KEYUP, c.vk, 0);
        EXPECT_FALSE(inputState.keyHeld);
        // The key-up clears keyHeld but keeps keyCode.
        EXPECT_EQ(inputState.keyCode, c.expected);
    }

    // An unmapped key sets and clears keyHeld but leaves keyCode alone.
    inputState.keyCode = KeyB;
    windowProc(WM_KEYDOWN, 'Y', 0);
    EXPECT_TRUE(inputState.keyHeld);
    EXPECT_EQ(inputState.keyCode, KeyB);
    windowProc(WM_KEYUP, 'Y', 0);
    EXPECT_FALSE(inputState.keyHeld);

    // Two keys with the same code: the first in the order Up, Down, Left, Right,
    // Start, A, B, C wins.
    gameKeys.vkStart = VK_LEFT;
    gameKeys.vkC = VK_LEFT;
    // VK_LEFT is now mapped as Left, Start and C, and Left is checked first.
    EXPECT_EQ(mapGameKey(VK_LEFT), KeyLeft);
    // With Left moved elsewhere, Start comes before C in the order.
    gameKeys.vkLeft = 0x99;
    EXPECT_EQ(mapGameKey(VK_LEFT), KeyStart);
    // The low word is compared as a signed 16-bit value.
    EXPECT_EQ(mapGameKey(0x10000u | VK_UP), KeyUp);
}

TEST_F(WindowProcTest, KeyDownsArePressesAndOnlyArrowsRepeat) {
    struct Case {
        uint32_t vk;
        int32_t expected;
    };
    // The desktop keys beyond the eight, the hardware keys first.
    for (Case c : {Case{VK_ESCAPE, KeyEscape}, Case{VK_SPACE, KeySpace}, Case{'P', KeyPause}, Case{'H', KeyHelp},
                   Case{VK_F1, KeyHelp}, Case{'R', KeyRestart}, Case{'M', KeyMusic}, Case{'S', KeySound},
                   Case{'U', KeyUserLevels}, Case{'L', KeyCollection}, Case{VK_BACK, KeyRemove},
                   Case{VK_DELETE, KeyRemove}, Case{'N', KeyNew}, Case{'Z', KeyUndo},
                   Case{'X', KeyShare}, Case{'I', KeyImport}, Case{VK_RETURN, KeyStart},
                   Case{'C', KeyC}, Case{VK_GAMEPAD_Y, KeyHint}}) {
        // Cleared so each case proves that its own key-down made the press.
        inputState.keyPressed = KeyNone;
        windowProc(WM_KEYDOWN, c.vk, 0);
        EXPECT_EQ(inputState.keyPressed, c.expected) << c.vk;
        EXPECT_EQ(inputState.keyCode, c.expected) << c.vk;
        // The key-up is no press, and a repeat presses only an arrow again.
        inputState.keyPressed = KeyNone;
        // KeyRepeatFlag in the lParam marks an auto-repeated key-down.
        windowProc(WM_KEYDOWN, c.vk, KeyRepeatFlag);
        EXPECT_EQ(inputState.keyPressed, KeyNone) << c.vk;
        windowProc(WM_KEYUP, c.vk, 0);
        EXPECT_EQ(inputState.keyPressed, KeyNone) << c.vk;
    }
    // An arrow repeat counts as a press again.
    windowProc(WM_KEYDOWN, VK_LEFT, KeyRepeatFlag);
    EXPECT_EQ(inputState.keyPressed, KeyLeft);
    inputState.keyPressed = KeyNone;
    windowProc(WM_KEYDOWN, 'Y', 0);
    EXPECT_EQ(inputState.keyPressed, KeyNone);
    // The arrows are absent from the desktop map, yet the repeat above still pressed KeyLeft, so
    // their press comes through the game-key mapping.
    EXPECT_EQ(mapDesktopKey(VK_UP), KeyNone);
}

TEST_F(WindowProcTest, QuitCommandClosesAndClearsRunning) {
    windowProc(WM_COMMAND, CommandQuit, 0);
    EXPECT_FALSE(appRunning);
    // Exactly one message is posted, and it is WM_QUIT, sent through the platform.
    ASSERT_EQ(fake.posted.size(), 1u);
    EXPECT_EQ(fake.posted[0].message, WM_QUIT);
}

TEST_F(WindowProcTest, FocusSuspendsAndResumesTheDisplay) {
    // resetProcessState leaves the window focused.
    EXPECT_TRUE(inputState.windowFocused);
    windowProc(WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(inputState.windowFocused);
    windowProc(WM_SETFOCUS, 0, 0);
    EXPECT_TRUE(inputState.windowFocused);
    // Each focus change reaches the platform exactly once.
    EXPECT_EQ(fake.suspends, 1);
    EXPECT_EQ(fake.resumes, 1);
}

TEST_F(WindowProcTest, RecorderSeesEveryMessageFirst) {
    std::vector<uint32_t> seen;
    // The recorder receives the message, wParam and lParam. Only the message is kept here.
    setMessageRecorder([&](uint32_t m, uint32_t, uint32_t) { seen.push_back(m); });
    windowProc(WM_LBUTTONDOWN, MK_LBUTTON, makeLParam(1, 2));
    windowProc(WM_PAINT, 0, 0);
    EXPECT_EQ(seen, (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_PAINT}));
}

TEST_F(WindowProcTest, CtrlQEndsAfterTheCurrentPassAndLaterMessagesAreNotDispatched) {
    GameApp app;
    // The last field is true for Ctrl+Q and false for plain Q, as the test names have it. A
    // button-down is queued behind it.
    fake.queue.push_back(WindowMessage{WM_KEYDOWN, 'Q', 0, true});
    fake.queue.push_back(WindowMessage{WM_LBUTTONDOWN, MK_LBUTTON, makeLParam(50, 60), false});
    // The pass returns false once the quit is seen.
    EXPECT_FALSE(mainLoopPass(app));
    EXPECT_EQ(fake.passes, 1);  // the pass completed its frame
    EXPECT_FALSE(appRunning);

    // A message still pending while appRunning is clear is never dispatched.
    EXPECT_FALSE(mainLoopPass(app));
    // The queued button-down never reached windowProc, and endOfPass was not called a second time.
    EXPECT_FALSE(inputState.penDown);
    EXPECT_EQ(fake.passes, 1);
}

TEST_F(WindowProcTest, AClosedWindowAndTheSessionsEndEndTheGame) {
    // Without work to keep, neither asks.
    for (uint32_t message : {WM_CLOSE, WM_ENDSESSION}) {
        // Set again because the previous message cleared it.
        appRunning = true;
        GameApp app;
        // Each message is queued alone, with a fresh GameApp.
        fake.queue.push_back(WindowMessage{message, 0, 0, false});
        EXPECT_FALSE(mainLoopPass(app)) << message;
        EXPECT_FALSE(appRunning) << message;
    }
}

TEST_F(WindowProcTest, PlainQAndOtherControlKeysAreNoQuit) {
    GameApp app;
    // Q without the flag, then W with it: neither ends the game.
    fake.queue.push_back(WindowMessage{WM_KEYDOWN, 'Q', 0, false});
    fake.queue.push_back(WindowMessage{WM_KEYDOWN, 'W', 0, true});
    EXPECT_TRUE(mainLoopPass(app));
    EXPECT_TRUE(mainLoopPass(app));
    EXPECT_TRUE(appRunning);
    // Both passes completed a frame.
    EXPECT_EQ(fake.passes, 2);
}

}  // namespace

}  // namespace vantrel
