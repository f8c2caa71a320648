// Building blocks of the sound synthesis: oscillators, noise, filters and
// envelopes, all in double precision on plain sample arrays. Only exactly
// rounded operations touch the samples (the sine and the power of two are
// series of their own, the noise an integer generator), so a sound comes out
// with the same bytes on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrel {

namespace synth {

using Signal = std::vector<double>;

// sin(2 pi turns), for any turns.
double sineTurns(double turns);

// 2^x, for the pitch of notes and the speed of decays.
double exp2(double x);

// Frequency of a note counted in semitones from A4 (440 Hz).
double noteHz(double semitonesFromA4);

// A sound in the making: one or two channels of samples at a rate, values in
// -1..1 once finished.
struct Sound {
    int rate = 22050;
    Signal left;
    Signal right;  // empty for a mono sound

    Sound() = default;
    Sound(int sampleRate, double seconds, bool stereo);
    size_t frames() const { return left.size(); }
    bool stereo() const { return !right.empty(); }
    double seconds() const { return static_cast<double>(frames()) / rate; }
    // Adds a mono signal, starting at a time, placed by pan -1 (left) .. 1 (right).
    void mix(const Signal& signal, double startSeconds, double gain, double pan = 0.0);
    // The same, moving from one place to another over the signal's length.
    void mixMoving(const Signal& signal, double startSeconds, double gain, double panFrom, double panTo);
};

// White noise from a fixed seed: values in -1..1.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    double next();

private:
    uint32_t state_;
};

// A phase that advances by a frequency that may change on every sample.
class Phase {
public:
    // The phase in turns after one more sample at frequency hz.
    double advance(double hz, int rate) {
        turns_ += hz / rate;
        if (turns_ >= 1.0) turns_ -= static_cast<double>(static_cast<int64_t>(turns_));
        return turns_;
    }
    double turns() const { return turns_; }

private:
    double turns_ = 0.0;
};

// Waveforms of a phase in turns (0..1), band-limited by a harmonic count where it
// matters: a sawtooth and a square of the first harmonics only, so that high
// notes do not alias into hiss.
double sawTurns(double turns, int harmonics);
double squareTurns(double turns, int harmonics);

// Filters, one sample at a time. The coefficients come from the cut-off frequency
// through exp2, so they too are the same on every run.
class OnePole {
public:
    void setLowPass(double hz, int rate);
    double lowPass(double x) { return state_ += coefficient_ * (x - state_); }
    double highPass(double x) { return x - lowPass(x); }

private:
    double coefficient_ = 1.0;
    double state_ = 0.0;
};

// A two-pole resonator (state-variable filter): low-pass, band-pass and high-pass
// outputs of one step; frequency and resonance may change on every sample.
class Resonator {
public:
    struct Out {
        double low, band, high;
    };
    Out step(double x, double hz, int rate, double damping);

private:
    double low_ = 0.0;
    double band_ = 0.0;
};

// A steep low-pass: a windowed sinc of the given length in samples (odd), centred
// on each sample so that nothing is delayed; beyond the ends the signal counts
// as silence. Flat to within 0.1 dB up to about cutoff - 2.8 rate / taps, and at
// least 70 dB down from cutoff + 2.8 rate / taps.
void lowPass(Signal& signal, int rate, double cutoffHz, int taps);

// Exponential decay to 1/1000 in the given seconds, as a per-sample factor.
double decayFactor(double seconds, int rate);

// 0 below 0, 1 above 1, and a half cosine between.
double smoothStep(double x);

// Scales the signal so that its largest magnitude is peak.
void normalise(Signal& signal, double peak);

// Removes the constant part (a high-pass at about 15 Hz, run forwards and then
// backwards so that nothing is delayed), scales the peak of all channels to
// peak, and fades both ends over the given seconds so that the sound starts and
// ends at rest.
void finish(Sound& sound, double peak, double fadeInSeconds, double fadeOutSeconds);

}  // namespace synth

}  // namespace vantrel
