// The browser's sound output: the engine's buffers wait in a WaveQueue until the
// page's audio (a script processor of Web Audio, started by the player's first
// touch, click or key, since browsers allow no sound before) takes them, at the
// audio context's own rate. The page's audio asks for sound on the main thread,
// between two passes of the game, so it pumps the engine itself as soon as it has
// taken buffers: the sound does not wait for the next animation frame.
#pragma once

#include <cstdint>

#include "base/WaveOutput.h"
#include "platform/web/WaveQueue.h"

namespace vantrel {

class WebWaveOutput : public WaveOutput {
public:
    // Short buffers: little sound waits in front of a new one.
    static constexpr uint32_t BufferFrames = 256;

    uint32_t bufferFrames() const override { return BufferFrames; }
    bool open(DoneCallback callback, void* context) override;
    bool submit(const int16_t* frames, uint32_t frameCount, void* token) override;
    bool isQueued(void* token) override { return queue_.isQueued(token); }
    void reset() override { queue_.reset(); }
    bool close() override;

    // The page's audio asks for count frames at its rate; returns the frames that
    // held sound.
    uint32_t render(float* left, float* right, uint32_t count, double rate);

private:
    WaveQueue queue_;
};

}  // namespace vantrel
