// vantrel-soundcheck [--root DIR] [--seconds N] [--steps]
//
// Measures the game's sound files under DIR/Kwix (by default beside this
// program, which the build puts beside the game) as the game plays them, and
// prints:
//   - the music's loop seam: each of the first five seconds of the first pass
//     and of the second, left and right, what the second pass carries over from
//     the first and the sample step at the loop;
//   - the music's clicks: isolated sample steps over the first N seconds
//     (default 80, at most 1200), the largest, and what causes them; --steps
//     lists each;
//   - which side each instrument is heard on, order entry by order entry;
//   - for each sound effect stored at 11025 or 44100 Hz, the images or aliases
//     its playback at 22050 Hz makes, against the same sound made at 22050 Hz.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "audio/ModModule.h"
#include "audio/ModPlayer.h"
#include "audio/SoundSample.h"
#include "base/FileSystem.h"
#include "base/Platform.h"
#include "tools/soundcheck/EffectMeasures.h"
#include "tools/soundcheck/MusicMeasures.h"
#include "tools/sounddata/SoundCatalogue.h"
#include "tools/sounddata/SoundData.h"
#include "tools/sounddata/WavWriter.h"

using namespace vantrel;

namespace {

// Exit status 2 for bad arguments, apart from 1 when the music cannot be read.
int usage() {
    std::fprintf(stderr, "usage: vantrel-soundcheck [--root DIR] [--seconds N] [--steps]\n");
    return 2;
}

std::string db(double v) {
    if (v <= -200) return "  -inf";
    char text[32];
    std::snprintf(text, sizeof text, "%6.1f", v);
    return text;
}

void reportSeam(const ModModule& module) {
    const musicmeasures::LoopSeam seam = musicmeasures::loopSeam(module);
    // loopSeam leaves loopSeconds at 0 when the clock finds no restart.
    if (seam.loopSeconds <= 0) {
        std::printf("loop seam: the song does not start again within 20 minutes\n");
        return;
    }
    std::printf("Loop seam: the song starts again after %.2f s\n", seam.loopSeconds);
    std::printf("  second     left: first  second  change    right: first  second  change   (dB of full scale)\n");
    for (int k = 0; k < musicmeasures::LoopSeam::Seconds; ++k) {
        // The change column is second minus first: -21.5 against -20.0 prints -1.5.
        std::printf("  %d-%d          %s  %s  %s          %s  %s  %s\n", k, k + 1, db(seam.firstDb[0][k]).c_str(),
                    db(seam.secondDb[0][k]).c_str(), db(seam.secondDb[0][k] - seam.firstDb[0][k]).c_str(),
                    db(seam.firstDb[1][k]).c_str(), db(seam.secondDb[1][k]).c_str(),
                    db(seam.secondDb[1][k] - seam.firstDb[1][k]).c_str());
    }
    // Left minus right for each second shows which side the top of the song leans to, in each
    // pass.
    std::printf("  left minus right, seconds 0-5: first pass");
    for (int k = 0; k < musicmeasures::LoopSeam::Seconds; ++k) std::printf(" %+.1f", seam.firstDb[0][k] - seam.firstDb[1][k]);
    std::printf(", second pass");
    for (int k = 0; k < musicmeasures::LoopSeam::Seconds; ++k) std::printf(" %+.1f", seam.secondDb[0][k] - seam.secondDb[1][k]);
    std::printf(" dB\n");
    std::printf("  carried over into the second pass: left %s dB, right %s dB against the first pass, for %.2f s",
                db(seam.leakDb[0]).c_str(), db(seam.leakDb[1]).c_str(), seam.leakSeconds);
    if (seam.ringingChannels.empty()) std::printf("; no channel rings over the loop\n");
    // Channels are joined with commas, and a newline follows the last one.
    for (size_t i = 0; i < seam.ringingChannels.size(); ++i)
        std::printf("%s%d%s", i == 0 ? "; channels ringing over the loop: " : ", ", seam.ringingChannels[i],
                    i + 1 == seam.ringingChannels.size() ? "\n" : "");
    std::printf("  step into the loop's first frame: left %.4f, right %.4f of full scale (%.1f and %.1f times the "
                "largest other step within 32 frames)\n",
                seam.stepAtLoop[0], seam.stepAtLoop[1], seam.stepRatio[0], seam.stepRatio[1]);
}

// With list set, every step is printed after the summary.
void reportClicks(const ModModule& module, double seconds, bool list) {
    const musicmeasures::StepOptions options;
    const musicmeasures::Clicks c = musicmeasures::clicks(module, seconds, options);
    std::printf("\nClicks over %.0f s: isolated sample steps of at least %.3f of full scale and %.0f times every "
                "step in the %d frames before\n",
                seconds, options.threshold, options.ratio, options.radius);
    const musicmeasures::Step* largest = nullptr;
    std::map<int, int> byChannel;
    for (const musicmeasures::Step& s : c.steps) {
        // Steps are in time order and only a strictly larger size replaces the current one, so the
        // earliest of equal steps is reported.
        if (!largest || s.size > largest->size) largest = &s;
        // Steps not put down to any channel are counted under channel -1.
        ++byChannel[s.channel];
    }
    std::printf("  %zu steps", c.steps.size());
    if (largest)
        std::printf(", the largest %.3f at %.2f s (channel %d, order %d row %d tick %d, %s)", largest->size,
                    static_cast<double>(largest->frame) / musicmeasures::Rate, largest->channel, largest->order,
                    largest->row, largest->tick, largest->cause.c_str());
    // causeOf and clicks only ever set these four causes, so the counts add up to the step total.
    std::printf("\n  at note cuts %d, at new notes %d, at volume slides %d, elsewhere %d\n", c.count("cut"),
                c.count("new note"), c.count("volume slide"), c.count("other"));
    std::printf("  by channel:");
    for (const auto& [channel, n] : byChannel) std::printf(" %d: %d", channel, n);
    std::printf("\n");
    if (!list) return;
    for (const musicmeasures::Step& s : c.steps)
        std::printf("    %7.3f s %s %.3f  channel %d  order %d row %2d tick %d  %s\n",
                    static_cast<double>(s.frame) / musicmeasures::Rate, s.side == 0 ? "L" : "R", s.size, s.channel,
                    s.order, s.row, s.tick, s.cause.c_str());
}

void reportBalance(const ModModule& module) {
    std::printf("\nSides, order entry by order entry (RMS in dB of full scale, left / right):\n");
    for (const musicmeasures::SectionBalance& s : musicmeasures::sectionBalance(module)) {
        std::printf("  order %d (pattern %d) %5.1f-%5.1f s  all %s/%s ", s.order, s.pattern, s.startSeconds,
                    s.endSeconds, db(s.leftDb).c_str(), db(s.rightDb).c_str());
        for (const musicmeasures::PartLevel& p : s.parts)
            std::printf(" | %s %s/%s", p.name.c_str(), db(p.leftDb).c_str(), db(p.rightDb).c_str());
        std::printf("\n");
    }
}

void reportSounds(const std::string& kwix) {
    // Adjacent string literals join into one text, and its line breaks come from the embedded
    // newlines.
    std::printf("\nSound effects stored at 11025 or 44100 Hz, played at 22050 Hz, against the same sound made at 22050 Hz"
                "\n(the sibling). Shares of the power in dB; 11025 Hz: the images above 5512 Hz, all of them and those"
                "\nwithin 1.5 kHz of 5512 Hz; 44100 Hz: what lies above 11025 Hz in the file and folds down when played."
                "\nDistance: mean difference of the third-octave band shares from the sibling's, in dB.\n");
    std::printf("  %-17s %5s  %-7s %6s %7s %6s  %6s %7s  %8s  %-11s  %s\n", "file", "rate", "", "share", "sibling",
                "excess", "near", "sibling", "distance", "centroid Hz", "strongest strays (Hz, dB below the strongest)");
    for (const soundcatalogue::Effect& effect : soundcatalogue::effects()) {
        // Effects stored at the output rate play unchanged and are skipped.
        if (effect.rate == effectmeasures::OutputRate) continue;
        std::vector<uint8_t> bytes;
        // The read is capped at the game's own largest WAV size.
        if (!fs_platform::readFile(kwix + "/" + effect.file, bytes, SoundSample::MaxWaveFileBytes)) {
            std::printf("  %-17s cannot be read\n", effect.file);
            continue;
        }
        // The sibling is made at the output rate with the effect's own stereo and bit depth, then
        // encoded as WAV, so it goes through the same reader and source as the file.
        const std::vector<uint8_t> sibling =
            wavwriter::encode(effect.make(effectmeasures::OutputRate, effect.stereo), effect.bits);
        effectmeasures::ImageLevel level;
        if (!effectmeasures::imageLevel(bytes, sibling, level)) {
            std::printf("  %-17s cannot be measured\n", effect.file);
            continue;
        }
        // For aliases, the sibling, excess and near columns print dashes; imageLevel leaves those
        // values at their defaults in that case.
        const bool images = level.rate < effectmeasures::OutputRate;
        std::printf("  %-17s %5d  %-7s %s  %s %s  %s  %s  %8.1f  %5.0f/%-5.0f ", effect.file, level.rate,
                    images ? "images" : "aliases", db(level.bandDb).c_str(),
                    images ? db(level.siblingBandDb).c_str() : "      -", images ? db(level.excessDb()).c_str() : "     -",
                    images ? db(level.foldDb).c_str() : "     -", images ? db(level.siblingFoldDb).c_str() : "      -",
                    level.distanceDb, level.centroidHz, level.siblingCentroidHz);
        // The level is negated so a stray 30 dB below the strongest prints as 30.
        for (const spectrum::Peak& p : level.strays) std::printf("  %.0f %.0f", p.hz, -p.db);
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // By default the sound files are looked for beside this program.
    std::string root = executableDirectory();
    double seconds = 80;
    bool listSteps = false;
    for (int i = 1; i < argc; ++i) {
        // An option given without its value falls through to the usage message, as does any
        // unknown argument.
        if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
            root = argv[++i];
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            // atof gives 0 for text that is not a number, and the range check below rejects it.
            seconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--steps") == 0) {
            listSteps = true;
        } else {
            return usage();
        }
    }
    // NaN fails both comparisons, so it is rejected as well.
    if (!(seconds > 0 && seconds <= 20 * 60)) return usage();  // up to 20 minutes
    const std::string kwix = root + "/Kwix";
    std::vector<uint8_t> bytes;
    // The read is capped at the player's largest module size; failure exits with status 1.
    if (!fs_platform::readFile(kwix + "/" + sounddata::MusicFile, bytes, ModPlayer::MaxModFileBytes)) {
        std::fprintf(stderr, "vantrel-soundcheck: cannot read <%s/%s>\n", kwix.c_str(), sounddata::MusicFile);
        return 1;
    }
    const ModModule module = parseModule(bytes, nullptr);
    std::printf("Music <%s/%s>\n", kwix.c_str(), sounddata::MusicFile);
    // The reports print in this order: loop seam, clicks, sides, then sound effects.
    reportSeam(module);
    reportClicks(module, seconds, listSteps);
    reportBalance(module);
    reportSounds(kwix);
    return 0;
}
