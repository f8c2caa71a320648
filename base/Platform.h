// The layer that stands in for the pocket computer: window messages, the display
// memory, the clocks, the program directory and message boxes. The desktop game
// and the headless runner each install one implementation; tests install their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// One window message, packed the way the window procedure expects it.
struct WindowMessage {
    uint32_t message = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
    bool controlDown = false;  // state of the Ctrl key, for the accelerator table
};

// What the display reports about its frame memory (pitches in bytes, signed).
struct DisplayProperties {
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t xPitch = 0;
    int32_t yPitch = 0;
    int32_t bitsPerPixel = 0;
    uint32_t formatFlags = 0;
};

// Virtual-key codes of the eight hardware keys, in the order of the key list.
struct KeyList {
    int16_t vkUp = 0, vkDown = 0, vkLeft = 0, vkRight = 0;
    int16_t vkA = 0, vkB = 0, vkC = 0, vkStart = 0;
};

struct LocalTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Clocks.
    virtual uint32_t tickCount() = 0;
    virtual LocalTime localTime() = 0;

    // Full path of the running program file (the program directory is everything
    // up to its last separator). Empty when unknown.
    virtual std::string programFile() = 0;

    // A modal message box with an OK button; returns when it was answered.
    virtual void messageBox(const std::string& text) = 0;
    // A modal question with a button for each answer: the first is the one Enter
    // gives, the last the one that goes back (Escape, or the box closed). Returns
    // the index of the answer, or nothing where this platform cannot ask (the
    // default): the caller then does what keeps the player's work.
    virtual std::optional<int> askQuestion(const std::string& text, const std::vector<std::string>& answers) {
        (void)text;
        (void)answers;
        return std::nullopt;
    }

    // Takes one pending message without waiting; false when the queue is empty.
    virtual bool peekMessage(WindowMessage& out) = 0;
    // Queues a message for the window (quit, activation, close).
    virtual void postMessage(const WindowMessage& message) { (void)message; }

    // The display. openDisplay fails when there is none.
    virtual bool openDisplay(DisplayProperties& properties) = 0;
    virtual KeyList defaultKeys() = 0;
    virtual uint16_t* beginDraw() = 0;  // pixel (0, 0) of the frame, or null
    virtual void endDraw() = 0;
    virtual void suspendDisplay() {}
    virtual void resumeDisplay() {}
    // The device's OEM information string.
    virtual std::string oemInfo() { return {}; }
    // Address of pixel (0, 0) on the device whose frame memory sits at a fixed place.
    virtual uint16_t* fixedFrameAddress() { return nullptr; }

    // Called at the end of every pass of the main loop: the desktop shows the
    // frame and waits for the next sixtieth of a second; the headless runner
    // advances its virtual clock.
    virtual void endOfPass() {}

    // The clipboard the player copies and pastes with in other programs. Putting
    // text there is false where this platform has no clipboard or it refused the
    // text; reading it gives empty text where there is none (or none to read).
    virtual bool setClipboardText(const std::string& text) {
        (void)text;
        return false;
    }
    virtual std::string clipboardText() { return {}; }

    // Sound notifications, for logs (the headless runner prints them).
    virtual void onCue(const std::string& path) { (void)path; }
    virtual void onMusic(const std::string& path) { (void)path; }

    // A file was replaced (AtomicFile) or removed. A platform whose files live in
    // memory (the browser) copies the change to its lasting store, and tells the
    // player itself when that store refuses it.
    virtual void onFileChanged(const std::string& path) { (void)path; }

    // Milliseconds of the tick count during which the platform held the main loop
    // for reasons of its own (the browser runs no pass while its page is hidden or
    // its message box is open), summed since the start and wrapping like the tick
    // count. The game takes that time as no clock jump, as it does the time in a
    // message box.
    virtual uint32_t timeHeld() { return 0; }
};

// The installed platform. Without one installed, a do-nothing platform answers:
// no display, no messages, clocks at zero, no program file.
Platform& platform();
// Installs a platform (not owned); null restores the do-nothing platform.
void setPlatform(Platform* p);

// Full path of the running executable, and its directory ("." when unknown).
std::string executablePath();
std::string executableDirectory();

// The hardware keys on a PC keyboard: arrows, the A, B and C keys, Enter for Start.
KeyList keyboardKeys();

// The program's one pseudo-random generator: values 0..32767, from the seed
// InitialRandomSeed when the program starts.
constexpr uint32_t InitialRandomSeed = 1;
int nextRandom();
void seedRandom(uint32_t seed);

}  // namespace vantrel
