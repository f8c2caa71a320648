// Long drawing work calls audioPump() every few rows so the sound buffers are
// refilled in slow frames. The audio engine installs the real pump.
#pragma once

namespace vantrel {

using AudioPumpFunction = void (*)();

void audioPump();
// Installs the pump (null: pumping does nothing).
void setAudioPump(AudioPumpFunction pump);

}  // namespace vantrel
