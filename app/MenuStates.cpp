// The states around the main menu: the splash, entering the menu, the menu itself,
// the credits picture and the way out of the program.
#include "app/GameApp.h"

#include <algorithm>

#include "audio/AudioEngine.h"
#include "base/InputState.h"
#include "graphics/FlameEffect.h"
#include "graphics/MaskedDissolve.h"
#include "graphics/Primitives.h"
#include "graphics/RevealWipe.h"
#include "graphics/SharedConstants.h"

namespace {

// The whole screen as an inclusive source or destination rectangle.
constexpr Rect ScreenInclusive{0, 0, 239, 319};

void reveal(const ImageInfo& picture, int32_t step, FramePtr frame) {
    revealWipe(picture, 0, 0, ScreenRect, step, 1, frame);
}

}  // namespace

bool GameApp::handleSplash() {
    if (inputState.penDown) {
        state = StateMenuEnter;
        stateFrame = -1;
    } else if (stateFrame <= 28) {
        maskedDissolve(pictures[PictureSplash].info, pictures[PictureSplashMask].info, 0, 0, ScreenRect, stateFrame,
                       framePointer);
    } else if (stateFrame <= 92) {
        drawSprite(pictures[PictureIntro].info, ScreenInclusive, ScreenInclusive, stateFrame - 28, framePointer,
                   nullptr, false, 0, false);
        ++stateFrame;  // the intro fades in two alpha steps a frame
    } else {
        ripples.step(pictures[PictureIntro].info, IntroRippleArea, true, currentStylus(), framePointer);
    }
    ++stateFrame;
    return true;
}

bool GameApp::handleMenuEnter() {
    const ImageInfo& background = menu.background.info;
    if (stateFrame <= 89) {
        reveal(background, stateFrame, framePointer);
    } else if (stateFrame == 90) {
        blit(background, 0, 0, ScreenRect, framePointer, false);
        menu.setMusicToggle(musicOff);
        menu.setSoundToggle(soundOff);
    } else if (stateFrame <= 121) {
        menu.transition(true, stateFrame - 91, framePointer);
    } else {
        menu.drawAll(framePointer);
        state = StateMenu;
        stateFrame = -1;
        clearBackBuffer();
        menu.setLowestLevel(1);
        menu.setHighestLevel(highestSelectable());
        menu.setLevel(currentLevel, true, framePointer);
        saveSettings();
    }
    ++stateFrame;
    return true;
}

bool GameApp::handleMenu() {
    menu.interactiveFrame(pictures[PictureFlameOverlay].info, framePointer);
    syncSoundAndMusic();

    // The level arrows' new value is stored once the level number below has taken
    // it, so what is saved is the level the player chose.
    bool levelStepped = false;
    switch (pendingCommand) {
    case MenuExit: state = StateExit; break;
    case MenuCredits: state = StateCredits; break;
    case MenuHelp: state = StateHelp; break;
    case MenuPlay:
        // An empty collection has nothing to play.
        if (collections.levelCount() > 0) state = StateMission;
        break;
    case MenuUserLevels: state = StateUserLevels; break;
    case MenuNextLevel:
    case MenuPreviousLevel: levelStepped = true; break;
    default: break;
    }
    if (state != StateMenu) stateFrame = -1;
    pendingCommand = 0;

    if (state != StateMenu) menu.stopCredits(framePointer);

    const bool userCollection = menu.collectionToggleOn();
    if (userCollection != menuSawUserCollection_) {
        menuSawUserCollection_ = userCollection;
        menu.showUserLevelsButton(userCollection, framePointer);
        if (userCollection != collections.userSelected()) switchCollection(userCollection);
    }

    currentLevel = menu.levelValue();
    if (currentLevel != menuLevelSeen_) {
        menuLevelSeen_ = currentLevel;
        menu.setLevel(currentLevel, true, framePointer);
    }
    if (!collections.userSelected() && currentLevel > highestLevel) {
        currentLevel = highestLevel;
        menu.setLevel(currentLevel, true, framePointer);
        saveSettings();
    }
    const int32_t top = highestSelectable();
    menu.setHighestLevel(top);
    if (currentLevel > top) {
        currentLevel = top;
        menu.setLevel(currentLevel, true, framePointer);
        saveSettings();
    }
    if (levelStepped) saveSettings();
    ++stateFrame;
    return true;
}

int32_t GameApp::highestSelectable() const {
    // Level 1 stays selectable in an empty collection: there is no level 0.
    return std::max(collections.levelCount(), 1);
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
        level = makerLevel_ >= 1 ? makerLevel_ : highestLevel;
        level = std::min(level, highestLevel);
    }
    collections.selectCollection(user);
    currentLevel = std::clamp(level, 1, highestSelectable());
    menu.setLevel(currentLevel, true, framePointer);
    saveSettings();
}

void GameApp::slideMenuOut() {
    menu.transition(false, stateFrame, framePointer);
    menu.starveFlames(pictures[PictureFlameOverlay].info, framePointer);
}

bool GameApp::handleExit() {
    if (stateFrame == 0) audioEngine().stopMusic();
    if (stateFrame <= 30) {
        if (previousState == StateMenu) slideMenuOut();
    } else if (stateFrame <= 119) {
        reveal(pictures[PictureCredits].info, stateFrame - 31, framePointer);
        exitPictureTicks_ = frameTicks;
    } else if (stateFrame == 120 && frameTicks - exitPictureTicks_ < 1500) {
        --stateFrame;  // the closing picture stays at least a second and a half
    } else if (stateFrame <= 144) {
        tintRect(0, 0, 0, ScreenRect, (stateFrame - 120) * 255 / 25, framePointer);
    } else {
        saveSettings();
        state = StateQuit;
        stateFrame = -1;
    }
    ++stateFrame;
    return true;
}

bool GameApp::handleCredits() {
    if (stateFrame <= 30) {
        slideMenuOut();
    } else if (stateFrame <= 120) {
        reveal(pictures[PictureCredits].info, stateFrame - 31, framePointer);
    } else if (stateFrame == 121) {
        if (!inputState.penDown) --stateFrame;
    } else {
        state = StateMenuEnter;
        stateFrame = -1;
    }
    ++stateFrame;
    return true;
}
