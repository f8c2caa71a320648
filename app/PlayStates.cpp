// The states that carry a level from its mission through play to its end: Mission,
// Play, Pause and Restart, and the message screens Help, Done, Victory and Busted.
#include "app/GameApp.h"
#include "base/InputState.h"
#include "base/SoundCue.h"
#include "graphics/Primitives.h"
#include "graphics/SharedConstants.h"
#include "play/HintSearch.h"
#include "play/GeneratedLevels.h"
#include "play/LevelDesign.h"
#include "play/MissionText.h"
#include "play/StarRating.h"
#include "play/VehicleSounds.h"
#include "screens/StarPictures.h"
#include "ui/ButtonClick.h"

namespace vantrel {

namespace {

constexpr const char* CopSound = "Kwix\\Cop.wav";
// What a hint costs off the clock.
constexpr int32_t HintCost = 3000;

}  // namespace

void GameApp::handleMessage(MessageScreen& screen, bool slideMenu, GameState nextState) {
    const bool afterWin = screen.kind() == MessageKind::Victory || screen.kind() == MessageKind::Done;
    if (afterWin && stateFrame < MessageSetUpFrame) seekShortestWin();
    if (stateFrame <= SlideOutEnds) {
        if (slideMenu) slideMenuOut();
    } else if (stateFrame == MessageSetUpFrame) {
        screen.playOpeningSound();
        // The search is over by now: what it did not find stays unknown.
        if (afterWin) {
            shortestWinSearch_.stop();
            rateWin();
        }
        std::string text;
        switch (screen.kind()) {
        case MessageKind::Help: text = helpText(); break;
        case MessageKind::Done: text = doneText(); break;
        case MessageKind::Victory:
            text = victoryText(finishTimeText) + "\n\n" + tapsLine(finishTaps_, bestPossibleTaps_);
            victoryStarsShown_ = false;
            break;
        case MessageKind::Busted: text = bustedText(); break;
        case MessageKind::NoLevels: text = noLevelsText(); break;
        case MessageKind::Keys: text = keysText(); break;
        default: break;
        }
        messageText_ = text;
        screen.begin(text, frameTicks, framePointer);
        return;
    }
    bool leave = false;
    stateFrame = screen.step(stateFrame, frameTicks, tapOrKey(), framePointer, leave);
    // Under the taps line once it is typed (or shown whole at a tap).
    if (screen.kind() == MessageKind::Victory && !victoryStarsShown_ && stateFrame >= MessageWaitFrame - 1 &&
        lastStars_ > 0) {
        drawVictoryStars(pictures[PictureStars].info, lastStars_, framePointer);
        victoryStarsShown_ = true;
    }
    if (leave) goTo(nextState);
}

void GameApp::rateWin() {
    if (!ratingDue_) return;
    ratingDue_ = false;
    static_assert(MaxStars == MaxShownStars);
    lastStars_ = starsForWin(finishTaps_, bestPossibleTaps_);
    ++winsRated_;
    if (playing_ && settings_.recordStars(*playing_, lastStars_)) saveSettings();
}

void GameApp::openChosenLevel() {
    playing_.reset();
    if (!settings_.generatedCollection && !settings_.dailyCollection) {
        settings_.currentLevel = menu.levelValue();
        levelFiles.openNumber(settings_.currentLevel);
        if (!collections.userSelected()) playing_ = PlayedLevel::maker(settings_.currentLevel);
        return;
    }
    int32_t grade = 0;
    int32_t number = 0;
    if (settings_.dailyCollection) {
        // The day is fixed here: a puzzle played over midnight is the day's it started on.
        const CalendarDate day = today();
        const DailyLevel daily = dailyLevelOf(day);
        grade = daily.grade;
        number = daily.number;
        playing_ = PlayedLevel::daily(day.number());
    } else {
        grade = settings_.generatedGrade;
        number = menu.levelValue();
        settings_.selectGeneratedLevel(grade, number);
        playing_ = PlayedLevel::generated(grade, number);
    }
    // Made from its recipe in well under a millisecond (tests/bench), so the
    // frame is not held up.
    levelgen::LevelDesign design;
    std::string why;
    if (!levelgen::makeGeneratedLevel(grade, number, design, why) ||
        !levelgen::buildLevel(design, levelFiles.resources(), std::string(), level, why)) {
        level.clear();
        playing_.reset();
        showMessage(formatMessage("error: could not make generated level %s (%s).",
                                  std::vector<std::string>{std::to_string(grade) + "/" + std::to_string(number), why}));
    }
}

void GameApp::handleHelp() {
    if (stateFrame == MessageSetUpFrame) helpLeftBack_ = false;
    if (stateFrame > MessageSetUpFrame && isBackKey(frameKey_)) helpLeftBack_ = true;
    handleMessage(helpScreen, true, StateKeys);
    if (state == StateKeys && helpLeftBack_) goTo(StateMenuEnter);
}

void GameApp::handleMission() {
    if (stateFrame <= SlideOutEnds) {
        if (!testingLevel) slideMenuOut();
    } else if (stateFrame == MessageSetUpFrame) {
        missionScreen.playOpeningSound();
        if (testingLevel) {
            playing_.reset();
            openTestCopy();
        } else {
            openChosenLevel();
            saveSettings();
        }
        messageText_ = missionText(level);
        missionScreen.begin(messageText_, frameTicks, framePointer);
        return;
    }
    bool leave = false;
    stateFrame = missionScreen.step(stateFrame, frameTicks, tapOrKey(), framePointer, leave);
    if (leave) goTo(StatePlay);
}

void GameApp::handlePlay() {
    // The game screen is revealed and its buttons slide in, the board fades in and
    // is stored behind the vehicles, which fade in over it; then the level is
    // played on one held frame until its outcome, and the buttons slide out.
    constexpr int32_t RevealEnds = 90;
    constexpr int32_t SlideInStarts = 91;
    constexpr int32_t SlideInEnds = 120;
    constexpr int32_t PlaySetUp = 121;
    constexpr int32_t BoardFadeEnds = 136;
    constexpr int32_t BoardFadeSteps = BoardFadeEnds - PlaySetUp;
    constexpr int32_t BoardStored = 137;
    constexpr int32_t VehiclesFadeEnds = 198;
    constexpr int32_t VehiclesFadeSteps = 60;
    constexpr int32_t ButtonsOutStarts = PlayFrame + 1;
    constexpr int32_t ButtonsOutEnds = ButtonsOutStarts + 29;
    // The fewest taps are sought a frame's share at a time from the set-up on,
    // through play and its end, and on the victory screen until its line is
    // written: the longest search is over by then, even for a level won in its
    // first frame of play.
    static_assert(HintSearch::MostFrames <= (PlayFrame - PlaySetUp) + 1 + (ButtonsOutEnds + 1 - PlayFrame) +
                                                MessageSetUpFrame);
    // Coming back from the pause or a restart keeps the clock running where it was.
    const bool keepClock = previousState == StatePause || previousState == StateRestart;
    const int32_t f = stateFrame;
    if (f < PlayFrame) {
        if (f == 0) {
            // The toggles show the settings in force from their first drawing on.
            gameScreen.setMusicOff(settings_.musicOff);
            gameScreen.setSoundOff(settings_.soundOff);
        }
        if (f <= RevealEnds) gameScreen.setTimeLimit(level.timeLimit());
        if (f != BoardStored && !keepClock) gameScreen.restartClock();
        if (f <= RevealEnds) {
            reveal(gameScreen.background.info, f);
        } else if (f <= SlideInEnds) {
            gameScreen.transition(true, f - SlideInStarts, framePointer);
        } else if (f == PlaySetUp) {
            playOutcome = StatePlay;
            if (!keepClock) {
                boardCursor.reset();
                // The fewest taps that win, for the victory line; a restart keeps the level.
                bestPossibleTaps_.reset();
                if (testingLevel)
                    shortestWinSearch_.stop();
                else
                    shortestWinSearch_.startShortestWin(level);
            }
            // A hint asked for before the pause or the restart is not given.
            hintMark.reset();
            hintSearch_.stop();
        } else if (f <= BoardFadeEnds) {
            level.draw(framePointer, DrawBackgroundOnly, (f - PlaySetUp) * 255 / BoardFadeSteps, false);
        } else if (f == BoardStored) {
            saveScreen(framePointer);
        } else if (f <= VehiclesFadeEnds) {
            level.draw(framePointer, DrawVehiclesOnly, (f - BoardFadeEnds) * 255 / VehiclesFadeSteps, false);
        } else if (previousState == StatePause) {
            gameScreen.resumeClock();
        }
    } else if (f == PlayFrame) {
        if (inputState.windowFocused) {
            playFrame();
        } else {
            // The player cannot see the game: it pauses as the pause button does.
            playOutcome = StatePause;
            gameScreen.pauseClock();
        }
        if (playOutcome == StatePlay)
            hold();
        else
            hintSearch_.stop();  // play ends or pauses: the hint asked for is not given
    } else if (f <= ButtonsOutEnds) {
        gameScreen.transition(false, f - ButtonsOutStarts, framePointer);
    } else {
        const bool staysOnLevel = playOutcome == StatePause || playOutcome == StateRestart;
        if (!staysOnLevel) level.clear();
        // Of the level left, only the stars of a win still need the fewest taps.
        if (!staysOnLevel && playOutcome != StateVictory && playOutcome != StateDone) shortestWinSearch_.stop();
        goTo(static_cast<GameState>(playOutcome));
    }
    seekShortestWin();
}

void GameApp::seekShortestWin() {
    if (shortestWinSearch_.running() && shortestWinSearch_.step()) {
        bestPossibleTaps_ = shortestWinSearch_.shortestWinTaps();
        shortestWinSearch_.stop();
    }
}

void GameApp::playFrame() {
    gameScreen.drawClock(framePointer);
    GameCommand command = gameScreen.update(framePointer);
    TapReport keyTap;
    if (command == GameCommand::None && !boardCursor.takeKey(frameKey_, level, &keyTap))
        command = gameScreen.keyCommand(frameKey_, framePointer);
    playTapCues(keyTap);
    syncSoundAndMusic();
    playTapCues(level.handleTap());

    switch (command) {
    case GameCommand::Exit: playOutcome = endOfPlay(StateExit); break;
    case GameCommand::Menu: playOutcome = endOfPlay(StateMenuEnter); break;
    case GameCommand::Pause:
        playOutcome = StatePause;
        gameScreen.pauseClock();
        break;
    case GameCommand::Restart: playOutcome = StateRestart; break;
    case GameCommand::Hint: hintMark.ask(); break;
    case GameCommand::Undo:
        if (level.undoTap(framePointer)) {
            playCue(ButtonClickSound);
            hintMark.withdraw();  // it was for the board before the undo
        }
        break;
    case GameCommand::None: break;
    }

    level.stepVehicles(framePointer);
    const bool won = level.updateExitsAndCheckWon();
    if (hintMark.asked() && !won) seekHint();
    level.draw(framePointer, DrawDirtyBackgroundAndVehicles, 255, true);
    boardCursor.draw(level, framePointer);
    hintMark.draw(level, framePointer);

    // The clock has the last word: a level solved in the frame the time runs out
    // is lost, and a lost level neither unlocks nor selects the next one.
    if (gameScreen.timeUp()) {
        playCue(CopSound);
        playOutcome = endOfPlay(StateBusted);
    } else if (won) {
        winLevel();
    }
}

void GameApp::winLevel() {
    finishTimeText = gameScreen.elapsedTimePhrase();
    finishTaps_ = level.tapsUsed();
    const int32_t levelCount = collections.levelCount();
    ratingDue_ = !testingLevel;
    if (testingLevel) {
        playOutcome = StateEditor;
    } else if (settings_.dailyCollection) {
        playOutcome = StateVictory;
        if (recordBestResult()) saveSettings();
    } else if (settings_.generatedCollection) {
        // On to the grade's next level; the last one stays selected.
        playOutcome = StateVictory;
        recordBestResult();
        const int32_t grade = settings_.generatedGrade;
        const int32_t won = playing_ ? playing_->number : settings_.selectedGeneratedLevel(grade);
        if (won < levelgen::generatedLevelCount(grade)) settings_.selectGeneratedLevel(grade, won + 1);
        saveSettings();
    } else if (settings_.currentLevel < levelCount || collections.userSelected()) {
        playOutcome = StateVictory;
        if (recordBestResult()) saveSettings();
        if (settings_.currentLevel < levelCount) {
            ++settings_.currentLevel;
            if (!collections.userSelected() && settings_.highestLevel < settings_.currentLevel)
                settings_.highestLevel = settings_.currentLevel;
            saveSettings();
        }
    } else {
        playOutcome = StateDone;
        if (recordBestResult()) saveSettings();
    }
}

void GameApp::seekHint() {
    // One search at a time, so that a frame's share stays one search's: the
    // fewest taps, sought from the start of play, are found first.
    if (shortestWinSearch_.running()) return;
    // A tap or an undo since the search began: its answer would be for a board
    // that no longer stands. The hint is sought again once the vehicles stand.
    if (hintSearch_.running() && !hintSearch_.standsFor(level)) hintSearch_.stop();
    if (!hintSearch_.running()) {
        if (!level.vehiclesAtRest()) return;
        hintSearch_.startHint(level);
    }
    if (!hintSearch_.step()) return;
    giveHint(hintSearch_.hint());
    hintSearch_.stop();
}

void GameApp::giveHint(const Hint& hint) {
    hintMark.show(hint);
    if (hint.kind == Hint::Kind::Tap) {
        gameScreen.takeTime(HintCost, framePointer);
    } else {
        playCue(hornCueName(2));
    }
}

bool GameApp::recordBestResult() {
    // The user's levels change under their numbers, and a test run is no play.
    if (testingLevel || !playing_) return false;
    return settings_.recordWin(*playing_, gameScreen.elapsedMilliseconds(), level.tapsUsed());
}

void GameApp::handlePause() {
    // The rainy picture is revealed and drawn whole, the button slides in, and the
    // water runs on one held frame until Resume; then the button slides out.
    constexpr int32_t RevealEnds = 89;
    constexpr int32_t PictureDrawn = 90;
    constexpr int32_t SlideInStarts = 91;
    constexpr int32_t SlideInEnds = 121;
    constexpr int32_t ButtonDrawn = 122;
    constexpr int32_t ButtonsOutStarts = PauseFrame + 1;
    constexpr int32_t ButtonsOutEnds = ButtonsOutStarts + 30;
    const int32_t f = stateFrame;
    const ImageInfo& picture = pauseScreen.background.info;
    if (f <= RevealEnds) {
        reveal(picture, f);
    } else if (f == PictureDrawn) {
        blit(picture, 0, 0, ScreenRect, framePointer, false);
    } else if (f <= SlideInEnds) {
        pauseScreen.transition(true, f - SlideInStarts, framePointer);
    } else if (f == ButtonDrawn) {
        pauseScreen.drawControls(framePointer);
        ripples.clear();
    } else if (f == PauseFrame) {
        PauseCommand command = pauseScreen.interactiveFrame(ripples, framePointer);
        if (command == PauseCommand::None) command = pauseScreen.keyCommand(frameKey_);
        if (command == PauseCommand::Resume)
            stateFrame = ButtonsOutStarts;  // the next frame shows the slide's second step
        else
            hold();
    } else if (f <= ButtonsOutEnds) {
        pauseScreen.transition(false, f - ButtonsOutStarts, framePointer);
    } else {
        goTo(StatePlay);
    }
}

GameState GameApp::endOfPlay(GameState outcome) const { return testingLevel ? StateEditor : outcome; }

void GameApp::handleRestart() {
    level.prepareForPlay();
    goTo(StatePlay);
}

}  // namespace vantrel
