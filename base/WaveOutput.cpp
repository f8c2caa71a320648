/*
 * Keeps a pointer to the installed wave output; it is not owned and stays null until one is set.
 */
#include "base/WaveOutput.h"

namespace vantrel {

namespace {
WaveOutput* installedOutput = nullptr;
}

WaveOutput* waveOutput() { return installedOutput; }

void setWaveOutput(WaveOutput* output) { installedOutput = output; }

}  // namespace vantrel
