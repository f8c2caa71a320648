/*
 * Computes sine and powers of two as fixed-length series after reducing their arguments, and
 * builds waveforms, filter coefficients, windows and decays from those two. A Sound collects
 * signals that mix and mixMoving add into one or two channels; finish then removes the constant
 * part, fades both ends and scales every channel by one shared gain, in that order.
 */
#include "tools/sounddata/Synth.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace synth {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Ln2 = 0.69314718055994530942;
constexpr double Log2OfThousandth = -9.96578428466208704;  // log2(1/1000)

// tan(pi x) for x in 0..0.5.
double tanHalfTurns(double x) { return sineTurns(x / 2) / sineTurns(x / 2 + 0.25); }

}  // namespace

double sineTurns(double turns) {
    // Reduced to the nearest whole turn: 1.3 turns gives 1.3 - floor(1.8) = 0.3.
    double t = turns - std::floor(turns + 0.5);  // -0.5 .. 0.5
    // Folded by sin(pi - a) = sin a, so 0.3 becomes 0.2 and the series only sees |x| <= pi/2.
    if (t > 0.25) t = 0.5 - t;
    if (t < -0.25) t = -0.5 - t;
    const double x = 2 * Pi * t;  // -pi/2 .. pi/2
    const double x2 = x * x;
    // Taylor series to x^17: below 1e-12 on this range.
    double term = x;
    double sum = x;
    for (int n = 1; n <= 8; ++n) {
        term *= -x2 / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

double exp2(double x) {
    // x = -1.5 splits into whole -2 and fraction 0.5: the series gives e^(0.5 ln 2) = 1.414, and
    // ldexp scales that by 2^-2 to 0.354.
    const double whole = std::floor(x);
    const double y = (x - whole) * Ln2;  // 0 .. ln 2
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 16; ++n) {
        term *= y / n;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(whole));
}

double noteHz(double semitonesFromA4) { return 440.0 * exp2(semitonesFromA4 / 12.0); }

Sound::Sound(int sampleRate, double seconds, bool stereo) : rate(sampleRate) {
    // Rounded to the nearest frame: 0.46 s at 11025 Hz is 5071.5, so 5072 frames.
    const size_t n = static_cast<size_t>(seconds * sampleRate + 0.5);
    left.assign(n, 0.0);
    if (stereo) right.assign(n, 0.0);
}

void Sound::mix(const Signal& signal, double startSeconds, double gain, double pan) {
    mixMoving(signal, startSeconds, gain, pan, pan);
}

void Sound::mixMoving(const Signal& signal, double startSeconds, double gain, double panFrom, double panTo) {
    // The start rounds to the nearest frame; samples that would land past the sound's end are
    // dropped.
    const size_t start = static_cast<size_t>(startSeconds * rate + 0.5);
    // This divisor makes the last sample reach panTo exactly; a one-sample signal uses 1, so
    // nothing divides by zero.
    const double span = signal.size() > 1 ? static_cast<double>(signal.size() - 1) : 1.0;
    for (size_t i = 0; i < signal.size() && start + i < left.size(); ++i) {
        if (!stereo()) {
            left[start + i] += signal[i] * gain;
            continue;
        }
        // Equal-power placement: a quarter turn from all left to all right.
        const double pan = panFrom + (panTo - panFrom) * static_cast<double>(i) / span;
        // Pan -1 gives angle 0: left 1, right 0. Pan 0 gives 1/8 turn: both channels 0.707, with
        // squares summing to 1. A pan outside -1..1 stays at the nearer side.
        const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) / 8.0;
        left[start + i] += signal[i] * gain * sineTurns(angle + 0.25);
        right[start + i] += signal[i] * gain * sineTurns(angle);
    }
}

double Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits, divided by 2^23 and less 1, give values from -1 up to just under 1.
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
}

namespace {

// The sum of sin(h x) x weight(h) over the harmonics h = 1 .. harmonics, with the
// sines of the multiples taken by the recurrence sin((h+1)x) = 2 cos x sin hx -
// sin((h-1)x).
template <typename Weight>
double harmonicSum(double turns, int harmonics, Weight weight) {
    const double s1 = sineTurns(turns);
    // 2 cos x, taken as the sine a quarter turn on; previous starts as sin 0x = 0, so the first
    // step yields sin 2x.
    const double twoCos = 2.0 * sineTurns(turns + 0.25);
    double previous = 0.0;
    double current = s1;
    double sum = 0.0;
    for (int h = 1; h <= harmonics; ++h) {
        sum += current * weight(h);
        const double next = twoCos * current - previous;
        previous = current;
        current = next;
    }
    return sum;
}

}  // namespace

double sawTurns(double turns, int harmonics) {
    // The sum of sin(hx)/h tends to (pi - x)/2 within a turn, so the factor 2/pi gives a ramp
    // falling from 1 to -1.
    return harmonicSum(turns, harmonics, [](int h) { return 1.0 / h; }) * (2.0 / Pi);
}

double squareTurns(double turns, int harmonics) {
    return harmonicSum(turns, harmonics, [](int h) { return (h & 1) ? 1.0 / h : 0.0; }) * (4.0 / Pi);
}

