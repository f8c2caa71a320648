// The application starts the menu music from "Kwix\\001.mod" below the program
// directory, unless music is switched off; a missing music file is a broken
// installation that ends the program after a message.
#include <gtest/gtest.h>

#include <string>

#include "app/ProcessState.h"
#include "ProgramDirPlatform.h"
#include "ScratchDirectory.h"
#include "app/GameApp.h"
#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "audio/AudioEngine.h"
#include "base/InputState.h"

namespace vantrel {

namespace {

// The smallest module the player takes: a tagged header, one empty pattern and
// a short looped sample.
std::string tinyModule() {
    std::string bytes(20, 't');
    for (int s = 0; s < 31; ++s) {
        bytes += std::string(22, 'n');
        const bool used = s == 0;
        bytes += std::string{0, static_cast<char>(used ? 16 : 0), 0, static_cast<char>(used ? 64 : 0), 0, 0, 0,
                             static_cast<char>(used ? 16 : 1)};
    }
    bytes += std::string{1, 127};
    bytes += std::string(128, '\0');
    bytes += "M.K.";
    bytes += std::string(64 * 4 * 4, '\0');
    for (int i = 0; i < 32; ++i) bytes += static_cast<char>(i < 16 ? 60 : -60);
    return bytes;
}

class StartMusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProcessState();
        platform_.setDirectory(dir_.path());
        setPlatform(&platform_);
        audioEngine().startOutput();  // no wave output installed: mixes silently
        appRunning = true;
    }
    void TearDown() override {
        resetProcessState();
        appRunning = true;
    }

    ScratchDirectory dir_;
    ProgramDirPlatform platform_;
    GameApp app_;
};

TEST_F(StartMusicTest, PlaysTheMusicFileBelowTheProgramDirectory) {
    dir_.write("Kwix/001.mod", tinyModule());
    app_.startMusic();
    ASSERT_NE(audioEngine().currentMusic(), nullptr);
    EXPECT_EQ(audioEngine().currentMusic()->filePath, dir_.path() + "/Kwix/001.mod");
    EXPECT_TRUE(audioEngine().currentMusic()->playing);
    EXPECT_TRUE(platform_.messages.empty());
    EXPECT_TRUE(appRunning);
}

TEST_F(StartMusicTest, MusicSwitchedOffPlaysNothingEvenWithoutTheFile) {
    // Switched off as a player leaves it: in the stored settings.
    setSettingsFile(dir_.path() + "/settings");
    Settings off;
    off.musicOff = true;
    off.save();
    app_.loadSettings();
    resetSettingsFile();
    ASSERT_TRUE(app_.settings().musicOff);
    app_.startMusic();
    EXPECT_EQ(audioEngine().currentMusic(), nullptr);
    EXPECT_TRUE(platform_.messages.empty());
    EXPECT_TRUE(appRunning);
}

TEST_F(StartMusicTest, AMissingMusicFileEndsTheProgramAfterAMessage) {
    app_.startMusic();
    EXPECT_EQ(audioEngine().currentMusic(), nullptr);
    ASSERT_EQ(platform_.messages.size(), 1u);
    EXPECT_EQ(platform_.messages[0],
              "error: cannot load file <" + dir_.path() + "/Kwix/001.mod>. Please re-install the product.");
    EXPECT_FALSE(appRunning);
}

TEST_F(StartMusicTest, UnknownProgramDirectoryDoesNothing) {
    platform_.setDirectory("");
    app_.startMusic();
    EXPECT_EQ(audioEngine().currentMusic(), nullptr);
    EXPECT_TRUE(platform_.messages.empty());
    EXPECT_TRUE(appRunning);
}

}  // namespace

}  // namespace vantrel
