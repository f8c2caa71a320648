#include "tools/sounddata/VehicleSounds.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace vehiclesounds {

using synth::Signal;
using synth::Sound;

namespace {

// Harmonics that stay below the rate's upper limit, at most cap.
int harmonicsBelow(double hz, int rate, int cap) {
    return std::clamp(static_cast<int>(0.42 * rate / std::max(hz, 1.0)), 1, cap);
}

// Loudness of a vehicle that pulls away: full until awaySeconds, then halving
// every halfLife seconds.
double awayGain(double t, double awaySeconds, double halfLife) {
    return t < awaySeconds ? 1.0 : synth::exp2(-(t - awaySeconds) / halfLife);
}

// A tyre squeal: a whistle near hz that wavers and slides down a little, loud at
// once and dying away over its seconds.
Signal squeal(int rate, double seconds, double hz, uint32_t seed) {
    Signal out(static_cast<size_t>(seconds * rate), 0.0);
    synth::Noise noise(seed);
    synth::OnePole waver;
    waver.setLowPass(12.0, rate);
    synth::OnePole grit;
    grit.setLowPass(300.0, rate);
    synth::Phase phase;
    for (size_t i = 0; i < out.size(); ++i) {
        const double progress = static_cast<double>(i) / static_cast<double>(out.size());
        const double wobble = waver.lowPass(noise.next()) * 6.0;  // about +-0.1
        const double f = hz * (1.0 - 0.07 * progress) * (1.0 + 0.03 * wobble);
        const double turns = phase.advance(f, rate);
        const double tone = synth::sineTurns(turns) + 0.3 * synth::sineTurns(2 * turns);
        const double roughness = 1.0 + 2.0 * grit.lowPass(noise.next());
        const double envelope = synth::smoothStep(progress * 25.0) * (1.0 - progress) * (1.0 - progress);
        out[i] = tone * roughness * envelope;
    }
    return out;
}

// The hiss of air brakes let off: high noise, sudden, dying away.
Signal brakeHiss(int rate, double seconds, uint32_t seed) {
    Signal out(static_cast<size_t>(seconds * rate), 0.0);
    synth::Noise noise(seed);
    synth::OnePole low1, low2;
    low1.setLowPass(2200.0, rate);
    low2.setLowPass(2200.0, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const double progress = static_cast<double>(i) / static_cast<double>(out.size());
        const double high = low2.highPass(low1.highPass(noise.next()));
        out[i] = high * synth::smoothStep(progress * 30.0) * (1.0 - progress);
    }
    return out;
}

// Distance: the far-away engine loses its top as well as its loudness.
void driveAway(Signal& s, int rate, double awaySeconds, double halfLife) {
    synth::OnePole air;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double gain = awayGain(t, awaySeconds, halfLife);
        air.setLowPass(600.0 + 5000.0 * gain, rate);
        s[i] = air.lowPass(s[i]) * gain;
    }
}

}  // namespace

Signal engine(int rate, double seconds, const std::function<double(double)>& firingHz, double roughness,
              uint32_t seed) {
    Signal out(static_cast<size_t>(seconds * rate), 0.0);
    synth::Noise noise(seed);
    synth::Phase phase;
    synth::Resonator exhaust;
    double previousTurns = 0.0;
    double knock = 1.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double f = firingHz(t);
        const double turns = phase.advance(f, rate);
        // Every firing is a little different: louder or softer, harder in a diesel.
        if (turns < previousTurns) knock = 1.0 + (0.15 + 0.3 * roughness) * noise.next();
        previousTurns = turns;
        const double pulse = synth::sawTurns(turns, harmonicsBelow(f, rate, 24)) * knock;
        const double fade = 1.0 - turns;
        const double burst = noise.next() * fade * fade * (0.2 + 0.6 * roughness);
        out[i] = exhaust.step(pulse + burst, 260.0 + 6.0 * f, rate, 0.3).low;
    }
    return out;
}

Signal hornBlast(int rate, double seconds, const double* tonesHz, int toneCount, double bright, double attack) {
    Signal out(static_cast<size_t>(seconds * rate), 0.0);
    synth::Phase phases[4];
    synth::Resonator trumpet;
    const double formant = 2300.0 - 1100.0 * bright;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // An air horn starts a little flat while the pressure builds.
        const double bend = 1.0 - 0.05 * bright * (1.0 - synth::smoothStep(t / 0.12));
        double x = 0.0;
        for (int k = 0; k < toneCount && k < 4; ++k) {
            const double f = tonesHz[k] * bend;
            x += synth::sawTurns(phases[k].advance(f, rate), harmonicsBelow(f, rate, 30));
        }
        x /= toneCount;
        // The diaphragm buzzes: a soft clip that rounds the peaks.
        const double drive = 1.5 + 2.0 * bright;
        const double buzz = x * drive / (1.0 + std::fabs(x * drive));
        const double band = trumpet.step(buzz, formant, rate, 0.35).band;
        const double envelope = synth::smoothStep(t / attack) * synth::smoothStep((seconds - t) / 0.03);
        out[i] = (0.7 * buzz + 0.5 * band) * envelope;
    }
    return out;
}

