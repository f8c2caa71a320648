#include "tools/datagen/IconArt.h"

#include <cstring>

#include "tools/datagen/BrickArt.h"
#include "tools/datagen/Catalogue.h"

namespace vantrel {

namespace iconart {

namespace {

using art::Canvas;

// Sizes are given for the 128-pixel icon and scaled with it.
constexpr double Corner = 24.0;

std::unique_ptr<Canvas> strip(const char* name) {
    for (const catalogue::Entry& item : catalogue::Items)
        if (std::strcmp(item.name, name) == 0) return brickart::makeItemStrip(item);
    return nullptr;
}

// Copies a strip at scale times its size, pixel for pixel, leaving out the
// bricks' transparent magenta.
void blit(const Canvas& from, Canvas& to, int x, int y, int scale) {
    for (int sy = 0; sy < from.height(); ++sy) {
        for (int sx = 0; sx < from.width(); ++sx) {
            const uint32_t p = from.pixel(sx, sy) | 0xFF000000u;
            if ((p & 0xFFFFFFu) == 0xFF00FFu) continue;
            for (int k = 0; k < scale * scale; ++k) to.setPixel(x + sx * scale + k % scale, y + sy * scale + k / scale, p);
        }
    }
}

}  // namespace

std::unique_ptr<Canvas> makeIcon(int size) {
    if (size < 64) {
        auto large = makeIcon(Size);
        if (!large) return nullptr;
        auto icon = std::make_unique<Canvas>(size, size, true);
        cairo_t* cr = icon->cr();
        cairo_save(cr);
        cairo_scale(cr, static_cast<double>(size) / Size, static_cast<double>(size) / Size);
        cairo_set_source_surface(cr, large->surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
        cairo_restore(cr);
        return icon;
    }
    const int scale = size / 64;
    const int cell = brickart::Cell * scale;
    const int origin = (size - 3 * cell) / 2;  // the 3 x 3 cells sit in the middle
    const double f = static_cast<double>(size) / Size;

    // Rows from the top: the exit between two roofs, then the road between kerbs.
    const char* const cells[3][3] = {
        {"rooftop", "exit", "building"},
        {"curb", "road", "lamp"},
        {"sidewalk", "road", "hydrant"},
    };
    auto icon = std::make_unique<Canvas>(size, size, true);
    cairo_t* cr = icon->cr();
    art::fillRect(cr, 0, 0, size, size, art::pal::AsphaltDark);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            auto brick = strip(cells[row][col]);
            if (!brick) return nullptr;
            blit(*brick, *icon, origin + col * cell, origin + row * cell, scale);
        }
    }
    art::glow(cr, size / 2.0, origin + cell / 2.0, cell * 0.9, art::pal::NeonGreen, 0.35);
    auto taxi = strip("taxi");
    if (!taxi) return nullptr;
    blit(*taxi, *icon, origin + cell, origin + cell + cell / 4, scale);

    // The rounded tile: clear the corners, then a neon rim.
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, size, size);
    art::roundedRect(cr, 2 * f, 2 * f, size - 4 * f, size - 4 * f, Corner * f);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    art::roundedRect(cr, 4 * f, 4 * f, size - 8 * f, size - 8 * f, (Corner - 2) * f);
    art::neonStroke(cr, art::pal::NeonCyan, 1.6 * f, 0.6);
    cairo_new_path(cr);
    return icon;
}

}  // namespace iconart

}  // namespace vantrel
