// The button pictures: three bands of the control's size stacked vertically, the
// normal look, the pressed (or switched on) look, and a dimmed look that is never
// shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/datagen/Art.h"

namespace vantrel {

namespace buttonart {

struct ButtonPicture {
    std::string file;  // name in "Kwix"
    std::string role;  // what it does, for the contact sheet
    int width = 0;     // the control's width and height; the picture is 3 x as tall
    int height = 0;
    std::unique_ptr<art::Canvas> canvas;
};

// "but_01.png" .. "but_28.png" in order.
std::vector<ButtonPicture> makeButtons();
// "resume.png": the pause screen's button, the width of the screen.
ButtonPicture makeResume();

// The normal look of the menu's level arrows (at their controls' size from the
// current origin; direction -1 previous, +1 next). The menu background carries them, since the
// arrows draw themselves only when they are pressed or released.
void drawLevelArrow(cairo_t* cr, int direction);

// The colour the button corners show: the flat colour of the strips that the
// screens put under their buttons.
constexpr art::Rgb ButtonGround = art::pal::Panel;

}  // namespace buttonart

}  // namespace vantrel
