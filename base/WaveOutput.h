// The wave-audio output: a device that plays queued buffers of 16-bit stereo
// frames at 22050 Hz, one after the other, and reports each buffer once it has
// been played. The report may come on another thread (the SDL device) or on the
// caller's thread (the headless device); the receiver must only note it.
#pragma once

#include <cstdint>

namespace vantrel {

class WaveOutput {
public:
    static constexpr uint32_t FrameRate = 22050;
    static constexpr uint32_t Channels = 2;

    // Called once for every submitted buffer after it has been played (or taken
    // back by reset); token is the value passed to submit.
    using DoneCallback = void (*)(void* context, void* token);

    virtual ~WaveOutput() = default;

    // Frames in each buffer this output wants from the engine, or 0 for the
    // engine's own size. A device that plays soon after a buffer is queued asks
    // for short buffers, so that little sound waits in front of a new one.
    virtual uint32_t bufferFrames() const { return 0; }

    // Opens the device for 22050 Hz 16-bit stereo. False when there is no device;
    // then nothing else must be called but close.
    virtual bool open(DoneCallback callback, void* context) = 0;
    // Queues frameCount interleaved frames (left first) behind the buffers already
    // queued. The data must stay untouched until the buffer is reported.
    virtual bool submit(const int16_t* frames, uint32_t frameCount, void* token) = 0;
    // True while the buffer of that token is queued or playing.
    virtual bool isQueued(void* token) = 0;
    // Stops playing and reports every queued buffer as done.
    virtual void reset() = 0;
    // Closes the device; false when it refuses (buffers still queued).
    virtual bool close() = 0;
};

// The installed output (not owned), or null: then the wave output cannot open.
WaveOutput* waveOutput();
// Installs an output; null removes it.
void setWaveOutput(WaveOutput* output);

}  // namespace vantrel
