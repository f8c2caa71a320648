/*
 * Measures how the game's playback at 22050 Hz changes a sound effect stored at another rate,
 * against a sibling made at 22050 Hz. play runs the WAV bytes through the game's SoundSample and
 * SoundSource, frame by frame. decodeAtFileRate reads the PCM straight from the data chunk at the
 * file's own rate. imageLevel uses both with the spectrum helpers. For a file below the output
 * rate it measures the played output above the file's limit; for one above, it measures the file
 * itself above 11025 Hz and maps its peaks to where they fold.
 */
#include "tools/soundcheck/EffectMeasures.h"

#include "audio/SoundSample.h"
#include "audio/SoundSource.h"

namespace vantrel {

namespace effectmeasures {

namespace {

constexpr size_t PlayedWindow = 4096;     // at 22050 Hz: 5.4 Hz a bin
constexpr size_t FileWindow = 8192;       // at 44100 Hz: the same
// Caps play at 60 s of output, 1,323,000 frames, so the loop ends even if the source keeps
// yielding frames.
constexpr size_t LongestFrames = 60 * OutputRate;
// How many stray peaks imageLevel reports.
constexpr size_t StrayCount = 3;
// For an 11025 Hz file the fold band runs from 5512.5 to 7012.5 Hz.
constexpr double FoldBandHz = 1500;  // above the file's limit

// parseWave reads from sample.fileBytes, so the bytes are copied in first. Requiring channels
// above zero keeps the frame size in decodeAtFileRate above zero; a zero frame would never advance
// its loop.
bool parsed(const std::vector<uint8_t>& bytes, SoundSample& sample) {
    sample.fileBytes = bytes;
    return sample.parseWave() && sample.channels > 0 && sample.bitsPerSample > 0;
}

}  // namespace

// Averages left and right into one signal; right must be at least as long as left, which holds for
// play's output because both grow together.
std::vector<double> Played::mix() const {
    std::vector<double> out(left.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = 0.5 * (left[i] + right[i]);
    return out;
}

// out is reset only after the reader and the source accept the sample, so a refused file leaves it
// as it was. sample is declared before source, so it outlives the pointer that bind receives.
bool play(const std::vector<uint8_t>& wavBytes, Played& out) {
    SoundSample sample;
    if (!parsed(wavBytes, sample)) return false;
    SoundSource source;
    if (!source.bind(&sample, 0)) return false;
    out = Played();
    int16_t l = 0, r = 0;
    while (out.left.size() < LongestFrames && source.nextFrame(l, r)) {
        out.left.push_back(l);
        out.right.push_back(r);
    }
    // A sample the source yields no frame for also counts as a failure.
    return !out.left.empty();
}

// Only 8- and 16-bit PCM is accepted. Channels are averaged into one value per frame, in 16-bit
// units.
bool decodeAtFileRate(const std::vector<uint8_t>& wavBytes, int& rate, std::vector<double>& mixed) {
    SoundSample s;
    if (!parsed(wavBytes, s) || (s.bitsPerSample != 8 && s.bitsPerSample != 16)) return false;
    rate = static_cast<int>(s.sampleRate);
    const size_t width = s.bitsPerSample / 8, frame = width * s.channels;
    mixed.clear();
    // A trailing partial frame is skipped: 10 data bytes of 16-bit stereo (4-byte frames) give two
    // frames.
    for (size_t at = s.dataStart; at + frame <= s.dataStart + s.dataLength; at += frame) {
        double sum = 0;
        for (size_t c = 0; c < s.channels; ++c) {
            const uint8_t* p = s.fileBytes.data() + at + c * width;
            // 8-bit is unsigned around 128 and is scaled by 256, so byte 200 gives 72 * 256 =
            // 18432; 16-bit is little-endian and signed.
            sum += width == 1 ? (p[0] - 128) * 256.0 : static_cast<double>(static_cast<int16_t>(p[0] | (p[1] << 8)));
        }
        mixed.push_back(sum / s.channels);
    }
    return !mixed.empty();
}

bool imageLevel(const std::vector<uint8_t>& fileBytes, const std::vector<uint8_t>& siblingBytes, ImageLevel& out) {
    Played played, sibling;
    std::vector<double> atFileRate;
    int rate = 0;
    // Decoding at the file's rate also yields that rate, and a file already at 22050 Hz is refused
    // here.
    if (!decodeAtFileRate(fileBytes, rate, atFileRate) || rate == OutputRate) return false;
    if (!play(fileBytes, played) || !play(siblingBytes, sibling)) return false;
    out = ImageLevel();
    out.rate = rate;
    // 22050 / 4096 is about 5.38 Hz a bin.
    const double binHz = static_cast<double>(OutputRate) / PlayedWindow;
    const std::vector<double> power = spectrum::averagePower(played.mix(), PlayedWindow);
    const std::vector<double> siblingPower = spectrum::averagePower(sibling.mix(), PlayedWindow);
    out.distanceDb = spectrum::thirdOctaveDistanceDb(power, siblingPower, binHz);
    out.centroidHz = spectrum::centroidHz(power, binHz);
    out.siblingCentroidHz = spectrum::centroidHz(siblingPower, binHz);
    if (rate < OutputRate) {
        const double nyquist = rate / 2.0;
        out.bandDb = spectrum::bandShareDb(power, binHz, nyquist, OutputRate / 2.0);
        out.siblingBandDb = spectrum::bandShareDb(siblingPower, binHz, nyquist, OutputRate / 2.0);
        out.foldDb = spectrum::bandShareDb(power, binHz, nyquist, nyquist + FoldBandHz);
        out.siblingFoldDb = spectrum::bandShareDb(siblingPower, binHz, nyquist, nyquist + FoldBandHz);
        // Peaks are searched from two bins (about 10.8 Hz) above the file's limit, so the bins at
        // the limit itself are left out.
        out.strays = spectrum::strongestPeaks(power, binHz, nyquist + 2 * binHz, OutputRate / 2.0, StrayCount);
    } else {
        // What the file holds above the output's limit comes down mirrored:
        // f is heard at rate/2 - f.
        const double fileBinHz = static_cast<double>(rate) / FileWindow;
        // The played output holds the folded content mixed with the real band below 11025 Hz, so
        // the band is measured in the file itself, in bins of 44100 / 8192, also about 5.38 Hz.
        const std::vector<double> filePower = spectrum::averagePower(atFileRate, FileWindow);
        out.bandDb = spectrum::bandShareDb(filePower, fileBinHz, OutputRate / 2.0, rate / 2.0);
        out.siblingBandDb = -200;  // a sound made at 22050 Hz has nothing there
        out.strays = spectrum::strongestPeaks(filePower, fileBinHz, OutputRate / 2.0 + 2 * fileBinHz, rate / 2.0,
                                              StrayCount);
        // For example, a peak the file holds at 13000 Hz is reported at 22050 - 13000 = 9050 Hz.
        for (spectrum::Peak& p : out.strays) p.hz = OutputRate - p.hz;
    }
    return true;
}

}  // namespace effectmeasures

}  // namespace vantrel
