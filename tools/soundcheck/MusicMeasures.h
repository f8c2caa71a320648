// Measurements of the music as the game's own player renders it: where the song
// loops and how the restarted top compares with the first, isolated sample steps
// (clicks) and what causes them, and which side of the fixed channel panning
// each instrument is heard on, section by section.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/ModModule.h"

namespace vantrel {

namespace musicmeasures {

constexpr int Rate = 22050;
constexpr double FullScale = 32768.0;

struct Stereo {
    std::vector<double> left, right;  // 16-bit units
    size_t frames() const { return left.size(); }
    const std::vector<double>& side(int s) const { return s == 0 ? left : right; }
};

// One row as the player plays it: when it starts and how long it lasts.
struct PlayedRow {
    int64_t frame = 0;
    int order = 0;
    int pattern = 0;
    int row = 0;
    int ticks = 0;
    int framesPerTick = 0;
};

// The song's rows in the order they are played, from the start until a given
// frame, and the frame at which the song starts again from its top.
struct SongClock {
    std::vector<PlayedRow> rows;
    int64_t loopFrame = -1;  // -1: not reached
    // The row playing at a frame; null before the first or past the last.
    const PlayedRow* rowAt(int64_t frame) const;
};
SongClock songClock(const ModModule& module, int64_t frames);

// Renders frames of the module from its start. Without the fade-in the first
// pass is heard at the level of every later one. keep(channel, sample) chooses
// the notes that sound; the others are replaced by silence (their channel is
// still cut where they start, as it is in the song).
using Keep = std::function<bool(int channel, int sample)>;
Stereo render(const ModModule& module, int64_t frames, bool fadeIn, const Keep& keep = nullptr);

double rmsDb(const std::vector<double>& s, size_t from, size_t to);  // dB of full scale

// The top of the song heard a second time against the first time.
struct LoopSeam {
    double loopSeconds = 0;
    static constexpr int Seconds = 5;
    double firstDb[2][Seconds] = {};   // each second's level, left and right, of the first pass
    double secondDb[2][Seconds] = {};  // and of the second
    // What the second pass adds that the first does not have, over the five
    // seconds, against the first pass's level (dB; -200 when the passes match).
    double leakDb[2] = {};
    double leakSeconds = 0;  // how long the second pass differs from the first (0: not at all)
    double stepAtLoop[2] = {};  // the sample step into the loop's first frame, in full scale
    // That step against the largest other step within 32 frames of it: above 3
    // it stands out as a click.
    double stepRatio[2] = {};
    // Channels whose sound at the restart comes from before it, beyond the short
    // fade of a note that the restart cuts (ModPlayer::CutRampFrames).
    std::vector<int> ringingChannels;
};
LoopSeam loopSeam(const ModModule& module);

// An isolated step: a change from one frame to the next that stands out of the
// changes just before it, which is heard as a click: a note cut off or starting
// far from nothing, a drum whose first sample jumps out of what played before.
// (What follows the step does not hide it: a drum's noise after its jump is the
// drum, the jump itself is the click.)
struct Step {
    int64_t frame = 0;
    int side = 0;       // 0 left, 1 right
    double size = 0;    // in full scale
    int channel = -1;   // the channel that makes it
    // "cut", "new note", "volume slide" (in the first two frames of a tick that
    // does that to the channel), "other" (the sound's own shape)
    std::string cause;
    int order = 0, row = 0, tick = 0;
};
struct StepOptions {
    double threshold = 0.02;  // in full scale
    double ratio = 3.0;       // times the largest step within the radius before it
    // Frames (11.6 ms): longer than a cycle of every note of the song but the
    // lowest of the bass, so that the edges of a wave's own shape do not stand
    // out of the cycle before them.
    int radius = 256;
};
std::vector<Step> isolatedSteps(const std::vector<double>& signal, int side, const StepOptions& options);

struct Clicks {
    double seconds = 0;
    std::vector<Step> steps;  // of both sides, in time order
    double largest = 0;
    int count(const std::string& cause) const;
};
// The isolated steps of the first seconds of the song, each put down to the
// channel and the cell that make it.
Clicks clicks(const ModModule& module, double seconds, const StepOptions& options = {});

// How one instrument is heard in one order entry of the song.
struct PartLevel {
    int sample = 0;
    std::string name;
    double leftDb = -200, rightDb = -200;  // RMS over the order entry
};
struct SectionBalance {
    int order = 0, pattern = 0;
    double startSeconds = 0, endSeconds = 0;
    double leftDb = -200, rightDb = -200;  // the whole mix
    std::vector<PartLevel> parts;          // the instruments that play in it
};
// Each order entry of the first pass, with every instrument rendered alone.
std::vector<SectionBalance> sectionBalance(const ModModule& module);

}  // namespace musicmeasures

}  // namespace vantrel