void OnePole::setLowPass(double hz, int rate) {
    // This is 1 - e^(-2 pi hz/rate), with e^y taken as 2^(y/ln 2): 15 Hz at 22050 Hz gives about
    // 0.0043.
    coefficient_ = 1.0 - exp2(-2 * Pi * hz / rate / Ln2);
}

Resonator::Out Resonator::step(double x, double hz, int rate, double damping) {
    // g = tan(pi hz/rate). The ratio is held below 0.49, where g is already about 32, because the
    // tangent grows without bound towards half the rate.
    const double g = tanHalfTurns(std::clamp(hz / rate, 1e-5, 0.49));
    const double k = 2.0 * damping;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - low_;
    const double v1 = a1 * band_ + a2 * v3;
    const double v2 = low_ + a2 * band_ + a3 * v3;
    band_ = 2 * v1 - band_;
    low_ = 2 * v2 - low_;
    return Out{v2, v1, x - k * v1 - v2};
}

void lowPass(Signal& signal, int rate, double cutoffHz, int taps) {
    // Blackman window over the sinc; the taps are scaled to a gain of exactly 1
    // at 0 Hz.
    const int half = taps / 2;
    std::vector<double> kernel(static_cast<size_t>(2 * half + 1));
    const double turnsPerTap = cutoffHz / rate;
    double sum = 0;
    for (int k = -half; k <= half; ++k) {
        // The ideal low-pass response sin(2 pi fc k/rate)/(pi k); at k = 0 it takes its limit, 2
        // fc/rate.
        const double sinc = k == 0 ? 2 * turnsPerTap : sineTurns(turnsPerTap * k) / (Pi * k);
        const double x = static_cast<double>(k + half) / (2 * half);
        const double window = 0.42 - 0.5 * sineTurns(x + 0.25) + 0.08 * sineTurns(2 * x + 0.25);
        kernel[static_cast<size_t>(k + half)] = sinc * window;
        sum += sinc * window;
    }
    for (double& h : kernel) h /= sum;
    const Signal in = signal;
    const long n = static_cast<long>(in.size());
    for (long i = 0; i < n; ++i) {
        double v = 0;
        for (long k = std::max(-static_cast<long>(half), -i); k <= half && i + k < n; ++k)
            v += kernel[static_cast<size_t>(k + half)] * in[static_cast<size_t>(i + k)];
        signal[static_cast<size_t>(i)] = v;
    }
}

// 1 s at 22050 Hz gives a factor of 2^(-9.966/22050); 22050 such steps multiply to 2^-9.966 =
// 1/1000.
double decayFactor(double seconds, int rate) { return exp2(Log2OfThousandth / (seconds * rate)); }

double smoothStep(double x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    return 0.5 - 0.5 * sineTurns(x / 2 + 0.25);
}

void normalise(Signal& signal, double peak) {
    double highest = 0;
    for (double v : signal) highest = std::max(highest, std::fabs(v));
    if (highest <= 0) return;
    const double gain = peak / highest;
    for (double& v : signal) v *= gain;
}

namespace {

void removeConstant(Signal& s, int rate) {
    if (s.empty()) return;
    OnePole forward;
    forward.setLowPass(15.0, rate);
    for (double& v : s) v = forward.highPass(v);
    OnePole backward;
    backward.setLowPass(15.0, rate);
    // The backward pass cancels the forward pass's delay; the average that remains is then
    // subtracted.
    for (size_t i = s.size(); i-- > 0;) s[i] = backward.highPass(s[i]);
    double mean = 0;
    for (double v : s) mean += v;
    mean /= static_cast<double>(s.size());
    for (double& v : s) v -= mean;
}

void fade(Signal& s, int rate, double inSeconds, double outSeconds) {
    const size_t n = s.size();
    // The +1 means even a 0 s fade zeroes the end sample; 0.01 s at 22050 Hz fades 221 samples.
    // Both lengths are cut to the sound's.
    const size_t in = std::min(n, static_cast<size_t>(inSeconds * rate) + 1);
    const size_t out = std::min(n, static_cast<size_t>(outSeconds * rate) + 1);
    for (size_t i = 0; i < in; ++i) s[i] *= smoothStep(static_cast<double>(i) / static_cast<double>(in));
    for (size_t i = 0; i < out; ++i) s[n - 1 - i] *= smoothStep(static_cast<double>(i) / static_cast<double>(out));
}

}  // namespace

void finish(Sound& sound, double peak, double fadeInSeconds, double fadeOutSeconds) {
    // The constant is removed before fading; removed after, it would shift the faded ends away
    // from zero.
    removeConstant(sound.left, sound.rate);
    removeConstant(sound.right, sound.rate);
    fade(sound.left, sound.rate, fadeInSeconds, fadeOutSeconds);
    fade(sound.right, sound.rate, fadeInSeconds, fadeOutSeconds);
    double highest = 0;
    for (double v : sound.left) highest = std::max(highest, std::fabs(v));
    for (double v : sound.right) highest = std::max(highest, std::fabs(v));
    if (highest <= 0) return;
    // One gain for both channels keeps their balance.
    const double gain = peak / highest;
    for (double& v : sound.left) v *= gain;
    for (double& v : sound.right) v *= gain;
}

}  // namespace synth

}  // namespace vantrel
