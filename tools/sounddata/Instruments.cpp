#include "tools/sounddata/Instruments.h"

#include <algorithm>
#include <cmath>

#include "tools/sounddata/Synth.h"

namespace vantrel {

namespace instruments {

using synth::Signal;

namespace {

constexpr double Pi = 3.14159265358979323846;

// Rounds to signed bytes with the loudest value at 121 (a little headroom for
// the player's interpolation).
std::vector<int8_t> toBytes(Signal s) {
    synth::normalise(s, 121.0);
    std::vector<int8_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = static_cast<int8_t>(std::clamp(std::floor(s[i] + 0.5), -127.0, 127.0));
    if (out.size() % 2) out.push_back(0);
    return out;
}

// One cycle of n samples with the given harmonic amplitudes, so that every
// cycle starts at zero and joins the next without a step. It starts half way
// through the cycle of sines: there the bright waves of the bass and the lead
// leave zero gently, where at the sines' own start they are half way up their
// steepest edge, and a note would start with half an edge, a click. Turned
// over, so that it rises from there: so turned, the bass and the kick that
// share the left side keep the intro's left side under twice as loud as its
// right.
void appendCycle(Signal& out, int n, const double* amplitudes, int harmonics, double gain) {
    for (int j = 0; j < n; ++j) {
        double v = 0.0;
        for (int h = 1; h <= harmonics; ++h)
            v += amplitudes[h - 1] * synth::sineTurns(static_cast<double>(h * (2 * j + n)) / (2 * n));
        out.push_back(-v * gain);
    }
}

// A drum ends at rest: the last few milliseconds fade out.
void fadeTail(Signal& s, int rate, double seconds) {
    const size_t n = std::min(s.size(), static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= synth::smoothStep(static_cast<double>(i) / n);
}

// A drum starts from rest: its first samples rise from nothing, so that its
// first sample is no jump out of what played before. A few samples only (about
// half a millisecond): the attack stays a hit, not a fade.
constexpr int AttackRampSamples = 8;
void rampHead(Signal& s) {
    const size_t n = std::min(s.size(), static_cast<size_t>(AttackRampSamples));
    for (size_t i = 0; i < n; ++i) s[i] *= synth::smoothStep(static_cast<double>(i) / n);
}

}  // namespace

double playbackRate(int note) {
    // C-1 (index 8 of the player's period table) plays 4186.01 samples a second.
    return 13.75 * synth::exp2((99.0 + note) / 12.0);
}

modwriter::Instrument bass() {
    // A plucked bass: eight cycles in which the bright pluck mellows, then a
    // single mellow cycle held for as long as the note lasts.
    constexpr int AttackCycles = 8;
    constexpr int Harmonics = 24;
    Signal wave;
    for (int c = 0; c <= AttackCycles; ++c) {
        const double left = 1.0 - static_cast<double>(c) / AttackCycles;
        const double brightness = 3.0 + 7.0 * left * left;
        double amplitudes[Harmonics];
        for (int h = 1; h <= Harmonics; ++h) amplitudes[h - 1] = synth::exp2(-h / brightness) / h;
        appendCycle(wave, BassCycle, amplitudes, Harmonics, 0.75 + 0.25 * left);
    }
    modwriter::Instrument in;
    in.name = "bass";
    in.data = toBytes(wave);
    in.volume = 44;
    in.loopStart = AttackCycles * BassCycle;
    in.loopLength = BassCycle;
    return in;
}

modwriter::Instrument lead() {
    // A soft reed: a pulse wave whose width breathes slowly through the eight
    // cycles of the loop; two brighter cycles start each note.
    constexpr int AttackCycles = 2;
    constexpr int LoopCycles = 8;
    constexpr int Harmonics = 12;
    Signal wave;
    for (int c = 0; c < AttackCycles + LoopCycles; ++c) {
        const bool attack = c < AttackCycles;
        const double width = attack ? 0.4 : 0.5 - 0.15 * (0.5 + 0.5 * synth::sineTurns((c - AttackCycles) / 8.0));
        double amplitudes[Harmonics];
        for (int h = 1; h <= Harmonics; ++h)
            amplitudes[h - 1] = std::fabs(synth::sineTurns(h * width / 2)) * 2.0 / (h * Pi) *
                                synth::exp2(-h / (attack ? 9.0 : 5.0));
        appendCycle(wave, LeadCycle, amplitudes, Harmonics, 1.0);
    }
    modwriter::Instrument in;
    in.name = "lead";
    in.data = toBytes(wave);
    in.volume = 38;
    in.loopStart = AttackCycles * LeadCycle;
    in.loopLength = LoopCycles * LeadCycle;
    return in;
}

modwriter::Instrument keys(const char* name, int volume) {
    // An electric piano: a round tone with a bright tine that dies in the
    // first cycles.
    constexpr int AttackCycles = 6;
    Signal wave;
    for (int c = 0; c <= AttackCycles; ++c) {
        const double tine = 0.45 * (1.0 - static_cast<double>(c) / AttackCycles);
        const double amplitudes[7] = {1.0, 0.35, 0.12, 0.0, 0.0, 0.0, tine};
        appendCycle(wave, KeysCycle, amplitudes, 7, 1.0);
    }
    modwriter::Instrument in;
    in.name = name;
    in.data = toBytes(wave);
    in.volume = volume;
    in.loopStart = AttackCycles * KeysCycle;
    in.loopLength = KeysCycle;
    return in;
}

modwriter::Instrument kick() {
    const int rate = static_cast<int>(playbackRate(DrumNote));
    const double length = 0.3;
    Signal s(static_cast<size_t>(length * rate), 0.0);
    synth::Phase phase;
    synth::Noise noise(41);
    const double decay = synth::decayFactor(length, rate);
    double level = 1.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hz = 48.0 + 110.0 * synth::exp2(-t / 0.025);
        const double click = t < 0.0015 ? 0.3 * noise.next() : 0.0;
        s[i] = (synth::sineTurns(phase.advance(hz, rate)) + click) * level;
        level *= decay;
    }
    rampHead(s);
    fadeTail(s, rate, 0.01);
    modwriter::Instrument in;
    in.name = "kick";
    in.data = toBytes(s);
    in.volume = 64;
    return in;
}

modwriter::Instrument snare(const char* name, int volume) {
    const int rate = static_cast<int>(playbackRate(DrumNote));
    const double length = 0.22;
    Signal s(static_cast<size_t>(length * rate), 0.0);
    synth::Phase low, high;
    synth::Noise noise(43);
    synth::Resonator wires;
    const double bodyDecay = synth::decayFactor(0.06, rate);
    const double wireDecay = synth::decayFactor(length, rate);
    double body = 1.0, rattle = 1.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double shell = synth::sineTurns(low.advance(185.0, rate)) + 0.6 * synth::sineTurns(high.advance(330.0, rate));
        const double snares = wires.step(noise.next(), 3000.0, rate, 0.7).band;
        s[i] = 0.5 * shell * body + 1.4 * snares * rattle;
        body *= bodyDecay;
        rattle *= wireDecay;
    }
    rampHead(s);
    fadeTail(s, rate, 0.01);
    modwriter::Instrument in;
    in.name = name;
    in.data = toBytes(s);
    in.volume = volume;
    return in;
}

modwriter::Instrument hiHat(const char* name, int volume, double seconds) {
    // Six detuned square waves and some noise, with only their top left.
    const int rate = static_cast<int>(playbackRate(CymbalNote));
    static const double metal[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    Signal s(static_cast<size_t>(seconds * rate), 0.0);
    synth::Phase phases[6];
    synth::Noise noise(47);
    synth::OnePole low1, low2;
    low1.setLowPass(6000.0, rate);
    low2.setLowPass(6000.0, rate);
    const double decay = synth::decayFactor(seconds, rate);
    double level = 1.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double x = 0.5 * noise.next();
        for (int k = 0; k < 6; ++k) x += synth::sineTurns(phases[k].advance(metal[k] * 4.0, rate)) >= 0 ? 0.25 : -0.25;
        s[i] = low2.highPass(low1.highPass(x)) * level;
        level *= decay;
    }
    rampHead(s);
    fadeTail(s, rate, 0.004);
    modwriter::Instrument in;
    in.name = name;
    in.data = toBytes(s);
    in.volume = volume;
    return in;
}

}  // namespace instruments

}  // namespace vantrel
