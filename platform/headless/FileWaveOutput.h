// The headless runner's wave output: a virtual device that plays queued buffers
// at the pace of the runner's virtual clock. Each pass of the main loop plays
// 22050/60 frames (367 or 368, so that 60 passes play exactly one second); a
// buffer played to its end is reported on the caller's thread. Optionally the
// frames played, silence included where no buffer was queued, are recorded and
// written as a WAV file at the end. Everything is deterministic.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/WaveOutput.h"

namespace vantrel {

class FileWaveOutput : public WaveOutput {
public:
    static constexpr uint32_t PassesPerSecond = 60;

    // recordFrames: keep the frames played for writeWav.
    explicit FileWaveOutput(bool recordFrames = false);

    bool open(DoneCallback callback, void* context) override;
    bool submit(const int16_t* frames, uint32_t frameCount, void* token) override;
    bool isQueued(void* token) override;
    void reset() override;
    bool close() override;

    // Plays one pass worth of frames; call once per pass of the main loop.
    void advancePass();
    // Writes the recorded frames as a 16-bit stereo 22050 Hz WAV file.
    bool writeWav(const std::string& path) const;

    bool isOpen() const { return open_; }
    uint64_t framesPlayed() const { return framesPlayed_; }
    const std::vector<int16_t>& recording() const { return recording_; }

private:
    struct Queued {
        const int16_t* frames;
        uint32_t frameCount;
        void* token;
        uint32_t played;
    };

    void report(std::vector<void*>& tokens);

    bool recordFrames_;
    bool open_ = false;
    DoneCallback callback_ = nullptr;
    void* context_ = nullptr;
    std::deque<Queued> queue_;
    uint64_t passes_ = 0;
    uint64_t framesPlayed_ = 0;
    std::vector<int16_t> recording_;
};

}  // namespace vantrel
