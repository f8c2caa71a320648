/*
 * Keeps the submitted buffers in order and plays them through render. render walks the source
 * frames with advance and interpolates linearly between the previous and next frame, at a phase
 * that grows by FrameRate / outputRate per output frame. Buffers are only pointed to, not copied:
 * a buffer's memory must stay valid until its token is reported, which happens when advance takes
 * its last frame or when reset drops it.
 */
#include "platform/web/WaveQueue.h"

namespace vantrel {

void WaveQueue::open(WaveOutput::DoneCallback callback, void* context) {
    callback_ = callback;
    context_ = context;
}

bool WaveQueue::submit(const int16_t* frames, uint32_t frameCount, void* token) {
    // Nothing is accepted before open, and an empty or null buffer is refused.
    if (!callback_ || !frames || frameCount == 0) return false;
    buffers_.push_back(Buffer{frames, frameCount, token});
    return true;
}

bool WaveQueue::isQueued(void* token) const {
    for (const Buffer& b : buffers_)
        if (b.token == token) return true;
    return false;
}

void WaveQueue::reset() {
    // The queue is emptied before any callback runs, so a callback that asks isQueued already sees
    // its buffer gone.
    std::deque<Buffer> done;
    done.swap(buffers_);
    position_ = 0;
    primed_ = false;
    phase_ = 0.0;
    previous_[0] = previous_[1] = next_[0] = next_[1] = 0;
    if (callback_)
        for (const Buffer& b : done) callback_(context_, b.token);
}

void WaveQueue::close() {
    reset();
    callback_ = nullptr;
    context_ = nullptr;
}

uint64_t WaveQueue::queuedFrames() const {
    uint64_t frames = 0;
    for (const Buffer& b : buffers_) frames += b.count;
    // position_ counts frames of the front buffer already taken, so they are subtracted from its
    // total.
    return frames - position_;
}

bool WaveQueue::advance() {
    if (buffers_.empty()) return false;
    const Buffer& front = buffers_.front();
    previous_[0] = next_[0];
    previous_[1] = next_[1];
    // Frames are interleaved stereo: frame n is the samples at 2n (left) and 2n + 1 (right).
    next_[0] = front.frames[position_ * 2];
    next_[1] = front.frames[position_ * 2 + 1];
    if (++position_ >= front.count) {
        // The frame is copied: the buffer goes back to the engine now.
        void* token = front.token;
        buffers_.pop_front();
        position_ = 0;
        if (callback_) callback_(context_, token);
    }
    return true;
}

uint32_t WaveQueue::render(float* left, float* right, uint32_t count, double outputRate) {
    constexpr float Scale = 1.0f / 32768.0f;
    // Example: at 44100 Hz the step is 0.5, so each source frame spans two output frames; at 48000
    // Hz it is about 0.459.
    const double step = outputRate > 0.0 ? static_cast<double>(WaveOutput::FrameRate) / outputRate : 1.0;
    uint32_t sounded = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // The first frame after silence starts from silence.
        if (!primed_) {
            if (buffers_.empty()) {
                left[i] = right[i] = 0.0f;
                continue;
            }
            // next_ is zeroed so that advance moves silence into previous_, and the first output
            // frames ramp up from zero.
            next_[0] = next_[1] = 0;
            advance();
            phase_ = 0.0;
            primed_ = true;
        }
        const double t = phase_;
        // Example: t = 0.5 between samples 1000 and 2000 gives 1500, scaled to about 0.046.
        left[i] = static_cast<float>(previous_[0] + (next_[0] - previous_[0]) * t) * Scale;
        right[i] = static_cast<float>(previous_[1] + (next_[1] - previous_[1]) * t) * Scale;
        ++sounded;
        phase_ += step;
        while (phase_ >= 1.0) {
            if (!advance()) {
                // Dry: the last frame fades to nothing and the next sound starts afresh.
                primed_ = false;
                phase_ = 0.0;
                break;
            }
            phase_ -= 1.0;
        }
    }
    return sounded;
}

}  // namespace vantrel
