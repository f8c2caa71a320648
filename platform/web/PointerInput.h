// The browser's mouse and fingers as the stylus. The left mouse button is the
// stylus as on the desktop; one finger is the stylus too: the first finger down
// presses, drags and lifts it, and other fingers on the screen at the same time
// are ignored. While a finger is down the mouse is ignored, so the mouse events a
// browser makes up after a touch never press twice. Points are page points (CSS
// pixels); points beside the picture go to its nearest edge, as on the desktop.
// Runs of moves are coalesced: only the newest position of a run counts.
#pragma once

#include <deque>

#include "base/Platform.h"

namespace vantrel {

class PointerInput {
public:
    // Where the picture is on the page.
    void setPicture(double left, double top, double width, double height);

    void mouseDown(double x, double y);
    void mouseMove(double x, double y);
    void mouseUp(double x, double y);

    void touchStart(long id, double x, double y);
    void touchMove(long id, double x, double y);
    void touchEnd(long id, double x, double y);
    // The browser took the touch over (a system gesture): the stylus is lifted
    // where it was.
    void touchCancel(long id);

    // The window lost the focus: a stylus held down is lifted where it was.
    void lift();

    bool down() const { return mouseDown_ || touching_; }

    // The next message for the game; false when there is none.
    bool take(WindowMessage& out);
    bool empty() const { return messages_.empty(); }

private:
    void push(uint32_t message, uint32_t wParam, double x, double y);

    double left_ = 0.0, top_ = 0.0, width_ = 240.0, height_ = 320.0;
    bool mouseDown_ = false;
    bool touching_ = false;
    long finger_ = 0;
    double lastX_ = 0.0, lastY_ = 0.0;
    std::deque<WindowMessage> messages_;
};

}  // namespace vantrel
