#include "app/GameApp.h"

#include <cstdlib>

#include "app/SettingsStore.h"
#include "app/StaleTemporaries.h"
#include "app/WindowProc.h"
#include "audio/AudioEngine.h"
#include "base/FilePaths.h"
#include "base/InputState.h"
#include "base/MessageBox.h"
#include "base/Platform.h"
#include "base/SoundCue.h"
#include "graphics/FlameEffect.h"
#include "graphics/Primitives.h"
#include "graphics/RevealWipe.h"
#include "graphics/SharedConstants.h"
#include "screens/StarPictures.h"

namespace vantrel {

namespace {

constexpr const char* PictureFiles[PictureCount] = {
    "Kwix\\i_splash.jpg", "Kwix\\a_splash.png", "Kwix\\intro.jpg", "Kwix\\credits.png",
    "Kwix\\textscreen.png", "Kwix\\atires.png", "Kwix\\congrat.png", "Kwix\\lost.png",
    HintRingFile,          StolenMarkFile,         StarsFile,
};
constexpr const char* EmptyBrickFile = "Kwix_level\\empty.bmp";
constexpr const char* MusicFile = "Kwix\\001.mod";
constexpr const char* TickSound = "Kwix\\Tick.wav";

// Steps of the progress bar besides one per brick: the eleven pictures, the five
// screens, the collections, the flames and the ripples, and one to spare.
constexpr int32_t ProgressExtraSteps = 20;

// Clock jumps larger than this (suspend, a changed clock, midnight, a frame that
// hung) send the player back to the splash, unless a level is being edited.
constexpr int32_t ClockJumpLimitMs = 2000;

bool fail(const char* message) {
    showMessage(message);
    return false;
}

}  // namespace

GameApp::~GameApp() { shutDown(); }

bool GameApp::startUp() {
    shutDownDone_ = false;
    seedRandom(platform().tickCount());
    // Saves stopped half-way by an earlier run leave their temporaries behind.
    removeStaleSaveTemporaries();
    removeStaleSettingsTemporaries();

    if (!items.loadPacks()) return fail("could not load item packs");

    if (!large.loadFont(LargeFontFile) || !small.loadFont(SmallFontFile)) return fail("could not load fonts");
    largeFont = &large;
    smallFont = &small;

    if (!progress.initProgressBar(items.brickCount() + ProgressExtraSteps, smallFont, "Loading Vantrel", 120, 14))
        return fail("could not create progressbar");

    if (!loadPicturesAndScreens()) return fail("could not load bitmaps");

    std::string failedPack;
    if (!items.loadBricks([this] { progress.stepProgress(); }, &failedPack)) {
        showMessage(formatMessage("could not load bricks <%s>", failedPack));
        return false;
    }

    progress.stepProgress();
    // Without its folders the player's levels cannot be saved, which the editor
    // reports when it happens; the game itself plays on.
    preparePlayerDirectory();
    if (!collections.loadCollections()) return fail("could not load level stubs");

    if (!initFlames()) return false;
    clearBackBuffer();
    progress.stepProgress();

    if (!ripples.allocate()) return false;
    progress.stepProgress();

    std::string recordPath = RecordFile;
    if (!replayStarted_ && toPlayerPath(recordPath) && fileExists(recordPath)) {
        recorder.startRecording(recordPath);
        setMessageRecorder([this](uint32_t message, uint32_t wParam, uint32_t lParam) {
            recorder.recordMessage(message, wParam, lParam);
        });
    }

    loadSettings();
    storeStartLevel();
    return true;
}

bool GameApp::loadPicturesAndScreens() {
    if (!emptyBrick.load(EmptyBrickFile, 0)) return false;

    for (int32_t i = 0; i < PictureCount; ++i) {
        if (!pictures[static_cast<size_t>(i)].loadImage(PictureFiles[i])) {
            showMessage(formatMessage("Error: could not load bitmap <%s>", PictureFiles[i]));
            return false;
        }
        progress.stepProgress();
    }

    hintMark.attach(&pictures[PictureHintRing].info);
    menu.attachStars(&pictures[PictureStars].info);

    Screen* screens[] = {&menu, &gameScreen, &userLevelScreen, &editorPanel, &pauseScreen};
    for (Screen* screen : screens) {
        if (!screen->load()) return false;
        progress.stepProgress();
    }
    return createMessageBoxes();
}

bool GameApp::createMessageBoxes() {
    const ImageInfo* textScreen = &pictures[PictureTextScreen].info;
    struct BoxSpec {
        TextBox* box;
        Rect rect;
        const ImageInfo* background;
    };
    const BoxSpec boxes[] = {
        {&titleBox, Rect{78, 52, 198, 65}, textScreen},
        {&bodyBox, Rect{39, 90, 203, 375}, textScreen},
        {&victoryBox, Rect{39, 90, 203, 375}, &pictures[PictureCongratulations].info},
        {&bustedBox, Rect{39, 120, 203, 405}, &pictures[PictureLost].info},
    };
    for (const BoxSpec& b : boxes)
        if (!b.box->initTextBox(b.rect, "", largeFont, b.background, ColorWhite, AlignLeft, 1)) return false;

    helpScreen.attach(textScreen, &bodyBox, &titleBox);
    doneScreen.attach(textScreen, &bodyBox, &titleBox);
    noLevelsScreen.attach(textScreen, &bodyBox, &titleBox);
    keysScreen.attach(textScreen, &bodyBox, &titleBox);
    missionScreen.attach(textScreen, &bodyBox, &titleBox);
    diagnosticsScreen.attach(textScreen, &bodyBox, &titleBox);
    victoryScreen.attach(&pictures[PictureCongratulations].info, &victoryBox, nullptr);
    bustedScreen.attach(&pictures[PictureLost].info, &bustedBox, nullptr);
    return true;
}

void GameApp::startMusic() {
    if (settings_.musicOff) return;
    std::string path = MusicFile;
    if (!toProgramPath(path)) return;
    if (fileExists(path)) {
        audioEngine().playMusic(path);
    } else {
        showMessage(formatMessage("error: cannot load file <%s>. Please re-install the product.", path));
        appRunning = false;
    }
}

void GameApp::shutDown() {
    if (shutDownDone_) return;
    shutDownDone_ = true;
    if (framePointer) endFrame(framePointer);
    recorder.saveRecording();
    setMessageRecorder(nullptr);
    framePointer = nullptr;
    ripples.free();
    items.release();
    for (LoadedImage& picture : pictures) picture.releaseImage();
    settings_.currentLevel = 1;
    testingLevel = false;
    if (largeFont == &large) largeFont = nullptr;
    if (smallFont == &small) smallFont = nullptr;
}

void GameApp::stepFrame() {
    frameTicks = platform().tickCount();

    const LocalTime now = platform().localTime();
    previousClockTime = clockTime;
    clockTime = ((now.hour * 3600 + now.minute * 60 + now.second) * 1000) + now.millisecond;
    // A message box holds the frame loop until the player answers it: that time
    // is no jump.
    const uint32_t boxTime = messageBoxTime();
    const int64_t timeInBoxes = static_cast<uint32_t>(boxTime - messageBoxTimeSeen_);
    messageBoxTimeSeen_ = boxTime;
    const int64_t jump = int64_t{clockTime} - previousClockTime - timeInBoxes;
    // The level being edited (also while it is checked or test-played) is the
    // player's unsaved work: the editor stays with it.
    if (std::llabs(jump) > ClockJumpLimitMs && !editingLevel()) {
        state = StateSplash;
        stateFrame = 0;
    }

    recorder.tickFrame();
    replay_.tickFrame();
    // The last key pressed is kept until a frame takes it.
    heldInput_.press(inputState.keyPressed);
    inputState.keyPressed = KeyNone;
    frameKey_ = KeyNone;
    if (!inputState.windowFocused && !runsWithoutFocus()) return;
    const GameState oldState = state;
    framePointer = beginFrame();

    if (state == StateQuit) {
        syncMark();
        appRunning = false;
    } else {
        frameKey_ = heldInput_.beginFrame(takesInput(), inputState);
        runStateHandler();
        heldInput_.endFrame(inputState);
    }

    if (framePointer) endFrame(framePointer);
    framePointer = nullptr;

    if (state != oldState && state != StateQuit) {
        playCue(TickSound);
        previousState = oldState;
    }
}

void GameApp::syncMark() {
    recorder.syncMark();
    replay_.syncMark();
}

void GameApp::startReplay(std::vector<RecordedEvent> events) {
    replayStarted_ = true;
    replay_.start(std::move(events));
}

void GameApp::deliverReplay() {
    replay_.deliverDue([](const RecordedEvent& e) { windowProc(e.message, e.wParam, e.lParam); });
}

bool GameApp::editingLevel() const {
    return state == StateEditor || state == StateDiagnostics || testingLevel;
}

// Without the focus the game waits: no state runs, so nothing moves and no clock
// runs on. A level being played first takes the pause, as its button does, and
// goes on until the pause screen stands; the way out of the game is not held up.
bool GameApp::runsWithoutFocus() const {
    switch (state) {
    case StatePlay: return stateFrame == PlayFrame || (stateFrame > PlayFrame && playOutcome == StatePause);
    case StatePause: return stateFrame < PauseFrame;
    case StateExit:
    case StateQuit: return true;
    default: return false;
    }
}

bool GameApp::takesInput() const {
    switch (state) {
    case StateSplash:
    case StateMenu: return true;
    case StatePlay: return stateFrame == PlayFrame;
    case StatePause: return stateFrame == PauseFrame;
    case StateCredits: return stateFrame == CreditsTapFrame;
    case StateUserLevels: return stateFrame >= UserLevelsFrame;
    case StateEditor: return stateFrame >= EditingFrame;
    case StateHelp:
    case StateDone:
    case StateMission:
    case StateDiagnostics:
    case StateVictory:
    case StateBusted:
    case StateNoLevels:
    case StateKeys: return stateFrame >= MessageTypingFirstFrame && stateFrame <= MessageWaitFrame;
    default: return false;
    }
}

void GameApp::runStateHandler() {
    switch (state) {
    case StateSplash: handleSplash(); break;
    case StateMenuEnter: handleMenuEnter(); break;
    case StateMenu: handleMenu(); break;
    case StatePlay: handlePlay(); break;
    case StateExit: handleExit(); break;
    case StateCredits: handleCredits(); break;
    case StateHelp: handleHelp(); break;
    case StateKeys: handleMessage(keysScreen, false, StateMenuEnter); break;
    case StateNoLevels: handleMessage(noLevelsScreen, true, StateMenuEnter); break;
    case StateDone: handleMessage(doneScreen, false, StateMenuEnter); break;
    case StateMission: handleMission(); break;
    case StateUserLevels: handleUserLevels(); break;
    case StateEditor: handleEditor(); break;
    case StateDiagnostics: handleDiagnostics(); break;
    case StatePause: handlePause(); break;
    case StateRestart: handleRestart(); break;
    case StateVictory: handleMessage(victoryScreen, false, StateMenuEnter); break;
    case StateBusted: handleMessage(bustedScreen, false, StateMenuEnter); break;
    default: showMessage("unsupported game state..."); return;
    }
    ++stateFrame;
}

void GameApp::goTo(GameState next) {
    state = next;
    stateFrame = -1;  // counted up to 0 as this frame ends
}

void GameApp::reveal(const ImageInfo& picture, int32_t step) {
    revealWipe(picture, 0, 0, ScreenRect, step, 1, framePointer);
}

}  // namespace vantrel
