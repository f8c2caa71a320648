/*
 * Draws pieces of night city scenery onto a caller's Cairo context at explicit coordinates. The
 * random pieces (sky, skyline, wet street, rain) each build their own Rng from the given seed, so
 * the same arguments always draw the same picture, and repeating a call reproduces it exactly.
 * Several helpers leave state changed on the context: rain sets line width and round caps, and
 * streetLamp leaves a 1.5 line width and its last colour. Only streetLamp's light cone and sideCar
 * undo their changes with save and restore. wetStreet, controlStrip and tyres assume a screen 240
 * pixels wide.
 */
#include "tools/datagen/Scenery.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace scenery {

using namespace art;

void nightSky(cairo_t* cr, double x, double y, double w, double h, uint32_t seed, int stars) {
    verticalGradient(cr, x, y, w, h, pal::Night, pal::Dusk);
    Rng rng(seed);
    for (int i = 0; i < stars; ++i) {
        // Stars fall only in the upper 70% of the area; floor snaps each to a whole pixel.
        const double sx = x + rng.range(0, w), sy = y + rng.range(0, h * 0.7);
        const double a = rng.range(0.25, 0.9);
        fillRect(cr, std::floor(sx), std::floor(sy), 1, 1, hex(0xDDE6FF), a);
    }
}

void skyline(cairo_t* cr, double x0, double x1, double baseY, double minHeight, double maxHeight,
             uint32_t seed, bool far) {
    Rng rng(seed);
    // Starting up to 10 pixels left of x0 lets the first building be cut by the left edge; the
    // last one likewise may run past x1.
    double x = x0 - rng.range(0, 10);
    const Rgb body = far ? hex(0x1C1838) : hex(0x0E0E1C);
    const Rgb edge = far ? hex(0x2A2450) : hex(0x1D1D33);
    while (x < x1) {
        const double w = std::round(rng.range(far ? 12 : 16, far ? 26 : 34));
        const double h = std::round(rng.range(minHeight, maxHeight));
        const double top = baseY - h;
        fillRect(cr, x, top, w, h, body);
        fillRect(cr, x, top, w, 1, edge);
        // Roof details: antenna or water tank now and then.
        const int detail = rng.below(5);
        if (detail == 0) fillRect(cr, x + w / 2, top - 6, 1, 6, edge);
        if (detail == 1) fillRect(cr, x + 3, top - 4, 6, 4, body);
        if (detail == 2 && !far) {
            fillRect(cr, x + w - 4, top - 8, 1, 8, edge);
            glow(cr, x + w - 3.5, top - 8, 3, pal::CopRed, 0.8);
        }
        // Windows: a grid, some lit in sodium, a few in cyan.
        const double ww = far ? 1 : 2, wh = far ? 1 : 2, sx = far ? 3 : 4, sy = far ? 3 : 5;
        // Windows start 3 below the roof and stay clear of the right side and base; a near
        // building 20 wide gets columns at x + 2, 6, 10 and 14.
        for (double wy = top + 3; wy + wh < baseY - 1; wy += sy) {
            for (double wx = x + 2; wx + ww < x + w - 1; wx += sx) {
                const double r = rng.uniform();
                // The extra draws for colour and alpha happen only for lit windows, so changing
                // any probability here shifts every later building of the same seed.
                if (r < (far ? 0.25 : 0.3)) {
                    const Rgb c = rng.uniform() < 0.8 ? pal::Sodium : pal::NeonCyan;
                    fillRect(cr, wx, wy, ww, wh, c, far ? 0.35 : rng.range(0.55, 0.95));
                }
            }
        }
        // Buildings touch, except for a 1-pixel gap about 30% of the time.
        x += w + (rng.uniform() < 0.3 ? 1 : 0);
    }
}

void streetLamp(cairo_t* cr, double x, double baseY, double height, int dir) {
    const double top = baseY - height;
    // The head hangs 0.28 of the pole's height out along dir, so dir = -1 mirrors the lamp.
    const double headX = x + dir * height * 0.28;
    // Cone of light on the ground.
    cairo_save(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, baseY + 6);
    cairo_pattern_add_color_stop_rgba(p, 0, pal::Sodium.r, pal::Sodium.g, pal::Sodium.b, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, pal::Sodium.r, pal::Sodium.g, pal::Sodium.b, 0.0);
    // The cone is 4 pixels wide under the head and spreads to 0.32 of the height on each side, 6
    // pixels below the ground line.
    cairo_move_to(cr, headX - 2, top + 3);
    cairo_line_to(cr, headX + 2, top + 3);
    cairo_line_to(cr, headX + height * 0.32, baseY + 6);
    cairo_line_to(cr, headX - height * 0.32, baseY + 6);
    cairo_close_path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // Pole and arm.
    setColor(cr, hex(0x2A2C38));
    cairo_rectangle(cr, x - 1, top, 2, height);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, x, top + 1);
    cairo_curve_to(cr, x, top - 3, headX - dir * 3, top - 2, headX, top + 1);
    cairo_stroke(cr);
    // Lamp head.
    glow(cr, headX, top + 3, height * 0.3, pal::Sodium, 0.7);
    roundedRect(cr, headX - 3.5, top, 7, 3, 1.2);
    setColor(cr, hex(0x3A3C48));
    cairo_fill(cr);
    fillRect(cr, headX - 2.5, top + 2.5, 5, 1.5, hex(0xFFE6A8));
}

