/*
 * Plays queued 16-bit buffers through an SDL audio device. submit appends a buffer to queue_ under
 * lock_, and SDL's audio thread calls audioCallback, whose fill copies frames from the front of
 * the queue, pads the rest with silence and reports each buffer whose last frame it copied. lock_
 * is shared by the main thread and the audio thread, and callbacks run only after it is released.
 * open must come before submit, close succeeds only once the queue is empty, and waitForPlayed
 * lets the main loop sleep until fill reports a buffer.
 */
#include "platform/desktop/SdlWaveOutput.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace vantrel {


SdlWaveOutput::~SdlWaveOutput() {
    // reset empties the queue, reporting every buffer, so that close, which refuses while buffers
    // wait, can close the device.
    reset();
    close();
}

bool SdlWaveOutput::open(DoneCallback callback, void* context) {
    if (device_) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Stored before the device exists, since audioCallback may report buffers as soon as the
    // device is unpaused.
    callback_ = callback;
    context_ = context;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(FrameRate);
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(Channels);
    want.samples = static_cast<Uint16>(DeviceFrames);
    want.callback = &SdlWaveOutput::audioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware plays.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        // Balances the SDL_InitSubSystem above, so a failed open leaves no audio subsystem behind.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        callback_ = nullptr;
        context_ = nullptr;
        return false;
    }
    // The device is opened paused; unpausing starts the callbacks, which play silence until
    // something is queued.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

bool SdlWaveOutput::submit(const int16_t* frames, uint32_t frameCount, void* token) {
    if (!device_) return false;
    std::lock_guard<std::mutex> guard(lock_);
    // Only the pointer is kept: the caller's frames must stay valid until their token is reported.
    queue_.push_back(Queued{frames, frameCount, token, 0});
    return true;
}

bool SdlWaveOutput::isQueued(void* token) {
    std::lock_guard<std::mutex> guard(lock_);
    return std::any_of(queue_.begin(), queue_.end(), [token](const Queued& q) { return q.token == token; });
}

void SdlWaveOutput::reset() {
    std::vector<void*> tokens;
    {
        std::lock_guard<std::mutex> guard(lock_);
        for (const Queued& q : queue_) tokens.push_back(q.token);
        queue_.clear();
    }
    for (void* token : tokens)
        if (callback_) callback_(context_, token);
}

bool SdlWaveOutput::close() {
    if (!device_) return true;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (!queue_.empty()) return false;
    }
    // Waits for a running callback to return; none follows.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    callback_ = nullptr;
    context_ = nullptr;
    return true;
}

void SdlWaveOutput::audioCallback(void* userdata, Uint8* stream, int length) {
    // length counts bytes; one frame is Channels samples of 2 bytes each.
    static_cast<SdlWaveOutput*>(userdata)->fill(reinterpret_cast<int16_t*>(stream),
                                                static_cast<uint32_t>(length) / (Channels * 2));
}

void SdlWaveOutput::fill(int16_t* out, uint32_t frames) {
    std::vector<void*> done;
    {
        std::lock_guard<std::mutex> guard(lock_);
        while (frames > 0 && !queue_.empty()) {
            Queued& q = queue_.front();
            // Example: a 256-frame buffer and a 128-frame request: the first call takes 128 and
            // leaves it at the front with played 128; the next takes the other 128 and reports it.
            uint32_t take = std::min(frames, q.frameCount - q.played);
            std::memcpy(out, q.frames + static_cast<size_t>(q.played) * Channels,
                        static_cast<size_t>(take) * Channels * sizeof(int16_t));
            out += static_cast<size_t>(take) * Channels;
            frames -= take;
            q.played += take;
            if (q.played >= q.frameCount) {
                done.push_back(q.token);
                queue_.pop_front();
            }
        }
    }
    // Zero samples are silence in signed 16-bit format.
    if (frames > 0) std::memset(out, 0, static_cast<size_t>(frames) * Channels * sizeof(int16_t));
    for (void* token : done)
        if (callback_) callback_(context_, token);
    if (!done.empty()) {
        {
            std::lock_guard<std::mutex> guard(lock_);
            // Counted only after the callbacks ran, so a woken waitForPlayed finds those buffers
            // already reported.
            playedCount_ += done.size();
        }
        played_.notify_all();
    }
}

void SdlWaveOutput::waitForPlayed(uint64_t deadlineNanos) {
    // steady_clock is CLOCK_MONOTONIC.
    const std::chrono::steady_clock::time_point deadline{std::chrono::nanoseconds(deadlineNanos)};
    std::unique_lock<std::mutex> guard(lock_);
    played_.wait_until(guard, deadline, [this] { return playedCount_ != playedSeen_; });
    // Marks every count so far as seen, so several buffers played before one call wake it only
    // once.
    playedSeen_ = playedCount_;
}

}  // namespace vantrel