Sound carExit(int rate, bool stereo, int variant) {
    struct Car {
        double idle, top, shift, squealHz, squealSeconds, length, panFrom, panTo;
    };
    static const Car cars[5] = {
        {42, 150, 0.75, 1450, 0.45, 1.8, 0.0, 0.7},   {48, 165, 0.70, 1750, 0.55, 1.7, -0.6, 0.8},
        {38, 140, 0.85, 1250, 0.40, 1.9, 0.6, -0.7},  {55, 180, 0.60, 1900, 0.35, 1.6, 0.0, -0.6},
        {45, 155, 0.80, 1600, 0.50, 1.8, -0.3, 0.6},
    };
    const Car& car = cars[std::clamp(variant, 1, 5) - 1];
    const uint32_t seed = 1000u + static_cast<uint32_t>(variant);

    // First gear revs up fast, the second pulls on from a lower note; the revs
    // drop into it over a tenth of a second rather than at once.
    auto firing = [&car](double t) {
        if (t < car.shift) {
            const double x = t / car.shift;
            return car.idle + (car.top - car.idle) * (1.0 - (1.0 - x) * (1.0 - x));
        }
        const double x = (t - car.shift) / (car.length - car.shift);
        const double second = car.top * (0.62 + 0.3 * synth::smoothStep(x * 1.5));
        return car.top + (second - car.top) * synth::smoothStep((t - car.shift) / 0.1);
    };
    Signal motor = engine(rate, car.length, firing, 0.15, seed);
    synth::normalise(motor, 1.0);
    driveAway(motor, rate, car.shift * 0.9, 0.3);
    Signal tyres = squeal(rate, car.squealSeconds, car.squealHz, seed + 50);
    synth::normalise(tyres, 1.0);

    Sound sound(rate, car.length, stereo);
    sound.mixMoving(motor, 0.0, 0.85, car.panFrom, car.panTo);
    sound.mixMoving(tyres, 0.02, 0.5, car.panFrom, car.panFrom + (car.panTo - car.panFrom) * 0.3);
    synth::finish(sound, 0.9, 0.01, 0.06);
    return sound;
}

Sound truckExit(int rate, bool stereo, int variant) {
    struct Truck {
        double idle, top, hiss, length, panFrom, panTo;
    };
    static const Truck trucks[3] = {
        {22, 62, 0.35, 2.2, -0.2, 0.7},
        {26, 70, 0.30, 2.0, 0.5, -0.6},
        {20, 58, 0.40, 2.4, 0.0, 0.6},
    };
    const Truck& truck = trucks[std::clamp(variant, 1, 3) - 1];
    const uint32_t seed = 2000u + static_cast<uint32_t>(variant);

    // Idles through the hiss, then pulls away through three gears, the revs
    // dropping into each new one over a tenth of a second.
    auto firing = [&truck](double t) {
        const double start = truck.hiss * 0.7;
        if (t < start) return truck.idle;
        const double gears[3] = {start, start + 0.6, start + 1.2};
        for (int g = 2; g >= 0; --g) {
            if (t < gears[g]) continue;
            const double x = std::min((t - gears[g]) / 0.6, 1.0);
            const double from = g == 0 ? truck.idle : truck.top * 0.7;
            const double revs = from + (truck.top - from) * (1.0 - (1.0 - x) * (1.0 - x));
            if (g == 0) return revs;
            return truck.top + (revs - truck.top) * synth::smoothStep((t - gears[g]) / 0.1);
        }
        return truck.idle;
    };
    Signal motor = engine(rate, truck.length, firing, 0.8, seed);
    synth::normalise(motor, 1.0);
    driveAway(motor, rate, truck.hiss + 0.8, 0.35);
    Signal hiss = brakeHiss(rate, truck.hiss, seed + 50);
    synth::normalise(hiss, 1.0);

    Sound sound(rate, truck.length, stereo);
    sound.mixMoving(motor, 0.0, 0.9, truck.panFrom, truck.panTo);
    sound.mix(hiss, 0.0, 0.45, truck.panFrom);
    synth::finish(sound, 0.9, 0.01, 0.08);
    return sound;
}

Sound carHorn(int rate, bool stereo, int variant) {
    Sound sound(rate, variant == 2 ? 0.46 : 0.5, stereo);
    if (variant == 2) {
        const double tones[2] = {370.0, 466.2};
        Signal blast = hornBlast(rate, 0.15, tones, 2, 0.0, 0.008);
        sound.mix(blast, 0.01, 1.0, -0.2);
        sound.mix(blast, 0.25, 1.0, -0.2);
    } else {
        const double tones[2] = {415.3, 523.3};
        sound.mix(hornBlast(rate, 0.45, tones, 2, 0.0, 0.01), 0.01, 1.0, 0.2);
    }
    synth::finish(sound, 0.85, 0.003, 0.02);
    return sound;
}

Sound truckHorn(int rate, bool stereo, int variant) {
    if (variant == 2) {
        // Three horns mounted apart: the chord spreads from left to right.
        const double low[1] = {146.8}, middle[1] = {185.0}, high[1] = {220.0};
        Sound sound(rate, 1.15, stereo);
        sound.mix(hornBlast(rate, 1.1, low, 1, 1.0, 0.04), 0.02, 0.8, -0.6);
        sound.mix(hornBlast(rate, 1.1, middle, 1, 1.0, 0.04), 0.02, 0.7, 0.0);
        sound.mix(hornBlast(rate, 1.1, high, 1, 1.0, 0.04), 0.02, 0.6, 0.6);
        synth::finish(sound, 0.85, 0.003, 0.06);
        return sound;
    }
    const double tones[3] = {185.0, 233.1, 277.2};
    Sound sound(rate, 0.85, stereo);
    sound.mix(hornBlast(rate, 0.8, tones, 3, 1.0, 0.04), 0.02, 1.0);
    synth::finish(sound, 0.85, 0.003, 0.05);
    return sound;
}

}  // namespace vehiclesounds

}  // namespace vantrel
