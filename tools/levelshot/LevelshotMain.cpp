// vantrel-levelshot: draws levels with the game's own board drawing into PNG
// pictures of the 240 x 320 screen, to look at what the level generator made.
//
//   vantrel-levelshot [--root DIR] LEVEL OUT.png [LEVEL OUT.png ...]
#include <iostream>
#include <string>
#include <vector>

#include "base/Platform.h"
#include "data/ItemCollection.h"
#include "graphics/BrickImage.h"
#include "graphics/Display.h"
#include "graphics/Primitives.h"
#include "platform/ToolPlatform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "play/Level.h"

using namespace vantrel;

// Arguments other than --root and its value are taken as pairs of level file and picture path; a
// --root with no value after it counts as one of those arguments.
int main(int argc, char** argv) {
    std::string root = executableDirectory();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--root" && i + 1 < argc) root = argv[++i];
        else args.push_back(a);
    }
    if (args.empty() || args.size() % 2 != 0) {
        std::cerr << "usage: vantrel-levelshot [--root DIR] LEVEL OUT.png [LEVEL OUT.png ...]\n";
        return 2;
    }
    ToolPlatform tool("vantrel-levelshot", root + "/vantrel-levelshot");
    setPlatform(&tool);
    // The display is set to 240 x 320, the size of the frame buffer below, which holds one 16-bit
    // value per pixel.
    setDisplayForTesting(DisplayInfo{240, 320, 2, 480, 16, 0});
    ItemCollection items;
    BrickImage empty;
    if (!items.loadPacks() || !items.loadBricks() || !empty.load("Kwix_level\\empty.bmp", 0)) {
        // On a failed load, the display and platform set above are undone before returning 1.
        resetDisplay();
        setPlatform(nullptr);
        return 1;
    }
    int status = 0;
    std::vector<uint16_t> frame(240 * 320, 0);
    for (size_t i = 0; i < args.size(); i += 2) {
        Level level;
        LevelResources resources;
        resources.items = &items;
        resources.emptyBrick = &empty;
        if (!level.loadLevel(args[i], resources)) {
            std::cerr << args[i] << ": cannot read the level\n";
            status = 1;
            // A level that fails sets status 1, but the remaining pairs are still drawn.
            continue;
        }
        std::fill(frame.begin(), frame.end(), 0);
        level.draw(frame.data(), 0, 255, false);
        // Vehicles to be stolen start a blink; show them whole.
        for (int v = 0; v < level.vehicleCount(); ++v) level.vehicleAt(v)->setAlpha(255);
        // The same frame is drawn into twice, with argument 0 and then 2, the second pass after
        // every vehicle is made fully opaque.
        level.draw(frame.data(), 2, 255, false);
        if (!writePicturePng(frame, 240, 320, args[i + 1])) {
            std::cerr << args[i + 1] << ": cannot write\n";
            status = 1;
        }
    }
    resetDisplay();
    setPlatform(nullptr);
    return status;
}
