// The five settings of the game, and the frame-by-frame following of the sound and
// music toggles by the audio engine.
#include "app/GameApp.h"
#include "app/SettingsStore.h"
#include "audio/AudioEngine.h"
#include "base/MessageBox.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

namespace {

// Wins and choices are not lost silently: the player learns once a run that they
// last only as long as the game. The second %s is the reason.
constexpr const char* SettingsSaveFailedMessage =
    "error: could not save the settings <%s> (%s). Changes are kept only until the game ends.";
constexpr const char* SettingsSetAsideMessage =
    "error: could not read the settings <%s> (%s). They are kept as <%s>, and the game starts from the "
    "default settings.";
constexpr const char* SettingsLeftAloneMessage =
    "error: could not read the settings <%s> (%s). They are left as they are, and nothing is saved until the "
    "game ends.";

}  // namespace

void GameApp::saveSettings() {
    if (replayStarted_) return;
    std::string reason;
    if (settings_.save(&reason) || settingsFailureTold_) return;
    settingsFailureTold_ = true;
    showMessage(formatMessage(SettingsSaveFailedMessage, std::vector<std::string>{settingsFile(), reason}));
}

// The values read are shown by the toggles at once, without drawing.
void GameApp::loadSettings() {
    // A replay changes nothing of the player's, not even the name of a file.
    if (!replayStarted_) {
        std::string keptAs;
        std::string reason;
        switch (setAsideUnreadableSettings(keptAs, reason)) {
        case SettingsFileCheck::Usable: break;
        case SettingsFileCheck::SetAside:
            showMessage(formatMessage(SettingsSetAsideMessage, std::vector<std::string>{settingsFile(), reason, keptAs}));
            break;
        case SettingsFileCheck::LeftAlone:
            // Every save would fail the same way: this is the one message of the run.
            settingsFailureTold_ = true;
            showMessage(formatMessage(SettingsLeftAloneMessage, std::vector<std::string>{settingsFile(), reason}));
            break;
        }
    }
    settings_.load();
    collections.selectCollection(settings_.userCollection);
    menu.setCollectionToggle(settings_.userCollection, nullptr);
    menu.setGeneratedToggle(settings_.generatedCollection, nullptr);
    menu.setDailyToggle(settings_.dailyCollection, nullptr);
    menu.setMusicToggle(settings_.musicOff, nullptr);
    gameScreen.setMusicOff(settings_.musicOff);
    menu.setSoundToggle(settings_.soundOff, nullptr);
    gameScreen.setSoundOff(settings_.soundOff);
}

void GameApp::syncSoundAndMusic() {
    bool& musicOff = settings_.musicOff;
    bool& soundOff = settings_.soundOff;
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
    // Whichever screen switched them, every screen's toggles show what is in force.
    menu.setMusicToggle(musicOff);
    menu.setSoundToggle(soundOff);
    gameScreen.setMusicOff(musicOff);
    gameScreen.setSoundOff(soundOff);
}

}  // namespace vantrel
