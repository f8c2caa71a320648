// The queue of sound buffers the audio engine hands the browser's output, and
// the resampling of its 22050 Hz frames to the rate the browser's audio runs at
// (44100 or 48000 Hz, whatever the device has). The browser asks for its blocks
// of sound from its own callback; each buffer is reported to the engine once its
// last frame has been taken, and from then on its memory is not read again.
// When the queue runs dry the output is silence until more sound comes.
#pragma once

#include <cstdint>
#include <deque>

#include "base/WaveOutput.h"

namespace vantrel {

class WaveQueue {
public:
    void open(WaveOutput::DoneCallback callback, void* context);
    bool isOpen() const { return callback_ != nullptr; }
    bool submit(const int16_t* frames, uint32_t frameCount, void* token);
    bool isQueued(void* token) const;
    // Reports every queued buffer as done and forgets the sound in between.
    void reset();
    void close();

    // Writes count frames at outputRate into left and right (-1 to 1). Returns
    // how many of them came from queued sound; the rest are silence.
    uint32_t render(float* left, float* right, uint32_t count, double outputRate);

    // Frames of queued sound not yet played, at the queue's own rate.
    uint64_t queuedFrames() const;

private:
    struct Buffer {
        const int16_t* frames;
        uint32_t count;
        void* token;
    };

    // Moves to the next source frame; false when none is queued.
    bool advance();

    WaveOutput::DoneCallback callback_ = nullptr;
    void* context_ = nullptr;
    std::deque<Buffer> buffers_;
    uint32_t position_ = 0;  // the next frame of the front buffer
    // The two source frames the output lies between, and where between them.
    int32_t previous_[2] = {0, 0};
    int32_t next_[2] = {0, 0};
    double phase_ = 0.0;
    bool primed_ = false;
};

}  // namespace vantrel
