// The browser's platform: the upright 240 x 320 picture on the page's canvas,
// one finger or the mouse as the stylus, the keyboard and any gamepad as keys,
// the page hidden or the window left as the focus lost, message boxes on the
// page, and the player's files copied to the browser's lasting store after every
// save. The passes of the main loop are run by the program (programs/web) on the
// browser's animation frames; the platform itself never waits.
//
// Two clocks: the real one (the tick count of the page, the local time of day),
// or, for tests, a stepped one that moves a sixtieth of a second per pass from
// the same start as the headless runner's, so that the same input gives the
// same pictures as the runner's.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/Platform.h"
#include "platform/VirtualClock.h"
#include "platform/web/PointerInput.h"
#include "platform/web/WebKeys.h"

namespace vantrel {

class WebPlatform : public Platform {
public:
    // programFile: the game's program file in the browser's file system (its
    // folder holds the data); playerRoot: the folder whose files are kept in the
    // browser's lasting store.
    WebPlatform(std::string programFile, std::string playerRoot, bool steppedClock);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    uint32_t tickCount() override;
    LocalTime localTime() override;
    std::string programFile() override { return programFile_; }
    // Shows the box on the page and returns at once; the program runs no pass
    // until the player has answered it (holding()).
    void messageBox(const std::string& text) override;
    // The code goes to the browser's clipboard where the page may write it; the
    // code is read from a prompt the player pastes it into.
    bool setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    bool peekMessage(WindowMessage& out) override;
    void postMessage(const WindowMessage& message) override;
    bool openDisplay(DisplayProperties& properties) override;
    KeyList defaultKeys() override;
    uint16_t* beginDraw() override;
    void endDraw() override;
    void endOfPass() override;
    void onFileChanged(const std::string& path) override;
    uint32_t timeHeld() override;

    // Starts taking the page's input: touches and the mouse on the picture, keys,
    // the window's focus and the page's visibility.
    void listen();
    // Reads the gamepads' buttons; called once per animation frame.
    void pollGamepads();
    // Copies the frame to the canvas when it was drawn since the last copy.
    void present();

    // A message box is open on the page.
    bool holding() const { return openBoxes_ > 0; }
    // The player answered a box.
    void messageAnswered();
    // Time the program held the main loop (frames that ran no pass), in ms.
    void addTimeHeld(double ms);

    // Frames drawn so far: a pass that draws none finds the game standing still.
    uint64_t framesDrawn() const { return framesDrawn_; }
    uint64_t passes() const { return virtualClock_.passes; }

    // What to do when the page is hidden (after the focus-lost message is queued):
    // the program runs the game up to where it stands still.
    void setHiddenHandler(std::function<void()> handler) { onHidden_ = std::move(handler); }
    // Whom to tell about files the lasting store refused.
    void setRefusalHandler(std::function<void(const std::vector<std::string>&)> handler) {
        onRefused_ = std::move(handler);
    }
    // The lasting store refused to keep these files (full paths).
    void storeRefused(const std::vector<std::string>& paths);

    // The browser's event handlers.
    void pointerEvent(int type, double x, double y, long id);
    bool keyEvent(bool down, const std::string& key, const std::string& code, bool control, bool alt, bool meta,
                  bool repeat);
    void focusChanged(bool focused);
    void visibilityChanged(bool hidden);

private:
    void queue(const WindowMessage& message);
    void takePointerMessages();
    void placePicture();

    std::string programFile_;
    std::string playerRoot_;
    bool stepped_;
    VirtualClock virtualClock_;
    double heldMs_ = 0.0;
    std::vector<uint16_t> memory_;
    std::vector<uint8_t> rgba_;
    bool frameChanged_ = true;
    uint64_t framesDrawn_ = 0;
    int openBoxes_ = 0;
    bool focused_ = true;
    bool hidden_ = false;
    bool listening_ = false;
    PointerInput pointer_;
    std::deque<WindowMessage> messages_;
    // Buttons held on each gamepad, by the browser's gamepad index.
    std::vector<std::vector<bool>> padButtons_;
    std::function<void()> onHidden_;
    std::function<void(const std::vector<std::string>&)> onRefused_;
};

// The kinds of pointer events WebPlatform::pointerEvent takes.
enum PointerEventType {
    MouseDownEvent = 1,
    MouseMoveEvent,
    MouseUpEvent,
    TouchStartEvent,
    TouchMoveEvent,
    TouchEndEvent,
    TouchCancelEvent,
};

}  // namespace vantrel
