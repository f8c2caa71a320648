// Spectra of recorded sound for the measurements of the sound check: a small
// FFT, the power spectrum of a whole recording (Hann windows, half overlapped,
// averaged) and the share of its power in a band.
#pragma once

#include <cstddef>
#include <vector>

namespace vantrel {

namespace spectrum {

// Magnitudes of the bins 0 .. n/2 of a Hann-windowed stretch of n samples (n a
// power of two) starting at from; samples beyond the end count as 0.
std::vector<double> magnitudes(const std::vector<double>& s, size_t from, size_t n);

// The power of each bin 0 .. n/2 averaged over windows of n samples half a
// window apart, over the whole signal.
std::vector<double> averagePower(const std::vector<double>& s, size_t n);

// The share of the power between lowHz and highHz, in dB (-200 for none).
double bandShareDb(const std::vector<double>& power, double binHz, double lowHz, double highHz);

struct Peak {
    double hz = 0;
    double db = 0;  // against the strongest bin of the whole spectrum
};

// The strongest local peaks between lowHz and highHz, strongest first.
std::vector<Peak> strongestPeaks(const std::vector<double>& power, double binHz, double lowHz, double highHz,
                                 size_t count);

// The power-weighted mean frequency: where a sound's brightness lies.
double centroidHz(const std::vector<double>& power, double binHz);

double toDb(double powerRatio);

// How far apart two spectra of the same bin width are, band by band: the mean
// difference in dB of the share of power in each third of an octave from 100
// Hz to 10 kHz, over the bands where either holds more than a millionth of its
// power (lower shares count as a millionth).
double thirdOctaveDistanceDb(const std::vector<double>& a, const std::vector<double>& b, double binHz);

}  // namespace spectrum

}  // namespace vantrel
