// Every piece of process-wide state the game keeps, in one list, and the one reset
// that puts all of it back as it is when the program starts. Each test fixture
// calls resetProcessState before it installs its own fakes and after its test, so
// that no test sees what another left behind.
//
// base/
//   inputState, appRunning (base/InputState.h)   the stylus, the keys and the window's
//                                                focus as the window procedure last saw
//                                                them; false once the program is to end
//   playOutcome (base/GameState.h)               how the last level was left
//   the installed Platform (setPlatform)         messages, display, clock, message boxes
//   the installed WaveOutput (setWaveOutput)     where the audio engine's buffers go
//   the audio pump (setAudioPump) and the sound  how lower layers reach the audio engine
//   output hooks (setSoundOutputHooks)           above them
//   the random generator (seedRandom, nextRandom) the game's one sequence of chance
//   messageBoxTime (base/MessageBox.h)           time spent in message boxes: a running
//                                                total only read as a difference, so it
//                                                is never reset
//   the serial of save temporaries (AtomicFile)  only keeps names apart; never reset
// graphics/
//   displayInfo, isH3800, backBuffer (graphics/Display.h)  the display opened and the
//                                                picture behind the screen
//   largeFont, smallFont (graphics/BitmapFont.h) the two fonts, owned by the GameApp
//   flamePalette, flameTarget and the flame throttle (graphics/FlameEffect.h)
// audio/
//   audioEngine() (audio/AudioEngine.h)          the one mixer with its voices and music
// app/
//   the settings file (setSettingsFile)          which file settings are read from and
//                                                written to
//   gameKeys and the message recorder (app/WindowProc.h)  the hardware keys' codes;
//                                                who hears every message while recording
#pragma once

namespace vantrel {

// Back to the start of the program: no platform (the null one) and no wave output,
// no audio engine, no fonts, no display, default input, game state, flames, random
// seed, settings file, keys and recorder.
void resetProcessState();

}  // namespace vantrel
