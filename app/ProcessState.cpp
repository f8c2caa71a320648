/*
 * Puts the audio, display, fonts, flames, input, game state, random generator, platform, settings
 * file, keys and recorder back to their start-of-program values in one call, and only the audio
 * steps depend on their order.
 */
#include "app/ProcessState.h"

#include "app/SettingsStore.h"
#include "app/WindowProc.h"
#include "audio/AudioEngine.h"
#include "base/GameState.h"
#include "base/InputState.h"
#include "base/Platform.h"
#include "base/PumpHook.h"
#include "base/SoundOutput.h"
#include "base/WaveOutput.h"
#include "graphics/BitmapFont.h"
#include "graphics/Display.h"
#include "graphics/FlameEffect.h"

namespace vantrel {

void resetProcessState() {
    // The engine first, while the output it may still hold is installed.
    resetAudioEngine();
    setWaveOutput(nullptr);
    setAudioPump(nullptr);
    setSoundOutputHooks({});
    resetDisplay();
    resetFonts();
    resetFlames();
    resetInputState();
    resetGameStateGlobals();
    // Reseeding makes nextRandom give the same sequence a freshly started program sees.
    seedRandom(InitialRandomSeed);
    setPlatform(nullptr);
    resetSettingsFile();
    gameKeys = KeyList{};
    setMessageRecorder(nullptr);
}

}  // namespace vantrel
