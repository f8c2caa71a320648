// The states that carry a level from its mission through play to its end: Mission,
// Play, Pause and Restart, and the message screens Help, Done, Victory and Busted.
#include "app/EditorWorkFiles.h"
#include "app/GameApp.h"
#include "base/FilePaths.h"
#include "base/InputState.h"
#include "graphics/Primitives.h"
#include "graphics/RevealWipe.h"
#include "graphics/SharedConstants.h"
#include "play/MissionText.h"

namespace {

constexpr const char* CopSound = "Kwix\\Cop.wav";

void reveal(const ImageInfo& picture, int32_t step, FramePtr frame) {
    revealWipe(picture, 0, 0, ScreenRect, step, 1, frame);
}

}  // namespace

bool GameApp::handleMessage(MessageScreen& screen, bool slideMenu, int32_t nextState) {
    if (stateFrame <= 30) {
        if (slideMenu) slideMenuOut();
    } else if (stateFrame == MessageSetUpFrame) {
        screen.playOpeningSound();
        std::string text;
        switch (screen.kind()) {
        case MessageKind::Help: text = helpText(); break;
        case MessageKind::Done: text = doneText(); break;
        case MessageKind::Victory: text = victoryText(finishTimeText); break;
        case MessageKind::Busted: text = bustedText(); break;
        default: break;
        }
        screen.begin(text, frameTicks, framePointer);
        ++stateFrame;
        return true;
    }
    bool leave = false;
    stateFrame = screen.step(stateFrame, frameTicks, inputState.penDown, framePointer, leave);
    if (leave) {
        state = nextState;
        stateFrame = -1;
    }
    ++stateFrame;
    return true;
}

bool GameApp::handleMission() {
    if (stateFrame <= 30) {
        if (!testingLevel) slideMenuOut();
    } else if (stateFrame == MessageSetUpFrame) {
        missionScreen.playOpeningSound();
        if (testingLevel) {
            std::string path;
            level.clear();
            // The editor's own test copy; its real path is given back after the test.
            path = TestFile;
            toPlayerPath(path);
            level.loadLevel(path, levelResources());
            level.setLevelPath(rememberedPath);
        } else {
            currentLevel = menu.levelValue();
            openLevelNumber(currentLevel);
            saveSettings();
        }
        missionScreen.begin(missionText(level), frameTicks, framePointer);
        ++stateFrame;
        return true;
    }
    bool leave = false;
    stateFrame = missionScreen.step(stateFrame, frameTicks, inputState.penDown, framePointer, leave);
    if (leave) {
        state = StatePlay;
        stateFrame = -1;
    }
    ++stateFrame;
    return true;
}

bool GameApp::handlePlay() {
    // Coming back from the pause or a restart keeps the clock running where it was.
    const bool keepClock = previousState == StatePause || previousState == StateRestart;
    const int32_t f = stateFrame;
    if (f < PlayFrame) {
        if (f <= 90) gameScreen.setTimeLimit(level.timeLimit());
        if (f != 137 && !keepClock) gameScreen.restartClock();
        if (f <= 90) {
            reveal(gameScreen.background.info, f, framePointer);
        } else if (f <= 120) {
            gameScreen.transition(true, f - 91, framePointer);
        } else if (f == 121) {
            playOutcome = StatePlay;
            gameScreen.setMusicOff(musicOff);
            gameScreen.setSoundOff(soundOff);
        } else if (f <= 136) {
            level.draw(framePointer, DrawBackgroundOnly, (f - 121) * 255 / 15, false);
        } else if (f == 137) {
            saveScreen(framePointer);
        } else if (f <= 198) {
            level.draw(framePointer, DrawVehiclesOnly, (f - 136) * 255 / 60, false);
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
        if (playOutcome == StatePlay) --stateFrame;
    } else if (f <= 230) {
        gameScreen.transition(false, f - 201, framePointer);
    } else {
        if (playOutcome != StatePause && playOutcome != StateRestart) level.clear();
        state = playOutcome;
        stateFrame = -1;
    }
    ++stateFrame;
    return true;
}

void GameApp::playFrame() {
    gameScreen.drawClock(framePointer);
    gameScreen.update(framePointer);
    syncSoundAndMusic();
    level.handleTap();

    switch (pendingCommand) {
    case GameScreen::CommandExit: playOutcome = testingLevel ? StateEditor : StateExit; break;
    case GameScreen::CommandMenu: playOutcome = testingLevel ? StateEditor : StateMenuEnter; break;
    case GameScreen::CommandPause:
        playOutcome = StatePause;
        gameScreen.pauseClock();
        break;
    case GameScreen::CommandRestart: playOutcome = StateRestart; break;
    default: break;
    }
    pendingCommand = 0;

    level.stepVehicles(framePointer);
    const bool won = level.updateExitsAndCheckWon();
    level.draw(framePointer, DrawDirtyBackgroundAndVehicles, 255, true);

    // The clock has the last word: a level solved in the frame the time runs out
    // is lost, and a lost level neither unlocks nor selects the next one.
    if (gameScreen.timeUp()) {
        playCue(CopSound);
        playOutcome = testingLevel ? StateEditor : StateBusted;
    } else if (won) {
        winLevel();
    }
}

void GameApp::winLevel() {
    finishTimeText = gameScreen.elapsedTimePhrase();
    const int32_t levelCount = collections.levelCount();
    if (testingLevel) {
        playOutcome = StateEditor;
    } else if (currentLevel < levelCount || collections.userSelected()) {
        playOutcome = StateVictory;
        if (currentLevel < levelCount) {
            ++currentLevel;
            if (!collections.userSelected() && highestLevel < currentLevel) highestLevel = currentLevel;
            saveSettings();
        }
    } else {
        playOutcome = StateDone;
    }
}

bool GameApp::handlePause() {
    const int32_t f = stateFrame;
    const ImageInfo& picture = pauseScreen.background.info;
    if (f <= 89) {
        reveal(picture, f, framePointer);
    } else if (f == 90) {
        blit(picture, 0, 0, ScreenRect, framePointer, false);
    } else if (f <= 121) {
        pauseScreen.transition(true, f - 91, framePointer);
    } else if (f == 122) {
        pauseScreen.drawControls(framePointer);
        ripples.clear();
    } else if (f == PauseFrame) {
        pauseScreen.interactiveFrame(ripples, framePointer);
        if (pendingCommand == PauseResume)
            stateFrame = 124;  // on to the slide-out
        else
            --stateFrame;
        pendingCommand = 0;
    } else if (f <= 154) {
        pauseScreen.transition(false, f - 124, framePointer);
    } else {
        state = StatePlay;
        stateFrame = -1;
    }
    ++stateFrame;
    return true;
}

bool GameApp::handleRestart() {
    level.prepareForPlay();
    state = StatePlay;
    stateFrame = 0;
    return true;
}
