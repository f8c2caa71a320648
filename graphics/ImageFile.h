// Loading picture files (PNG, JPEG, BMP; plain or scrambled) into 16-bit bitmaps.
#pragma once

#include <string>

#include "graphics/Bitmap.h"

namespace vantrel {

// The one entry point for every picture of the game. A relative path is looked
// for under the program directory only, a full path as it stands; the file is
// decoded plain and then unscrambled. When both fail it shows "error: cannot load
// file <%s>. Please re-install the product." and stops the program. Returns null
// on failure.
BitmapHandle loadImageFile(const std::string& path);

}  // namespace vantrel
