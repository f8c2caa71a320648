// Writes pictures as PNG, JPEG or BMP files through the system's image library:
// the runner's screenshots, the data generator's pictures and the tests' own
// picture files.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ImageKind.h"

namespace vantrel {

// rgb: the top row's first pixel, three bytes a pixel (red, green, blue); pitch:
// bytes from one row to the next. path is a path of this system. False when the
// file cannot be written or the kind is unknown.
bool writePictureFile(const std::string& path, ImageKind kind, int32_t width, int32_t height, const uint8_t* rgb,
                      int32_t pitch, int jpegQuality = 92);

}  // namespace vantrel
