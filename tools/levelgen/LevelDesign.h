// A level as the generator designs it: the background item and facing of every
// cell, the vehicles and the time limit; written to a file by the game's own
// level writer.
#pragma once

#include <string>
#include <vector>

#include "tools/datagen/Catalogue.h"
#include "play/Solver.h"

namespace vantrel {

class ItemCollection;

namespace levelgen {

constexpr int Rows = 13;
constexpr int Cols = 12;

struct Cell {
    int brickId = 100;  // first brick id of a background item
    int direction = 0;
};

struct PlacedVehicle {
    int brickId = 500;  // first brick id of a vehicle item
    int row = 0;        // top-left cell
    int col = 0;
    int direction = 0;  // Up 0, Right 1, Down 2, Left 3
    bool stolen = false;
};

struct LevelDesign {
    Cell cells[Rows][Cols];
    std::vector<PlacedVehicle> vehicles;
    int timeLimitSeconds = 50;
};

// The catalogue entry of a first brick id; null when there is none.
const catalogue::Entry* itemById(int brickId);

// The level as the solver sees it.
solver::Board toBoard(const LevelDesign& design);

// Builds the level on the game's board from the items (which must know their
// first brick ids) and saves it, scrambled or plain. False with a reason.
bool saveLevel(const LevelDesign& design, ItemCollection& items, const std::string& path, bool scrambled,
               std::string& error);

}  // namespace levelgen

}  // namespace vantrel
