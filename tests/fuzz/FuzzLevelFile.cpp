// The level file reader, plain and scrambled, and what the game does with what it
// read: the mission text, the diagnostics, every vehicle tapped on every brick,
// some frames of driving, drawing, and the level written back and read again.
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "base/InputState.h"
#include "data/Item.h"
#include "data/ItemCollection.h"
#include "data/ItemPack.h"
#include "graphics/Bitmap.h"
#include "graphics/BrickImage.h"
#include "graphics/SharedConstants.h"
#include "play/Level.h"
#include "play/LevelDiagnostics.h"
#include "play/MissionText.h"
#include "tools/datagen/Catalogue.h"

namespace vantrel {

namespace {

// The game's catalogue with plain coloured bricks, so that the generated levels
// find their items.
struct Catalogue {
    ItemCollection items;
    std::unique_ptr<BrickImage> emptyBrick;

    static std::unique_ptr<BrickImage> brick(Color565 colour, int32_t id) {
        BitmapHandle bitmap = Bitmap::create(CellSize, CellSize);
        bitmap->fill(colour);
        bitmap->setPixel(0, 0, TransparentKey);
        auto image = std::make_unique<BrickImage>();
        image->loadFromBitmap(std::move(bitmap), id);
        return image;
    }

    Catalogue() {
        for (const catalogue::Pack& packEntry : catalogue::Packs) {
            auto pack = std::make_unique<ItemPack>();
            for (const catalogue::Entry& entry : catalogue::Items) {
                if (std::string(entry.pack) != packEntry.name) continue;
                const bool vehicle = entry.section == catalogue::Section::Vehicle;
                auto item = std::make_unique<Item>(entry.name, vehicle ? Item::Section::Vehicle : Item::Section::Background,
                                                   entry.surface);
                for (int k = 0; k < entry.length; ++k) {
                    const int32_t id = entry.firstBrickId + k;
                    item->addFile(std::string("Kwix_Level\\") + catalogue::brickFileName(entry, k), id);
                    item->addImage(pack->addBrick(brick(static_cast<Color565>(0x1234 + id * 77), id)));
                }
                item->setFirstBrickId(entry.firstBrickId);
                pack->addItem(std::move(item));
            }
            items.addPack(std::move(pack));
        }
        emptyBrick = brick(TransparentKey, 0);
    }
};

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
    static Catalogue catalogue;
    const LevelResources resources{&catalogue.items, catalogue.emptyBrick.get(), nullptr};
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
