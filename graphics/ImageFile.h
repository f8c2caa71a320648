// Loading picture files (PNG, JPEG, BMP; plain or scrambled) into 16-bit bitmaps.
#pragma once

#include <string>

#include "graphics/Bitmap.h"

// The one entry point for every picture of the game. Tries the path as given, then
// under the program directory, each plain and then unscrambled. When all fail it
// shows "error: cannot load file <%s>. Please re-install the product." and stops
// the program. Returns null on failure.
BitmapHandle loadImageFile(const std::string& path);
