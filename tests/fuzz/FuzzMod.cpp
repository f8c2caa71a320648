// The MOD loader, then some blocks of the player, so that damaged loops, periods,
// speeds and effect values are all played.
#include "FuzzTargets.h"
#include "audio/ModPlayer.h"

namespace vantrel {

void fuzzMod(const uint8_t* data, size_t size) {
    ModPlayer player(nullptr, 2);
    player.loadBytes(std::vector<uint8_t>(data, data + size));
    if (!player.start()) return;
    // Quick rows (until the module sets its own speed), so that a few blocks reach
    // some dozen rows of the patterns with ticks between them.
    player.speed = 2;
    player.tempo = 255;
    int16_t left = 0, right = 0;
    for (int frame = 0; frame < 3 * ModPlayer::BlockFrames && player.nextFrame(left, right); ++frame) {
    }
    // Jumping back to the start and fading out play through the same tables.
    player.restartSong();
    player.stop();
    for (int frame = 0; frame < ModPlayer::BlockFrames && player.nextFrame(left, right); ++frame) {
    }
}

}  // namespace vantrel
