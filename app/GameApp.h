// The game application object: owns everything the game shows and plays (the
// pictures, the screens, the text boxes, the fonts, the item catalogue, the level
// collections, the level, the recorder and the settings), loads it all at start-up
// behind a progress bar, and runs the frame-driven state machine.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/GameView.h"
#include "app/InputRecorder.h"
#include "app/InputReplay.h"
#include "app/LevelFiles.h"
#include "app/Settings.h"
#include "base/GameState.h"
#include "base/InputState.h"
#include "base/MessageBox.h"
#include "data/ItemCollection.h"
#include "graphics/BitmapFont.h"
#include "graphics/BrickImage.h"
#include "graphics/Display.h"
#include "graphics/LoadedImage.h"
#include "graphics/RippleEffect.h"
#include "play/BoardCursor.h"
#include "play/HintMark.h"
#include "play/HintSearch.h"
#include "play/EditorPanel.h"
#include "play/GameScreen.h"
#include "play/Level.h"
#include "play/LevelEditor.h"
#include "screens/MenuScreen.h"
#include "screens/MessageScreen.h"
#include "screens/PauseScreen.h"
#include "screens/UserLevelScreen.h"
#include "storage/LevelCollections.h"
#include "ui/ProgressBar.h"
#include "ui/TextBox.h"

namespace vantrel {

// The full-screen pictures of the states, in the order they are loaded.
enum AppPicture : int32_t {
    PictureSplash,      // i_splash: the first splash picture
    PictureSplashMask,  // a_splash: the dissolve's mask
    PictureIntro,
    PictureCredits,
    PictureTextScreen,
    PictureFlameOverlay,  // atires: the wrecks in front of the menu's flames
    PictureCongratulations,
    PictureLost,
    PictureCount
};

class GameApp {
public:
    GameApp() = default;
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Loads everything; false after a message box.
    bool startUp();
    // Plays the music unless it is switched off; a missing music file stops the
    // program after a message.
    void startMusic();
    // Saves the recording and releases what start-up loaded.
    void shutDown();

    // One frame of the game: obtains the frame, runs the current state's handler,
    // gives the frame back and ticks on a state change.
    void stepFrame();

    // Settings: all five values written; read at the end of start-up.
    void saveSettings();
    void loadSettings();
    const Settings& settings() const { return settings_; }

    // Plays the recording back from the start: called before startUp, which then
    // records nothing. The game reads its settings as always and saves none, so
    // a replay changes nothing of the player's.
    void startReplay(std::vector<RecordedEvent> events);
    // The recording is being played back: the window procedure takes its input,
    // not the player's.
    bool replaying() const { return replay_.isOn(); }
    // At the start of a main loop pass: the recorded messages due in it, to the
    // window procedure.
    void deliverReplay();
    const InputReplay& replay() const { return replay_; }

    // What the programs around the game read of it.
    GameView view() const {
        return GameView(state, menu, gameScreen, pauseScreen, userLevelScreen, level, &hintMark, &messageText_);
    }

private:
    // Follows the sound and music toggles of the current state's screen.
    void syncSoundAndMusic();

    // Input recording, on when "record.rcd" exists among the player's files.
    InputRecorder recorder;
    InputReplay replay_;
    bool replayStarted_ = false;
    // A point in the game's flow for the recorder and the replay.
    void syncMark();

    FramePtr framePointer = nullptr;
    ProgressBar progress;
    std::array<LoadedImage, PictureCount> pictures;
    MenuScreen menu;
    GameScreen gameScreen;
    UserLevelScreen userLevelScreen;
    EditorPanel editorPanel;
    LevelCollections collections;
    PauseScreen pauseScreen;
    TextBox bodyBox;
    TextBox victoryBox;
    TextBox bustedBox;
    TextBox titleBox;
    BitmapFont large;
    BitmapFont small;
    ItemCollection items;
    BrickImage emptyBrick;
    Level level;
    LevelFiles levelFiles{level, collections, items, emptyBrick, editorPanel.background.info};
    LevelEditor editor;
    RippleEffect ripples;
    // The keyboard's cursor on the board during play.
    BoardCursor boardCursor;
    // The mark of the last hint during play.
    HintMark hintMark;
    // The solver's answers, a frame's share at a time: the hint asked for, and
    // the fewest taps of the level for the victory line.
    HintSearch hintSearch_;
    HintSearch shortestWinSearch_;

    MessageScreen helpScreen{MessageKind::Help};
    MessageScreen doneScreen{MessageKind::Done};
    MessageScreen missionScreen{MessageKind::Mission};
    MessageScreen diagnosticsScreen{MessageKind::Diagnostics};
    MessageScreen victoryScreen{MessageKind::Victory};
    MessageScreen bustedScreen{MessageKind::Busted};

