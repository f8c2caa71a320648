// The states of the player's own levels: browsing them (UserLevels), editing one
// (Editor) and checking it before a test run (Diagnostics). A level that passes
// is played as a test through Mission and Play, which come back to the editor.
#include "app/EditorWorkFiles.h"
#include "app/GameApp.h"
#include "base/FilePaths.h"
#include "base/FileSystem.h"
#include "base/InputState.h"
#include "base/MessageBox.h"
#include "graphics/RevealWipe.h"
#include "graphics/SharedConstants.h"
#include "play/LevelDiagnostics.h"

namespace {

// The editor's work is the player's own: a level that cannot be written is said so,
// and the editor stays open with the level.
constexpr const char* SaveFailedMessage = "error: could not save the level <%s>.";
// A level is deleted only once its backup is stored.
constexpr const char* BackupFailedMessage = "error: could not save the backup <%s>. The level was not deleted.";

std::string playerPath(const char* relative) {
    std::string path = relative;
    toPlayerPath(path);
    return path;
}

void reveal(const ImageInfo& picture, int32_t step, FramePtr frame) {
    revealWipe(picture, 0, 0, ScreenRect, step, 1, frame);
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

bool GameApp::saveLevelAs(const std::string& path) {
    const bool saved = level.saveAs(path);
    collections.loadCollections();
    return saved;
}

bool GameApp::handleUserLevels() {
    const int32_t f = stateFrame;
    if (f <= 30) {
        slideMenuOut();
    } else if (f <= 120) {
        reveal(userLevelScreen.background.info, f - 31, framePointer);
    } else if (f == 121) {
        // The picture is complete; the screen slides in from the next frame.
    } else if (f <= 151) {
        userLevelScreen.transition(true, f - 122, framePointer);
    } else if (f == 152) {
        userLevelScreen.setLevelRange(1, collections.levelCount());
        userLevelScreen.setLevel(menu.levelValue(), false, framePointer);
        // The number shown, brought into the range: level 1 of an empty collection.
        currentLevel = userLevelScreen.levelValue();
        userLevelScreen.drawAll(framePointer);
        showUserLevel();
    } else {
        userLevelsFrame();
        if (state == StateUserLevels) --stateFrame;
    }
    ++stateFrame;
    return true;
}

void GameApp::showUserLevel() {
    openLevelNumber(currentLevel);
    level.draw(framePointer, DrawAll, 255, false);
    userLevelScreen.setNameFromPath(level.levelPath(), true, framePointer);
}

void GameApp::userLevelsFrame() {
    userLevelScreen.update(framePointer);
    level.animateVehicles();
    level.draw(framePointer, DrawDirtyBackgroundAndVehicles, 255, false);
    newLevelRequested = false;

    int32_t next = StateUserLevels;
    switch (pendingCommand) {
    case UserLevelScreen::CommandNext:
        if (currentLevel < collections.levelCount()) {
            ++currentLevel;
            showUserLevel();
            saveSettings();
        }
        recorder.syncMark();
        break;
    case UserLevelScreen::CommandPrevious:
        if (currentLevel >= 2) {
            --currentLevel;
            showUserLevel();
            saveSettings();
        }
        recorder.syncMark();
        break;
    case UserLevelScreen::CommandBack: next = StateMenuEnter; break;
    case UserLevelScreen::CommandEdit:
        // The maker's levels are stored scrambled and stay as they are.
        if (!level.isScrambled()) next = StateEditor;
        break;
    case UserLevelScreen::CommandNew:
        newLevelRequested = true;
        next = StateEditor;
        break;
    case UserLevelScreen::CommandDelete:
        if (!level.isScrambled() && deleteUserLevel()) next = StateMenuEnter;
        break;
    default: break;
    }
    pendingCommand = 0;
    if (next != StateUserLevels) {
        state = next;
        stateFrame = -1;
    }
}

bool GameApp::deleteUserLevel() {
    const std::string path = level.levelPath();
    const std::string backup = playerPath(DeleteBackupFile);
    if (!saveLevelAs(backup)) {
        showMessage(formatMessage(BackupFailedMessage, backup));
        return false;
    }
    if (!path.empty() && fileExists(path)) fs_platform::removeFile(path);
    collections.loadCollections();
    return true;
}

bool GameApp::handleEditor() {
    const int32_t f = stateFrame;
    if (f <= 30) {
        if (!testingLevel) userLevelScreen.transition(false, f, framePointer);
    } else if (f <= 120) {
        reveal(editorPanel.background.info, f - 30, framePointer);
    } else if (f <= 150) {
        editorPanel.transition(true, f - 120, framePointer);
    } else if (f == 151) {
        startEditing();
    } else {
        editorFrame();
        if (state == StateEditor) --stateFrame;
    }
    ++stateFrame;
    return true;
}

void GameApp::startEditing() {
    if (newLevelRequested) currentLevel = collections.levelCount() + 1;
    saveSettings();
    newLevelRequested = false;

    if (testingLevel) {
        // Back from a test: the level as it was tested, under its own name again.
        level.clear();
        level.loadLevel(playerPath(TestFile), levelResources());
        level.setLevelPath(rememberedPath);
    } else {
        openLevelNumber(currentLevel);
        // A file that could not be read at all (an empty one, say) leaves no
        // board: the level starts afresh under the file's name, so that what the
        // player builds on it is saved there.
        if (level.rows() == 0) level.createLevel(level.levelPath(), levelResources());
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
    if (!editor.dragging()) {
        editorPanel.update(framePointer);
        editor.drawBoard(framePointer);
    }
    const int32_t command = pendingCommand;
    pendingCommand = 0;
    if (editor.runCommand(command, framePointer)) {
        recorder.syncMark();
    } else if (command == EditorPanel::CommandTest) {
        testLevel();
    } else if (command == EditorPanel::CommandSave) {
        saveAndLeaveEditor();
    } else if (command == EditorPanel::CommandCancel) {
        cancelEdit();
    } else if (command == 0) {
        editor.handleDrag(framePointer);
    }
}

void GameApp::testLevel() {
    level.rebuildExits();
    level.buildOccupancy();
    const std::string ownPath = level.levelPath();
    const std::string testPath = playerPath(TestFile);
    if (!saveLevelAs(testPath)) {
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
    if (!saveLevelAs(level.levelPath())) {
        showMessage(formatMessage(SaveFailedMessage, level.levelPath()));
        return;
    }
    leaveEditor(StateMenuEnter);
}

void GameApp::cancelEdit() {
    saveLevelAs(playerPath(CancelBackupFile));
    leaveEditor(StateMenuEnter);
}

void GameApp::leaveEditor(int32_t nextState) {
    // No cursor outside the editor: the board is played or previewed next.
    editor.end();
    state = nextState;
    stateFrame = -1;
}

bool GameApp::handleDiagnostics() {
    if (stateFrame <= 30) {
        editorPanel.transition(false, stateFrame, framePointer);
    } else if (stateFrame == MessageSetUpFrame) {
        diagnosticsScreen.playOpeningSound();
        std::string report;
        diagnosticsPassed_ = diagnose(level, report);
        diagnosticsScreen.begin(report, frameTicks, framePointer);
        ++stateFrame;
        return true;
    }
    bool leave = false;
    stateFrame = diagnosticsScreen.step(stateFrame, frameTicks, inputState.penDown, framePointer, leave);
    if (leave) {
        state = diagnosticsPassed_ ? StateMission : StateEditor;
        stateFrame = -1;
    }
    ++stateFrame;
    return true;
}
