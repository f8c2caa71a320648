/*
 * Runs the editor's logical checks on a level: there must be vehicles, at least one of them marked
 * to be stolen, no overlapping vehicles, no vehicle on a non-coverable background, at least one
 * exit, and every vehicle to be stolen lined up with an exit. Each failed check appends one error
 * line to a report in the fonts' markup, and every check runs even after one fails. The vehicle
 * checks run only when there is at least one vehicle, and the exit-alignment check only when there
 * is at least one exit. The closing text depends on whether anything failed.
 */
#include "play/LevelDiagnostics.h"

#include "play/Level.h"

namespace vantrel {

namespace {

bool anyVehicleToBeStolen(const Level& level) {
    for (int32_t i = 0; i < level.vehicleCount(); ++i) {
        if (level.vehicleAt(i)->role == RoleToBeStolen) return true;
    }
    return false;
}

// A vehicle facing Up or Down stands in front of an exit in its column, one
// facing Right or Left in front of an exit in its row, on either side of it.
bool inFrontOfAnExit(const Level& level, const Piece& vehicle) {
    // Only the cell of the vehicle's top-left pixel is compared, so any exit in that row or column
    // counts, however far away and whatever lies between.
    const CellPos anchor = cellOfPixel(level.boardRect(), vehicle.x, vehicle.y);
    const bool vertical = vehicle.direction == Direction::Up || vehicle.direction == Direction::Down;
    for (const ExitCell& exit : level.exits()) {
        if (vertical ? exit.column == anchor.column : exit.row == anchor.row) return true;
    }
    return false;
}

}  // namespace

bool diagnose(Level& level, std::string& out) {
    // Rebuilt first so the overlap and coverage checks see the vehicles where they stand now.
    level.buildOccupancy();
    const OccupancyMap& map = level.occupancy();

    std::string report = "#l";
    bool passed = true;
    // Appends a line and clears passed without stopping, so the report lists every failure.
    auto fail = [&](const char* line) {
        report += line;
        passed = false;
    };

    if (level.vehicleCount() == 0) {
        fail("-#rerror: #lthere are no vehicles in your level.  Please add some by pressing the (+) Add button.\n");
    } else {
        if (!anyVehicleToBeStolen(level))
            fail("-#rerror: #lthere are no vehicles to be stolen in your level.  Mark a vehicle to be stolen by "
                 "pressing the exclamation mark (!) button.\n");
        if (map.anyCellWith(CellOverlap)) fail("-#rerror: #lthere are overlapping vehicles in your level.\n");
        if (map.anyCellWith(CellNonCoverable, CellCovered | CellOverlap))
            fail("-#rerror: #lthere are vehicles positioned on non-coverable background items.\n");
    }

    if (level.exits().empty()) {
        fail("-#rerror: #lthere are no exits in your level.  Please add some.\n");
    } else {
        for (int32_t i = 0; i < level.vehicleCount(); ++i) {
            const Piece* vehicle = level.vehicleAt(i);
            if (vehicle->role != RoleToBeStolen || inFrontOfAnExit(level, *vehicle)) continue;
            // The break keeps this message from repeating when several vehicles to be stolen are
            // out of line.
            fail("-#rerror: #lnot all vehicles to be stolen are in front of an exit.\n");
            break;
        }
    }

    if (passed)
        report += "\nAll Clear!\nThe level you designed passed the logical tests.\n\n#bTap the screen to continue.";
    else
        report += "\n#rToo bad... #lYour level did not pass all tests.\n\n#bTap the screen to return and fix the problem.";
    // out is written only once the whole report is complete.
    out = report;
    return passed;
}

}  // namespace vantrel
