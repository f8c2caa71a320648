#include "tools/datagen/IconArt.h"

#include <cstring>

#include "tools/datagen/BrickArt.h"
#include "tools/datagen/Catalogue.h"

namespace iconart {

namespace {

using art::Canvas;

constexpr int Scale = 2;
constexpr int Cell = brickart::Cell * Scale;  // 40
constexpr int Origin = (Size - 3 * Cell) / 2;  // the 3 x 3 cells sit in the middle
constexpr double Corner = 24.0;

std::unique_ptr<Canvas> strip(const char* name) {
    for (const catalogue::Entry& item : catalogue::Items)
        if (std::strcmp(item.name, name) == 0) return brickart::makeItemStrip(item);
    return nullptr;
}

// Copies a strip at Scale times its size, pixel for pixel, leaving out the
// bricks' transparent magenta.
void blit(const Canvas& from, Canvas& to, int x, int y) {
    for (int sy = 0; sy < from.height(); ++sy) {
        for (int sx = 0; sx < from.width(); ++sx) {
            const uint32_t p = from.pixel(sx, sy) | 0xFF000000u;
            if ((p & 0xFFFFFFu) == 0xFF00FFu) continue;
            for (int k = 0; k < Scale * Scale; ++k) to.setPixel(x + sx * Scale + k % Scale, y + sy * Scale + k / Scale, p);
        }
    }
}

}  // namespace

std::unique_ptr<Canvas> makeIcon() {
    // Rows from the top: the exit between two roofs, then the road between kerbs.
    const char* const cells[3][3] = {
        {"rooftop", "exit", "building"},
        {"curb", "road", "lamp"},
        {"sidewalk", "road", "hydrant"},
    };
    auto icon = std::make_unique<Canvas>(Size, Size, true);
    cairo_t* cr = icon->cr();
    art::fillRect(cr, 0, 0, Size, Size, art::pal::AsphaltDark);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            auto brick = strip(cells[row][col]);
            if (!brick) return nullptr;
            blit(*brick, *icon, Origin + col * Cell, Origin + row * Cell);
        }
    }
    art::glow(cr, Size / 2.0, Origin + Cell / 2.0, Cell * 0.9, art::pal::NeonGreen, 0.35);
    auto taxi = strip("taxi");
    if (!taxi) return nullptr;
    blit(*taxi, *icon, Origin + Cell, Origin + Cell + Cell / 4);

    // The rounded tile: clear the corners, then a neon rim.
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, Size, Size);
    art::roundedRect(cr, 2, 2, Size - 4, Size - 4, Corner);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    art::roundedRect(cr, 4, 4, Size - 8, Size - 8, Corner - 2);
    art::neonStroke(cr, art::pal::NeonCyan, 1.6, 0.6);
    cairo_new_path(cr);
    return icon;
}

}  // namespace iconart
