// The audio engine: owns the wave output, three output buffers that it keeps
// refilled, the cache of loaded WAV files, the sources being mixed and the music.
// Everything runs on the main thread except onWaveDone, which the output calls
// when a buffer has been played; it only queues the notice for the next pump.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/ModPlayer.h"
#include "audio/SoundSample.h"
#include "audio/SoundSource.h"

namespace vantrel {

class WaveOutput;

// The header handed to the output with a buffer.
struct WaveHeader {
    int16_t* data = nullptr;
    uint32_t length = 0;  // bytes
    void* user = nullptr; // the WaveBuffer
    uint32_t flags = 0;
    uint32_t loops = 0;
};

struct WaveBuffer {
    WaveHeader header;
    std::vector<int16_t> pcm;  // interleaved frames, left first
};

class AudioEngine {
public:
    static constexpr int32_t BufferCount = 3;
    static constexpr int32_t DefaultFramesPerBuffer = 2400;
    static constexpr int32_t DefaultMasterVolume = 140;
    static constexpr int32_t SlewDivisor = 32768;
    static constexpr int32_t CurveDivisor = 32768;
    static constexpr uint32_t WaveDoneMessage = 0x3BD;
    static constexpr uint32_t DrainMilliseconds = 700;
    static constexpr int32_t DrainPumps = 700;
    static constexpr int32_t CloseAttempts = 11;

    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Opens the installed wave output when none is open, then allows mixing.
    bool startOutput();
    void stopOutput();
    // Refills every buffer the output has finished since the last call.
    void pump();
    // A new source playing the WAV file at that full path; null when the engine
    // is not enabled or the file is not a WAV file.
    SoundSource* playFile(const std::string& path, uint32_t flags);
    // Starts the MOD file as the current music; null when the path is empty, the
    // engine is not enabled or the file cannot be read.
    ModPlayer* playMusic(const std::string& path);
    // The music switched off: silent within a few milliseconds, as soon as a
    // sound effect played at the same moment would be heard.
    void stopMusic();
    // The music fading out over about 1.2 s (the game's exit).
    void fadeOutMusic();
    void setMasterVolume(int32_t volume);
    void setMusicVolume(int32_t volume);
    // The output's buffer-done notice; may run on another thread.
    void onWaveDone(uint32_t message, uintptr_t parameter1, uintptr_t parameter2);

    // The sample curve x - x|x|/32768 and the limiter of a frame's change.
    static int32_t softCurve(int32_t x);
    static int32_t slewLimit(int32_t x, int32_t& previous);
    // An effect frame value at the master volume, through its own curve.
    static int16_t effectValue(int16_t value, int32_t masterVolume);

    // Starts a source that is already bound (the engine takes ownership).
    void activate(std::unique_ptr<SoundSource> source);

    int32_t masterVolume = DefaultMasterVolume;
    int32_t channels = 2;
    int32_t framesPerBuffer = DefaultFramesPerBuffer;
    bool enabled = false;
    WaveOutput* device = nullptr;
    int32_t slewPrevious[2] = {0, 0};

    const std::vector<std::unique_ptr<SoundSample>>& samples() const { return samples_; }
    const std::vector<SoundSource*>& activeSources() const { return activeSources_; }
    size_t musicPlayerCount() const { return musicPlayers_.size(); }
    ModPlayer* currentMusic() const { return currentMusic_; }
    int32_t completedCount();

private:
    struct Completion {
        WaveHeader* header = nullptr;
        uintptr_t parameter = 0;
    };

    static void deviceDone(void* context, void* token);
    bool fillBuffer(WaveBuffer& buffer);
    void mixBuffer(WaveBuffer& buffer);
    void removeFinishedSources();
    void removeSource(SoundSource* source);
    void activateSource(SoundSource* source);
    void openDevice();

    WaveBuffer buffers_[BufferCount];
    std::mutex completedLock_;
    std::deque<Completion> completedQueue_;
    int32_t completedCount_ = 0;

    std::vector<std::unique_ptr<SoundSample>> samples_;
    std::vector<std::unique_ptr<ModPlayer>> musicPlayers_;
    std::vector<std::unique_ptr<SoundSource>> effects_;  // owners of the effect sources
    std::vector<SoundSource*> activeSources_;
    ModPlayer* currentMusic_ = nullptr;
    // While above 0 a call into a music player is running that may pump: finished
    // sources then stay listed until a later buffer, so that none is destroyed
    // under the call.
    int32_t holdRemoval_ = 0;
};

// The process-wide engine, created on first use.
AudioEngine& audioEngine();
// Destroys the engine (stopping its output); the next use makes a fresh one.
void resetAudioEngine();
// Puts the engine behind the game's pump and sound-file hooks.
void installAudioEngine();

}  // namespace vantrel
