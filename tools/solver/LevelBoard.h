// What the solver's programs share: reading level files with the game's own
// readers into the solver's board, and the start-up of a program that does so
// for the levels named on its command line.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/ItemCollection.h"
#include "platform/ToolPlatform.h"
#include "play/Solver.h"

namespace vantrel {

namespace solver {

// Loads the item packs of "Kwix_Level" under the program directory and gives every
// item the id of its first brick, which the game learns when it loads the brick
// pictures; the tools need no pictures. False after a message.
bool loadItemsWithoutPictures(ItemCollection& items);

// Loads the level file (plain or scrambled) with the items; false with a reason.
bool loadBoard(const std::string& path, ItemCollection& items, Board& out, std::string& error);

// Screen point of the centre of a board cell.
int cellCentreX(int col);
int cellCentreY(int row);

// A program over level files: its platform under the program directory (the one
// it runs from, or --root DIR) and the item packs, for as long as it lives.
class LevelTool {
public:
    // Reads --root DIR and the level paths from the command line, and the
    // program's own options: flags (ownOptions) and options followed by a value
    // (optionsWithValue), kept in order for the program to read.
    LevelTool(const char* name, int argc, char** argv, const std::vector<std::string>& ownOptions,
              const std::vector<std::string>& optionsWithValue);
    ~LevelTool();
    LevelTool(const LevelTool&) = delete;
    LevelTool& operator=(const LevelTool&) = delete;

    // False when the command line cannot be read (an unknown option, an option
    // without its value, no level).
    bool commandLineRead() const { return readable_; }
    // The program's own options as given: name, then its value when it takes one.
    const std::vector<std::pair<std::string, std::string>>& options() const { return options_; }
    const std::vector<std::string>& levels() const { return levels_; }

    // Sets the platform and loads the packs; false after a message.
    bool start();
    // The board of a level file; false with a reason.
    bool board(const std::string& path, Board& out, std::string& error) { return loadBoard(path, items_, out, error); }

private:
    std::string name_;
    std::string root_;
    bool readable_ = true;
    bool platformSet_ = false;
    std::vector<std::pair<std::string, std::string>> options_;
    std::vector<std::string> levels_;
    std::unique_ptr<ToolPlatform> platform_;
    ItemCollection items_;
};

}  // namespace solver

}  // namespace vantrel
