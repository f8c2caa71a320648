/*
 * Turns mouse and touch events into stylus messages in game coordinates. The handlers track
 * mouseDown_ and touching_ so that a press is not doubled and a release comes only after a press.
 * push scales the page point into the 240 x 320 picture and appends the message, replacing a
 * trailing move with the newer one. take hands the messages out oldest first.
 */
#include "platform/web/PointerInput.h"

#include <algorithm>
#include <cmath>

#include "base/WindowMessages.h"

namespace vantrel {

namespace {

constexpr int PictureWidth = 240;
constexpr int PictureHeight = 320;

int gameCoordinate(double offset, double extent, int pictureSize) {
    // An offset of zero or less, a picture of no size, and NaN all give 0.
    if (!(extent > 0.0) || !(offset > 0.0)) return 0;
    // Example: offset 150 on a picture 480 wide gives floor(150 * 240 / 480) = 75; offset 500
    // gives 250, clamped to 239.
    const double scaled = std::floor(offset * pictureSize / extent);
    return static_cast<int>(std::min(scaled, static_cast<double>(pictureSize - 1)));
}

}  // namespace

void PointerInput::setPicture(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void PointerInput::push(uint32_t message, uint32_t wParam, double x, double y) {
    // The raw page point is kept so that a forced release (touch takeover, cancel, lift) happens
    // where the stylus last was.
    lastX_ = x;
    lastY_ = y;
    const int gameX = gameCoordinate(x - left_, width_, PictureWidth);
    const int gameY = gameCoordinate(y - top_, height_, PictureHeight);
    const WindowMessage m{message, wParam, makeLParam(gameX, gameY), false};
    // Only a move directly after a move is replaced, so a press or release in between is never
    // lost.
    if (message == WM_MOUSEMOVE && !messages_.empty() && messages_.back().message == WM_MOUSEMOVE) {
        messages_.back() = m;
    } else {
        messages_.push_back(m);
    }
}

void PointerInput::mouseDown(double x, double y) {
    // A second press without a release in between is dropped.
    if (touching_ || mouseDown_) return;
    mouseDown_ = true;
    push(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
}

void PointerInput::mouseMove(double x, double y) {
    if (touching_) return;
    push(WM_MOUSEMOVE, mouseDown_ ? MK_LBUTTON : 0, x, y);
}

void PointerInput::mouseUp(double x, double y) {
    if (touching_ || !mouseDown_) return;
    mouseDown_ = false;
    push(WM_LBUTTONUP, 0, x, y);
}

void PointerInput::touchStart(long id, double x, double y) {
    if (touching_) return;
    // A finger while the mouse holds the stylus takes it over.
    if (mouseDown_) {
        mouseDown_ = false;
        push(WM_LBUTTONUP, 0, lastX_, lastY_);
    }
    touching_ = true;
    finger_ = id;
    push(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
}

void PointerInput::touchMove(long id, double x, double y) {
    if (!touching_ || id != finger_) return;
    push(WM_MOUSEMOVE, MK_LBUTTON, x, y);
}

void PointerInput::touchEnd(long id, double x, double y) {
    if (!touching_ || id != finger_) return;
    touching_ = false;
    push(WM_LBUTTONUP, 0, x, y);
}

void PointerInput::touchCancel(long id) {
    if (!touching_ || id != finger_) return;
    touching_ = false;
    push(WM_LBUTTONUP, 0, lastX_, lastY_);
}

void PointerInput::lift() {
    if (!down()) return;
    mouseDown_ = false;
    touching_ = false;
    push(WM_LBUTTONUP, 0, lastX_, lastY_);
}

bool PointerInput::take(WindowMessage& out) {
    if (messages_.empty()) return false;
    out = messages_.front();
    messages_.pop_front();
    return true;
}

}  // namespace vantrel
