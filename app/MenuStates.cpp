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
#include "play/DailyPuzzle.h"
#include "play/GeneratedGrades.h"
#include "play/GeneratedLevels.h"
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
        if (settings_.generatedCollection) {
            const int32_t grade = settings_.generatedGrade;
            settings_.selectGeneratedLevel(grade, selectableLevel(settings_.selectedGeneratedLevel(grade)));
        } else if (!settings_.dailyCollection) {
            settings_.currentLevel = selectableLevel(settings_.currentLevel);
        }
        showCollectionControls(nullptr);
        menu.setBestResults(bestResultsText(), nullptr);
        menu.setBestStars(settings_.bestResult(selectedLevel()).stars, nullptr);
        menu.setMusicToggle(settings_.musicOff);
        menu.setSoundToggle(settings_.soundOff);
    } else if (stateFrame <= SlideInEnds) {
        menu.transition(true, stateFrame - SlideInStarts, framePointer);
    } else {
        menu.drawAll(framePointer);
        goTo(StateMenu);
        clearBackBuffer();
        menu.setLowestLevel(1);
        showCollectionControls(framePointer);
        saveSettings();
    }
}

void GameApp::showCollectionControls(FramePtr frame) {
    const bool generated = settings_.generatedCollection;
    const bool daily = settings_.dailyCollection;
    menu.showGradeRow(generated || daily, generated, frame);
    menu.setGradeText(gradeText(), frame);
    if (generated) {
        menu.setHighestLevel(selectableLevel(INT32_MAX));
        menu.setNoLevels(false, frame);
        menu.setLevel(settings_.selectedGeneratedLevel(settings_.generatedGrade), frame != nullptr, frame);
    } else if (daily) {
        // One level a day: no number to choose.
        menu.setHighestLevel(1);
        menu.setLevel(1, false, nullptr);
        menu.setNoLevels(true, frame);
    } else {
        menu.setHighestLevel(highestSelectable());
        menu.setNoLevels(collections.levelCount() == 0, frame);
        menu.setLevel(settings_.currentLevel, frame != nullptr, frame);
    }
    menuLevelSeen_ = menu.levelValue();
}

std::string GameApp::gradeText() const {
    if (settings_.dailyCollection) {
        const CalendarDate day = today();
        const bool done = settings_.bestResult(PlayedLevel::daily(day.number())).won();
        return "puzzle of " + day.text() + (done ? ": done!" : "");
    }
    if (!settings_.generatedCollection) return std::string();
    const int32_t grade = settings_.generatedGrade;
    const levelgen::Grade* taps = levelgen::gradeNumbered(grade);
    std::string text = "grade " + std::to_string(grade);
    if (taps) text += ", " + std::to_string(taps->minTaps) + "-" + std::to_string(taps->maxTaps) + " taps";
    return text + ": " + std::to_string(settings_.generatedDone(grade)) + " of " +
           std::to_string(levelgen::generatedLevelCount(grade)) + " won";
}

void GameApp::stepGrade(int32_t by) {
    const int32_t grade = std::clamp(settings_.generatedGrade + by, 1, std::min(levelgen::GradeCount, StoredGrades));
    if (grade == settings_.generatedGrade) return;
    settings_.generatedGrade = grade;
    settings_.selectGeneratedLevel(grade, selectableLevel(settings_.selectedGeneratedLevel(grade)));
    showCollectionControls(framePointer);
    saveSettings();
}

PlayedLevel GameApp::selectedLevel() const {
    if (settings_.dailyCollection) return PlayedLevel::daily(today().number());
    if (settings_.generatedCollection)
        return PlayedLevel::generated(settings_.generatedGrade, settings_.selectedGeneratedLevel(settings_.generatedGrade));
    // The user's levels keep no results: level 0 is none.
    return PlayedLevel::maker(collections.userSelected() ? 0 : settings_.currentLevel);
}

