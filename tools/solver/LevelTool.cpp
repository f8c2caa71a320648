/*
 * The constructor splits the command line into a root directory, the program's own options and the
 * level paths, and records whether it could be read. start() must run before any level is loaded,
 * because it installs the platform and fills items_, which resources() hands to every level.
 * forEachLevel loads each path in order, and forEachBoard wraps it by turning each Level into a
 * Board.
 */
#include "tools/solver/LevelTool.h"

#include <algorithm>
#include <iostream>

#include "base/Platform.h"
#include "play/LevelPosition.h"
#include "tools/solver/LevelBoard.h"

namespace vantrel {

namespace solver {

LevelTool::LevelTool(const char* name, int argc, char** argv, const std::vector<std::string>& ownOptions,
                     const std::vector<std::string>& optionsWithValue)
    : name_(name), root_(executableDirectory()) {
    auto listed = [](const std::vector<std::string>& list, const std::string& a) {
        return std::find(list.begin(), list.end(), a) != list.end();
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // --root and the options that take a value use the next argument; when that argument is
        // missing, the line is unreadable and parsing stops.
        if (a == "--root" || listed(optionsWithValue, a)) {
            if (i + 1 >= argc) {
                readable_ = false;
                break;
            }
            if (a == "--root")
                root_ = argv[++i];
            else
                options_.emplace_back(a, argv[++i]);
        } else if (listed(ownOptions, a)) {
            options_.emplace_back(a, std::string());
        } else if (a.rfind("--", 0) == 0) {
            readable_ = false;
        } else {
            // Everything else, including an argument with a single dash, is taken as a level path.
            levels_.push_back(a);
        }
    }
    if (levels_.empty()) readable_ = false;
}

LevelTool::~LevelTool() {
    // The platform is cleared only if start() installed it.
    if (platformSet_) setPlatform(nullptr);
}

bool LevelTool::start() {
    // The platform's directory is the root joined with the program's name.
    platform_ = std::make_unique<ToolPlatform>(name_.c_str(), root_ + "/" + name_);
    setPlatform(platform_.get());
    platformSet_ = true;
    return loadItemsWithoutPictures(items_);
}

int LevelTool::forEachBoard(const std::function<bool(const std::string& path, const Board& board)>& use) {
    return forEachLevel([&use](const std::string& path, const Level& level) { return use(path, boardOfLevel(level)); });
}

int LevelTool::forEachLevel(const std::function<bool(const std::string& path, const Level& level)>& use,
                            std::ostream& errors) {
    int status = 0;
    for (const std::string& path : levels_) {
        Level level;
        // Each level is loaded fresh with only the item packs as resources; a failed load sets
        // status to 1, and the remaining levels are still tried.
        if (!level.loadLevel(path, resources())) {
            errors << path << ": cannot read the level\n";
            status = 1;
        } else if (!use(path, level)) {
            status = 1;
        }
    }
    return status;
}

LevelResources LevelTool::resources() {
    LevelResources resources;
    resources.items = &items_;
    return resources;
}

}  // namespace solver

}  // namespace vantrel
