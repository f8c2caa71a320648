// The five settings of the game, and the frame-by-frame following of the sound and
// music toggles by the audio engine.
#include "app/GameApp.h"
#include "audio/AudioEngine.h"

#include <cstdint>

namespace vantrel {

void GameApp::saveSettings() {
    if (!replayStarted_) settings_.save();
}

// The values read are shown by the toggles at once, without drawing.
void GameApp::loadSettings() {
    settings_.load();
    collections.selectCollection(settings_.userCollection);
    menu.setCollectionToggle(settings_.userCollection, nullptr);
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
