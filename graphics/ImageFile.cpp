#include "graphics/ImageFile.h"

#include "base/FilePaths.h"
#include "base/InputState.h"
#include "base/MessageBox.h"
#include "graphics/ByteFilter.h"
#include "graphics/ConversionTables.h"
#include "graphics/ImageDecoder.h"

namespace vantrel {

namespace {

// A full path starts at the root of the file system. Anything else names a file
// below the program directory.
bool isFullPath(const std::string& path) { return !path.empty() && path[0] == '/'; }

}  // namespace

// The decoder here needs no window or device context, so there is nothing to
// obtain before decoding and nothing to give back afterwards.
BitmapHandle loadImageFile(const std::string& path) {
    const PixelMasks masks = Rgb565Masks;
    const bool dither = true;

    // The game's pictures come from its program directory, never from the folder
    // it happens to be started in: a relative name is only looked for there.
    std::string located = path;
    const bool found = isFullPath(path) || toProgramPath(located);

    // Scrambled files are told apart only by failing to decode in the clear.
    BitmapHandle bitmap;
    if (found) {
        XorFilter unscramble;
        bitmap = decodeImageFile(located, masks, dither, nullptr);
        if (!bitmap) bitmap = decodeImageFile(located, masks, dither, &unscramble);
    }

    if (!bitmap) {
        showMessage(formatMessage("error: cannot load file <%s>. Please re-install the product.", located));
        appRunning = false;
    }
    return bitmap;
}

}  // namespace vantrel
