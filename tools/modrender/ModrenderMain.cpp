// vantrel-modrender MODULE [--seconds N] [--out FILE.wav]
//
// Plays a MOD module through the game's music player, from its start with its
// fade-in but without the audio engine's mixing, for N seconds (default 60) of 16-bit stereo at 22050 Hz, and
// writes them as a WAV file when --out names one. Prints how far the song got.
// The rendering is the same work the game does, block by block, so that
// `valgrind --tool=callgrind --toggle-collect='ModPlayer::renderBlock()'` on
// this program counts the player's instructions per output frame.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio/ModPlayer.h"
#include "base/FileSystem.h"
#include "base/LittleEndian.h"

using namespace vantrel;

namespace {

int usage() {
    std::fprintf(stderr, "usage: vantrel-modrender MODULE [--seconds N] [--out FILE.wav]\n");
    return 2;
}

std::vector<uint8_t> wavBytes(const std::vector<int16_t>& frames) {
    std::vector<uint8_t> out;
    const uint32_t dataBytes = static_cast<uint32_t>(frames.size() * 2);
    putTag(out, "RIFF");
    putLittleEndian32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittleEndian32(out, 16);
    putLittleEndian16(out, 1);
    putLittleEndian16(out, 2);
    putLittleEndian32(out, 22050);
    putLittleEndian32(out, 22050 * 4);
    putLittleEndian16(out, 4);
    putLittleEndian16(out, 16);
    putTag(out, "data");
    putLittleEndian32(out, dataBytes);
    for (int16_t v : frames) putLittleEndian16(out, static_cast<uint16_t>(v));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string module, outPath;
    double seconds = 60;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            outPath = argv[++i];
        } else if (module.empty() && argv[i][0] != '-') {
            module = argv[i];
        } else {
            return usage();
        }
    }
    if (module.empty() || seconds <= 0) return usage();

    ModPlayer player(nullptr, 2);
    if (!player.loadMod(module)) {
        std::fprintf(stderr, "vantrel-modrender: cannot read <%s>\n", module.c_str());
        return 1;
    }
    player.start();  // with the fade-in the game hears

    const int64_t frames = static_cast<int64_t>(seconds * 22050);
    std::vector<int16_t> recording;
    if (!outPath.empty()) recording.reserve(static_cast<size_t>(frames) * 2 + ModPlayer::BlockFrames * 2);
    int64_t rendered = 0;
    while (rendered < frames) {
        player.renderBlock();
        if (!outPath.empty()) recording.insert(recording.end(), player.outputBlock.begin(), player.outputBlock.end());
        rendered += ModPlayer::BlockFrames;
    }
    std::printf("%lld frames (%.1f s) rendered; the song is at order %d, row %d\n", static_cast<long long>(rendered),
                static_cast<double>(rendered) / 22050, player.orderPosition, player.row);
    if (!outPath.empty()) {
        recording.resize(static_cast<size_t>(frames) * 2);
        if (!fs_platform::writeFileAtomically(outPath, wavBytes(recording))) {
            std::fprintf(stderr, "vantrel-modrender: cannot write <%s>\n", outPath.c_str());
            return 1;
        }
    }
    return 0;
}
