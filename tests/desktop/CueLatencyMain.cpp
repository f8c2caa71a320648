// vantrel-cuelatency [--cues N] [--frame-work MS] [--music FILE.mod]
//
// Plays a short click N times through the desktop's own pieces (the SDL window
// platform with its frame pacing, the SDL wave output and the audio engine) in a
// main loop of 60 passes a second, as the game's main loop runs them: messages,
// pump, the frame (here MS milliseconds of work, and now and then the click), end
// of pass. Every piece of sound that SDL takes from the game is timed as it goes.
//
// For every click it reports the time from the frame that played it to its first
// sample at the device, and the sound that the device had still to play in front
// of it, counted in frames (independent of how exactly the driver keeps time).
// With --music the module plays instead, is switched off after four seconds and
// on again two seconds later, as the music switch does it; reported are the time
// until its last sound reached the device after the switch off, and until its
// first sound did after the switch on, and how much of the device's stream lay
// between the switch and that sound.
//
// The device is SDL_AUDIODRIVER's (SDL's disk driver writing to /dev/null when it
// is not set: it takes the sound at about the real pace, a few per cent fast or
// slow, as it sleeps whole milliseconds). The video driver is dummy unless set.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "base/Platform.h"
#include "base/PumpHook.h"
#include "base/WaveOutput.h"
#include "platform/desktop/SdlPlatform.h"
#include "platform/desktop/SdlWaveOutput.h"

using namespace vantrel;

namespace {

constexpr double FrameRate = 22050.0;
// Quieter than this is silence: the mixer's limiter leaves a last value or two.
constexpr int SilenceLevel = 16;
// The music is switched off after four seconds, and on again two seconds later
// (well after any fade it may have).
constexpr int MusicOffFrame = 240;
constexpr int MusicOnFrame = 360;

uint64_t nowNanos() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

// What reaches the device. The SDL output's own calls to SDL_OpenAudioDevice
// land in this program's definition below (a definition in the program comes
// before the library's), which opens the device with the game's callback wrapped:
// each piece of sound is timed as SDL takes it from the game.
class DeviceListener {
public:
    // Frames handed to the device so far.
    uint64_t frames() const { return frames_.load(); }

    struct Loud {
        uint64_t frame;   // index in the device's stream
        uint64_t nanos;   // when SDL took it (a frame i frames into a piece, i / 22050 s after the piece)
    };
    // The first frame at or after `from` (a stream index) that is not silent.
    bool firstLoud(uint64_t from, Loud& out) {
        std::lock_guard<std::mutex> guard(lock_);
        for (const Loud& l : loud_)
            if (l.frame >= from) {
                out = l;
                return true;
            }
        return false;
    }
    // The last frame before `until` (a stream index) that was not silent, or false.
    bool lastLoud(uint64_t until, Loud& out) {
        std::lock_guard<std::mutex> guard(lock_);
        for (auto it = loud_.rbegin(); it != loud_.rend(); ++it)
            if (it->frame < until) {
                out = *it;
                return true;
            }
        return false;
    }

    // On SDL's audio thread, after the game's callback filled the piece.
    void heard(const int16_t* samples, uint32_t count, uint64_t nanos) {
        const uint64_t first = frames_.load();
        std::lock_guard<std::mutex> guard(lock_);
        for (uint32_t i = 0; i < count; ++i) {
            if (std::abs(samples[2 * i]) > SilenceLevel || std::abs(samples[2 * i + 1]) > SilenceLevel)
                loud_.push_back(Loud{first + i, nanos + static_cast<uint64_t>(i * 1e9 / FrameRate)});
        }
        frames_ += count;
    }

private:
    std::atomic<uint64_t> frames_{0};
    std::mutex lock_;
    std::vector<Loud> loud_;
};

DeviceListener device;
SDL_AudioCallback gameCallback = nullptr;
void* gameData = nullptr;

void SDLCALL listen(void*, Uint8* stream, int length) {
    const uint64_t nanos = nowNanos();
    gameCallback(gameData, stream, length);
    device.heard(reinterpret_cast<const int16_t*>(stream), static_cast<uint32_t>(length) / 4, nanos);
}

// Stands between the engine and the SDL output and counts the frames of every
// buffer the output reports played. The device's frames beyond those (less the
// one buffer it may be part way through) are silence it played for want of sound:
// the main loop did not refill the buffers in time.
class CountingOutput : public WaveOutput {
public:
    explicit CountingOutput(WaveOutput& real) : real_(real) {}

    uint32_t bufferFrames() const override { return real_.bufferFrames(); }
    bool open(DoneCallback callback, void* context) override {
        callback_ = callback;
        context_ = context;
        return real_.open(&CountingOutput::done, this);
    }
    bool submit(const int16_t* frames, uint32_t frameCount, void* token) override {
        {
            std::lock_guard<std::mutex> guard(lock_);
            sizes_.push_back({token, frameCount});
            if (firstSubmit_ == UINT64_MAX) firstSubmit_ = device.frames();
        }
        return real_.submit(frames, frameCount, token);
    }
    bool isQueued(void* token) override { return real_.isQueued(token); }
    void reset() override { real_.reset(); }
    bool close() override { return real_.close(); }

