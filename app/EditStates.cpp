// The states of the player's own levels: browsing them (UserLevels), editing one
// (Editor) and checking it before a test run (Diagnostics). A level that passes
// is played as a test through Mission and Play, which come back to the editor.
#include <algorithm>
#include <string>
#include <vector>

#include "app/EditorWorkFiles.h"
#include "app/GameApp.h"
#include "base/AtomicFile.h"
#include "base/FilePaths.h"
#include "base/FileSystem.h"
#include "base/InputState.h"
#include "base/MessageBox.h"
#include "base/Platform.h"
#include "graphics/SharedConstants.h"
#include "play/BoardNote.h"
#include "play/LevelDiagnostics.h"
#include "play/LevelFileNames.h"
#include "play/LevelSharing.h"
#include "play/WinCheck.h"
#include "storage/LevelCollections.h"

namespace vantrel {

namespace {

// What the empty board of the user level screen says when there is no level.
constexpr const char* NoUserLevelsNote = "no levels yet: New makes one";
// A level is deleted only once its backup is stored, and an edit is thrown away
// only once its backup is, or the player says so.
constexpr const char* BackupFailedMessage = "error: could not save the backup <%s>%s. The level was not deleted.";
// Leaving with work that is not stored, and work kept by a game that ended.
constexpr const char* UnsavedQuestion = "Your level %s has changes that are not saved. Save them before you leave?";
constexpr const char* RecoveryQuestion =
    "The game ended while you were building %s. Your work was kept: go on building it now?";
// Where the platform cannot ask (the browser's page), the kept work simply opens.
constexpr const char* RecoveryOpenedMessage =
    "The game ended while you were building %s. Your work was kept: it is open in the editor.";
// A level name the recovery's name file cannot give: the work is saved under a new name.
constexpr const char* UnnamedLevel = "a level";
constexpr const char* CancelBackupQuestion =
    "error: could not save the backup <%s>%s. Without it your changes are lost: save them to the level?";
constexpr const char* CancelBackupFailedMessage =
    "error: could not save the backup <%s>%s. Your changes were kept: the level is still open in the editor.";

// A shared level's code, shown in lines short enough for a narrow box and for
// copying by hand (spaces and line breaks in a code are forgiven when it is read).
constexpr size_t CodeLineLength = 24;
constexpr const char* SharedMessage = "The code of level %s is on the clipboard:\n\n%s";
constexpr const char* SharedByHandMessage = "The code of level %s (copy it by hand):\n\n%s";
// A code that is no level: the reason, and that nothing was made of it.
constexpr const char* NotImportedMessage = "%s No level was imported.";
// A level of a code is the player's even when it cannot be won, but they are told.
constexpr const char* UnwinnableNote = "Level %s was imported, but the solver finds no way to win this level.";
constexpr const char* UnknownWinNote =
    "Level %s was imported, but the solver cannot tell whether this level can be won (%s).";

std::string brokenIntoLines(const std::string& code) {
    std::string lines;
    for (size_t at = 0; at < code.size(); at += CodeLineLength) {
        if (at > 0) lines += '\n';
        lines += code.substr(at, CodeLineLength);
    }
    return lines;
}

std::string playerPath(const char* relative) {
    std::string path = relative;
    toPlayerPath(path);
    return path;
}

// The name of a level file without its folder: what the game says to name the level.
std::string levelName(const std::string& path) {
    std::string name = path;
    bareName(name);
    return name;
}

// The file name kept with the recovery, when it can only name a file inside the
// user level folder (a backslash is a character of a name, as in any level's).
bool isPlainFileName(const std::string& name) {
    if (name.size() > 255 || name.find('\0') != std::string::npos) return false;
    return !pathInFolder(".", name).empty();
}

std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Makes the folder that holds the file when it is missing; the player's level
// folder may be gone from a fresh or trimmed installation.
void makeFolderOf(const std::string& path) {
    const std::string folder = fs_platform::folderOf(path);
    if (folder.empty() || folder == "/") return;
    if (!fileExists(folder)) fs_platform::makeDirectory(folder);
}

}  // namespace

void GameApp::handleUserLevels() {
    // The menu slides out, the screen's picture is revealed and its panel slides
    // in, the chosen level is shown, and the screen runs on one held frame.
    constexpr int32_t RevealStarts = 31;
    constexpr int32_t RevealEnds = 120;
    constexpr int32_t PictureComplete = 121;
    constexpr int32_t SlideInStarts = 122;
    constexpr int32_t SlideInEnds = 151;
    constexpr int32_t LevelShown = UserLevelsFrame - 1;
    const int32_t f = stateFrame;
    if (f <= SlideOutEnds) {
        slideMenuOut();
    } else if (f <= RevealEnds) {
        reveal(userLevelScreen.background.info, f - RevealStarts);
    } else if (f == PictureComplete) {
        // The picture is complete; the screen slides in from the next frame.
    } else if (f <= SlideInEnds) {
        userLevelScreen.transition(true, f - SlideInStarts, framePointer);
    } else if (f == LevelShown) {
        userLevelScreen.setLevelRange(1, collections.levelCount());
        userLevelScreen.setLevel(menu.levelValue(), false, framePointer);
        // The number shown, brought into the range: level 1 of an empty collection.
        settings_.currentLevel = userLevelScreen.levelValue();
        userLevelScreen.drawAll(framePointer);
        showUserLevel();
    } else {
        userLevelsFrame();
        if (state == StateUserLevels) hold();
    }
}

void GameApp::showUserLevel() {
    levelFiles.openNumber(settings_.currentLevel);
    level.draw(framePointer, DrawAll, 255, false);
    // A level that does not exist has no name to show: the board, empty, says
    // how to make one.
    if (collections.levelCount() == 0) {
        userLevelScreen.setName("", true, framePointer);
        drawBoardNote(level, NoUserLevelsNote, framePointer);
    } else {
        userLevelScreen.setNameFromPath(level.levelPath(), true, framePointer);
    }
}

void GameApp::userLevelsFrame() {
    UserLevelCommand command = userLevelScreen.update(framePointer);
    if (command == UserLevelCommand::None) command = userLevelScreen.keyCommand(frameKey_, framePointer);
    level.animateVehicles();
    level.draw(framePointer, DrawDirtyBackgroundAndVehicles, 255, false);
    if (collections.levelCount() == 0) drawBoardNote(level, NoUserLevelsNote, framePointer);
    newLevelRequested = false;

    GameState next = StateUserLevels;
    switch (command) {
    case UserLevelCommand::Next:
        if (settings_.currentLevel < collections.levelCount()) {
            ++settings_.currentLevel;
            showUserLevel();
            saveSettings();
        }
        syncMark();
        break;
    case UserLevelCommand::Previous:
        if (settings_.currentLevel >= 2) {
            --settings_.currentLevel;
            showUserLevel();
            saveSettings();
        }
        syncMark();
        break;
    case UserLevelCommand::Back: next = StateMenuEnter; break;
    case UserLevelCommand::Edit:
        // The maker's levels are stored scrambled and stay as they are.
        if (!level.isScrambled()) next = StateEditor;
        break;
    case UserLevelCommand::New:
        newLevelRequested = true;
        next = StateEditor;
        break;
    case UserLevelCommand::Delete:
        // There is nothing to delete in an empty collection.
        if (collections.levelCount() > 0 && !level.isScrambled() && deleteUserLevel()) next = StateMenuEnter;
        break;
    case UserLevelCommand::Share:
        if (collections.levelCount() > 0) shareUserLevel();
        break;
    case UserLevelCommand::Import: importUserLevel(); break;
    case UserLevelCommand::None: break;
    }
    if (next != StateUserLevels) goTo(next);
}

void GameApp::shareUserLevel() {
    std::string code, reason;
    if (!levelCode(level, code, reason)) {
        showMessage(reason);
        return;
    }
    const bool copied = platform().setClipboardText(code);
    showMessage(formatMessage(copied ? SharedMessage : SharedByHandMessage,
                              std::vector<std::string>{levelName(level.levelPath()), brokenIntoLines(code)}));
}

void GameApp::importUserLevel() {
    std::string message;
    storeLevelCode(platform().clipboardText(), false, message);
    // The board shows the level imported, or again the one it showed.
    userLevelScreen.setLevelRange(1, collections.levelCount());
    userLevelScreen.setLevel(settings_.currentLevel, true, framePointer);
    showUserLevel();
    syncMark();
    if (!message.empty()) showMessage(message);
}

bool GameApp::storeLevelCode(const std::string& text, bool reuseSame, std::string& message) {
    message.clear();
    std::string folder = UserLevelDirectory;
    toPlayerPath(folder);
    const std::string freePath = firstFreeLevelFileName(folder, 1);
    std::string reason;
    if (openLevelCode(text, freePath, levelFiles.resources(), level, reason) != LevelCodeFault::None) {
        message = formatMessage(NotImportedMessage, reason);
        return false;
    }
    // The same level stored before is opened again rather than stored twice.
    const bool userWasSelected = collections.userSelected();
    collections.selectCollection(true);
    std::string path;
    if (reuseSame) {
        const std::string bytes = level.text();
        for (int32_t n = 1; path.empty() && n <= collections.levelCount(); ++n) {
            std::string stored;
            std::vector<uint8_t> read;
            if (collections.pathOfLevel(n, stored) && fs_platform::readFile(stored, read, MaxDataFileBytes) &&
                std::string(read.begin(), read.end()) == bytes)
                path = stored;
        }
    }
    if (path.empty()) {
        path = freePath;
        makeFolderOf(path);
        int error = 0;
        if (!levelFiles.saveAs(path, &error)) {
            collections.selectCollection(userWasSelected);
            message = saveFailedText(SaveFailedMessage, path, error);
            return false;
        }
    }
    int32_t number = 0;
    for (int32_t n = 1; number == 0 && n <= collections.levelCount(); ++n) {
        std::string listed;
        if (collections.pathOfLevel(n, listed) && listed == path) number = n;
    }
    settings_.userCollection = true;
    menu.setCollectionToggle(true, nullptr);
    settings_.currentLevel = std::max(number, 1);
    saveSettings();

    const WinCheck check = checkWin(level);
    if (check.answer == WinCheck::Answer::Unwinnable)
        message = formatMessage(UnwinnableNote, levelName(path));
    else if (check.answer == WinCheck::Answer::Unknown)
        message = formatMessage(UnknownWinNote, std::vector<std::string>{levelName(path), check.reason});
    return true;
}

void GameApp::storeStartLevel() {
    if (startCode_.empty()) return;
    std::string message;
    if (storeLevelCode(startCode_, true, message)) startLevelPending_ = true;
    else startCodeRefusal_ = message;
    if (!message.empty()) showMessage(message);
}

bool GameApp::deleteUserLevel() {
    const std::string path = level.levelPath();
    const std::string backup = playerPath(DeleteBackupFile);
    int error = 0;
    if (!levelFiles.saveAs(backup, &error)) {
        showMessage(saveFailedText(BackupFailedMessage, backup, error));
        return false;
    }
    if (!path.empty() && fileExists(path)) fs_platform::removeFile(path);
    collections.loadCollections();
    return true;
}

void GameApp::handleEditor() {
    // The user level screen slides out (not when a test run comes back), the
    // panel's picture is revealed and the panel comes in, the level is opened, and
    // the editor runs on one held frame. The reveal and the panel count their
    // steps from the frame before their first, which shows step 1.
    constexpr int32_t RevealStarts = 30;
    constexpr int32_t RevealEnds = 120;
    constexpr int32_t PanelInStarts = 120;
    constexpr int32_t PanelInEnds = 150;
    constexpr int32_t EditingStarts = EditingFrame - 1;
    const int32_t f = stateFrame;
    if (f <= SlideOutEnds) {
        // Recovered work is opened from the menu.
        if (recoveringLevel_) slideMenuOut();
        else if (!testingLevel) userLevelScreen.transition(false, f, framePointer);
    } else if (f <= RevealEnds) {
        reveal(editorPanel.background.info, f - RevealStarts);
    } else if (f <= PanelInEnds) {
        editorPanel.transition(true, f - PanelInStarts, framePointer);
    } else if (f == EditingStarts) {
        startEditing();
    } else {
        editorFrame();
        if (state == StateEditor) hold();
    }
}

void GameApp::openTestCopy() {
    // The editor's own test copy; its real path is given back after the test.
    levelFiles.openCopy(playerPath(TestFile), rememberedPath);
}

void GameApp::startEditing() {
    if (newLevelRequested) settings_.currentLevel = collections.levelCount() + 1;
    saveSettings();
    newLevelRequested = false;

    if (recoveringLevel_) {
        // Work kept by a game that ended: not stored anywhere yet.
        openRecovery();
        editorBaseline_.clear();
    } else if (testingLevel) {
        // Back from a test: the level as it was tested, under its own name again.
        openTestCopy();
    } else {
        levelFiles.openNumber(settings_.currentLevel);
        // A file that could not be read at all (an empty one, say) leaves no
        // board: the level starts afresh under the file's name, so that what the
        // player builds on it is saved there.
        if (level.rows() == 0) levelFiles.create(level.levelPath());
        editorBaseline_ = level.text();
    }
    recoveringLevel_ = false;
    editing_ = true;
    editorPath_ = level.levelPath();
    // The whole board, also after a test, since the panel's picture has been
    // revealed over it.
    level.markStolenBlinking(true, -1);
    level.draw(framePointer, DrawAll, 255, false);
    testingLevel = false;
    rememberedPath.clear();

    editor.attach(&level, &editorPanel, &items, &userLevelScreen.background.info);
    editor.begin(framePointer);
}

void GameApp::editorFrame() {
    // While a piece is dragged the panel is not asked: its buttons issue nothing.
    EditorCommand command = EditorCommand::None;
    if (!editor.dragging()) {
        command = editorPanel.update(framePointer);
        if (command == EditorCommand::None) command = editorPanel.keyCommand(frameKey_);
        if (command == EditorCommand::None) editorKeys();
        editor.drawBoard(framePointer);
    }
    if (editor.runCommand(command, framePointer)) {
        syncMark();
    } else if (command == EditorCommand::Test) {
        testLevel();
    } else if (command == EditorCommand::Save) {
        saveAndLeaveEditor();
    } else if (command == EditorCommand::Cancel) {
        cancelEdit();
    } else if (command == EditorCommand::None) {
        editor.handleDrag(framePointer);
    }
}

void GameApp::editorKeys() {
    switch (frameKey_) {
    case KeyUp: editor.moveCursorBy(-1, 0, framePointer); break;
    case KeyDown: editor.moveCursorBy(1, 0, framePointer); break;
    case KeyLeft: editor.moveCursorBy(0, -1, framePointer); break;
    case KeyRight: editor.moveCursorBy(0, 1, framePointer); break;
    default: break;
    }
}

void GameApp::testLevel() {
    level.rebuildExits();
    level.buildOccupancy();
    const std::string ownPath = level.levelPath();
    const std::string testPath = playerPath(TestFile);
    int error = 0;
    if (!levelFiles.saveAs(testPath, &error)) {
        showMessage(saveFailedText(SaveFailedMessage, testPath, error));
        return;
    }
    level.setLevelPath(ownPath);
    rememberedPath = ownPath;
    testingLevel = true;
    testedWork_ = level.text();
    leaveEditor(StateDiagnostics);
}

void GameApp::saveAndLeaveEditor() {
    level.rebuildExits();
    makeFolderOf(level.levelPath());
    int error = 0;
    if (!levelFiles.saveAs(level.levelPath(), &error)) {
        showMessage(saveFailedText(SaveFailedMessage, level.levelPath(), error));
        return;
    }
    finishEditing(StateMenuEnter);
}

void GameApp::cancelEdit() {
    // The edit thrown away is kept in the backup. Without the backup it is thrown
    // away only when the player says so: Save stores it instead, Go back stays.
    const std::string backup = playerPath(CancelBackupFile);
    int error = 0;
    if (levelFiles.saveAs(backup, &error)) {
        finishEditing(StateMenuEnter);
        return;
    }
    const std::optional<int> answer =
        askQuestion(saveFailedText(CancelBackupQuestion, backup, error), {"Save", "Discard", "Go back"});
    if (!answer) {
        showMessage(saveFailedText(CancelBackupFailedMessage, backup, error));
    } else if (*answer == 0) {
        saveAndLeaveEditor();
    } else if (*answer == 1) {
        finishEditing(StateMenuEnter);
    }
}

void GameApp::leaveEditor(GameState nextState) {
    // No cursor outside the editor: the board is played or previewed next.
    editor.end();
    goTo(nextState);
}

void GameApp::finishEditing(GameState nextState) {
    editing_ = false;
    clearRecovery();
    leaveEditor(nextState);
}

void GameApp::handleDiagnostics() {
    if (stateFrame <= SlideOutEnds) {
        editorPanel.transition(false, stateFrame, framePointer);
    } else if (stateFrame == MessageSetUpFrame) {
        diagnosticsScreen.playOpeningSound();
        std::string report;
        diagnosticsPassed_ = diagnose(level, report);
        diagnosticsScreen.begin(report, frameTicks, framePointer);
        return;
    }
    bool leave = false;
    stateFrame = diagnosticsScreen.step(stateFrame, frameTicks, tapOrKey(), framePointer, leave);
    if (leave) goTo(diagnosticsPassed_ ? StateMission : StateEditor);
}

// ---- The editor's work when the player leaves.

std::string GameApp::editorWork() const {
    if (!editing_) return {};
    return state == StateEditor && stateFrame >= EditingFrame ? level.text() : testedWork_;
}

bool GameApp::editorWorkUnsaved() const { return editing_ && editorWork() != editorBaseline_; }

bool GameApp::saveEditorWork() {
    const std::string work = editorWork();
    makeFolderOf(editorPath_);
    // No text is a level the writer refuses (as Save refuses it): nothing is written.
    int error = 0;
    if (work.empty() || !fs_platform::writeFileAtomically(editorPath_, bytesOf(work), &error)) {
        showMessage(saveFailedText(SaveFailedMessage, editorPath_, error));
        return false;
    }
    editorBaseline_ = work;
    collections.loadCollections();
    clearRecovery();
    return true;
}

bool GameApp::mayQuit() {
    // A replay saves nothing and asks nothing.
    if (replayStarted_ || !editorWorkUnsaved()) return true;
    const std::optional<int> answer =
        askQuestion(formatMessage(UnsavedQuestion, levelName(editorPath_)), {"Save", "Discard", "Go back"});
    if (!answer) {
        keepRecovery();
        return true;
    }
    switch (*answer) {
    case 0: return saveEditorWork();
    case 1:
        // Thrown away as Cancel throws it away: into the backup.
        if (const std::string work = editorWork(); !work.empty())
            fs_platform::writeFileAtomically(playerPath(CancelBackupFile), bytesOf(work));
        clearRecovery();
        return true;
    default: return false;
    }
}

void GameApp::leaveNow() {
    keepWorkAside();
    appRunning = false;
}

void GameApp::keepWorkAside() {
    if (!replayStarted_ && editorWorkUnsaved()) keepRecovery();
}

void GameApp::keepRecovery() {
    const std::string work = editorWork();
    if (work.empty()) return;
    // The name first: a level without its name is still saved, under a new one.
    std::string name = editorPath_;
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    fs_platform::writeFileAtomically(playerPath(RecoveryNameFile), bytesOf(name + "\n"));
    fs_platform::writeFileAtomically(playerPath(RecoveryFile), bytesOf(work));
}

void GameApp::clearRecovery() {
    for (const char* file : {RecoveryFile, RecoveryNameFile}) {
        const std::string path = playerPath(file);
        if (fileExists(path)) fs_platform::removeFile(path);
    }
}

namespace {

// The level file name kept with the recovery; empty when there is none to trust.
std::string recoveredName() {
    std::vector<uint8_t> bytes;
    if (!fs_platform::readFile(playerPath(RecoveryNameFile), bytes, 1024)) return {};
    std::string name(bytes.begin(), bytes.end());
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    return isPlainFileName(name) ? name : std::string();
}

}  // namespace

bool GameApp::offerRecovery() {
    if (recoveryOffered_ || replayStarted_) return false;
    recoveryOffered_ = true;
    const std::string recovery = playerPath(RecoveryFile);
    if (!fileExists(recovery)) return false;
    const std::string name = recoveredName();
    const std::string shown = name.empty() ? std::string(UnnamedLevel) : levelName(name);
    const std::optional<int> answer =
        askQuestion(formatMessage(RecoveryQuestion, shown), {"Edit", "Discard", "Later"});
    if (!answer) showMessage(formatMessage(RecoveryOpenedMessage, shown));
    else if (*answer == 2) return false;
    if (answer && *answer == 1) {
        // Left where Cancel leaves an edit thrown away.
        std::vector<uint8_t> bytes;
        if (fs_platform::readFile(recovery, bytes, MaxDataFileBytes) &&
            fs_platform::writeFileAtomically(playerPath(CancelBackupFile), bytes))
            clearRecovery();
        return false;
    }
    recoveringLevel_ = true;
    goTo(StateEditor);
    return true;
}

void GameApp::openRecovery() {
    std::string folder = UserLevelDirectory;
    toPlayerPath(folder);
    const std::string name = recoveredName();
    const std::string ownPath = name.empty() ? firstFreeLevelFileName(folder, 1) : pathInFolder(folder, name);
    levelFiles.openCopy(playerPath(RecoveryFile), ownPath);
    // Damaged beyond reading: a fresh board under the name, as for an empty level file.
    if (level.rows() == 0) levelFiles.create(ownPath);
}

}  // namespace vantrel
