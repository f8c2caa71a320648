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
#include "app/HeldInput.h"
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
#include "play/DailyPuzzle.h"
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
    PictureHintRing,     // the marks over the board's pieces (play/BoardMarkPictures.h)
    PictureStolenMark,
    PictureStars,        // the stars of a win (screens/StarPictures.h)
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

    // Settings: all values written; read at the end of start-up. The first save of
    // a run that fails is told to the player, with the reason; later ones are not
    // (a save comes with every arrow press). A settings file that cannot be read
    // is set aside before it is read, and the player is told.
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

    // The player asks to end the game (Ctrl+Q, closing the window). With unsaved
    // work in the editor the player is asked first: Save stores it (false, after a
    // message, when it cannot be stored), Discard leaves it in the cancel backup,
    // Go back returns to the game (false). Where the platform cannot ask, the
    // work is kept in the recovery file. True: the game may end.
    bool mayQuit();
    // The player is leaving now, with no time to ask (the program told to stop, a
    // page closed): unsaved work in the editor is kept in the recovery file, which
    // the next start offers, and the game ends (appRunning cleared; the caller
    // shuts it down).
    void leaveNow();
    // The game may be gone without another word (a browser page out of sight can
    // be closed at any moment): unsaved work in the editor is kept in the recovery
    // file now, and the game goes on.
    void keepWorkAside();
    // The editor holds changes the player has not saved.
    bool editorWorkUnsaved() const;

    // Opens the level of a level code (a player's --level, a link's #level=) for
    // play once the game has started: it is stored as a user level under the first
    // free name, or the same level stored before is opened again. Called before
    // startUp, which stores it; a code that is no level is said in a message box
    // and the game starts as always.
    void openLevelAtStart(std::string code) { startCode_ = std::move(code); }
    // Why the code given to openLevelAtStart was refused; empty when it was not.
    const std::string& startCodeRefusal() const { return startCodeRefusal_; }
    // What the programs around the game read of it.
    GameView view() const {
        return GameView(state, menu, gameScreen, pauseScreen, userLevelScreen, level, &hintMark, &messageText_,
                        WinRatings{winsRated_, lastStars_});
    }

    // The day the game believes it is, which chooses the daily puzzle: the
    // machine's local date unless one is set (the runner's --date, its script's
    // "date"). A daily puzzle being played keeps the day it started on.
    void setDate(const CalendarDate& date) { dateOverride_ = date; }
    CalendarDate today() const { return dateOverride_ ? *dateOverride_ : localDate(); }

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
    LevelFiles levelFiles{level, collections, items, emptyBrick, editorPanel.background.info,
                          pictures[PictureStolenMark].info};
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
    MessageScreen noLevelsScreen{MessageKind::NoLevels};
    MessageScreen keysScreen{MessageKind::Keys};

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
    // The level being played, for its best results: set when it opens; keeps
    // none for the user's levels and the editor's tests.
    std::optional<PlayedLevel> playing_;
    std::optional<CalendarDate> dateOverride_;
    // A win waits for its stars; the stars of the last win rated; wins rated.
    bool ratingDue_ = false;
    int32_t lastStars_ = 0;
    int32_t winsRated_ = 0;
    bool victoryStarsShown_ = false;
    // The taps that won the last level, and the fewest that win it from its start
    // (none when the solver does not know).
    int32_t finishTaps_ = 0;
    std::optional<int32_t> bestPossibleTaps_;
    // The text of the message screen typed last.
    std::string messageText_;

    // The interactive frames, held while the level is played and while the pause
    // screen waits for its button; the first of those held while the user level
    // screen and the editor run; the credits' wait for a tap.
    static constexpr int32_t PlayFrame = 200;
    static constexpr int32_t PauseFrame = 123;
    static constexpr int32_t UserLevelsFrame = 153;
    static constexpr int32_t EditingFrame = 152;
    static constexpr int32_t CreditsTapFrame = 121;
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
    // The generated or the daily toggle was switched on: the other toggles go off
    // and that collection is selected; both off bring the maker's back.
    void chooseCollection(bool generated, bool daily);
    // The grade row and the level number as the selected collection has them.
    void showCollectionControls(FramePtr frame);
    // The generated collection's grade stepped by the grade arrows.
    void stepGrade(int32_t by);
    // The grade row's text: the grade, its taps, the levels won of it.
    std::string gradeText() const;
    // The level the menu's selection would play, for its best results.
    PlayedLevel selectedLevel() const;
    // The rest of a menu frame while the generated collection or the daily puzzle
    // is selected: the level chosen within what the grade offers, the texts.
    void generatedMenuFrame(bool levelStepped);
    // The player's best on the selected maker's level, as the menu shows it; empty
    // for a level never won and for the user's levels, and for an empty collection
    // of the user's, that there are none yet and where to make one.
    std::string bestResultsText() const;
    // The highest level the menu offers in the selected collection (at least 1).
    int32_t highestSelectable() const;
    // The level brought into what the menu offers: 1 up to the collection's last
    // level, and in the maker's collection up to the highest level reached.
    int32_t selectableLevel(int32_t level) const;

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
    // Keeps the time and the taps of the level just won where they beat the
    // player's best (the maker's, generated and daily levels); true when one of
    // them did.
    bool recordBestResult();
    // Opens the level the menu chose: a file of the selected collection, or a
    // generated level made now from its recipe (the daily puzzle's of today).
    void openChosenLevel();
    // The stars of the win just made, known once the fewest taps are: kept with
    // the best results, counted for the runner. Once per win.
    void rateWin();
    void handlePause();
    void handleRestart();
    // Where a level left with this outcome goes: back to the editor after a test run.
    GameState endOfPlay(GameState outcome) const;
    // Opens the editor's test copy of the level under the level's own name.
    void openTestCopy();
    // Help, Done, Victory, Busted, NoLevels and Keys.
    void handleMessage(MessageScreen& screen, bool slideMenu, GameState nextState);
    // Help goes on to the page of keys, or back to the menu with Escape.
    void handleHelp();

    // Level editing states.
    void handleUserLevels();
    void userLevelsFrame();
    // Opens level currentLevel as the preview and shows its name.
    void showUserLevel();
    // Backs the shown level up and deletes its file; false (after saying so) when
    // the backup cannot be written, and the level is kept.
    bool deleteUserLevel();
    // Puts the shown level's code on the clipboard and shows it.
    void shareUserLevel();
    // Stores the level of the code on the clipboard as a new user level and shows it.
    void importUserLevel();
    // Stores the level of the code in the text as a user level (reuseSame: the
    // same level already stored is taken instead) and selects it in the user's
    // collection. False, with the reason in the message, when the text is no level
    // code or the level cannot be written; message otherwise tells when the solver
    // cannot win the level (empty when it can).
    bool storeLevelCode(const std::string& text, bool reuseSame, std::string& message);
    // The level of the code given at start, stored before the first frame.
    void storeStartLevel();
    std::string startCode_;
    std::string startCodeRefusal_;
    // The level of the start's code is stored and opened for play from the menu.
    bool startLevelPending_ = false;
    void handleEditor();
    void startEditing();
    void editorFrame();
    void testLevel();
    void saveAndLeaveEditor();
    void cancelEdit();
    void leaveEditor(GameState nextState);
    // Leaving the editor for good (saved or cancelled): no work is left to keep.
    void finishEditing(GameState nextState);

    // The editor's work (app/EditStates.cpp). The level as it was opened or last
    // stored; the work as it went into the test copy while it is tested; the
    // level's own file. The work is unsaved while it differs from what was stored.
    std::string editorBaseline_;
    std::string testedWork_;
    std::string editorPath_;
    bool editing_ = false;
    // The editor opens the recovered work next, from the menu.
    bool recoveringLevel_ = false;
    bool recoveryOffered_ = false;
    // The editor's work as the player has it now: the board in the editor, the
    // test copy while it is checked or played.
    std::string editorWork() const;
    // Writes the work into its own file; false (after a message) when it cannot.
    bool saveEditorWork();
    // Keeps the work where the next start finds it.
    void keepRecovery();
    void clearRecovery();
    // At the first menu after the start: the work kept by a game that ended is
    // offered for editing (Edit), left in the cancel backup (Discard) or kept
    // (Later). True when the editor is next.
    bool offerRecovery();
    // Opens the recovered work under its level's own name.
    void openRecovery();
    void handleDiagnostics();

    // The key pressed for this frame (a GameKey, KeyNone for none): each frame
    // that takes input takes the key pressed since the last such frame, and only
    // its handler sees it.
    int32_t frameKey_ = KeyNone;
    // Whether the current state, at its current frame, takes the player's keys and
    // taps (its screen stands; it is not coming or going).
    bool takesInput() const;
    // What was pressed while no screen took input, for the first frame that does.
    HeldInput heldInput_;
    // A tap, or a key that goes on or back: what leaves a splash or a message screen.
    bool tapOrKey() const { return inputState.penDown || isConfirmKey(frameKey_) || isBackKey(frameKey_); }
    // The editor's keys that are no button: the arrows move the cursor.
    void editorKeys();

    // What the Menu state saw in its previous frame.
    bool menuSawUserCollection_ = false;
    bool menuSawGenerated_ = false;
    bool menuSawDaily_ = false;
    int32_t menuLevelSeen_ = -1;
    // The maker's level selected when the user's levels were chosen; 0 when not known.
    int32_t makerLevel_ = 0;
    // The tick count at which the closing picture was complete.
    uint32_t exitPictureTicks_ = 0;
    // Whether the level passed the diagnostics just shown.
    bool diagnosticsPassed_ = false;
    // Help was left with a key that goes back: to the menu, not on to the keys.
    bool helpLeftBack_ = false;
    bool shutDownDone_ = false;
    // The player has been told this run that the settings are not saved.
    bool settingsFailureTold_ = false;
    // messageBoxTime() as the clock-jump test last saw it.
    uint32_t messageBoxTimeSeen_ = messageBoxTime();
};

}  // namespace vantrel