    // Device frames since the first buffer that were not the game's sound.
    double starvedMilliseconds() {
        std::lock_guard<std::mutex> guard(lock_);
        if (firstSubmit_ == UINT64_MAX) return 0;
        const double missing = static_cast<double>(device.frames() - firstSubmit_) - static_cast<double>(played_) -
                               static_cast<double>(bufferFrames() ? bufferFrames() : 2400);
        return std::max(0.0, missing) * 1000.0 / FrameRate;
    }

private:
    static void done(void* context, void* token) {
        auto* self = static_cast<CountingOutput*>(context);
        {
            std::lock_guard<std::mutex> guard(self->lock_);
            for (auto it = self->sizes_.begin(); it != self->sizes_.end(); ++it)
                if (it->first == token) {
                    self->played_ += it->second;
                    self->sizes_.erase(it);
                    break;
                }
        }
        self->callback_(self->context_, token);
    }

    WaveOutput& real_;
    DoneCallback callback_ = nullptr;
    void* context_ = nullptr;
    std::mutex lock_;
    std::vector<std::pair<void*, uint32_t>> sizes_;
    uint64_t played_ = 0;
    uint64_t firstSubmit_ = UINT64_MAX;
};

void put16(std::ofstream& out, uint16_t v) { out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); }
void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// A 20 ms click: a loud square wave from its very first sample, 22050 Hz mono.
bool writeClick(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t samples = 441;
    out << "RIFF";
    put32(out, 36 + samples * 2);
    out << "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, 22050);
    put32(out, 44100);
    put16(out, 2);
    put16(out, 16);
    out << "data";
    put32(out, samples * 2);
    for (uint32_t i = 0; i < samples; ++i) put16(out, static_cast<uint16_t>((i / 25) % 2 ? -20000 : 20000));
    return static_cast<bool>(out);
}

void busyWait(double milliseconds) {
    const uint64_t end = nowNanos() + static_cast<uint64_t>(milliseconds * 1e6);
    while (nowNanos() < end) {
    }
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t i = std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5));
    return values[i];
}

int usage() {
    std::fprintf(stderr, "usage: vantrel-cuelatency [--cues N] [--frame-work MS] [--music FILE.mod]\n");
    return 2;
}

}  // namespace

extern "C" SDL_AudioDeviceID SDLCALL SDL_OpenAudioDevice(const char* name, int capture, const SDL_AudioSpec* desired,
                                                         SDL_AudioSpec* obtained, int allowedChanges) {
    using Open = SDL_AudioDeviceID(SDLCALL*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int);
    static const Open real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "SDL_OpenAudioDevice"));
    if (!real || !desired || desired->format != AUDIO_S16SYS || desired->channels != 2) return 0;
    SDL_AudioSpec wrapped = *desired;
    gameCallback = desired->callback;
    gameData = desired->userdata;
    wrapped.callback = &listen;
    wrapped.userdata = nullptr;
    return real(name, capture, &wrapped, obtained, allowedChanges);
}

