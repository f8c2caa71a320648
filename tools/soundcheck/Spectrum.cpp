/*
 * Computes spectra of a mono recording and compares them. magnitudes applies a Hann window to n
 * samples and runs an in-place radix-2 FFT on them. averagePower steps that window by n/2 across
 * the signal and averages the squared magnitudes. The other functions read such a power vector,
 * where bin k lies at k times binHz, and all of them leave out bin 0.
 */
#include "tools/soundcheck/Spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace vantrel {

namespace spectrum {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Divides by n, not n - 1, so the window is 0 at i = 0 and 1 at i = n/2.
double hann(size_t i, size_t n) { return 0.5 - 0.5 * std::cos(2 * Pi * static_cast<double>(i) / static_cast<double>(n)); }

}  // namespace

std::vector<double> magnitudes(const std::vector<double>& s, size_t from, size_t n) {
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < n; ++i) a[i] = from + i < s.size() ? s[from + i] * hann(i, n) : 0.0;
    // Reorders the samples into bit-reversed index order for the butterflies below, so n must be a
    // power of two. For n = 8, i = 1, 2, 3 give j = 4, 2, 6, and only i < j swaps, so each pair
    // moves once.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * Pi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    std::vector<double> out(n / 2 + 1);
    for (size_t k = 0; k < out.size(); ++k) out[k] = std::abs(a[k]);
    return out;
}

std::vector<double> averagePower(const std::vector<double>& s, size_t n) {
    std::vector<double> power(n / 2 + 1, 0.0);
    size_t windows = 0;
    // The first window always runs, so windows is never 0 below. For 1000 samples and n = 256 the
    // starts are 0, 128 .. 768: seven windows, the last one zero-padded.
    for (size_t from = 0; from == 0 || from + n / 2 < s.size(); from += n / 2) {
        const std::vector<double> m = magnitudes(s, from, n);
        for (size_t k = 0; k < power.size(); ++k) power[k] += m[k] * m[k];
        ++windows;
    }
    for (double& p : power) p /= static_cast<double>(windows);
    return power;
}

double toDb(double powerRatio) { return powerRatio > 0 ? 10 * std::log10(powerRatio) : -200.0; }

double thirdOctaveDistanceDb(const std::vector<double>& a, const std::vector<double>& b, double binHz) {
    // -60 dB is a millionth of the power; a band under it in both spectra is skipped rather than
    // counted as agreeing.
    constexpr double Floor = -60;
    constexpr int Bands = 21;  // 100 Hz to 10 kHz
    double sum = 0;
    int counted = 0;
    for (int band = 0; band < Bands; ++band) {
        const double low = 100 * std::pow(2.0, band / 3.0), high = low * std::pow(2.0, 1 / 3.0);
        const double x = std::max(bandShareDb(a, binHz, low, high), Floor);
        const double y = std::max(bandShareDb(b, binHz, low, high), Floor);
        if (x <= Floor && y <= Floor) continue;
        sum += std::fabs(x - y);
        ++counted;
    }
    return counted ? sum / counted : 0;
}

double bandShareDb(const std::vector<double>& power, double binHz, double lowHz, double highHz) {
    double band = 0, total = 0;
    // Bin 0 is left out of both sums. Both band edges are inclusive, so a bin lying exactly on a
    // boundary counts in both neighbouring bands.
    for (size_t k = 1; k < power.size(); ++k) {
        const double hz = static_cast<double>(k) * binHz;
        total += power[k];
        if (hz >= lowHz && hz <= highHz) band += power[k];
    }
    return total > 0 ? toDb(band / total) : -200.0;
}

std::vector<Peak> strongestPeaks(const std::vector<double>& power, double binHz, double lowHz, double highHz,
                                 size_t count) {
    // Peaks are measured against the strongest bin above 0, so each db is at most 0.
    const double top = *std::max_element(power.begin() + 1, power.end());
    std::vector<Peak> peaks;
    // The last bin has no right neighbour and is never a peak; a flat top of equal bins yields one
    // peak per bin.
    for (size_t k = 1; k + 1 < power.size(); ++k) {
        const double hz = static_cast<double>(k) * binHz;
        if (hz < lowHz || hz > highHz || power[k] < power[k - 1] || power[k] < power[k + 1]) continue;
        peaks.push_back({hz, toDb(power[k] / top)});
    }
    std::sort(peaks.begin(), peaks.end(), [](const Peak& a, const Peak& b) { return a.db > b.db; });
    if (peaks.size() > count) peaks.resize(count);
    return peaks;
}

double centroidHz(const std::vector<double>& power, double binHz) {
    double weighted = 0, total = 0;
    for (size_t k = 1; k < power.size(); ++k) {
        weighted += power[k] * static_cast<double>(k) * binHz;
        total += power[k];
    }
    return total > 0 ? weighted / total : 0;
}

}  // namespace spectrum

}  // namespace vantrel
