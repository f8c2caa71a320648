// Writing the generated pictures: PNG through Cairo, JPEG through SDL2_image and
// 24-bit BMP by hand, each optionally scrambled with the game's picture key.
#pragma once

#include <string>

#include "tools/datagen/Art.h"

namespace vantrel {

namespace imagewriter {

enum class Scramble { No, Yes };

// Each returns false after printing the reason to stderr.
bool writePng(const art::Canvas& canvas, const std::string& path, Scramble scramble = Scramble::No);
bool writeJpeg(const art::Canvas& canvas, const std::string& path, Scramble scramble = Scramble::No);
// A 24-bit uncompressed BMP; with alpha canvases the colour is taken as is
// (callers flatten their pictures first).
bool writeBmp(const art::Canvas& canvas, const std::string& path);

// XORs every byte of a file with the picture scramble key, in place.
bool scrambleFile(const std::string& path);

// Creates a directory (and its parents); true when it exists afterwards.
bool makeDirectory(const std::string& path);

}  // namespace imagewriter

}  // namespace vantrel
