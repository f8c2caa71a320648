/*
 * Mixes every active sound source into three 16-bit stereo buffers and hands them to the wave
 * output. The output's buffer-done notices arrive through deviceDone and onWaveDone, possibly on
 * another thread, and only go into a locked queue. pump, on the main thread, takes them one at a
 * time and refills and resubmits each buffer, removing finished sources after mixing. The engine
 * owns the sample cache, the music players and the effect sources. Removal is held off while a
 * music player call that can pump is running, so no player is destroyed under its own call.
 */
#include "audio/AudioEngine.h"

#include <algorithm>

#include "base/Platform.h"
#include "base/PumpHook.h"
#include "base/SoundOutput.h"
#include "base/WaveOutput.h"

namespace vantrel {

namespace {

// Only ASCII letters are folded; other bytes must match exactly, and paths of different byte
// lengths never match.
bool samePathIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// -1 for a negative value and 0 otherwise, so an XOR with it takes the one's complement of
// negative inputs only.
int32_t signMask(int64_t v) { return v < 0 ? -1 : 0; }

// A function-local static: the engine is made on first use, and resetAudioEngine can destroy it
// and let the next call make another.
std::unique_ptr<AudioEngine>& engineSlot() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

// Both hooks go through audioEngine(), so calling either one creates the engine if none exists.
void pumpHook() { audioEngine().pump(); }

void playFileHook(const std::string& fullPath) { audioEngine().playFile(fullPath, 0); }

}  // namespace

AudioEngine::AudioEngine() {
    // Each header points back at its buffer, so a completion that carries only the header leads to
    // the buffer to refill.
    for (WaveBuffer& buffer : buffers_) {
        buffer.pcm.assign(static_cast<size_t>(framesPerBuffer) * static_cast<size_t>(channels), 0);
        buffer.header.user = &buffer;
    }
}

AudioEngine::~AudioEngine() {
    // The output is stopped first so that no buffer-done notice refers to the engine while its
    // lists are emptied; music players go one at a time through removeSource, which erases the
    // front each time.
    stopOutput();
    while (!musicPlayers_.empty()) removeSource(musicPlayers_.front().get());
    activeSources_.clear();
    effects_.clear();
    samples_.clear();
}

int32_t AudioEngine::softCurve(int32_t x) {
    // For x >= 0 the result is x - q. For x < 0, q ^ -1 is -q - 1, so the result is x + q + 1.
    // Example: 16384 gives 16384 - 8192 = 8192, and -16384 gives -16384 + 8192 + 1 = -8191.
    int64_t q = static_cast<int64_t>(x) * x / CurveDivisor;
    return static_cast<int32_t>(x - (q ^ signMask(x)));
}

int32_t AudioEngine::slewLimit(int32_t x, int32_t& previous) {
    int64_t d = static_cast<int64_t>(x) - previous;
    // |d| stays below 2^32, so its square fits an unsigned 64-bit value.
    uint64_t magnitude = static_cast<uint64_t>(d < 0 ? -d : d);
    // Example: previous 0 and x 16384 give d 16384, q 8192 and out 8192, which becomes the next
    // previous; a step of 1000 gives q 30, so small changes pass almost whole.
    int64_t q = static_cast<int64_t>(magnitude * magnitude / SlewDivisor);
    // The change is held back by q either way. A one's complement for a fall (q + 1)
    // would feed back through `previous` and hold silence one step above 0.
    int32_t out = static_cast<int32_t>(d < 0 ? x + q : x - q);
    previous = out;
    return out;
}

int16_t AudioEngine::effectValue(int16_t value, int32_t volume) {
    // The value is scaled by volume/256 and then curved in 16 bits. Example: 1000 at volume 140
    // gives 140000 >> 8 = 546, then q = 546 x 546 / 32768 = 9, so the result is 537.
    int16_t v = static_cast<int16_t>((static_cast<int32_t>(value) * volume) >> 8);
    int16_t q = static_cast<int16_t>(static_cast<int32_t>(v) * v / CurveDivisor);
    int16_t s = static_cast<int16_t>(v < 0 ? -1 : 0);
    return static_cast<int16_t>(v - (q ^ s));
}

int32_t AudioEngine::completedCount() {
    std::lock_guard<std::mutex> guard(completedLock_);
    return completedCount_;
}

void AudioEngine::deviceDone(void* context, void* token) {
    // The output's callback carries the engine as context and the buffer's header as token; the
    // token takes the same path as a notice, as parameter1.
    static_cast<AudioEngine*>(context)->onWaveDone(WaveDoneMessage, reinterpret_cast<uintptr_t>(token), 0);
}

void AudioEngine::onWaveDone(uint32_t message, uintptr_t parameter1, uintptr_t parameter2) {
    // Only the low 16 bits name the message, and anything but the buffer-done notice is ignored.
    // The count and the queue grow together under the lock because pump reads both on the main
    // thread.
    if ((message & 0xFFFF) != WaveDoneMessage) return;
    std::lock_guard<std::mutex> guard(completedLock_);
    ++completedCount_;
    completedQueue_.push_back(Completion{reinterpret_cast<WaveHeader*>(parameter1), parameter2});
}

void AudioEngine::openDevice() {
    // Closing any open output first also clears enabled; startOutput sets it again after this
    // returns.
    stopOutput();
    WaveOutput* output = waveOutput();
    if (output && output->open(&AudioEngine::deviceDone, this)) {
        device = output;
        // The output's own buffer length, when it asks for one: the mixing is the
        // same, frame for frame; only how much of it waits at the device changes.
        const uint32_t frames = output->bufferFrames();
        // The buffers are reallocated only when the length changes; fillBuffer sets the header
        // length from framesPerBuffer on every fill.
        if (frames > 0 && frames != static_cast<uint32_t>(framesPerBuffer)) {
            framesPerBuffer = static_cast<int32_t>(frames);
            for (WaveBuffer& buffer : buffers_)
                buffer.pcm.assign(static_cast<size_t>(framesPerBuffer) * static_cast<size_t>(channels), 0);
        }
    }
    // Whether or not a device opened, the three buffers count as played so that
    // the next pump fills and submits them; without a device none comes back.
    std::lock_guard<std::mutex> guard(completedLock_);
    for (WaveBuffer& buffer : buffers_) completedQueue_.push_back(Completion{&buffer.header, 0});
    completedCount_ += BufferCount;
}

bool AudioEngine::startOutput() {
    // Returns true whether or not an output opened.
    if (!device) openDevice();
    enabled = true;
    return true;
}

void AudioEngine::stopOutput() {
    // The first reset stops playback. With enabled false, the drain below only consumes notices
    // without filling any buffer, emptying the completion queue for up to 700 ms or 700 pumps.
    if (device) device->reset();
    enabled = false;
    if (!device) return;
    uint32_t start = platform().tickCount();
    for (int32_t pumps = 0; platform().tickCount() - start < DrainMilliseconds && pumps < DrainPumps; ++pumps)
        pump();
    device->reset();
    // Each close attempt is preceded by another reset; after 11 failures the output is dropped all
    // the same.
    for (int32_t attempt = 0; attempt < CloseAttempts; ++attempt) {
        device->reset();
        if (device->close()) break;
    }
    device = nullptr;
}

void AudioEngine::pump() {
    for (;;) {
        Completion entry;
        bool haveEntry = false;
        {
            std::lock_guard<std::mutex> guard(completedLock_);
            // The lock is held only to take one notice. The mixing runs outside it, so onWaveDone
            // on the output's thread is not held up by it.
            if (completedCount_ <= 0) return;
            if (!completedQueue_.empty()) {
                entry = completedQueue_.front();
                completedQueue_.pop_front();
                haveEntry = true;
            }
            --completedCount_;
        }
        // While enabled is false, notices are taken and dropped: the buffer is neither mixed nor
        // submitted.
        if (haveEntry && entry.header && enabled)
            enabled = fillBuffer(*static_cast<WaveBuffer*>(entry.header->user));
    }
}

bool AudioEngine::fillBuffer(WaveBuffer& buffer) {
    // A notice for a buffer that is still queued is dropped: the device reports
    // it again when it is done.
    if (device && device->isQueued(&buffer.header)) return true;
    if (!enabled) return false;
    buffer.header.data = buffer.pcm.data();
    // The length is in bytes of 16-bit interleaved frames: 2400 frames x 2 channels x 2 bytes =
    // 9600.
    buffer.header.length = static_cast<uint32_t>(framesPerBuffer * channels * 2);
    buffer.header.user = &buffer;
    buffer.header.flags = 0;
    buffer.header.loops = 0;
    mixBuffer(buffer);
    // Sources that finished during this mix are removed before the buffer is submitted, so none is
    // asked for frames again.
    removeFinishedSources();
    if (device) device->submit(buffer.pcm.data(), static_cast<uint32_t>(framesPerBuffer), &buffer.header);
    return true;
}

void AudioEngine::mixBuffer(WaveBuffer& buffer) {
    const size_t sourceCount = activeSources_.size();
    int16_t* out = buffer.pcm.data();
    for (int32_t frame = 0; frame < framesPerBuffer; ++frame) {
        int32_t left = 0;
        int32_t right = 0;
        // The loop is bounded by both the count at entry and the current size: sources added
        // during the buffer start with the next one, and a shrinking list is never read past its
        // end.
        for (size_t i = 0; i < sourceCount && i < activeSources_.size(); ++i) {
            SoundSource* source = activeSources_[i];
            int16_t l = 0;
            int16_t r = 0;
            if (!source->nextFrame(l, r)) continue;
            // Only effects pass through the master volume and its curve; music arrives at the
            // level of its own volume table.
            if (source->isEffect()) {
                l = effectValue(l, masterVolume);
                r = effectValue(r, masterVolume);
            }
            left += l;
            right += r;
        }
        // Each channel's sum is first limited in its change from the previous frame, then curved,
        // then cut to 16 bits.
        left = softCurve(slewLimit(left, slewPrevious[0]));
        right = softCurve(slewLimit(right, slewPrevious[1]));
        out[2 * frame] = static_cast<int16_t>(left);
        out[2 * frame + 1] = static_cast<int16_t>(right);
    }
}

void AudioEngine::removeFinishedSources() {
    if (holdRemoval_ > 0) return;
    for (;;) {
        // The search starts from the front each time because removeSource erases from the list and
        // may destroy the source.
        auto it = std::find_if(activeSources_.begin(), activeSources_.end(),
                               [](SoundSource* s) { return s->finished; });
        if (it == activeSources_.end()) return;
        SoundSource* source = *it;
        if (source == currentMusic_) currentMusic_ = nullptr;
        removeSource(source);
    }
}

void AudioEngine::removeSource(SoundSource* source) {
    // Afterwards the pointer is invalid if the engine owned it: music players and effects are
    // erased from their owning lists, while a source found in neither is only taken out of the
    // mix.
    source->stop();
    auto active = std::find(activeSources_.begin(), activeSources_.end(), source);
    if (active != activeSources_.end()) activeSources_.erase(active);
    if (source == currentMusic_) currentMusic_ = nullptr;
    auto music = std::find_if(musicPlayers_.begin(), musicPlayers_.end(),
                              [source](const std::unique_ptr<ModPlayer>& p) { return p.get() == source; });
    if (music != musicPlayers_.end()) {
        (*music)->playing = false;
        musicPlayers_.erase(music);
        return;
    }
    auto effect = std::find_if(effects_.begin(), effects_.end(),
                               [source](const std::unique_ptr<SoundSource>& p) { return p.get() == source; });
    if (effect != effects_.end()) effects_.erase(effect);
}

void AudioEngine::activateSource(SoundSource* source) {
    // A source already in the mix is not added twice; only music players go past this point.
    if (std::find(activeSources_.begin(), activeSources_.end(), source) != activeSources_.end()) return;
    activeSources_.push_back(source);
    auto music = std::find_if(musicPlayers_.begin(), musicPlayers_.end(),
                              [source](const std::unique_ptr<ModPlayer>& p) { return p.get() == source; });
    if (music == musicPlayers_.end()) return;
    ModPlayer* player = music->get();
    // Stopping the old music and starting this one may pump the engine, so removal is held off
    // around both calls.
    ++holdRemoval_;
    if (currentMusic_ && currentMusic_ != player) currentMusic_->stop();
    currentMusic_ = player;
    // playing is cleared so that start resets the song, channels and fading voices even for a
    // player that was already playing.
    player->playing = false;
    player->start();
    --holdRemoval_;
}

void AudioEngine::activate(std::unique_ptr<SoundSource> source) {
    SoundSource* raw = source.get();
    // The engine owns the source from here on; removeSource destroys it once it finishes.
    effects_.push_back(std::move(source));
    activateSource(raw);
}

SoundSource* AudioEngine::playFile(const std::string& path, uint32_t flags) {
    if (!enabled) return nullptr;
    SoundSample* sample = nullptr;
    // Cached samples are matched by path with ASCII case ignored, so a file is read once however
    // its name is written; a loaded sample stays cached even when binding it fails.
    for (const auto& cached : samples_)
        if (samePathIgnoringCase(cached->filePath, path)) sample = cached.get();
    if (!sample) {
        auto loaded = std::make_unique<SoundSample>();
        if (!loaded->loadFile(path)) return nullptr;
        sample = loaded.get();
        samples_.push_back(std::move(loaded));
    }
    auto source = std::make_unique<SoundSource>();
    if (!source->bind(sample, flags)) return nullptr;
    SoundSource* raw = source.get();
    activate(std::move(source));
    return raw;
}

ModPlayer* AudioEngine::playMusic(const std::string& path) {
    if (path.empty() || !enabled) return nullptr;
    // The current music with the same path restarts in place. A matching player that is no longer
    // current, such as one fading out, is not reused, and a fresh player is loaded instead.
    for (const auto& player : musicPlayers_) {
        if (!samePathIgnoringCase(player->filePath, path)) continue;
        if (player.get() != currentMusic_) break;
        ++holdRemoval_;
        player->restartSong();
        --holdRemoval_;
        platform().onMusic(path);
        return player.get();
    }
    auto player = std::make_unique<ModPlayer>(this, channels);
    // Loading pumps the engine between chunks and during parsing, so removal is held off until it
    // returns.
    ++holdRemoval_;
    bool loaded = player->loadMod(path);
    --holdRemoval_;
    if (!loaded) return nullptr;
    // The old music fades out under the new one.
    if (currentMusic_) currentMusic_->stop();
    ModPlayer* raw = player.get();
    musicPlayers_.push_back(std::move(player));
    activateSource(raw);
    platform().onMusic(path);
    return raw;
}

void AudioEngine::stopMusic() {
    if (currentMusic_) currentMusic_->stopPromptly();
}

void AudioEngine::fadeOutMusic() {
    if (currentMusic_) currentMusic_->stop();
}

// Kept within 0..256; at 256, (value x 256) >> 8 leaves effect values unscaled before the curve.
void AudioEngine::setMasterVolume(int32_t volume) { masterVolume = std::clamp(volume, 0, 256); }

void AudioEngine::setMusicVolume(int32_t volume) {
    if (!currentMusic_) return;
    // setVolume rebuilds the player's volume table and pumps after each row.
    ++holdRemoval_;
    currentMusic_->setVolume(volume);
    --holdRemoval_;
}

AudioEngine& audioEngine() {
    std::unique_ptr<AudioEngine>& engine = engineSlot();
    // Created with its defaults: not enabled, and with no output until startOutput.
    if (!engine) engine = std::make_unique<AudioEngine>();
    return *engine;
}

void resetAudioEngine() { engineSlot().reset(); }

void installAudioEngine() {
    // From here the game's pump and sound-file hooks reach the engine; a file played through the
    // hook starts with flags 0 and its source is not returned.
    setAudioPump(&pumpHook);
    SoundOutputHooks hooks;
    hooks.playFile = &playFileHook;
    setSoundOutputHooks(hooks);
}

}  // namespace vantrel
