// The five settings of the game, and the frame-by-frame following of the sound and
// music toggles by the audio engine.
#include "app/GameApp.h"
#include "app/SettingsStore.h"
#include "audio/AudioEngine.h"

namespace {

constexpr const char* SettingsKey = "Software\\Orvantis";

constexpr int32_t SoundOnMasterVolume = 140;
constexpr int32_t MusicOnVolume = 57;

uint32_t flag(bool on) { return on ? 1u : 0u; }

}  // namespace

void GameApp::saveSettings() {
    writeSetting(static_cast<uint32_t>(currentLevel), SettingsKey, "currentlevel");
    writeSetting(static_cast<uint32_t>(highestLevel), SettingsKey, "lastlevel");
    writeSetting(flag(collections.userSelected()), SettingsKey, "buserlevel");
    writeSetting(flag(musicOff), SettingsKey, "bmusic");
    writeSetting(flag(soundOff), SettingsKey, "bsound");
}

void GameApp::loadSettings() {
    uint32_t value = 0;
    if (readSetting(value, SettingsKey, "currentlevel")) currentLevel = static_cast<int32_t>(value);
    if (readSetting(value, SettingsKey, "lastlevel")) highestLevel = static_cast<int32_t>(value);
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
            audio.setMasterVolume(SoundOnMasterVolume);
            audio.setMusicVolume(MusicOnVolume);
            if (!musicOff) startMusic();
        }
        saveSettings();
    }
}
