#include "platform/web/WebWaveOutput.h"

#include "base/PumpHook.h"

namespace vantrel {

bool WebWaveOutput::open(DoneCallback callback, void* context) {
    queue_.open(callback, context);
    return true;
}

bool WebWaveOutput::submit(const int16_t* frames, uint32_t frameCount, void* token) {
    return queue_.submit(frames, frameCount, token);
}

bool WebWaveOutput::close() {
    queue_.close();
    return true;
}

uint32_t WebWaveOutput::render(float* left, float* right, uint32_t count, double rate) {
    // The block is taken in slices shorter than a buffer, and the buffers a slice
    // frees are refilled before the next: the queue never runs dry in the middle
    // of a block while the engine has sound to give.
    constexpr uint32_t Slice = 128;
    uint32_t sounded = 0;
    for (uint32_t done = 0; done < count; done += Slice) {
        audioPump();
        const uint32_t n = count - done < Slice ? count - done : Slice;
        sounded += queue_.render(left + done, right + done, n, rate);
    }
    audioPump();
    return sounded;
}

}  // namespace vantrel
