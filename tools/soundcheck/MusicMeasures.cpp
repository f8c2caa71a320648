/*
 * Renders the module through the game's ModPlayer and measures the rendered frames. songClock
 * replays the player's walk through orders and rows without sound, timing each row and finding
 * where the song restarts. render runs the player block by block, optionally silencing notes
 * chosen by a Keep predicate. loopSeam, clicks and sectionBalance each combine a clock with a full
 * render and with solo renders of one channel or one sample, compared frame by frame. Every
 * measure works in 22050 Hz frames and 16-bit units.
 */
#include "tools/soundcheck/MusicMeasures.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "audio/ModPlayer.h"

namespace vantrel {

namespace musicmeasures {

namespace {

// A sample slot no module fills: a note of it sounds nothing.
constexpr int SilentSample = ModModule::SampleSlots - 1;

// Channels 0 and 3, and every fourth channel after them, are left; 1 and 2 are right. Channel 5
// gives 5 & 3 = 1, so it is right.
bool leftChannel(int channel) { return (channel & 3) == 0 || (channel & 3) == 3; }

// At tempo 125 this gives 2.5 * 22050 / 125 = 441 frames a tick. Float is kept so the truncation
// matches the player's.
int framesPerTick(int tempo) {
    // As the player reckons it, in single precision.
    return static_cast<int>(2.5f * 22050.0f / static_cast<float>(tempo));
}

// The cell's sample number, or the silent one when the note is not kept.
ModModule masked(const ModModule& module, const Keep& keep) {
    // Works on a copy, so the caller's module is untouched; with no predicate the copy is returned
    // as it is.
    ModModule copy = module;
    if (!keep) return copy;
    for (size_t i = 0; i < copy.cells.size(); ++i) {
        PatternCell& cell = copy.cells[i];
        // Cells lie channel by channel within each row, so the index modulo the channel count is
        // the channel.
        const int channel = static_cast<int>(i % static_cast<size_t>(copy.channelCount));
        // Only cells that name a sample are rewritten. Their note and effect stay, so timing, cuts
        // and effects still happen as in the song.
        if (cell.sample > 0 && !keep(channel, cell.sample)) cell.sample = SilentSample;
    }
    return copy;
}

// The tick is the whole number of ticks into the row. With 441 frames a tick, 884 frames in gives
// tick 2 with remainder 2, which is outside the first two frames, so the result is "other".
std::string causeOf(const ModModule& module, const PlayedRow& row, int channel, int64_t frame) {
    const int64_t into = frame - row.frame;
    const int tick = static_cast<int>(into / row.framesPerTick);
    // What a tick does to a channel shows in its first frame (the value jumps)
    // or its second (the first step from the new sample's first value).
    const bool atTick = into % row.framesPerTick <= 1;
    if (!atTick) return "other";
    const PatternCell& cell = module.cell(row.pattern, row.row, channel);
    const int e = cell.effect, p = cell.parameter;
    // The order of tests matters: a note or sample at tick 0 is a new note even when the cell also
    // sets the volume.
    if (tick == 0 && (cell.noteIndex >= 0 || cell.sample > 0)) return "new note";
    // C00 (set volume 0) at tick 0 silences the channel; ECx cuts it at tick x.
    if (tick == 0 && e == 0xC && p == 0) return "cut";
    if (e == 0xE && (p >> 4) == 0xC && tick == (p & 15)) return "cut";
    // Effects A, 5 and 6 change the volume on the ticks after the first; any other C sets it at
    // tick 0.
    if ((tick > 0 && (e == 0xA || e == 5 || e == 6)) || (tick == 0 && e == 0xC)) return "volume slide";
    return "other";
}

}  // namespace

// upper_bound finds the first row starting after the frame; the row before it is the candidate.
// Rows are contiguous and in rising frame order, so only a frame past the last row's end gives
// null.
const PlayedRow* SongClock::rowAt(int64_t frame) const {
    auto after = std::upper_bound(rows.begin(), rows.end(), frame,
                                  [](int64_t f, const PlayedRow& r) { return f < r.frame; });
    if (after == rows.begin()) return nullptr;
    const PlayedRow& row = *(after - 1);
    return frame < row.frame + static_cast<int64_t>(row.ticks) * row.framesPerTick ? &row : nullptr;
}

SongClock songClock(const ModModule& module, int64_t frames) {
    // The player's own walk through the orders: the row and order move on before
    // the row is played, and pattern breaks and jumps change where they go next.
    SongClock clock;
    // An empty module gives no rows and loopFrame -1.
    if (module.cells.empty()) return clock;
    // Starts at speed 6 and tempo 125, which is 441 frames a tick and 2646 frames a row.
    int speed = 6, tempo = 125, order = 0, row = 0;
    int64_t frame = 0;
    while (frame < frames) {
        const int playedOrder = order, playedRow = row, pattern = module.orders[order];
        // The first return to order 0, row 0 after the start marks the loop; it is recorded once.
        if (frame > 0 && playedOrder == 0 && playedRow == 0 && clock.loopFrame < 0) clock.loopFrame = frame;
        // The default next position is set before the effects are read, so a jump or break in the
        // row overrides it.
        if (++row >= ModModule::RowsPerPattern) {
            row = 0;
            if (++order >= module.songLength) order = 0;
        }
        int nextRow = row, nextOrder = order;
        for (int ch = 0; ch < module.channelCount; ++ch) {
            const PatternCell& cell = module.cell(pattern, playedRow, ch);
            const int p = cell.parameter;
            // When several channels carry B or D, the highest channel wins, since each one
            // overwrites both next values. B goes to order p, or to order 0 when p is past the
            // song's length.
            if (cell.effect == 0xB) {
                nextOrder = p < module.songLength ? p : 0;
                nextRow = 0;
            } else if (cell.effect == 0xD) {
                // D's parameter is read as two decimal digits, so 0x12 breaks to row 12; a row
                // above 63 becomes 0.
                nextRow = (p >> 4) * 10 + (p & 15);
                if (nextRow > 63) nextRow = 0;
                nextOrder = order + 1 < module.songLength ? order + 1 : 0;
            } else if (cell.effect == 0xF) {
                (p < 32 ? speed : tempo) = p;
            }
        }
        row = nextRow;
        order = nextOrder;
        // F00 sets speed 0; the clamp keeps a row one tick long, so the frame still advances.
        PlayedRow played{frame, playedOrder, pattern, playedRow, std::max(speed, 1), framesPerTick(tempo)};
        clock.rows.push_back(played);
        frame += static_cast<int64_t>(played.ticks) * played.framesPerTick;
    }
    return clock;
}

Stereo render(const ModModule& module, int64_t frames, bool fadeIn, const Keep& keep) {
    // The player receives the masked copy, so a Keep predicate changes only what this render
    // plays.
    ModPlayer player(nullptr, 2);
    player.module = masked(module, keep);
    player.start();
    // Full fade volume (256) with no fade mode makes the first pass as loud as the later ones.
    if (!fadeIn) {
        player.fadeVolume = 256;
        player.fadeMode = ModPlayer::FadeMode::None;
    }
    Stereo out;
    // Room for one extra block, since the last block usually overshoots and is trimmed below.
    out.left.reserve(static_cast<size_t>(frames) + ModPlayer::BlockFrames);
    out.right.reserve(static_cast<size_t>(frames) + ModPlayer::BlockFrames);
    while (static_cast<int64_t>(out.left.size()) < frames) {
        player.renderBlock();
        for (int32_t i = 0; i < ModPlayer::BlockFrames; ++i) {
            // outputBlock holds frames interleaved, left then right.
            out.left.push_back(player.outputBlock[static_cast<size_t>(2 * i)]);
            out.right.push_back(player.outputBlock[static_cast<size_t>(2 * i + 1)]);
        }
    }
    out.left.resize(static_cast<size_t>(frames));
    out.right.resize(static_cast<size_t>(frames));
    return out;
}

// The end is clamped to the signal's length. An empty range or pure silence gives -200. An RMS of
// 3276.8 gives -20 dB.
double rmsDb(const std::vector<double>& s, size_t from, size_t to) {
    to = std::min(to, s.size());
    if (from >= to) return -200;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += s[i] * s[i];
    const double rms = std::sqrt(sum / static_cast<double>(to - from));
    return rms > 0 ? 20 * std::log10(rms / FullScale) : -200;
}

LoopSeam loopSeam(const ModModule& module) {
    LoopSeam seam;
    // The clock covers up to 20 minutes; a song that does not restart by then has no loop.
    const SongClock clock = songClock(module, int64_t{20} * 60 * Rate);
    // Without a loop, loopSeconds stays 0, which the report checks.
    if (clock.loopFrame < 0) return seam;
    const int64_t loop = clock.loopFrame;
    const size_t span = static_cast<size_t>(LoopSeam::Seconds) * Rate;
    seam.loopSeconds = static_cast<double>(loop) / Rate;
    // Renders five seconds past the loop, so the second pass's first five seconds exist to compare
    // with the first.
    const Stereo song = render(module, loop + static_cast<int64_t>(span), false);
    const size_t at = static_cast<size_t>(loop);
    size_t lastDifference = 0;
    for (int s = 0; s < 2; ++s) {
        const std::vector<double>& v = song.side(s);
        for (int k = 0; k < LoopSeam::Seconds; ++k) {
            const size_t from = static_cast<size_t>(k) * Rate, to = from + Rate;
            seam.firstDb[s][k] = rmsDb(v, from, to);
            seam.secondDb[s][k] = rmsDb(v, at + from, at + to);
        }
        std::vector<double> difference(span);
        for (size_t i = 0; i < span; ++i) {
            // Frame i of the second pass is compared with frame i of the first. lastDifference
            // spans both sides: a last differing index of 22049 gives 1.0 s.
            difference[i] = v[at + i] - v[i];
            if (difference[i] != 0) lastDifference = std::max(lastDifference, i + 1);
        }
        const double first = rmsDb(v, 0, span);
        const double leak = rmsDb(difference, 0, span);
        // Leakage is given relative to the first pass's level; identical passes stay at -200.
        seam.leakDb[s] = leak <= -200 ? -200 : leak - first;
        // The loop frame is at least one row in, and a tick is at least 216 frames (tempo 255), so
        // at - 33 and at - 1 are always in range.
        seam.stepAtLoop[s] = std::fabs(v[at] - v[at - 1]) / FullScale;
        double around = 0;
        for (size_t i = at - 32; i <= at + 32; ++i)
            if (i != at) around = std::max(around, std::fabs(v[i] - v[i - 1]) / FullScale);
        // Zero when the 32 frames on either side do not change at all.
        seam.stepRatio[s] = around > 0 ? seam.stepAtLoop[s] / around : 0;
    }
    seam.leakSeconds = static_cast<double>(lastDifference) / Rate;
    for (int ch = 0; ch < module.channelCount; ++ch) {
        // Each channel is rendered alone and compared only on its own side of the panning.
        const Stereo alone = render(module, loop + static_cast<int64_t>(span), false,
                                    [ch](int channel, int) { return channel == ch; });
        const std::vector<double>& v = alone.side(leftChannel(ch) ? 0 : 1);
        // The first CutRampFrames are skipped because the restart's cut fade differs there by
        // design. Any later mismatch means sound from before the loop carries on.
        for (size_t i = ModPlayer::CutRampFrames; i < span; ++i) {
            if (v[at + i] != v[i]) {
                seam.ringingChannels.push_back(ch);
                break;
            }
        }
    }
    return seam;
}

// The threshold is in 16-bit units: 0.02 * 32768 = 655.36. Each frame is tested on its own, so
// neighbouring frames can both count.
std::vector<Step> isolatedSteps(const std::vector<double>& signal, int side, const StepOptions& options) {
    std::vector<Step> steps;
    const double threshold = options.threshold * FullScale;
    const size_t n = signal.size();
    auto change = [&signal](size_t i) { return std::fabs(signal[i] - signal[i - 1]); };
    for (size_t i = 1; i < n; ++i) {
        const double d = change(i);
        if (d < threshold) continue;
        double before = 0;
        // The window starts at frame 1 at the earliest, so change(j) always has a frame before it.
        const size_t from = i > static_cast<size_t>(options.radius) ? i - static_cast<size_t>(options.radius) : 1;
        for (size_t j = from; j < i; ++j) before = std::max(before, change(j));
        // A change of 1000 after a largest earlier change of 300 passes with ratio 3 (1000 >=
        // 900). With no earlier change, any change over the threshold passes.
        if (d < options.ratio * before) continue;
        Step step;
        step.frame = static_cast<int64_t>(i);
        step.side = side;
        step.size = d / FullScale;
        steps.push_back(step);
    }
    return steps;
}

// Counts exact matches of the cause text.
int Clicks::count(const std::string& cause) const {
    return static_cast<int>(std::count_if(steps.begin(), steps.end(), [&](const Step& s) { return s.cause == cause; }));
}

Clicks clicks(const ModModule& module, double seconds, const StepOptions& options) {
    Clicks result;
    result.seconds = seconds;
    const int64_t frames = static_cast<int64_t>(seconds * Rate);
    const SongClock clock = songClock(module, frames);
    // One full render plus one solo render per channel, all the same length, so frame i lines up
    // across them.
    const Stereo song = render(module, frames, false);
    std::vector<Stereo> alone;
    for (int ch = 0; ch < module.channelCount; ++ch)
        alone.push_back(render(module, frames, false, [ch](int channel, int) { return channel == ch; }));
    for (int s = 0; s < 2; ++s) {
        // Each step is taken by value so its channel and cause can be filled in before it is
        // stored.
        for (Step step : isolatedSteps(song.side(s), s, options)) {
            // The channel on this side whose own step here is the largest.
            double largest = -1;
            const size_t i = static_cast<size_t>(step.frame);
            for (int ch = 0; ch < module.channelCount; ++ch) {
                if (leftChannel(ch) != (s == 0)) continue;
                const std::vector<double>& v = alone[static_cast<size_t>(ch)].side(s);
                const double d = std::fabs(v[i] - v[i - 1]);
                // Starting from -1, any channel on this side wins even with no change. channel
                // stays -1 only when no channel is panned to this side.
                if (d > largest) {
                    largest = d;
                    step.channel = ch;
                }
            }
            step.cause = "other";
            // Past the clock's rows, order, row and tick stay 0 and the cause stays "other".
            if (const PlayedRow* row = clock.rowAt(step.frame)) {
                step.order = row->order;
                step.row = row->row;
                step.tick = static_cast<int>((step.frame - row->frame) / row->framesPerTick);
                if (step.channel >= 0) step.cause = causeOf(module, *row, step.channel, step.frame);
            }
            result.largest = std::max(result.largest, step.size);
            result.steps.push_back(step);
        }
    }
    // Left steps are gathered before right ones, so sorting puts both sides in time order, left
    // first on the same frame.
    std::sort(result.steps.begin(), result.steps.end(),
              [](const Step& a, const Step& b) { return a.frame < b.frame || (a.frame == b.frame && a.side < b.side); });
    return result;
}

std::vector<SectionBalance> sectionBalance(const ModModule& module) {
    std::vector<SectionBalance> sections;
    const SongClock clock = songClock(module, int64_t{20} * 60 * Rate);
    // With no loop within 20 minutes, the first pass is undefined and no sections are returned.
    if (clock.loopFrame < 0) return sections;
    const int64_t frames = clock.loopFrame;
    for (const PlayedRow& row : clock.rows) {
        if (row.frame >= frames) break;
        // A section is a run of consecutive rows from one order entry; an entry played again later
        // starts a new section.
        if (sections.empty() || sections.back().order != row.order) {
            SectionBalance section;
            section.order = row.order;
            section.pattern = row.pattern;
            section.startSeconds = static_cast<double>(row.frame) / Rate;
            sections.push_back(section);
        }
        sections.back().endSeconds =
            static_cast<double>(row.frame + static_cast<int64_t>(row.ticks) * row.framesPerTick) / Rate;
    }
    auto span = [](const SectionBalance& s) {
        // Seconds are turned back into frames with rounding, so 2646 frames (0.12 s) come back as
        // 2646.
        return std::make_pair(static_cast<size_t>(s.startSeconds * Rate + 0.5), static_cast<size_t>(s.endSeconds * Rate + 0.5));
    };
    const Stereo song = render(module, frames, false);
    std::set<int> used;
    // Samples are collected over every row of the clock, not just the first pass.
    for (const PlayedRow& row : clock.rows)
        for (int ch = 0; ch < module.channelCount; ++ch)
            if (const int s = module.cell(row.pattern, row.row, ch).sample; s > 0) used.insert(s);
    for (SectionBalance& section : sections) {
        const auto [from, to] = span(section);
        section.leftDb = rmsDb(song.left, from, to);
        section.rightDb = rmsDb(song.right, from, to);
    }
    for (int sample : used) {
        // The predicate ignores the channel, so the sample sounds on every channel that plays it.
        const Stereo alone = render(module, frames, false, [sample](int, int s) { return s == sample; });
        for (SectionBalance& section : sections) {
            const auto [from, to] = span(section);
            PartLevel part;
            part.sample = sample;
            part.name = module.samples[static_cast<size_t>(sample)].name;
            part.leftDb = rmsDb(alone.left, from, to);
            part.rightDb = rmsDb(alone.right, from, to);
            // A part quieter than -80 dB on both sides is left out of the section.
            if (std::max(part.leftDb, part.rightDb) > -80) section.parts.push_back(part);
        }
    }
    return sections;
}

}  // namespace musicmeasures

}  // namespace vantrel
