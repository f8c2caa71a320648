// The level file reader, plain and scrambled, and what the game does with what it
// read: the mission text, the diagnostics, every vehicle tapped on every brick,
// some frames of driving, drawing, and the level written back and read again.
#include <memory>
#include <string>
#include <vector>

#include "FuzzCatalogue.h"
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "base/InputState.h"
#include "graphics/SharedConstants.h"
#include "play/Level.h"
#include "play/LevelDiagnostics.h"
#include "play/MissionText.h"

namespace vantrel {

namespace {

void tapAt(Level& level, int32_t x, int32_t y) {
    inputState.penDown = true;
    inputState.penX = x;
    inputState.penY = y;
    level.handleTap();
    inputState.penDown = false;
    level.handleTap();
}

void play(Level& level) {
    std::vector<uint16_t> frame(static_cast<size_t>(ScreenWidth) * ScreenHeight);
    level.draw(frame.data(), DrawAll, 255, false);
    const int32_t vehicles = std::min(level.vehicleCount(), 12);
    for (int32_t v = 0; v < vehicles; ++v) {
        const Piece* vehicle = level.vehicleAt(v);
        const int32_t bricks = std::min(vehicle->length(), 8);
        for (int32_t b = 0; b < bricks; ++b) {
            int32_t bx = 0, by = 0;
            vehicle->brickPosition(b, bx, by);
            tapAt(level, bx + CellSize / 2, by + CellSize / 2);
        }
        for (int32_t f = 0; f < 8; ++f) {
            level.stepVehicles(frame.data());
            level.animateVehicles();
            level.updateExitsAndCheckWon();
        }
    }
    for (int32_t f = 0; f < 40; ++f) {
        level.stepVehicles(frame.data());
        level.animateVehicles();
        level.updateExitsAndCheckWon();
    }
    level.draw(frame.data(), DrawDirtyBackgroundAndVehicles, 128, false);
}

}  // namespace

void fuzzLevelFile(const uint8_t* data, size_t size) {
    static FuzzCatalogue catalogue;
    const LevelResources resources = catalogue.resources();
    if (size == 0) return;

    // An odd first byte scrambles the rest, so that the fuzzer works on the text
    // of scrambled files too; an even one passes it on as it is.
    std::vector<uint8_t> file;
    if (data[0] & 1) {
        const std::string marker = ScrambleMarker;
        file.assign(marker.begin(), marker.end());
        for (size_t i = 1; i < size; ++i) file.push_back(data[i] ^ scrambleKey);
    } else {
        file.assign(data + 1, data + size);
    }
    const std::string path = fuzz_support::scratchFile("level.lvl");
    if (!fuzz_support::writeBytes(path, file.data(), file.size())) return;

    // Taps on vehicles may play horn cues whose files are missing here, which
    // asks the game to stop; that is no concern of the reader.
    const bool wasRunning = appRunning;
    // A file that fails part way is played as far as it was read, as the game
    // does: its mission text, the editor's diagnostics, play and the editor's save.
    Level level;
    level.loadLevel(path, resources);
    (void)missionText(level);
    std::string report;
    (void)diagnose(level, report);
    play(level);
    const std::string copy = fuzz_support::scratchFile("copy.lvl");
    if (level.saveAs(copy)) {
        Level again;
        again.loadLevel(copy, resources);
    }
    resetInputState();
    appRunning = wasRunning;
}

}  // namespace vantrel
