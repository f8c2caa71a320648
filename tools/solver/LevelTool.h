// The start-up that the solver's programs share: the command line (--root DIR,
// the program's own options, the level files), the platform under the program
// directory and the item packs, and the walk over the levels named.
#pragma once

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/ItemCollection.h"
#include "platform/ToolPlatform.h"
#include "play/Level.h"
#include "play/Solver.h"

namespace vantrel {

namespace solver {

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
    // Hands the board of every level named on the command line to use, in
    // order; a level that cannot be read is reported on standard output
    // ("PATH: reason") and skipped. 0 when every level was read and used
    // successfully, else 1.
    int forEachBoard(const std::function<bool(const std::string& path, const Board& board)>& use);
    // The same over the game's Level of every level named; a level that cannot
    // be read is reported on the stream given.
    int forEachLevel(const std::function<bool(const std::string& path, const Level& level)>& use,
                     std::ostream& errors = std::cout);
    // The item packs, for levels the program makes itself.
    LevelResources resources();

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
