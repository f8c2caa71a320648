#include "play/LevelSharing.h"

#include "data/ItemCollection.h"
#include "play/Level.h"

namespace vantrel {

namespace {

// Every brick id names an item of the catalogue: only then does the level made
// from the numbers hold them all (the reader leaves unknown items out).
bool allItemsKnown(const LevelNumbers& numbers, const ItemCollection* items) {
    if (!items) return false;
    for (const LevelCellNumbers& cell : numbers.cells)
        if (!items->itemByBrickId(cell.brickId)) return false;
    for (const LevelVehicleNumbers& vehicle : numbers.vehicles)
        if (!items->itemByBrickId(vehicle.brickId)) return false;
    return true;
}

}  // namespace

bool levelCode(const Level& level, std::string& code, std::string& reason) {
    const LevelNumbers numbers = level.numbers();
    if (!allItemsKnown(numbers, level.resources().items)) {
        reason = "This level has a piece that is not among the game's items.";
        return false;
    }
    return encodeLevelCode(numbers, code, reason);
}

LevelCodeFault openLevelCode(std::string_view text, const std::string& path, const LevelResources& resources,
                             Level& level, std::string& reason, const Rect& area) {
    LevelNumbers numbers;
    const LevelCodeFault fault = decodeLevelCode(text, numbers, reason);
    if (fault != LevelCodeFault::None) return fault;
    if (!allItemsKnown(numbers, resources.items)) {
        reason = "This level code has a piece that this game does not have.";
        return LevelCodeFault::UnknownItem;
    }
    level.createLevel(path, numbers, resources, area);
    return LevelCodeFault::None;
}

}  // namespace vantrel
