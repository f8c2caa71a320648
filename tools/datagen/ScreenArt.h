// The screen pictures of "Kwix": backgrounds, message screens, splash pictures and
// the two masks, each drawn for the 240 x 320 screen and the controls that the
// screens put on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/datagen/Art.h"

namespace vantrel {

namespace screenart {

enum class Format { Png, Jpeg };

struct Picture {
    std::string file;      // name in "Kwix"
    Format format = Format::Png;
    bool scrambled = false;  // written with every byte XORed with the picture key
    std::unique_ptr<art::Canvas> canvas;
};

// i_splash, a_splash, intro, credits, textscreen, atires, congrat, lost, game, lev,
// level, paused and panlev, in that order.
std::vector<Picture> makePictures();

}  // namespace screenart

}  // namespace vantrel
