/*
 * Builds the texts of the message screens and the victory line of taps and stars, and drives one
 * message screen frame by frame. The caller hands in its own frame counter. step then sends frames
 * to reveal, to the typing pace in typingFrame, to the wait for a tap, or to the leave test, and
 * returns the counter's next value minus one. attach must supply the picture and boxes, and begin
 * runs at the set-up frame. lastTypingTime_ and typingDelay_ pace the typing and time the leave,
 * and waitingForLift_ makes a read-only page wait for a fresh tap.
 */
#include "screens/MessageScreen.h"

#include "base/Platform.h"
#include "base/SoundCue.h"
#include "graphics/Primitives.h"
#include "graphics/RevealWipe.h"
#include "graphics/SharedConstants.h"
#include "screens/StarPictures.h"

namespace vantrel {

namespace {

// Where the done text sends the player for more levels.
constexpr const char* LevelsWebAddress = "www.vantrel.example";

// The strength used for every title and body draw here.
constexpr int32_t FullStrength = 255;

}  // namespace

std::string helpText() {
    return "#lRead the mission description before each level.\n\n"
           "Tap the front part of the vehicles to move them forward, tap the rear part to move them backwards "
           "and drive them through the exits.  Keep your eye on the time!\n\n"
           "You can always replay levels you completed or make your own user levels.\n\n"
           "#r             Good luck!";
}

std::string doneText() {
    return std::string("#lCongratulations, you completed all the levels! \n \nCheck out our website #b") +
           LevelsWebAddress + "#l for the availability of extra levels to download. \n \n\t\t\tThe Orv team";
}

std::string victoryText(const std::string& finishTime) {
    return "#lCongratulations, you did it in " + finishTime + " !\n\nNow get ready for your\nnext assignment...";
}

// The singular is used only for exactly one tap; for example, tapsLine(1, std::nullopt) gives "1
// tap".
std::string tapsLine(int32_t taps, std::optional<int32_t> bestPossible) {
    std::string line = std::to_string(taps) + (taps == 1 ? " tap" : " taps");
    if (bestPossible) line += " (best possible " + std::to_string(*bestPossible) + ")";
    return line;
}

void drawVictoryStars(const ImageInfo& stars, int32_t earned, FramePtr frame) {
    // Without bits, or with a picture too small for both star cells, nothing is drawn.
    if (!stars.bits || stars.width < StarsPictureWidth || stars.height < StarsPictureHeight) return;
    constexpr int32_t Gap = 4;
    constexpr int32_t RowWidth = MaxShownStars * LargeStarSize + (MaxShownStars - 1) * Gap;
    // The row of large stars, with 4-pixel gaps, is centred on the screen width.
    int32_t x = (ScreenRect.right - RowWidth) / 2;
    for (int32_t i = 0; i < MaxShownStars; ++i, x += LargeStarSize + Gap) {
        // Earned stars use column 0 of the picture and the rest use the next large cell.
        const int32_t column = i < earned ? 0 : LargeStarSize;
        const Rect source{column, 0, column + LargeStarSize - 1, LargeStarSize - 1};
        const Rect dest{x, VictoryStarsTop, x + LargeStarSize - 1, VictoryStarsTop + LargeStarSize - 1};
        drawSprite(stars, source, dest, 255, frame, nullptr, true, 0, false);
    }
}

std::string bustedText() {
    return "#lYou were busted!\nServe a few years in jail and test your skills at this level\nagain later...";
}

std::string noLevelsText() {
    return "#lYou have no levels of your own yet.\n\n"
           "To make one, tap \"User levels\" at the top of the menu, then \"New\". Drop streets, exits and "
           "vehicles on the board, mark the vehicles to steal, test it and save it.\n\n"
           "#r             Happy building!";
}

std::string keysText() {
    return "#lIn play the #barrows#l move a cursor and #bEnter#l taps.\n"
           "#bH#l: a hint, for 3 seconds\n"
           "#bU#l or #bZ#l: take a tap back\n"
           "#bP#l or #bEsc#l: pause\n"
           "#bR#l: restart the level\n"
           "#bM#l, #bS#l: music, sound\n\n"
           "On the menu #bLeft#l and #bRight#l pick the level, #bL#l your own levels.\n"
           "With your own levels #bX#l shares one as a code, #bI#l imports one.\n\n"
           "In the editor #bR#l rotates, #bDel#l removes.\n\n"
           "#bF11#l full screen, #bCtrl+Q#l quits.";
}

void MessageScreen::attach(const ImageInfo* picture, TextBox* body, TextBox* title) {
    picture_ = picture;
    body_ = body;
    title_ = title;
}

const char* MessageScreen::title() const {
    switch (kind_) {
    case MessageKind::Help: return "HELP";
    case MessageKind::Done: return "DONE!";
    case MessageKind::Mission: return "MISSION";
    case MessageKind::Diagnostics: return "LEVEL DIAGNOSTICS";
    case MessageKind::NoLevels: return "NO LEVELS";
    case MessageKind::Keys: return "KEYS";
    case MessageKind::Victory:
    case MessageKind::Busted: return "";
    }
    return "";
}

const char* MessageScreen::openingSound() const {
    switch (kind_) {
    case MessageKind::Mission: return "Kwix\\Traffic.wav";
    case MessageKind::Victory: return "Kwix\\Notify.wav";
    case MessageKind::Busted: return "Kwix\\busted.wav";
    default: return nullptr;
    }
}

void MessageScreen::playOpeningSound() const {
    if (const char* sound = openingSound()) playCue(sound);
}

void MessageScreen::reveal(int32_t step, FramePtr frame) const {
    if (picture_ == nullptr) return;
    revealWipe(*picture_, 0, 0, ScreenRect, step, 1, frame);
}

void MessageScreen::begin(const std::string& body, uint32_t frameTicks, FramePtr frame) {
    // Victory and Busted never get a title, even when a title box is attached.
    const bool titled = title_ != nullptr && kind_ != MessageKind::Victory && kind_ != MessageKind::Busted;
    auto showTitle = [&] {
        if (!titled) return;
        title_->setText(title(), false, nullptr);
        title_->drawText(FullStrength, TypeAll, frame);
    };
    auto startBody = [&] {
        if (body_ == nullptr) return;
        body_->setText(body, false, nullptr);
        body_->drawText(FullStrength, TypeRestart, frame);
    };
    // Diagnostics starts its body before its title; the other screens draw the title first.
    if (kind_ == MessageKind::Diagnostics) {
        startBody();
        showTitle();
    } else {
        showTitle();
        startBody();
    }
    // Screens that close at once keep the time of their last visit, so their typing pace carries
    // over.
    if (!closesAtOnce()) lastTypingTime_ = frameTicks;
    waitingForLift_ = false;
}

int32_t MessageScreen::step(int32_t stateFrame, uint32_t frameTicks, bool penDown, FramePtr frame, bool& leave) {
    leave = false;
    // The first call ever seeds the pace timer, so the first typing step does not compare against
    // 0.
    if (!everRun_) {
        everRun_ = true;
        lastTypingTime_ = frameTicks;
    }
    if (stateFrame >= MessageRevealFirstFrame && stateFrame <= MessageRevealLastFrame) {
        // Frame 31 gives reveal step 1, and frame 120 gives step 90.
        reveal(stateFrame - (MessageRevealFirstFrame - 1), frame);
        return stateFrame;
    }
    if (stateFrame >= MessageTypingFirstFrame && stateFrame < MessageWaitFrame)
        return typingFrame(stateFrame, frameTicks, penDown, frame);
    if (stateFrame == MessageWaitFrame) {
        // After the tap that showed the whole page, the screen holds until the stylus is lifted,
        // so that same tap cannot also leave.
        if (waitingForLift_) {
            if (!penDown) waitingForLift_ = false;
            return stateFrame - 1;
        }
        // Returning stateFrame - 1 holds the frame after the caller's increment; returning
        // stateFrame moves on to the leave frame.
        if (!penDown) return stateFrame - 1;
        if (!closesAtOnce()) lastTypingTime_ = frameTicks;
        return stateFrame;
    }
    if (stateFrame >= MessageLeaveFrame) {
        // Unsigned difference: a tick count that wrapped since the last step still
        // counts the time that passed.
        if (closesAtOnce() || frameTicks - lastTypingTime_ > MessageLingerMs) leave = true;
        return leave ? stateFrame : stateFrame - 1;
    }
    return stateFrame;
}

int32_t MessageScreen::typingFrame(int32_t stateFrame, uint32_t frameTicks, bool penDown, FramePtr frame) {
    // A tap shows the whole text; Help and Done then close on the next frame, the
    // pages to be read wait for the next tap, the others close after a second.
    if (penDown) {
        if (body_ != nullptr) body_->drawText(FullStrength, TypeAll, frame);
        lastTypingTime_ = frameTicks;
        if (waitsToBeRead()) {
            waitingForLift_ = true;
            // This returns 376, so after the increment the page waits at 377 for a new tap.
            return MessageWaitFrame - 1;
        }
        // Going straight to the leave frame, the other screens then close at once or after the
        // linger.
        return MessageLeaveFrame;
    }
    // The frame is held until the current random delay has passed.
    if (frameTicks - lastTypingTime_ < typingDelay_) return stateFrame - 1;
    lastTypingTime_ = frameTicks;
    // The next delay is between 10 and 94 ms, which gives the uneven typewriter pace.
    typingDelay_ = 10 + static_cast<uint32_t>(nextRandom() % 85);
    const bool complete = body_ == nullptr || body_->drawText(FullStrength, TypeStep, frame) == 1;
    // A finished text jumps to the wait frame, whatever typing frame it reached.
    if (complete) return MessageWaitFrame - 1;
    // A text of more glyphs than typing frames keeps typing on the last one rather
    // than stopping half written.
    return stateFrame < MessageWaitFrame - 1 ? stateFrame : stateFrame - 1;
}

}  // namespace vantrel
