// A level as the generator designs it: the background item and facing of every
// cell, the vehicles and the time limit, put on the game's board by the board's
// own operations (and saved, when wanted, by its level writer).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "play/Solver.h"

namespace vantrel {

class Level;
struct LevelResources;

namespace levelgen {

constexpr int Rows = solver::Rows;
constexpr int Cols = solver::Cols;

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

// The level as the solver sees it (items of DesignBricks.h only).
solver::Board toBoard(const LevelDesign& design);

// Empties the level and builds the design on it from the resources' items
// (which must know their first brick ids), as if it had been read from the file
// at path. False with a reason (a brick id that no item has).
bool buildLevel(const LevelDesign& design, const LevelResources& resources, const std::string& path, Level& level,
                std::string& error);

}  // namespace levelgen

}  // namespace vantrel
