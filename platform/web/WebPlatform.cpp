#include "platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <time.h>

#include <cstdlib>
#include <cstring>

#include "base/WindowMessages.h"

// The page's side of the platform (platform/web/library_vantrel.js).
extern "C" {
void vantrel_page_present(const uint8_t* rgba, int width, int height);
void vantrel_page_picture_rect(double* rect);
void vantrel_page_show_message(const char* text);
int vantrel_page_set_clipboard(const char* text);
char* vantrel_page_read_clipboard(const char* question);
void vantrel_store_persist(const char* paths);
void vantrel_audio_pause(int paused);
}

namespace vantrel {

namespace {

constexpr int Width = 240;
constexpr int Height = 320;

// The html5 callbacks hand the platform back through their user data.
WebPlatform& platformOf(void* userData) { return *static_cast<WebPlatform*>(userData); }

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* userData) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const int kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? MouseDownEvent
                     : type == EMSCRIPTEN_EVENT_MOUSEUP ? MouseUpEvent
                                                        : MouseMoveEvent;
    platformOf(userData).pointerEvent(kind, static_cast<double>(e->clientX), static_cast<double>(e->clientY), 0);
    // Only a press on the picture is the game's; moves and releases elsewhere on
    // the page are followed (as the desktop captures the mouse) but left alone.
    return kind == MouseDownEvent ? EM_TRUE : EM_FALSE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* userData) {
    const int kind = type == EMSCRIPTEN_EVENT_TOUCHSTART ? TouchStartEvent
                     : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchMoveEvent
                     : type == EMSCRIPTEN_EVENT_TOUCHEND  ? TouchEndEvent
                                                          : TouchCancelEvent;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        platformOf(userData).pointerEvent(kind, static_cast<double>(t.clientX), static_cast<double>(t.clientY),
                                          t.identifier);
    }
    // Taken: no scrolling, no zooming and no mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* userData) {
    return platformOf(userData).keyEvent(type == EMSCRIPTEN_EVENT_KEYDOWN, e->key, e->code, e->ctrlKey, e->altKey,
                                         e->metaKey, e->repeat)
               ? EM_TRUE
               : EM_FALSE;
}

EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void* userData) {
    platformOf(userData).focusChanged(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* userData) {
    platformOf(userData).visibilityChanged(e->hidden != 0);
    return EM_FALSE;
}

}  // namespace

WebPlatform::WebPlatform(std::string programFile, std::string playerRoot, bool steppedClock)
    : programFile_(std::move(programFile)), playerRoot_(std::move(playerRoot)), stepped_(steppedClock),
      memory_(static_cast<size_t>(Width) * Height, 0), rgba_(static_cast<size_t>(Width) * Height * 4, 255) {}

WebPlatform::~WebPlatform() {
    if (listening_) emscripten_html5_remove_all_event_listeners();
}

uint32_t WebPlatform::tickCount() {
    if (stepped_) return virtualClock_.tickCount();
    return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now()));
}

LocalTime WebPlatform::localTime() {
    if (stepped_) return virtualClock_.localTime();
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    return LocalTime{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ts.tv_nsec / 1000000)};
}

bool WebPlatform::setClipboardText(const std::string& text) { return vantrel_page_set_clipboard(text.c_str()) != 0; }

std::string WebPlatform::clipboardText() {
    // The prompt stops the page until it is answered: that time is no clock jump.
    const double asked = emscripten_get_now();
    char* text = vantrel_page_read_clipboard("Paste the level code:");
    addTimeHeld(emscripten_get_now() - asked);
    // A stylus held when the prompt came up is not held when it goes.
    pointer_.lift();
    takePointerMessages();
    std::string copy = text ? text : "";
    std::free(text);
    return copy;
}

void WebPlatform::messageBox(const std::string& text) {
    ++openBoxes_;
    // A stylus held when the box comes up is not held when it goes.
    pointer_.lift();
    takePointerMessages();
    vantrel_page_show_message(text.c_str());
}

void WebPlatform::messageAnswered() {
    if (openBoxes_ > 0) --openBoxes_;
}

void WebPlatform::addTimeHeld(double ms) {
    if (ms > 0.0) heldMs_ += ms;
}

uint32_t WebPlatform::timeHeld() {
    // The stepped clock moves only with the passes: nothing is held on it.
    if (stepped_) return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(heldMs_));
}

bool WebPlatform::peekMessage(WindowMessage& out) {
    if (messages_.empty()) return false;
    out = messages_.front();
    messages_.pop_front();
    return true;
}

void WebPlatform::postMessage(const WindowMessage& message) { messages_.push_back(message); }

void WebPlatform::queue(const WindowMessage& m) {
    if (m.message == WM_MOUSEMOVE && !messages_.empty() && messages_.back().message == WM_MOUSEMOVE) {
        messages_.back() = m;
    } else {
        messages_.push_back(m);
    }
}

void WebPlatform::takePointerMessages() {
    WindowMessage m;
    while (pointer_.take(m)) queue(m);
}

bool WebPlatform::openDisplay(DisplayProperties& p) {
    p = DisplayProperties{Width, Height, 2, Width * 2, 16, 0};
    return true;
}

KeyList WebPlatform::defaultKeys() { return keyboardKeys(); }

