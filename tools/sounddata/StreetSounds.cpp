#include "tools/sounddata/StreetSounds.h"

#include <cmath>

#include "tools/sounddata/VehicleSounds.h"

namespace vantrel {

namespace streetsounds {

using synth::Signal;
using synth::Sound;

namespace {

constexpr double SpeedOfSound = 343.0;

// A low, restless rumble of far-off traffic.
Signal rumble(int rate, double seconds, uint32_t seed) {
    Signal out(static_cast<size_t>(seconds * rate), 0.0);
    synth::Noise noise(seed);
    synth::OnePole low1, low2, swell;
    low1.setLowPass(180.0, rate);
    low2.setLowPass(180.0, rate);
    swell.setLowPass(0.8, rate);
    for (double& v : out) {
        const double level = 1.0 + 40.0 * swell.lowPass(noise.next());
        v = low2.lowPass(low1.lowPass(noise.next())) * level;
    }
    return out;
}

}  // namespace

Sound traffic(int rate, bool stereo) {
    const double length = 3.0;
    Sound sound(rate, length, stereo);

    // Each side has its own rumble, so that the street sounds wide.
    Signal leftRumble = rumble(rate, length, 31);
    Signal rightRumble = rumble(rate, length, 32);
    synth::normalise(leftRumble, 1.0);
    synth::normalise(rightRumble, 1.0);
    sound.mix(leftRumble, 0.0, 0.3, -1.0);
    sound.mix(rightRumble, 0.0, 0.3, 1.0);

    // A car drives past 6 m away at 15 m/s, nearest at 1.4 s: its note falls
    // as it passes, and it moves from the left to the right.
    const double speed = 15.0, distance = 6.0, nearest = 1.4, engineHz = 70.0;
    auto position = [&](double t) { return speed * (t - nearest); };
    auto firing = [&](double t) {
        const double x = position(t);
        const double towards = -x / std::sqrt(x * x + distance * distance);  // cosine of the angle
        return engineHz * SpeedOfSound / (SpeedOfSound - speed * towards);
    };
    Signal car = vehiclesounds::engine(rate, length, firing, 0.2, 33);
    synth::normalise(car, 1.0);
    Signal placedLeft(car.size()), placedRight(car.size());
    for (size_t i = 0; i < car.size(); ++i) {
        const double x = position(static_cast<double>(i) / rate);
        const double range = std::sqrt(x * x + distance * distance);
        const double pan = x / range;
        const double gain = distance / range;
        const double angle = (pan + 1.0) / 8.0;
        placedLeft[i] = car[i] * gain * synth::sineTurns(angle + 0.25);
        placedRight[i] = car[i] * gain * synth::sineTurns(angle);
    }
    if (stereo) {
        sound.mix(placedLeft, 0.0, 0.9, -1.0);
        sound.mix(placedRight, 0.0, 0.9, 1.0);
    } else {
        for (size_t i = 0; i < car.size(); ++i) placedLeft[i] += placedRight[i];
        sound.mix(placedLeft, 0.0, 0.9);
    }

    // Somebody far away is impatient.
    const double tones[2] = {392.0, 493.9};
    Signal horn = vehiclesounds::hornBlast(rate, 0.22, tones, 2, 0.0, 0.01);
    sound.mix(horn, 2.3, 0.12, -0.6);

    synth::finish(sound, 0.8, 0.15, 0.3);
    return sound;
}

Sound siren(int rate, bool stereo) {
    const double length = 2.6;
    const double low = 650.0, high = 1400.0, cycle = 1.25;
    Signal wail(static_cast<size_t>(length * rate), 0.0);
    synth::Phase phase;
    for (size_t i = 0; i < wail.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Up and down once per cycle.
        const double sweep = 0.5 - 0.5 * synth::sineTurns(t / cycle + 0.25);
        const double f = low + (high - low) * sweep;
        const double turns = phase.advance(f, rate);
        wail[i] = 0.8 * synth::squareTurns(turns, 7) + 0.4 * synth::sineTurns(turns);
    }
    synth::normalise(wail, 1.0);
    // Coming closer: louder towards the end.
    for (size_t i = 0; i < wail.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        wail[i] *= 0.55 + 0.45 * t / length;
    }
    Sound sound(rate, length, stereo);
    sound.mixMoving(wail, 0.0, 1.0, -0.7, 0.1);
    synth::finish(sound, 0.85, 0.03, 0.12);
    return sound;
}

}  // namespace streetsounds

}  // namespace vantrel
