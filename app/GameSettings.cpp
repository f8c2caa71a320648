// The five settings of the game, and the frame-by-frame following of the sound and
// music toggles by the audio engine.
#include "app/GameApp.h"
#include "app/SettingsStore.h"
#include "audio/AudioEngine.h"

#include <cstdint>

namespace {

constexpr const char* SettingsKey = "Software\\Orvantis";


uint32_t flag(bool on) { return on ? 1u : 0u; }

// Levels are numbered from 1. A stored 0, or a number too large to be a level
// (it would read back negative), is damage: the menu would offer a level that
// does not exist and its arrows could not bring it back, so the default stays.
bool isLevelNumber(uint32_t value) { return value >= 1 && value <= uint32_t{INT32_MAX}; }

}  // namespace

// The five values in one rewrite of the file: a save comes with every arrow press
// and every mission, and each rewrite waits for the disk.
void GameApp::saveSettings() {
    writeSettings(SettingsKey, {{"currentlevel", static_cast<uint32_t>(currentLevel)},
                                {"lastlevel", static_cast<uint32_t>(highestLevel)},
                                {"buserlevel", flag(collections.userSelected())},
                                {"bmusic", flag(musicOff)},
                                {"bsound", flag(soundOff)}});
}

void GameApp::loadSettings() {
    uint32_t value = 0;
    if (readSetting(value, SettingsKey, "currentlevel") && isLevelNumber(value))
        currentLevel = static_cast<int32_t>(value);
    if (readSetting(value, SettingsKey, "lastlevel") && isLevelNumber(value))
        highestLevel = static_cast<int32_t>(value);
    if (readSetting(value, SettingsKey, "buserlevel")) {
        collections.selectCollection(value != 0);
        menu.setCollectionToggle(value != 0, nullptr);
    }
    if (readSetting(value, SettingsKey, "bmusic")) {
        musicOff = value != 0;
        menu.setMusicToggle(musicOff, nullptr);
        gameScreen.setMusicOff(musicOff);
    }
    if (readSetting(value, SettingsKey, "bsound")) {
        soundOff = value != 0;
        menu.setSoundToggle(soundOff, nullptr);
        gameScreen.setSoundOff(soundOff);
    }
}

void GameApp::syncSoundAndMusic() {
    bool newMusicOff = musicOff;
    bool newSoundOff = soundOff;
    if (state == StateMenu) {
        newMusicOff = menu.musicToggleOn();
        newSoundOff = menu.soundToggleOn();
    } else if (state == StatePlay) {
        newMusicOff = gameScreen.musicOff();
        newSoundOff = gameScreen.soundOff();
    }

    AudioEngine& audio = audioEngine();
    if (newMusicOff != musicOff) {
        musicOff = newMusicOff;
        if (musicOff)
            audio.stopMusic();
        else if (!soundOff)
            startMusic();
        saveSettings();
    }
    if (newSoundOff != soundOff) {
        soundOff = newSoundOff;
        if (soundOff) {
            audio.setMasterVolume(0);
            audio.setMusicVolume(0);
        } else {
            if (!audio.enabled) audio.startOutput();
            audio.setMasterVolume(AudioEngine::DefaultMasterVolume);
            audio.setMusicVolume(ModPlayer::DefaultMusicVolume);
            if (!musicOff) startMusic();
        }
        saveSettings();
    }
}