uint16_t* WebPlatform::beginDraw() { return memory_.data(); }

void WebPlatform::endDraw() {
    frameChanged_ = true;
    ++framesDrawn_;
}

void WebPlatform::endOfPass() { ++virtualClock_.passes; }

void WebPlatform::present() {
    if (!frameChanged_) return;
    frameChanged_ = false;
    // Each 5- or 6-bit channel widened to 8 bits as the runner's screenshots do,
    // so the canvas holds the very values of its PNG files.
    uint8_t* out = rgba_.data();
    for (const uint16_t c : memory_) {
        const int r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
        out[0] = static_cast<uint8_t>((r << 3) | (r >> 2));
        out[1] = static_cast<uint8_t>((g << 2) | (g >> 4));
        out[2] = static_cast<uint8_t>((b << 3) | (b >> 2));
        out[3] = 255;
        out += 4;
    }
    vantrel_page_present(rgba_.data(), Width, Height);
}

void WebPlatform::onFileChanged(const std::string& path) {
    // Only the player's files are kept; the data beside the program came with the page.
    const std::string root = playerRoot_ + "/";
    if (path.compare(0, root.size(), root) != 0) return;
    vantrel_store_persist(path.c_str());
}

void WebPlatform::storeRefused(const std::vector<std::string>& paths) {
    if (onRefused_ && !paths.empty()) onRefused_(paths);
}

void WebPlatform::listen() {
    if (listening_) return;
    listening_ = true;
    emscripten_set_mousedown_callback("#screen", this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback("#screen", this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback("#screen", this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback("#screen", this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback("#screen", this, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    // The window's own focus, not its elements': a capturing listener on the window
    // would also hear a button of the page's message box lose the focus.
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onFocus);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
}

void WebPlatform::placePicture() {
    double rect[4] = {0.0, 0.0, Width, Height};
    vantrel_page_picture_rect(rect);
    pointer_.setPicture(rect[0], rect[1], rect[2], rect[3]);
}

void WebPlatform::pointerEvent(int type, double x, double y, long id) {
    if (holding()) return;
    placePicture();
    switch (type) {
    case MouseDownEvent: pointer_.mouseDown(x, y); break;
    case MouseMoveEvent: pointer_.mouseMove(x, y); break;
    case MouseUpEvent: pointer_.mouseUp(x, y); break;
    case TouchStartEvent: pointer_.touchStart(id, x, y); break;
    case TouchMoveEvent: pointer_.touchMove(id, x, y); break;
    case TouchEndEvent: pointer_.touchEnd(id, x, y); break;
    case TouchCancelEvent: pointer_.touchCancel(id); break;
    default: break;
    }
    takePointerMessages();
}

bool WebPlatform::keyEvent(bool down, const std::string& key, const std::string& code, bool control, bool alt,
                           bool meta, bool repeat) {
    // The page's box takes the keys while it is open (Enter answers it).
    if (holding()) return false;
    const int16_t vk = virtualKeyOfWebKey(key, code);
    if (vk == 0) return false;
    // The browser's own shortcuts stay the browser's; of the Ctrl keys the game
    // has Ctrl+Q (quit) and Ctrl+Z (undo).
    if (alt || meta) return false;
    if (control && vk != 'Q' && vk != 'Z' && vk != VK_CONTROL) return false;
    queue(WindowMessage{down ? WM_KEYDOWN : WM_KEYUP, static_cast<uint16_t>(vk),
                        down && repeat ? KeyRepeatFlag : 0u, control});
    return true;
}

void WebPlatform::focusChanged(bool focused) {
    if (focused == focused_ || (focused && hidden_)) return;
    focused_ = focused;
    if (!focused) {
        pointer_.lift();
        takePointerMessages();
    }
    queue(WindowMessage{focused ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0, false});
}

void WebPlatform::visibilityChanged(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    vantrel_audio_pause(hidden ? 1 : 0);
    if (hidden) {
        focusChanged(false);
        // No animation frame comes while the page is hidden: the game is taken to
        // where it stands (a level in play to its pause screen) before it goes.
        if (onHidden_) onHidden_();
    } else {
        focusChanged(true);
    }
}

void WebPlatform::pollGamepads() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    if (count <= 0) return;
    if (padButtons_.size() < static_cast<size_t>(count)) padButtons_.resize(static_cast<size_t>(count));
    for (int pad = 0; pad < count; ++pad) {
        EmscriptenGamepadEvent state;
        std::vector<bool>& held = padButtons_[static_cast<size_t>(pad)];
        held.resize(StandardButtons, false);
        const bool connected = emscripten_get_gamepad_status(pad, &state) == EMSCRIPTEN_RESULT_SUCCESS &&
                               state.connected && std::strcmp(state.mapping, "standard") == 0;
        for (int b = 0; b < StandardButtons; ++b) {
            const bool now = connected && b < state.numButtons && state.digitalButton[b];
            if (now == held[static_cast<size_t>(b)]) continue;
            held[static_cast<size_t>(b)] = now;
            const int16_t vk = virtualKeyOfStandardButton(b);
            if (vk == 0 || holding()) continue;
            queue(WindowMessage{now ? WM_KEYDOWN : WM_KEYUP, static_cast<uint16_t>(vk), 0, false});
        }
    }
}

}  // namespace vantrel
