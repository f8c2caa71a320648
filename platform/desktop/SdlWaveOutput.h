// The desktop's wave output: an SDL audio device whose callback pulls frames
// from the queued buffers and reports each buffer, on SDL's audio thread, once
// its last frame has been handed to the device. Silence is played while nothing
// is queued. Opening fails cleanly when SDL has no audio device.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/WaveOutput.h"

class SdlWaveOutput : public WaveOutput {
public:
    SdlWaveOutput() = default;
    ~SdlWaveOutput() override;
    SdlWaveOutput(const SdlWaveOutput&) = delete;
    SdlWaveOutput& operator=(const SdlWaveOutput&) = delete;

    bool open(DoneCallback callback, void* context) override;
    bool submit(const int16_t* frames, uint32_t frameCount, void* token) override;
    bool isQueued(void* token) override;
    void reset() override;
    bool close() override;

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
    std::deque<Queued> queue_;
};
