#include "tools/sounddata/SignalSounds.h"

#include <algorithm>

namespace vantrel {

namespace signalsounds {

using synth::Signal;
using synth::Sound;

namespace {

int harmonicsBelow(double hz, int rate, int cap) {
    return std::clamp(static_cast<int>(0.42 * rate / hz), 1, cap);
}

// A sine struck at full strength and dying away to a thousandth in decay seconds.
Signal ping(int rate, double seconds, double hz, double decay) {
    Signal out(static_cast<size_t>(seconds * rate), 0.0);
    const double factor = synth::decayFactor(decay, rate);
    double level = 1.0;
    synth::Phase phase;
    for (double& v : out) {
        v = synth::sineTurns(phase.advance(hz, rate)) * level;
        level *= factor;
    }
    return out;
}

// A small bell: a struck tone with the bright, quickly fading partials of metal.
Signal bell(int rate, double seconds, double hz) {
    static const double ratios[4] = {1.0, 2.0, 2.76, 5.4};
    static const double levels[4] = {1.0, 0.45, 0.35, 0.12};
    static const double decays[4] = {0.9, 0.55, 0.35, 0.15};
    Signal out(static_cast<size_t>(seconds * rate), 0.0);
    for (int k = 0; k < 4; ++k) {
        if (hz * ratios[k] >= 0.45 * rate) continue;
        Signal partial = ping(rate, seconds, hz * ratios[k], decays[k]);
        for (size_t i = 0; i < out.size(); ++i) out[i] += partial[i] * levels[k];
    }
    return out;
}

struct BrassNote {
    double hz = 440.0;
    double seconds = 0.2;
    double vibrato = 0.0;  // depth as a fraction of the note, after the first quarter second
    double wahHz = 0.0;    // a mute opened and closed this often; 0: open at once
};

// A brass note: a sawtooth through a filter that opens as the player blows,
// with vibrato and a hand mute where asked.
Signal brass(int rate, const BrassNote& note) {
    Signal out(static_cast<size_t>(note.seconds * rate), 0.0);
    synth::Phase phase;
    synth::Resonator tube;
    const int harmonics = harmonicsBelow(note.hz, rate, 24);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double wobble = note.vibrato * synth::smoothStep((t - 0.25) / 0.2) * synth::sineTurns(5.5 * t);
        const double turns = phase.advance(note.hz * (1.0 + wobble), rate);
        const double open = note.wahHz > 0 ? 0.5 - 0.5 * synth::sineTurns(note.wahHz * t + 0.25)
                                           : synth::smoothStep(t / 0.05);
        const double cutoff = 400.0 + 3000.0 * open;
        const double tone = tube.step(synth::sawTurns(turns, harmonics), cutoff, rate, 0.4).low;
        const double envelope = synth::smoothStep(t / 0.015) * synth::smoothStep((note.seconds - t) / 0.04);
        out[i] = tone * envelope;
    }
    return out;
}

}  // namespace

Sound tick(int rate, bool stereo) {
    Sound sound(rate, 0.03, stereo);
    sound.mix(ping(rate, 0.03, 2200.0, 0.02), 0.0, 1.0);
    // The contact: a millisecond of noise in front of the ring.
    Signal contact(static_cast<size_t>(0.0015 * rate), 0.0);
    synth::Noise noise(7);
    for (double& v : contact) v = noise.next();
    sound.mix(contact, 0.0, 0.5);
    synth::finish(sound, 0.7, 0.0015, 0.005);
    return sound;
}

Sound toggleTick(int rate, bool stereo) {
    // A switch: a high click as it gives way, a lower one as it lands.
    Sound sound(rate, 0.035, stereo);
    sound.mix(ping(rate, 0.035, 3000.0, 0.012), 0.0, 1.0);
    sound.mix(ping(rate, 0.025, 1600.0, 0.02), 0.01, 0.8);
    synth::finish(sound, 0.7, 0.0015, 0.005);
    return sound;
}

Sound warningBeep(int rate, bool stereo) {
    const double hz = 880.0;
    Sound sound(rate, 0.16, stereo);
    Signal beep(sound.frames(), 0.0);
    synth::Phase phase;
    for (double& v : beep) v = synth::squareTurns(phase.advance(hz, rate), harmonicsBelow(hz, rate, 5));
    sound.mix(beep, 0.0, 1.0);
    synth::finish(sound, 0.8, 0.005, 0.04);
    return sound;
}

Sound menuWhoosh(int rate, bool stereo) {
    // Air pushed aside by the panel: noise through a narrow band that sweeps up.
    const double length = 0.32;
    Sound sound(rate, length, stereo);
    Signal air(sound.frames(), 0.0);
    synth::Noise noise(17);
    synth::Resonator band;
    for (size_t i = 0; i < air.size(); ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(air.size());
        const double hz = 300.0 * synth::exp2(3.54 * x);  // 300 to 3500 Hz
        const double envelope = synth::smoothStep(x / 0.6) * synth::smoothStep((1.0 - x) / 0.4);
        air[i] = band.step(noise.next(), hz, rate, 0.25).band * envelope;
    }
    sound.mix(air, 0.0, 1.0);
    synth::finish(sound, 0.8, 0.003, 0.03);
    return sound;
}

Sound chime(int rate, bool stereo) {
    // Ding-dong, rising: G then C above it, a little apart.
    Sound sound(rate, 1.1, stereo);
    sound.mix(bell(rate, 1.1, 784.0), 0.0, 0.8, -0.4);
    sound.mix(bell(rate, 0.92, 1046.5), 0.18, 1.0, 0.4);
    synth::finish(sound, 0.85, 0.002, 0.05);
    return sound;
}

Sound fanfare(int rate, bool stereo) {
    // Three quick steps up a major chord to a long top note, a second trumpet a
    // chord tone below, and a drum under the last note.
    static const double lead[4] = {523.25, 659.26, 783.99, 1046.5};
    static const double second[4] = {392.0, 523.25, 659.26, 783.99};
    const double step = 0.13;
    Sound sound(rate, 1.45, stereo);
    for (int k = 0; k < 4; ++k) {
        BrassNote note;
        note.seconds = k < 3 ? 0.12 : 0.95;
        note.vibrato = k < 3 ? 0.0 : 0.006;
        note.hz = lead[k];
        sound.mix(brass(rate, note), k * step, 1.0, -0.3);
        note.hz = second[k];
        sound.mix(brass(rate, note), k * step, 0.55, 0.3);
    }
    sound.mix(ping(rate, 0.9, 98.0, 0.7), 3 * step, 0.5);
    synth::finish(sound, 0.85, 0.002, 0.1);
    return sound;
}

Sound lament(int rate, bool stereo) {
    // Wah, wah, wah, waaah: four steps down through a muted trombone, the last
    // one long and wobbling. A second player a hair sharp widens the stereo.
    static const double notes[4] = {196.0, 185.0, 174.6, 164.8};
    const double step = 0.32;
    Sound sound(rate, 2.05, stereo);
    for (int k = 0; k < 4; ++k) {
        BrassNote note;
        note.hz = notes[k];
        note.seconds = k < 3 ? 0.3 : 1.05;
        note.wahHz = k < 3 ? 1.0 / 0.3 : 2.5;
        note.vibrato = k < 3 ? 0.0 : 0.015;
        sound.mix(brass(rate, note), k * step, 1.0, -0.5);
        note.hz *= 1.003;
        sound.mix(brass(rate, note), k * step, 0.8, 0.5);
    }
    synth::finish(sound, 0.85, 0.003, 0.08);
    return sound;
}

}  // namespace signalsounds

}  // namespace vantrel