void wetStreet(cairo_t* cr, double y, double h, uint32_t seed) {
    verticalGradient(cr, 0, y, 240, h, hex(0x16141E), hex(0x0B0B10));
    Rng rng(seed);
    // Reflections of windows, lamps and signs: soft vertical streaks that fade out
    // towards the viewer.
    for (int i = 0; i < 34; ++i) {
        // x stays within 0..238 so even a 2-pixel streak ends inside the 240-wide street.
        const double x = std::round(rng.range(0, 238));
        const double len = rng.range(h * 0.2, h * 0.7);
        const double r = rng.uniform();
        const Rgb c = r < 0.65 ? pal::Sodium : (r < 0.85 ? pal::NeonPink : pal::NeonCyan);
        const double w = rng.below(3) == 0 ? 2 : 1;
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + len);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, rng.range(0.25, 0.5));
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, p);
        // Segments 2 tall every 3 pixels leave 1-pixel gaps, each nudged sideways by (below(3) -
        // 1) half pixels; all of them are filled at once with the streak's single gradient.
        for (double yy = y; yy < y + len; yy += 3) {
            // Broken by the ripples of the wet surface.
            cairo_rectangle(cr, x + (rng.below(3) - 1) * 0.5, yy, w, 2);
        }
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

void rain(cairo_t* cr, double x, double y, double w, double h, uint32_t seed, int drops, double alpha) {
    Rng rng(seed);
    cairo_set_line_width(cr, 0.7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < drops; ++i) {
        const double dx = x + rng.range(0, w), dy = y + rng.range(0, h), len = rng.range(4, 9);
        setColor(cr, hex(0xA8B8E0), alpha * rng.range(0.4, 1.0));
        cairo_move_to(cr, dx, dy);
        // Every drop leans left by a quarter of its length.
        cairo_line_to(cr, dx - len * 0.25, dy + len);
        cairo_stroke(cr);
    }
}

void sideCar(cairo_t* cr, double x, double baseY, double length, Rgb colour, int dir) {
    cairo_save(cr);
    cairo_translate(cr, x, baseY);
    // With the origin on the ground under the car's centre and x scaled by dir, everything below
    // is drawn facing right with the front at +L/2; dir = -1 mirrors it. For length 72, H is 21.6.
    cairo_scale(cr, dir, 1);
    const double L = length, H = length * 0.3;
    // Headlight beam.
    cairo_pattern_t* beam = cairo_pattern_create_linear(L * 0.5, 0, L * 1.6, 0);
    cairo_pattern_add_color_stop_rgba(beam, 0, 1, 0.95, 0.75, 0.45);
    cairo_pattern_add_color_stop_rgba(beam, 1, 1, 0.95, 0.75, 0);
    cairo_move_to(cr, L * 0.49, -H * 0.45);
    cairo_line_to(cr, L * 1.6, -H * 1.0);
    cairo_line_to(cr, L * 1.6, H * 0.2);
    cairo_line_to(cr, L * 0.49, -H * 0.3);
    cairo_close_path(cr);
    cairo_set_source(cr, beam);
    cairo_fill(cr);
    cairo_pattern_destroy(beam);
    // Body and cabin.
    cairo_move_to(cr, -L * 0.5, -H * 0.2);
    cairo_line_to(cr, -L * 0.48, -H * 0.55);
    cairo_line_to(cr, -L * 0.25, -H * 0.62);
    cairo_line_to(cr, -L * 0.12, -H);
    cairo_line_to(cr, L * 0.15, -H);
    cairo_line_to(cr, L * 0.28, -H * 0.62);
    cairo_line_to(cr, L * 0.48, -H * 0.55);
    cairo_line_to(cr, L * 0.5, -H * 0.2);
    cairo_close_path(cr);
    setColor(cr, colour);
    cairo_fill(cr);
    // Windows.
    cairo_move_to(cr, -L * 0.22, -H * 0.62);
    cairo_line_to(cr, -L * 0.1, -H * 0.92);
    cairo_line_to(cr, L * 0.13, -H * 0.92);
    cairo_line_to(cr, L * 0.24, -H * 0.62);
    cairo_close_path(cr);
    setColor(cr, hex(0x1B2A44));
    cairo_fill(cr);
    // A thin strip in body colour splits the window into front and rear panes.
    fillRect(cr, L * 0.0, -H * 0.92, L * 0.02, H * 0.3, colour);
    // Highlight along the shoulder.
    fillRect(cr, -L * 0.46, -H * 0.55, L * 0.92, 1, mix(colour, hex(0xFFFFFF), 0.5), 0.7);
    // Wheels.
    for (double wx : {-L * 0.3, L * 0.3}) {
        cairo_arc(cr, wx, -H * 0.15, H * 0.28, 0, 2 * M_PI);
        setColor(cr, hex(0x08080A));
        cairo_fill(cr);
        cairo_arc(cr, wx, -H * 0.15, H * 0.13, 0, 2 * M_PI);
        setColor(cr, hex(0x6A6E7A));
        cairo_fill(cr);
    }
    // Lights.
    fillRect(cr, L * 0.46, -H * 0.5, L * 0.04, H * 0.14, hex(0xFFF6D0));
    // The red tail light and its glow sit at the rear, x = -L/2.
    fillRect(cr, -L * 0.5, -H * 0.5, L * 0.03, H * 0.14, pal::CopRed);
    glow(cr, -L * 0.5, -H * 0.45, H * 0.5, pal::CopRed, 0.5);
    cairo_restore(cr);
}

