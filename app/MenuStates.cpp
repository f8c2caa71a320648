// The states around the main menu: the splash, entering the menu, the menu itself,
// the credits picture and the way out of the program.
#include "app/GameApp.h"

#include <algorithm>

#include "audio/AudioEngine.h"
#include "base/InputState.h"
#include "graphics/FlameEffect.h"
#include "graphics/MaskedDissolve.h"
#include "graphics/Primitives.h"
#include "graphics/SharedConstants.h"
#include "ui/TimeFormat.h"

namespace vantrel {

namespace {

// The whole screen as an inclusive source or destination rectangle.
constexpr Rect ScreenInclusive{0, 0, 239, 319};

}  // namespace

void GameApp::handleSplash() {
    // The first picture dissolves in through its mask, the intro picture fades in
    // over it, and then water runs over the intro until a tap.
    constexpr int32_t DissolveEnds = 28;
    constexpr int32_t IntroFadeEnds = 92;
    // A level given at start is opened without waiting for the tap.
    if (tapOrKey() || startLevelPending_) {
        goTo(StateMenuEnter);
    } else if (stateFrame <= DissolveEnds) {
        maskedDissolve(pictures[PictureSplash].info, pictures[PictureSplashMask].info, 0, 0, ScreenRect, stateFrame,
                       framePointer);
    } else if (stateFrame <= IntroFadeEnds) {
        drawSprite(pictures[PictureIntro].info, ScreenInclusive, ScreenInclusive, stateFrame - DissolveEnds,
                   framePointer, nullptr, false, 0, false);
        ++stateFrame;  // the intro fades in two alpha steps a frame
    } else {
        ripples.step(pictures[PictureIntro].info, IntroRippleArea, true, currentStylus(), framePointer);
    }
}

void GameApp::handleMenuEnter() {
    // The background is revealed and drawn whole, the menu slides in, and the
    // interactive menu follows.
    constexpr int32_t RevealEnds = 89;
    constexpr int32_t BackgroundDrawn = 90;
    constexpr int32_t SlideInStarts = 91;
    constexpr int32_t SlideInEnds = 121;
    const ImageInfo& background = menu.background.info;
    if (stateFrame <= RevealEnds) {
        reveal(background, stateFrame);
    } else if (stateFrame == BackgroundDrawn) {
        blit(background, 0, 0, ScreenRect, framePointer, false);
        // A stored number beyond the levels on offer is brought down before the
        // number is first drawn: a wider one would leave its digits beside the box.
        settings_.currentLevel = selectableLevel(settings_.currentLevel);
        menu.setHighestLevel(highestSelectable());
        menu.setNoLevels(collections.levelCount() == 0, nullptr);
        menu.setLevel(settings_.currentLevel, false, nullptr);
        menu.setBestResults(bestResultsText(), nullptr);
        menu.setMusicToggle(settings_.musicOff);
        menu.setSoundToggle(settings_.soundOff);
    } else if (stateFrame <= SlideInEnds) {
        menu.transition(true, stateFrame - SlideInStarts, framePointer);
    } else {
        menu.drawAll(framePointer);
        goTo(StateMenu);
        clearBackBuffer();
        menu.setLowestLevel(1);
        menu.setHighestLevel(highestSelectable());
        menu.setLevel(settings_.currentLevel, true, framePointer);
        saveSettings();
    }
}

void GameApp::handleMenu() {
    // Work kept by a game that ended is offered once, when the menu first stands.
    if (offerRecovery()) return;
    if (startLevelPending_) {
        startLevelPending_ = false;
        menu.stopCredits(framePointer);
        goTo(StateMission);
        return;
    }
    MenuCommand command = menu.interactiveFrame(pictures[PictureFlameOverlay].info, framePointer);
    if (command == MenuCommand::None) command = menu.keyCommand(frameKey_, framePointer);
    syncSoundAndMusic();

    // The level arrows' new value is stored once the level number below has taken
    // it, so what is saved is the level the player chose.
    bool levelStepped = false;
    switch (command) {
    case MenuCommand::Exit: goTo(StateExit); break;
    case MenuCommand::Credits: goTo(StateCredits); break;
    case MenuCommand::Help: goTo(StateHelp); break;
    case MenuCommand::Play:
        // An empty collection has nothing to play: the player's own collection
        // says how to make a level.
        if (collections.levelCount() > 0) goTo(StateMission);
        else if (collections.userSelected()) goTo(StateNoLevels);
        break;
    case MenuCommand::UserLevels: goTo(StateUserLevels); break;
    case MenuCommand::NextLevel:
    case MenuCommand::PreviousLevel: levelStepped = true; break;
    case MenuCommand::None: break;
    }

    if (state != StateMenu) menu.stopCredits(framePointer);

    const bool userCollection = menu.collectionToggleOn();
    if (userCollection != menuSawUserCollection_) {
        menuSawUserCollection_ = userCollection;
        menu.showUserLevelsButton(userCollection, framePointer);
        if (userCollection != collections.userSelected()) switchCollection(userCollection);
    }

    settings_.currentLevel = menu.levelValue();
    if (settings_.currentLevel != menuLevelSeen_) {
        menuLevelSeen_ = settings_.currentLevel;
        menu.setLevel(settings_.currentLevel, true, framePointer);
    }
    if (!collections.userSelected() && settings_.currentLevel > settings_.highestLevel) {
        settings_.currentLevel = settings_.highestLevel;
        menu.setLevel(settings_.currentLevel, true, framePointer);
        saveSettings();
    }
    const int32_t top = highestSelectable();
    menu.setHighestLevel(top);
    menu.setNoLevels(collections.levelCount() == 0, framePointer);
    if (settings_.currentLevel > top) {
        settings_.currentLevel = top;
        menu.setLevel(settings_.currentLevel, true, framePointer);
        saveSettings();
    }
    if (levelStepped) saveSettings();
    menu.setBestResults(bestResultsText(), framePointer);
}

std::string GameApp::bestResultsText() const {
    if (collections.userSelected())
        return collections.levelCount() == 0 ? "no levels yet: User levels, then New" : std::string();
    const BestResult best = settings_.bestResult(settings_.currentLevel);
    std::string text;
    if (best.timeMs != BestResult::NoBest) text = "best time " + formatClockTime(static_cast<uint32_t>(best.timeMs), 100);
    if (best.taps != BestResult::NoBest)
        text += (text.empty() ? "" : ", ") + std::string("fewest taps ") + std::to_string(best.taps);
    return text;
}

int32_t GameApp::highestSelectable() const {
    // Level 1 stays selectable in an empty collection: there is no level 0.
    return std::max(collections.levelCount(), 1);
}

int32_t GameApp::selectableLevel(int32_t level) const {
    int32_t top = highestSelectable();
    if (!collections.userSelected()) top = std::min(top, std::max(settings_.highestLevel, 1));
    return std::clamp(level, 1, top);
}

void GameApp::switchCollection(bool user) {
    const int32_t left = menu.levelValue();
    int32_t level = 0;
    if (user) {
        // The maker's level is kept for the way back; the user's levels are
        // entered at the same number, or at the last one.
        makerLevel_ = left;
        level = left;
    } else {
        // Back where the player was, or, when that is not known (the game started
        // with the user's levels), at the highest level reached.
        level = makerLevel_ >= 1 ? makerLevel_ : settings_.highestLevel;
        level = std::min(level, settings_.highestLevel);
    }
    settings_.userCollection = user;
    collections.selectCollection(user);
    settings_.currentLevel = std::clamp(level, 1, highestSelectable());
    menu.setLevel(settings_.currentLevel, true, framePointer);
    saveSettings();
}

void GameApp::slideMenuOut() {
    menu.transition(false, stateFrame, framePointer);
    menu.starveFlames(pictures[PictureFlameOverlay].info, framePointer);
}

void GameApp::handleExit() {
    // The menu slides out (when the player left from it), the closing picture is
    // revealed and stays a moment, and the screen darkens to black.
    constexpr int32_t RevealStarts = 31;
    constexpr int32_t RevealEnds = 119;
    constexpr int32_t DarkenStarts = 120;
    constexpr int32_t DarkenEnds = 144;
    constexpr int32_t DarkenFrames = DarkenEnds - DarkenStarts + 1;
    constexpr uint32_t PictureShownMs = 1500;
    if (stateFrame == 0) audioEngine().fadeOutMusic();
    if (stateFrame <= SlideOutEnds) {
        if (previousState == StateMenu) slideMenuOut();
    } else if (stateFrame <= RevealEnds) {
        reveal(pictures[PictureCredits].info, stateFrame - RevealStarts);
        exitPictureTicks_ = frameTicks;
    } else if (stateFrame == DarkenStarts && frameTicks - exitPictureTicks_ < PictureShownMs) {
        hold();
    } else if (stateFrame <= DarkenEnds) {
        tintRect(0, 0, 0, ScreenRect, (stateFrame - DarkenStarts) * 255 / DarkenFrames, framePointer);
    } else {
        saveSettings();
        goTo(StateQuit);
    }
}

void GameApp::handleCredits() {
    // The menu slides out, the credits picture is revealed and stays until a tap,
    // and the menu comes back.
    constexpr int32_t RevealStarts = 31;
    constexpr int32_t RevealEnds = 120;
    constexpr int32_t WaitForTap = CreditsTapFrame;
    if (stateFrame <= SlideOutEnds) {
        slideMenuOut();
    } else if (stateFrame <= RevealEnds) {
        reveal(pictures[PictureCredits].info, stateFrame - RevealStarts);
    } else if (stateFrame == WaitForTap) {
        if (!tapOrKey()) hold();
    } else {
        goTo(StateMenuEnter);
    }
}

}  // namespace vantrel
