// The desktop's wave output: an SDL audio device whose callback pulls frames
// from the queued buffers and reports each buffer, on SDL's audio thread, once
// its last frame has been handed to the device. Silence is played while nothing
// is queued. Opening fails cleanly when SDL has no audio device.
//
// A sound must start soon after the frame that asked for it, so little waits at
// the device: SDL's own buffer is DeviceFrames long and the engine is asked for
// buffers of BufferFrames (its three of them about 35 ms in all). The main loop
// refills them as soon as one is played (waitForPlayed), not only once a frame.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include "base/WaveOutput.h"

namespace vantrel {

class SdlWaveOutput : public WaveOutput {
public:
    static constexpr uint32_t DeviceFrames = 128;  // 5.8 ms
    static constexpr uint32_t BufferFrames = 256;  // 11.6 ms

    SdlWaveOutput() = default;
    ~SdlWaveOutput() override;
    SdlWaveOutput(const SdlWaveOutput&) = delete;
    SdlWaveOutput& operator=(const SdlWaveOutput&) = delete;

    uint32_t bufferFrames() const override { return BufferFrames; }
    bool open(DoneCallback callback, void* context) override;
    bool submit(const int16_t* frames, uint32_t frameCount, void* token) override;
    bool isQueued(void* token) override;
    void reset() override;
    bool close() override;

    // Waits until a buffer has been reported played since the last call, or until
    // the deadline (nanoseconds of CLOCK_MONOTONIC). For the main loop's wait
    // between frames.
    void waitForPlayed(uint64_t deadlineNanos);

private:
    struct Queued {
        const int16_t* frames;
        uint32_t frameCount;
        void* token;
        uint32_t played;
    };

    static void audioCallback(void* userdata, Uint8* stream, int length);
    void fill(int16_t* out, uint32_t frames);

    SDL_AudioDeviceID device_ = 0;
    DoneCallback callback_ = nullptr;
    void* context_ = nullptr;
    std::mutex lock_;
    std::condition_variable played_;
    std::deque<Queued> queue_;
    uint64_t playedCount_ = 0;  // buffers reported played
    uint64_t playedSeen_ = 0;   // by waitForPlayed
};

}  // namespace vantrel
