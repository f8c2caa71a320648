// The states of the player's own levels: browsing them (UserLevels), editing one
// (Editor) and checking it before a test run (Diagnostics). A level that passes
// is played as a test through Mission and Play, which come back to the editor.
#include "app/EditorWorkFiles.h"
#include "app/GameApp.h"
#include "base/FilePaths.h"
#include "base/FileSystem.h"
#include "base/InputState.h"
#include "base/MessageBox.h"
#include "graphics/SharedConstants.h"
#include "play/LevelDiagnostics.h"

namespace vantrel {

namespace {

// A level is deleted only once its backup is stored.
constexpr const char* BackupFailedMessage = "error: could not save the backup <%s>. The level was not deleted.";

std::string playerPath(const char* relative) {
    std::string path = relative;
    toPlayerPath(path);
    return path;
}

// Makes the folder that holds the file when it is missing; the player's level
// folder may be gone from a fresh or trimmed installation.
void makeFolderOf(const std::string& path) {
    const size_t end = path.find_last_of("\\/");
    if (end == std::string::npos || end == 0) return;
    const std::string folder = path.substr(0, end);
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
    constexpr int32_t LevelShown = 152;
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
    userLevelScreen.setNameFromPath(level.levelPath(), true, framePointer);
}

void GameApp::userLevelsFrame() {
    UserLevelCommand command = userLevelScreen.update(framePointer);
    if (command == UserLevelCommand::None) command = userLevelScreen.keyCommand(frameKey_, framePointer);
    level.animateVehicles();
    level.draw(framePointer, DrawDirtyBackgroundAndVehicles, 255, false);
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
        if (!level.isScrambled() && deleteUserLevel()) next = StateMenuEnter;
        break;
    case UserLevelCommand::None: break;
    }
    if (next != StateUserLevels) goTo(next);
}

bool GameApp::deleteUserLevel() {
    const std::string path = level.levelPath();
    const std::string backup = playerPath(DeleteBackupFile);
    if (!levelFiles.saveAs(backup)) {
        showMessage(formatMessage(BackupFailedMessage, backup));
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
    constexpr int32_t EditingStarts = 151;
    const int32_t f = stateFrame;
    if (f <= SlideOutEnds) {
        if (!testingLevel) userLevelScreen.transition(false, f, framePointer);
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

    if (testingLevel) {
        // Back from a test: the level as it was tested, under its own name again.
        openTestCopy();
    } else {
        levelFiles.openNumber(settings_.currentLevel);
        // A file that could not be read at all (an empty one, say) leaves no
        // board: the level starts afresh under the file's name, so that what the
        // player builds on it is saved there.
        if (level.rows() == 0) levelFiles.create(level.levelPath());
    }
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
    if (!levelFiles.saveAs(testPath)) {
        showMessage(formatMessage(SaveFailedMessage, testPath));
        return;
    }
    level.setLevelPath(ownPath);
    rememberedPath = ownPath;
    testingLevel = true;
    leaveEditor(StateDiagnostics);
}

void GameApp::saveAndLeaveEditor() {
    level.rebuildExits();
    makeFolderOf(level.levelPath());
    if (!levelFiles.saveAs(level.levelPath())) {
        showMessage(formatMessage(SaveFailedMessage, level.levelPath()));
        return;
    }
    leaveEditor(StateMenuEnter);
}

void GameApp::cancelEdit() {
    levelFiles.saveAs(playerPath(CancelBackupFile));
    leaveEditor(StateMenuEnter);
}

void GameApp::leaveEditor(GameState nextState) {
    // No cursor outside the editor: the board is played or previewed next.
    editor.end();
    goTo(nextState);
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

}  // namespace vantrel