    // State machine fields.
    GameState state = StateSplash;
    GameState previousState = StateSplash;
    int32_t stateFrame = 0;
    uint32_t frameTicks = 0;
    int32_t clockTime = 0;
    int32_t previousClockTime = 0;
    bool testingLevel = false;
    bool newLevelRequested = false;
    // The level's own path while it is tested from the test file.
    std::string rememberedPath;

    Settings settings_;

    std::string finishTimeText;
    // The taps that won the last level, and the fewest that win it from its start
    // (none when the solver does not know).
    int32_t finishTaps_ = 0;
    std::optional<int32_t> bestPossibleTaps_;
    // The text of the message screen typed last.
    std::string messageText_;

    // The interactive frames, held while the level is played and while the pause
    // screen waits for its button.
    static constexpr int32_t PlayFrame = 200;
    static constexpr int32_t PauseFrame = 123;
    // The last frame of a screen sliding out from a state's first frame (steps 0..30).
    static constexpr int32_t SlideOutEnds = 30;

    bool loadPicturesAndScreens();
    // Whether the current state goes on while the window has no focus.
    bool runsWithoutFocus() const;
    bool createMessageBoxes();
    // Runs the current state's handler and counts its frame.
    void runStateHandler();

    // A state handler draws its frame and then, at most once, changes the state or
    // holds the frame; after it the frame counter moves on by one.
    // The next state, from its frame 0.
    void goTo(GameState next);
    // This frame again on the next call.
    void hold() { --stateFrame; }
    // The picture uncovered over the whole screen, at a step of 0..63 (later steps
    // show it whole).
    void reveal(const ImageInfo& picture, int32_t step);
    // The editor's level is live: in the editor, its diagnostics or its test run.
    bool editingLevel() const;

    // Menu states.
    void handleSplash();
    void handleMenuEnter();
    void handleMenu();
    void handleExit();
    void handleCredits();
    // Slides the menu out over frames 0..30 while its flames die down.
    void slideMenuOut();
    // The collection toggle chose the other collection: select it with a level it
    // holds, and store that.
    void switchCollection(bool user);
    // The player's best on the selected maker's level, as the menu shows it; empty
    // for a level never won and for the user's levels.
    std::string bestResultsText() const;
    // The highest level the menu offers in the selected collection (at least 1).
    int32_t highestSelectable() const;

    // Play states.
    void handleMission();
    void handlePlay();
    void playFrame();
    // The level is solved in time: the Victory or Done screen next, the next level
    // selected and unlocked (back to the editor after a test run).
    void winLevel();
    // The fewest taps that win the level, for the victory line: a frame's share
    // of their search.
    void seekShortestWin();
    // The hint asked for, sought a frame's share at a time from the vehicles as
    // they stand, and given when found.
    void seekHint();
    // The next tap of a shortest win, marked on the board for HintCost off the
    // clock, or a note that there is none (free). The cost is taken when the hint
    // shows: only then is it known whether there is one.
    void giveHint(const Hint& hint);
    // Keeps the time and the taps of the maker's level just won where they beat
    // the player's best; true when one of them did.
    bool recordBestResult();
    void handlePause();
    void handleRestart();
    // Where a level left with this outcome goes: back to the editor after a test run.
    GameState endOfPlay(GameState outcome) const;
    // Opens the editor's test copy of the level under the level's own name.
    void openTestCopy();
    // Help, Done, Victory and Busted.
    void handleMessage(MessageScreen& screen, bool slideMenu, GameState nextState);

    // Level editing states.
    void handleUserLevels();
    void userLevelsFrame();
    // Opens level currentLevel as the preview and shows its name.
    void showUserLevel();
    // Backs the shown level up and deletes its file; false (after saying so) when
    // the backup cannot be written, and the level is kept.
    bool deleteUserLevel();
    void handleEditor();
    void startEditing();
    void editorFrame();
    void testLevel();
    void saveAndLeaveEditor();
    void cancelEdit();
    void leaveEditor(GameState nextState);
    void handleDiagnostics();

    // The key pressed for this frame (a GameKey, KeyNone for none): each frame
    // takes the key pressed since the last one, and only its handler sees it.
    int32_t frameKey_ = KeyNone;
    // A tap, or a key that goes on or back: what leaves a splash or a message screen.
    bool tapOrKey() const { return inputState.penDown || isConfirmKey(frameKey_) || isBackKey(frameKey_); }
    // The editor's keys that are no button: the arrows move the cursor.
    void editorKeys();

    // What the Menu state saw in its previous frame.
    bool menuSawUserCollection_ = false;
    int32_t menuLevelSeen_ = -1;
    // The maker's level selected when the user's levels were chosen; 0 when not known.
    int32_t makerLevel_ = 0;
    // The tick count at which the closing picture was complete.
    uint32_t exitPictureTicks_ = 0;
    // Whether the level passed the diagnostics just shown.
    bool diagnosticsPassed_ = false;
    bool shutDownDone_ = false;
    // messageBoxTime() as the clock-jump test last saw it.
    uint32_t messageBoxTimeSeen_ = messageBoxTime();
};

}  // namespace vantrel