void GameApp::chooseCollection(bool generated, bool daily) {
    settings_.generatedCollection = generated;
    settings_.dailyCollection = daily && !generated;
    menu.setGeneratedToggle(settings_.generatedCollection, framePointer);
    menu.setDailyToggle(settings_.dailyCollection, framePointer);
    if (generated || daily) {
        // The user's levels give way; the maker's level is kept for the way back.
        if (menu.collectionToggleOn()) {
            menu.setCollectionToggle(false, framePointer);
            menu.showUserLevelsButton(false, framePointer);
            menuSawUserCollection_ = false;
            switchCollection(false);
        } else if (settings_.userCollection) {
            switchCollection(false);
        }
    }
    menuSawGenerated_ = settings_.generatedCollection;
    menuSawDaily_ = settings_.dailyCollection;
    showCollectionControls(framePointer);
    saveSettings();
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
        if (settings_.generatedCollection || settings_.dailyCollection || collections.levelCount() > 0)
            goTo(StateMission);
        else if (collections.userSelected())
            goTo(StateNoLevels);
        break;
    case MenuCommand::NextGrade: stepGrade(+1); break;
    case MenuCommand::PreviousGrade: stepGrade(-1); break;
    case MenuCommand::UserLevels: goTo(StateUserLevels); break;
    case MenuCommand::NextLevel:
    case MenuCommand::PreviousLevel: levelStepped = true; break;
    case MenuCommand::None: break;
    }

    if (state != StateMenu) menu.stopCredits(framePointer);

    // The three collection toggles: one on at a time, none for the maker's levels.
    const bool generated = menu.generatedToggleOn();
    const bool daily = menu.dailyToggleOn();
    if (generated != menuSawGenerated_ || daily != menuSawDaily_) {
        const bool generatedChosen = generated && !menuSawGenerated_;
        chooseCollection(generatedChosen || (generated && !daily), !generatedChosen && daily);
    }
    const bool userCollection = menu.collectionToggleOn();
    if (userCollection != menuSawUserCollection_) {
        menuSawUserCollection_ = userCollection;
        if (userCollection && (settings_.generatedCollection || settings_.dailyCollection))
            chooseCollection(false, false);
        menu.showUserLevelsButton(userCollection, framePointer);
        if (userCollection != collections.userSelected()) switchCollection(userCollection);
    }

    if (settings_.generatedCollection || settings_.dailyCollection) {
        generatedMenuFrame(levelStepped);
        return;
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
    menu.setBestStars(settings_.bestResult(selectedLevel()).stars, framePointer);
}

void GameApp::generatedMenuFrame(bool levelStepped) {
    if (settings_.generatedCollection) {
        const int32_t grade = settings_.generatedGrade;
        const int32_t top = selectableLevel(INT32_MAX);
        menu.setHighestLevel(top);
        const int32_t chosen = std::clamp(menu.levelValue(), 1, top);
        settings_.selectGeneratedLevel(grade, chosen);
        if (chosen != menuLevelSeen_ || chosen != menu.levelValue()) {
            menuLevelSeen_ = chosen;
            menu.setLevel(chosen, true, framePointer);
        }
        if (levelStepped) saveSettings();
    }
    // The date may change under the menu: the row says which day's puzzle Play gives.
    menu.setGradeText(gradeText(), framePointer);
    menu.setBestResults(bestResultsText(), framePointer);
    menu.setBestStars(settings_.bestResult(selectedLevel()).stars, framePointer);
}

std::string GameApp::bestResultsText() const {
    if (collections.userSelected() && !settings_.generatedCollection && !settings_.dailyCollection)
        return collections.levelCount() == 0 ? "no levels yet: User levels, then New" : std::string();
    const BestResult best = settings_.bestResult(selectedLevel());
    if (settings_.dailyCollection && !best.won()) return "today's puzzle: not done yet";
    // Short enough to leave room for the stars beside it: no hours under an hour.
    std::string text;
    if (best.timeMs != BestResult::NoBest) {
        std::string time = formatClockTime(static_cast<uint32_t>(best.timeMs), 100);
        if (time.rfind("00:", 0) == 0) time.erase(0, 3);
        text = "best " + time;
    }
    if (best.taps != BestResult::NoBest)
        text += (text.empty() ? "fewest " : ", ") + std::to_string(best.taps) + (best.taps == 1 ? " tap" : " taps");
    return text;
}

int32_t GameApp::highestSelectable() const {
    if (settings_.generatedCollection) return std::max(levelgen::generatedLevelCount(settings_.generatedGrade), 1);
    if (settings_.dailyCollection) return 1;
    // Level 1 stays selectable in an empty collection: there is no level 0.
    return std::max(collections.levelCount(), 1);
}

int32_t GameApp::selectableLevel(int32_t level) const {
    int32_t top = highestSelectable();
    // A grade opens level by level as the maker's collection does: up to the one
    // after the highest won.
    if (settings_.generatedCollection)
        top = std::min(top, settings_.highestGeneratedWon(settings_.generatedGrade) + 1);
    else if (!collections.userSelected())
        top = std::min(top, std::max(settings_.highestLevel, 1));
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