void paperSheet(cairo_t* cr, double x, double y, double w, double h, Rgb paper, double firstLine,
                double lineHeight, double marginX) {
    // Shadow.
    for (int i = 4; i >= 1; --i) {
        roundedRect(cr, x - i + 2, y - i + 3, w + 2 * i, h + 2 * i, 3 + i);
        setColor(cr, hex(0x000000), 0.12);
        cairo_fill(cr);
    }
    roundedRect(cr, x, y, w, h, 3);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    const Rgb top = mix(paper, hex(0xFFFFFF), 0.25);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, paper.r, paper.g, paper.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    if (lineHeight > 0) {
        // firstLine is an absolute y, not relative to the sheet; lines stop 2 pixels above the
        // bottom.
        for (double ly = firstLine; ly < y + h - 2; ly += lineHeight)
            fillRect(cr, x + 3, std::floor(ly), w - 6, 1, hex(0x9DB4D8), 0.28);
    }
    // marginX is an absolute x as well, snapped to a whole pixel.
    if (marginX > 0) fillRect(cr, std::floor(marginX), y + 2, 1, h - 4, hex(0xE05A6A), 0.35);
}

void controlStrip(cairo_t* cr, double y, double h, Rgb line, bool lineAtTop, double lineAlpha) {
    fillRect(cr, 0, y, 240, h, pal::Panel);
    // A zero or negative lineAlpha leaves just the flat strip.
    if (lineAlpha <= 0) return;
    const double ly = lineAtTop ? y : y + h - 1;
    fillRect(cr, 0, ly, 240, 1, line, lineAlpha);
    // A fainter second line, at 30% of the alpha, lies on the inner side of the edge line.
    fillRect(cr, 0, lineAtTop ? ly + 1 : ly - 1, 240, 1, line, lineAlpha * 0.3);
}

void tyres(cairo_t* cr, double top, bool asMask) {
    // Stacks of tyres lying flat, seen from the side: (x, width, tyres in the stack).
    struct Stack {
        double x, w;
        int count;
    };
    const Stack stacks[] = {{8, 22, 2}, {44, 20, 1}, {70, 24, 2}, {112, 20, 1}, {140, 24, 2},
                            {184, 20, 1}, {210, 24, 2}};
    const double bottom = top + 18;
    for (const Stack& s : stacks) {
        for (int i = 0; i < s.count; ++i) {
            const double th = 8;
            // Each tyre is 8 tall, stacked up from the strip's foot: i = 0 lies at top + 9.5, i =
            // 1 at top + 1.5, inside the 18-pixel strip.
            const double y = bottom - (i + 1) * th - 0.5;
            roundedRect(cr, s.x, y, s.w, th, 3.5);
            // The mask needs only the silhouette, so tread and glow are skipped.
            if (asMask) {
                setColor(cr, hex(0xFFFFFF));
                cairo_fill(cr);
                continue;
            }
            cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + th);
            cairo_pattern_add_color_stop_rgb(p, 0, 0.20, 0.19, 0.22);
            cairo_pattern_add_color_stop_rgb(p, 0.5, 0.11, 0.10, 0.12);
            cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.05, 0.06);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            // Tread blocks and the fire's glow on the rubber.
            for (double tx = s.x + 3; tx < s.x + s.w - 2; tx += 3)
                fillRect(cr, tx, y + 1.5, 1, th - 3, hex(0x050506), 0.8);
            fillRect(cr, s.x + 2, y + 0.5, s.w - 4, 1, pal::SodiumDeep, 0.6);
        }
    }
}

}  // namespace scenery

}  // namespace vantrel
