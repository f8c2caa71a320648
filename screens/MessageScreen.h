// A typed message screen: a full-screen picture is revealed, a text is typed into
// a text box at an irregular, typewriter-like pace, and a tap leaves. Help, Done,
// Mission, Diagnostics, Victory and Busted are each one of these, and so are the
// page of keys after Help and the note that there are no levels to play.
//
// The state that shows the screen keeps the frame count; this class turns one
// frame of it into drawing and the frame to go on with:
//   frames 0..30     the state's own slide-out of the screen before (not here)
//   frames 31..120   reveal of the picture (step stateFrame - 30)
//   frame 121        the set-up: `playOpeningSound`, the state's own work, `begin`
//   frames 122..376  typing; a tap shows the whole text (and on the pages to be
//                    read, Keys and NoLevels, waits at 377 for the next tap)
//   frame 377        wait for a tap
//   from frame 378   leave: Help, Done, Keys and NoLevels at once, the others a
//                    second after the last typing step or tap
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "graphics/Display.h"
#include "graphics/ImageInfo.h"
#include "ui/TextBox.h"

namespace vantrel {

enum class MessageKind : int32_t { Help, Done, Mission, Diagnostics, Victory, Busted, NoLevels, Keys };

// Frames of a message screen (values of the state's frame counter).
constexpr int32_t MessageRevealFirstFrame = 31;
constexpr int32_t MessageRevealLastFrame = 120;
constexpr int32_t MessageSetUpFrame = 121;
constexpr int32_t MessageTypingFirstFrame = 122;
constexpr int32_t MessageWaitFrame = 377;
constexpr int32_t MessageLeaveFrame = 378;
// After a tap on Mission, Diagnostics, Victory and Busted the text stays this long.
constexpr uint32_t MessageLingerMs = 1000;

// The texts of the screens.
std::string helpText();
std::string doneText();
// The victory text with the time the player needed ("1 minute and 5 seconds").
std::string victoryText(const std::string& finishTime);
// The line under the victory text: the taps the player used that moved something
// and, when the solver knows it, the fewest that win ("7 taps (best possible 5)").
std::string tapsLine(int32_t taps, std::optional<int32_t> bestPossible);

// Under the victory text: the stars the win earned (of MaxShownStars), large,
// centred on the row at VictoryStarsTop, drawn from the stars' picture
// (screens/StarPictures.h); nothing when the picture is missing.
constexpr int32_t VictoryStarsTop = 204;
void drawVictoryStars(const ImageInfo& stars, int32_t earned, FramePtr frame);
std::string bustedText();
// Play chosen with no levels of the player's own: there are none yet, and how to
// make one.
std::string noLevelsText();
// The page after Help: the keys of the desktop.
std::string keysText();

class MessageScreen {
public:
    explicit MessageScreen(MessageKind kind) : kind_(kind) {}

    // The picture revealed behind the text, the box the text is typed into, and the
    // title box (none for Victory and Busted). None of them is owned.
    void attach(const ImageInfo* picture, TextBox* body, TextBox* title);

    MessageKind kind() const { return kind_; }
    // The title shown above the text ("HELP"); empty for Victory and Busted.
    const char* title() const;
    // The sound played first thing at the set-up frame; null when the screen has none.
    const char* openingSound() const;
    void playOpeningSound() const;

    // Draws the picture with the reveal wipe at the given step (0..64).
    void reveal(int32_t step, FramePtr frame) const;

    // The set-up frame: the title shown at once and the body text made ready for
    // typing (Diagnostics the other way round). Mission, Diagnostics, Victory and
    // Busted start their pace from this frame; Help and Done keep the time of their
    // last visit.
    void begin(const std::string& body, uint32_t frameTicks, FramePtr frame);

    // One frame of the state, from frame 0 on (frames 0..30 and the set-up frame 121
    // draw nothing here). Returns the frame counter's
    // value before the state's closing increment: the same frame to hold, or the
    // frame before the one to continue at. `leave` is set when the screen is done.
    int32_t step(int32_t stateFrame, uint32_t frameTicks, bool penDown, FramePtr frame, bool& leave);

    // Kept across visits.
    uint32_t lastTypingTime() const { return lastTypingTime_; }
    uint32_t typingDelay() const { return typingDelay_; }

private:
    // The screens that only tell: they close at the tap, without the second's wait.
    bool closesAtOnce() const {
        return kind_ == MessageKind::Help || kind_ == MessageKind::Done || waitsToBeRead();
    }
    // The pages to be read rather than typed through: a tap while the text is typed
    // shows all of it, and the next tap leaves.
    bool waitsToBeRead() const { return kind_ == MessageKind::NoLevels || kind_ == MessageKind::Keys; }
    int32_t typingFrame(int32_t stateFrame, uint32_t frameTicks, bool penDown, FramePtr frame);

    MessageKind kind_;
    const ImageInfo* picture_ = nullptr;
    TextBox* body_ = nullptr;
    TextBox* title_ = nullptr;
    bool everRun_ = false;
    // A page shown whole at a tap waits for that tap to be lifted first.
    bool waitingForLift_ = false;
    uint32_t lastTypingTime_ = 0;
    uint32_t typingDelay_ = 0;
};

}  // namespace vantrel
