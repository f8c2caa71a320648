// Measurements of recorded sound for the tests that nobody can listen to:
// levels, the constant part, spectra by a small FFT, the strongest and the
// lowest strong frequency, pitch tracks and the spectral centroid.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/soundcheck/Spectrum.h"

namespace vantrel {

namespace soundanalysis {

using Samples = std::vector<double>;  // one channel, in 16-bit units

inline double mean(const Samples& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    if (from >= to) return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += s[i];
    return sum / static_cast<double>(to - from);
}

inline double rms(const Samples& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    if (from >= to) return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += s[i] * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

inline double peak(const Samples& s) {
    double p = 0;
    for (double v : s) p = std::max(p, std::fabs(v));
    return p;
}

// Magnitudes of the bins 0 .. n/2 of a Hann-windowed stretch of n samples (n a
// power of two) starting at from; samples beyond the end count as 0.
inline std::vector<double> spectrum(const Samples& s, size_t from, size_t n) {
    return spectrum::magnitudes(s, from, n);
}

// The frequency of a bin, refined between its neighbours.
inline double refinedHz(const std::vector<double>& m, size_t k, double binHz) {
    if (k == 0 || k + 1 >= m.size()) return static_cast<double>(k) * binHz;
    const double a = m[k - 1], b = m[k], c = m[k + 1];
    const double d = a - 2 * b + c;
    const double shift = d != 0 ? 0.5 * (a - c) / d : 0.0;
    return (static_cast<double>(k) + shift) * binHz;
}

inline bool isLocalPeak(const std::vector<double>& m, size_t k) {
    return k > 0 && k + 1 < m.size() && m[k] >= m[k - 1] && m[k] >= m[k + 1];
}

// The strongest frequency between lowHz and highHz.
inline double strongestHz(const std::vector<double>& m, double binHz, double lowHz, double highHz) {
    size_t best = 0;
    for (size_t k = 1; k + 1 < m.size(); ++k) {
        const double hz = static_cast<double>(k) * binHz;
        if (hz >= lowHz && hz <= highHz && (best == 0 || m[k] > m[best])) best = k;
    }
    return refinedHz(m, best, binHz);
}

// The lowest peak between lowHz and highHz that reaches share of the strongest:
// the fundamental of a tone whose overtones may be louder than it.
inline double lowestStrongHz(const std::vector<double>& m, double binHz, double lowHz, double highHz,
                             double share) {
    double strongest = 0;
    for (size_t k = 1; k + 1 < m.size(); ++k) {
        const double hz = static_cast<double>(k) * binHz;
        if (hz >= lowHz && hz <= highHz) strongest = std::max(strongest, m[k]);
    }
    for (size_t k = 1; k + 1 < m.size(); ++k) {
        const double hz = static_cast<double>(k) * binHz;
        if (hz >= lowHz && hz <= highHz && isLocalPeak(m, k) && m[k] >= share * strongest)
            return refinedHz(m, k, binHz);
    }
    return 0;
}

// The strongest peak's height over the median height of the band: high for a
// tone, near 1 for noise.
inline double tonality(const std::vector<double>& m, double binHz, double lowHz, double highHz) {
    std::vector<double> band;
    for (size_t k = 0; k < m.size(); ++k) {
        const double hz = static_cast<double>(k) * binHz;
        if (hz >= lowHz && hz <= highHz) band.push_back(m[k]);
    }
    if (band.empty()) return 0;
    const double top = *std::max_element(band.begin(), band.end());
    std::nth_element(band.begin(), band.begin() + static_cast<long>(band.size() / 2), band.end());
    const double median = band[band.size() / 2];
    return median > 0 ? top / median : 1e9;
}

inline double centroidHz(const std::vector<double>& m, double binHz) {
    double weighted = 0, total = 0;
    for (size_t k = 1; k < m.size(); ++k) {
        weighted += m[k] * static_cast<double>(k) * binHz;
        total += m[k];
    }
    return total > 0 ? weighted / total : 0;
}

// Share of the energy above hz.
inline double energyAbove(const std::vector<double>& m, double binHz, double hz) {
    double high = 0, total = 0;
    for (size_t k = 1; k < m.size(); ++k) {
        total += m[k] * m[k];
        if (static_cast<double>(k) * binHz >= hz) high += m[k] * m[k];
    }
    return total > 0 ? high / total : 0;
}

}  // namespace soundanalysis

}  // namespace vantrel