int main(int argc, char** argv) {
    int cues = 40;
    double frameWork = 4.0;
    std::string music;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--cues" && i + 1 < argc) cues = std::atoi(argv[++i]);
        else if (arg == "--frame-work" && i + 1 < argc) frameWork = std::atof(argv[++i]);
        else if (arg == "--music" && i + 1 < argc) music = argv[++i];
        else return usage();
    }
    if (cues < 1 || cues > 10000 || frameWork < 0 || frameWork > 15) return usage();

    char folderPattern[] = "/tmp/vantrel-cuelatency-XXXXXX";
    if (!::mkdtemp(folderPattern)) return 1;
    const std::string folder = folderPattern;
    const std::string click = folder + "/click.wav";
    if (!writeClick(click)) return 1;
    // Without a sound device of its own choosing: SDL's disk driver, which takes
    // the sound at about the device's pace and writes it nowhere.
    if (!std::getenv("SDL_AUDIODRIVER")) {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    }
    if (!std::getenv("SDL_VIDEODRIVER")) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "vantrel-cuelatency: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<double> latencies, queued;
    // Seconds from the switch to the sound, and the device's frames between them.
    double musicStop = -1, musicStart = -1;
    uint64_t musicStopFrames = 0, musicStartFrames = 0;
    double starved = 0, measured = 0;
    int32_t engineFrames = 0;
    {
        SdlPlatform sdl(nullptr, 1);
        SdlWaveOutput sdlOutput;
        CountingOutput output(sdlOutput);
        sdl.setSoundOutput(&sdlOutput);
        if (!sdl.createWindow()) {
            std::fprintf(stderr, "vantrel-cuelatency: no window: %s\n", SDL_GetError());
            return 1;
        }
        setPlatform(&sdl);
        setWaveOutput(&output);
        installAudioEngine();
        AudioEngine& engine = audioEngine();
        engine.setMasterVolume(AudioEngine::DefaultMasterVolume);
        engine.startOutput();
        engineFrames = engine.framesPerBuffer;
        if (!music.empty()) {
            engine.playMusic(music);
            engine.setMusicVolume(ModPlayer::DefaultMusicVolume);
        }

        struct Cue {
            uint64_t nanos;
            uint64_t deviceFrames;
        };
        std::vector<Cue> played;
        // A click every 31 to 37 frames, so that they fall at every point of the
        // device's cycle; the first after a second of warming up.
        int nextCue = 60;
        const int lastFrame = 60 + cues * 34 + 60;
        uint64_t musicOffNanos = 0, musicOffFrames = 0, musicOnNanos = 0, musicOnFrames = 0;
        const int frames = music.empty() ? lastFrame : MusicOnFrame + 120;
        for (int frame = 0; frame < frames; ++frame) {
            WindowMessage message;
            while (sdl.peekMessage(message)) {
            }
            audioPump();
            busyWait(frameWork);
            if (music.empty() && frame == nextCue && static_cast<int>(played.size()) < cues) {
                played.push_back(Cue{nowNanos(), device.frames()});
                engine.playFile(click, 0);
                nextCue += 31 + static_cast<int>(played.size() * 5 % 7);
            }
            if (!music.empty() && frame == MusicOffFrame) {
                musicOffNanos = nowNanos();
                musicOffFrames = device.frames();
                engine.stopMusic();  // as the music switch does
            }
            if (!music.empty() && frame == MusicOnFrame) {
                musicOnNanos = nowNanos();
                musicOnFrames = device.frames();
                engine.playMusic(music);  // as the music switch does
            }
            sdl.endOfPass();
        }
        for (const Cue& cue : played) {
            DeviceListener::Loud loud;
            if (!device.firstLoud(cue.deviceFrames, loud)) continue;
            latencies.push_back((static_cast<double>(loud.nanos) - static_cast<double>(cue.nanos)) / 1e6);
            queued.push_back(static_cast<double>(loud.frame - cue.deviceFrames) * 1000.0 / FrameRate);
        }
        if (!music.empty()) {
            DeviceListener::Loud last, first;
            if (device.lastLoud(musicOnFrames, last) && last.frame >= musicOffFrames) {
                musicStop = (static_cast<double>(last.nanos) - static_cast<double>(musicOffNanos)) / 1e9;
                musicStopFrames = last.frame - musicOffFrames;
            }
            if (device.firstLoud(musicOnFrames, first)) {
                musicStart = (static_cast<double>(first.nanos) - static_cast<double>(musicOnNanos)) / 1e9;
                musicStartFrames = first.frame - musicOnFrames;
            }
        }
        starved = output.starvedMilliseconds();
        measured = frames / 60.0;
        resetAudioEngine();
        setWaveOutput(nullptr);
        setPlatform(nullptr);
    }
    SDL_Quit();
    ::unlink(click.c_str());
    ::rmdir(folder.c_str());

    std::printf("engine buffers: 3 x %d frames; frame work %.1f ms\n", engineFrames, frameWork);
    std::printf("silence for want of sound: %.0f ms in %.0f s\n", starved, measured);
    if (!music.empty()) {
        if (musicStop < 0)
            std::printf("music switched off: no sound reached the device after the switch\n");
        else
            std::printf("music switched off: the last sound reached the device %.3f s after the switch "
                        "(%.1f ms of sound at the device after it)\n",
                        musicStop, static_cast<double>(musicStopFrames) * 1000.0 / FrameRate);
        if (musicStart < 0)
            std::printf("music switched on again: no sound reached the device\n");
        else
            std::printf("music switched on again: the first sound reached the device %.3f s after the switch "
                        "(%.1f ms of sound at the device in front of it)\n",
                        musicStart, static_cast<double>(musicStartFrames) * 1000.0 / FrameRate);
        return 0;
    }
    if (latencies.empty()) {
        std::printf("no click reached the device\n");
        return 1;
    }
    std::printf("clicks: %zu of %d heard\n", latencies.size(), cues);
    std::printf("frame to first sample at the device (ms): min %.1f  median %.1f  90%% %.1f  max %.1f\n",
                percentile(latencies, 0), percentile(latencies, 0.5), percentile(latencies, 0.9),
                percentile(latencies, 1));
    std::printf("sound in front of it at the device (ms):  min %.1f  median %.1f  90%% %.1f  max %.1f\n",
                percentile(queued, 0), percentile(queued, 0.5), percentile(queued, 0.9), percentile(queued, 1));
    return 0;
}
