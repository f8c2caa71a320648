// The browser's finger and mouse as the stylus: one finger presses, drags and
// lifts it as the mouse does, other fingers and the mouse events a browser makes
// up after a touch do nothing, and points map onto the picture as on the desktop.
#include <gtest/gtest.h>

#include <vector>

#include "base/WindowMessages.h"
#include "platform/web/PointerInput.h"

namespace vantrel {
namespace {

struct Msg {
    uint32_t message;
    uint32_t wParam;
    int x, y;
    bool operator==(const Msg&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Msg& m) {
    return out << "{" << m.message << " " << m.wParam << " " << m.x << "," << m.y << "}";
}

std::vector<Msg> drain(PointerInput& input) {
    std::vector<Msg> out;
    WindowMessage m;
    while (input.take(m))
        out.push_back(Msg{m.message, m.wParam, static_cast<int>(m.lParam & 0xFFFF), static_cast<int>(m.lParam >> 16)});
    return out;
}

// The picture shown twice its size at (100, 50) on the page.
PointerInput twiceAt100x50() {
    PointerInput input;
    input.setPicture(100.0, 50.0, 480.0, 640.0);
    return input;
}

TEST(PointerInput, OneFingerPressesDragsAndLiftsTheStylus) {
    PointerInput input = twiceAt100x50();
    input.touchStart(7, 120.0, 90.0);
    input.touchMove(7, 130.0, 90.0);
    input.touchMove(7, 140.0, 91.0);  // coalesced with the move before
    input.touchEnd(7, 141.0, 93.0);
    EXPECT_EQ(drain(input), (std::vector<Msg>{{WM_LBUTTONDOWN, MK_LBUTTON, 10, 20},
                                              {WM_MOUSEMOVE, MK_LBUTTON, 20, 20},
                                              {WM_LBUTTONUP, 0, 20, 21}}));
    EXPECT_FALSE(input.down());
}

TEST(PointerInput, OtherFingersAndMadeUpMouseEventsDoNothingWhileAFingerIsDown) {
    PointerInput input = twiceAt100x50();
    input.touchStart(1, 120.0, 90.0);
    input.touchStart(2, 300.0, 300.0);
    input.touchMove(2, 310.0, 300.0);
    input.mouseDown(120.0, 90.0);
    input.mouseMove(200.0, 90.0);
    input.touchEnd(2, 310.0, 300.0);
    EXPECT_TRUE(input.down());
    input.mouseUp(120.0, 90.0);
    input.touchEnd(1, 120.0, 90.0);
    EXPECT_EQ(drain(input), (std::vector<Msg>{{WM_LBUTTONDOWN, MK_LBUTTON, 10, 20}, {WM_LBUTTONUP, 0, 10, 20}}));
}

TEST(PointerInput, TheMouseIsTheStylusAsOnTheDesktop) {
    PointerInput input = twiceAt100x50();
    input.mouseMove(110.0, 60.0);
    input.mouseDown(110.0, 60.0);
    input.mouseDown(111.0, 60.0);  // a second press without a release is no press
    input.mouseMove(200.0, 60.0);
    input.mouseUp(200.0, 60.0);
    input.mouseUp(200.0, 60.0);
    EXPECT_EQ(drain(input), (std::vector<Msg>{{WM_MOUSEMOVE, 0, 5, 5},
                                              {WM_LBUTTONDOWN, MK_LBUTTON, 5, 5},
                                              {WM_MOUSEMOVE, MK_LBUTTON, 50, 5},
                                              {WM_LBUTTONUP, 0, 50, 5}}));
}

TEST(PointerInput, PointsBesideThePictureGoToItsNearestEdge) {
    PointerInput input = twiceAt100x50();
    input.mouseDown(0.0, 0.0);
    input.mouseUp(2000.0, 2000.0);
    input.touchStart(3, 579.9, 689.9);
    input.touchCancel(3);
    EXPECT_EQ(drain(input), (std::vector<Msg>{{WM_LBUTTONDOWN, MK_LBUTTON, 0, 0},
                                              {WM_LBUTTONUP, 0, 239, 319},
                                              {WM_LBUTTONDOWN, MK_LBUTTON, 239, 319},
                                              {WM_LBUTTONUP, 0, 239, 319}}));
}

TEST(PointerInput, LosingTheFocusLiftsAHeldStylusWhereItWas) {
    PointerInput input = twiceAt100x50();
    input.lift();
    EXPECT_TRUE(drain(input).empty());
    input.touchStart(4, 120.0, 90.0);
    input.touchMove(4, 160.0, 90.0);
    input.lift();
    input.touchEnd(4, 160.0, 90.0);  // the finger that was lifted for it
    EXPECT_EQ(drain(input), (std::vector<Msg>{{WM_LBUTTONDOWN, MK_LBUTTON, 10, 20},
                                              {WM_MOUSEMOVE, MK_LBUTTON, 30, 20},
                                              {WM_LBUTTONUP, 0, 30, 20}}));
}

}  // namespace
}  // namespace vantrel
