/*
 * Draws the brick pictures for catalogue items: ground tiles as single cells, and vehicles as
 * strips several cells long that are later cut into cells. makeItemStrip looks the item's name up
 * in one of two static name-to-painter maps. A background painter draws straight onto an opaque
 * cell, using a seed hashed from the name, so a tile always gets the same grain. A vehicle painter
 * draws wheels and body on a transparent canvas, which flattenVehicle turns opaque, marking
 * uncovered pixels with the transparent colour. sliceBrick cuts cell k out of such a strip, and
 * makeEmptyBrick returns a cell filled entirely with the transparent colour.
 */
#include "tools/datagen/BrickArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace vantrel {

namespace brickart {

using namespace art;

namespace {

// Shorthand for the cell size as a double, so expressions such as C - 3 or C - 1 stay in floating
// point when passed to Cairo.
constexpr double C = Cell;

// ---------------------------------------------------------------- ground ---

uint32_t seedOf(const char* name) {
    // Hashes the name byte by byte: xor each byte into the state, then multiply by the prime, with
    // wraparound in 32 bits. Equal names always give equal seeds, which is what makes each tile's
    // grain repeatable between runs.
    uint32_t h = 2166136261u;
    for (const char* p = name; *p; ++p) h = (h ^ static_cast<uint8_t>(*p)) * 16777619u;
    return h;
}

// Fine grain for asphalt, concrete, gravel: small specks of lighter and darker tone.
void grain(cairo_t* cr, Rng& rng, Rgb light, Rgb dark, int count, double alpha) {
    // Each speck lands on a whole pixel inside the cell, because below(Cell) yields 0 to Cell-1.
    // Its alpha is the given alpha scaled by a random factor from 0.5 to 1, so specks vary in
    // strength.
    for (int i = 0; i < count; ++i) {
        const int x = rng.below(Cell), y = rng.below(Cell);
        fillRect(cr, x, y, 1, 1, rng.below(2) ? light : dark, alpha * rng.range(0.5, 1.0));
    }
}

// The base for most road tiles: a flat asphalt fill, then 46 specks from an Rng seeded with the
// tile's seed. The same tile name therefore always gets the same speckle.
void asphalt(cairo_t* cr, uint32_t seed) {
    fillRect(cr, 0, 0, C, C, pal::Asphalt);
    Rng rng(seed);
    grain(cr, rng, hex(0x3A3D48), hex(0x1A1B21), 46, 0.7);
}

// Road paint defaults to the marking colour at 0.92 alpha, so a little of the asphalt grain below
// still shows through.
void paint(cairo_t* cr, double x, double y, double w, double h, Rgb c = pal::Marking, double a = 0.92) {
    fillRect(cr, x, y, w, h, c, a);
}

void sidewalk(cairo_t* cr, uint32_t seed) {
    fillRect(cr, 0, 0, C, C, hex(0x545663));
    Rng rng(seed);
    grain(cr, rng, hex(0x686B78), hex(0x42444F), 30, 0.6);
    // Slab joints: a 2 x 2 grid of slabs per cell.
    setColor(cr, hex(0x3A3C46));
    // The joints at 0 and 10 are added as four rectangles and filled together in one cairo_fill.
    // The joints on the far edges come from the neighbouring cell's own lines at 0.
    cairo_rectangle(cr, 0, 0, C, 1);
    cairo_rectangle(cr, 0, 10, C, 1);
    cairo_rectangle(cr, 0, 0, 1, C);
    cairo_rectangle(cr, 10, 0, 1, C);
    cairo_fill(cr);
    // Warm light from the street lamps.
    setColor(cr, pal::Sodium, 0.06);
    // A 6% sodium tint over the whole cell, drawn last so it also warms the grain and the joints.
    cairo_rectangle(cr, 0, 0, C, C);
    cairo_fill(cr);
}

void grass(cairo_t* cr, uint32_t seed) {
    fillRect(cr, 0, 0, C, C, hex(0x1E3F26));
    Rng rng(seed);
    // 60 blades, each 1 wide and 1 or 2 tall, at floored positions so they sit on the pixel grid.
    for (int i = 0; i < 60; ++i) {
        const double x = rng.range(0, C), y = rng.range(0, C);
        setColor(cr, rng.below(2) ? hex(0x2F5E36) : hex(0x163020), 0.9);
        cairo_rectangle(cr, std::floor(x), std::floor(y), 1, rng.below(2) + 1);
        cairo_fill(cr);
    }
}

void water(cairo_t* cr, uint32_t seed, Rgb deep, Rgb shallow) {
    // The gradient runs from the shallow colour at the top to the deep colour at the bottom.
    verticalGradient(cr, 0, 0, C, C, shallow, deep);
    Rng rng(seed);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 7; ++i) {
        // Seven ripples spaced 3 apart, starting at 1.5, each jittered by up to 0.6. Their start x
        // runs from -4 to 12, and each curve is 7 wide, so some ripples are cut at the left edge
        // and some run past the right edge.
        const double y = 1.5 + i * 3 + rng.range(-0.6, 0.6);
        const double x = rng.range(-4, 12);
        setColor(cr, hex(0x6FA8FF), 0.35);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 2, y - 1, x + 4, y + 1, x + 7, y);
        cairo_stroke(cr);
    }
    // A street light mirrored in the water.
    for (int i = 0; i < 4; ++i) {
        // Four short bars stacked at y 3, 7, 11 and 15 near x 12, with alpha falling 0.55, 0.45,
        // 0.35, 0.25, so the reflection fades downward.
        setColor(cr, pal::Sodium, 0.55 - i * 0.1);
        cairo_rectangle(cr, 12 + rng.range(-1.5, 1.5), 3 + i * 4, rng.range(2, 4), 1);
        cairo_fill(cr);
    }
}

void roof(cairo_t* cr, uint32_t seed, Rgb base, Rgb edge) {
    // Filling the whole cell in the edge colour, then an inset of 1.5 in the base colour, leaves a
    // 1.5-wide parapet frame.
    fillRect(cr, 0, 0, C, C, edge);
    fillRect(cr, 1.5, 1.5, C - 3, C - 3, base);
    Rng rng(seed);
    // 24 stains in the base colour darkened by 35%, kept between 2 and 17 so they stay inside the
    // parapet.
    for (int i = 0; i < 24; ++i)
        fillRect(cr, 2 + rng.below(16), 2 + rng.below(16), 1, 1, mix(base, hex(0x000000), 0.35), 0.8);
    // Parapet shading: light from the top left.
    setColor(cr, hex(0xFFFFFF), 0.12);
    // Highlight on the top and left edges, shadow on the bottom and right edges. Both are drawn
    // after the frame so they lie over it.
    cairo_rectangle(cr, 0, 0, C, 1);
    cairo_rectangle(cr, 0, 0, 1, C);
    cairo_fill(cr);
    setColor(cr, hex(0x000000), 0.35);
    cairo_rectangle(cr, 0, C - 1, C, 1);
    cairo_rectangle(cr, C - 1, 0, 1, C);
    cairo_fill(cr);
}

void chevron(cairo_t* cr, double cx, double y, double w, double h, double t) {
    // Builds, but does not fill, a closed upward-pointing V of thickness t. The outer tip is at y,
    // and the inner notch sits at y + t * 1.3, so the arms keep roughly even thickness at the
    // point. Callers set the colour and fill.
    cairo_move_to(cr, cx - w / 2, y + h);
    cairo_line_to(cr, cx, y);
    cairo_line_to(cr, cx + w / 2, y + h);
    cairo_line_to(cr, cx + w / 2 - t, y + h);
    cairo_line_to(cr, cx, y + t * 1.3);
    cairo_line_to(cr, cx - w / 2 + t, y + h);
    cairo_close_path(cr);
}

void exitArrows(cairo_t* cr, Rgb c) {
    // The glow goes down first so the arrows sit on top of it. The two chevrons are 7 tall at y
    // 2.5 and 9.5, so the second starts where the first ends. The small pale chevron is a
    // highlight inside the upper one.
    glow(cr, 10, 10, 12, c, 0.35);
    setColor(cr, c);
    chevron(cr, 10, 2.5, 14, 7, 2.6);
    cairo_fill(cr);
    chevron(cr, 10, 9.5, 14, 7, 2.6);
    cairo_fill(cr);
    setColor(cr, hex(0xFFFFFF), 0.6);
    chevron(cr, 10, 3.5, 8, 4, 1.0);
    cairo_fill(cr);
}

using Painter = std::function<void(cairo_t*, uint32_t seed)>;

// A function-local static, so the map is built once on first use and shared by every later call.
// Keys are the catalogue names that makeItemStrip looks up.
const std::map<std::string, Painter>& backgroundPainters() {
    static const std::map<std::string, Painter> painters = {
        {"asphalt", [](cairo_t* cr, uint32_t s) { asphalt(cr, s); }},
        {"road",
         [](cairo_t* cr, uint32_t s) {
             asphalt(cr, s);
             // A short dashed centre mark, 2 wide and 10 long, at x 9 to 11.
             paint(cr, 9, 5, 2, 10);
         }},
        {"lane",
         [](cairo_t* cr, uint32_t s) {
             asphalt(cr, s);
             paint(cr, 1, 0, 2, C);
         }},
        {"crossing",
         [](cairo_t* cr, uint32_t s) {
             asphalt(cr, s);
             // Four stripes, 3 wide, at x 1, 6, 11 and 16, leaving a 1-unit margin at the top and
             // bottom.
             for (int i = 0; i < 4; ++i) paint(cr, 1 + i * 5, 1, 3, C - 2);
         }},
        {"stopline",
         [](cairo_t* cr, uint32_t s) {
             asphalt(cr, s);
             // A full-width stop line along the bottom, plus a short centre dash above it.
             paint(cr, 0, 15, C, 3);
             paint(cr, 9, 2, 2, 8);
         }},
        {"arrow",
         [](cairo_t* cr, uint32_t s) {
             asphalt(cr, s);
             setColor(cr, pal::Marking, 0.92);
             // One closed polygon: the head tip is at (10, 2), the head's base at y 8, and a shaft
             // 2.4 wide runs down to 18.
             cairo_move_to(cr, 10, 2);
             cairo_line_to(cr, 15, 8);
             cairo_line_to(cr, 11.2, 8);
             cairo_line_to(cr, 11.2, 18);
             cairo_line_to(cr, 8.8, 18);
             cairo_line_to(cr, 8.8, 8);
             cairo_line_to(cr, 5, 8);
             cairo_close_path(cr);
             cairo_fill(cr);
         }},
        {"sidewalk", [](cairo_t* cr, uint32_t s) { sidewalk(cr, s); }},
        {"curb",
         [](cairo_t* cr, uint32_t s) {
             sidewalk(cr, s);
             // The lighter kerb strip is 4 wide, with a dark line on its outer side and a joint
             // line on its inner side. Cross joints every 5 units are drawn on top.
             fillRect(cr, 0, 0, 4, C, hex(0x8C8E98));
             fillRect(cr, 0, 0, 1, C, hex(0x2A2B33));
             fillRect(cr, 4, 0, 1, C, hex(0x3A3C46));
             for (int y = 0; y < Cell; y += 5) fillRect(cr, 1, y, 3, 1, hex(0x6A6C76));
         }},
        {"parking",
         [](cairo_t* cr, uint32_t s) {
             asphalt(cr, s);
             // Bay lines on both sides and across the top; the bottom stays open.
             paint(cr, 0, 0, 1, C);
             paint(cr, C - 1, 0, 1, C);
             paint(cr, 0, 0, C, 1);
             // Wheel stop at the head of the bay.
             fillRect(cr, 5, 2.5, 10, 2, hex(0xC9C2A8));
             textCentred(cr, 10, 12, "P", 8, pal::Marking, Weight::Bold, 0.35);
         }},
        {"manhole",
         [](cairo_t* cr, uint32_t s) {
             asphalt(cr, s);
             // cairo_fill_preserve keeps the disc's path, so the same circle is then stroked as a
             // dark rim.
             cairo_arc(cr, 10, 10, 6.5, 0, 2 * M_PI);
             setColor(cr, hex(0x3B3A3A));
             cairo_fill_preserve(cr);
             setColor(cr, hex(0x14141A));
             cairo_set_line_width(cr, 1);
             cairo_stroke(cr);
             setColor(cr, hex(0x55534F));
             // Three horizontal and three vertical bars, offset -3, 0 and +3 from the centre, are
             // added to one path and filled in a single call.
             for (int i = -1; i <= 1; ++i) {
                 cairo_rectangle(cr, 5.5, 9.5 + i * 3, 9, 1);
                 cairo_rectangle(cr, 9.5 + i * 3, 5.5, 1, 9);
             }
             cairo_fill(cr);
         }},
        {"building",
         [](cairo_t* cr, uint32_t s) {
             // The skylight is a dim frame with a lit pane, and the glow is centred on the pane.
             // The vent is two discs, a light ring with a dark hole.
             roof(cr, s, hex(0x3C3650), hex(0x5C5676));
             // Lit skylight and a vent.
             fillRect(cr, 4, 4, 6, 5, hex(0x8A6A2A));
             fillRect(cr, 5, 5, 4, 3, pal::Sodium);
             glow(cr, 7, 6.5, 6, pal::Sodium, 0.4);
             cairo_arc(cr, 14, 14, 2.4, 0, 2 * M_PI);
             setColor(cr, hex(0x7A7890));
             cairo_fill(cr);
             cairo_arc(cr, 14, 14, 1.1, 0, 2 * M_PI);
             setColor(cr, hex(0x22202C));
             cairo_fill(cr);
         }},
        {"rooftop",
         [](cairo_t* cr, uint32_t s) {
             roof(cr, s, hex(0x2C3040), hex(0x474C60));
             // Air conditioning unit with its fan.
             fillRect(cr, 4, 4, 11, 9, hex(0x8D93A6));
             fillRect(cr, 4, 12, 11, 1, hex(0x555A6C));
             // The fan is a dark disc with a cross of two strokes over it.
             cairo_arc(cr, 9.5, 8.5, 3.2, 0, 2 * M_PI);
             setColor(cr, hex(0x2A2D38));
             cairo_fill(cr);
             setColor(cr, hex(0x8D93A6));
             cairo_set_line_width(cr, 0.8);
             cairo_move_to(cr, 6.5, 8.5);
             cairo_line_to(cr, 12.5, 8.5);
             cairo_move_to(cr, 9.5, 5.5);
             cairo_line_to(cr, 9.5, 11.5);
             cairo_stroke(cr);
             // Neon strip along the left edge of the roof.
             cairo_move_to(cr, 1.5, 2);
             cairo_line_to(cr, 1.5, 18);
             // neonStroke keeps the path on the context, so cairo_new_path is needed after it.
             // Otherwise the strip would be drawn again by the next fill or stroke on this canvas.
             neonStroke(cr, pal::NeonPink, 1.0, 0.6);
             cairo_new_path(cr);
         }},
        {"wall",
         [](cairo_t* cr, uint32_t s) {
             fillRect(cr, 0, 0, C, C, hex(0x3B2522));
             Rng rng(s);
             for (int row = 0; row < 5; ++row) {
                 // Odd rows shift by half a brick (5), giving a running bond. Starting at i = -1
                 // keeps the shifted rows covered from the left edge.
                 const double off = (row % 2) ? 5 : 0;
                 for (int i = -1; i < 3; ++i) {
                     const Rgb brick = mix(hex(0x8A3B2E), hex(0x6A2C24), rng.uniform());
                     // Five rows, 4 units apart, of bricks 9 by 3 with a half-unit mortar gap. The
                     // top line of each brick is lightened for relief.
                     fillRect(cr, off + i * 10 + 0.5, row * 4 + 0.5, 9, 3, brick);
                     fillRect(cr, off + i * 10 + 0.5, row * 4 + 0.5, 9, 1, hex(0xB4634F), 0.5);
                 }
             }
         }},
        {"tree",
         [](cairo_t* cr, uint32_t s) {
             grass(cr, s);
             // A dark disc offset down and right of the crown acts as the tree's shadow on the
             // grass.
             cairo_arc(cr, 11, 11, 8.5, 0, 2 * M_PI);
             setColor(cr, hex(0x000000), 0.35);
             cairo_fill(cr);
             Rng rng(s);
             // Five overlapping lobes, each given as centre x, centre y and radius. Each lobe gets
             // its own shade from the seeded Rng, and the last, largest lobe covers the middle.
             const double lobes[][3] = {{10, 7, 5}, {6, 11, 4.5}, {13, 12, 5}, {9, 13, 4.5}, {10, 10, 5.5}};
             for (const auto& l : lobes) {
                 cairo_arc(cr, l[0], l[1], l[2], 0, 2 * M_PI);
                 setColor(cr, mix(hex(0x1F5A2C), hex(0x2C7236), rng.uniform()));
                 cairo_fill(cr);
             }
             glow(cr, 7, 6, 6, hex(0xB8D870), 0.45);
         }},
        {"lamp",
         [](cairo_t* cr, uint32_t s) {
             sidewalk(cr, s);
             // The light's glow is drawn before the pole and lamp head, so they stay sharp on top
             // of it.
             glow(cr, 10, 10, 11, pal::Sodium, 0.55);
             fillRect(cr, 3, 9, 7, 2, hex(0x3A3C46));
             cairo_arc(cr, 3.5, 10, 2, 0, 2 * M_PI);
             setColor(cr, hex(0x2A2B33));
             cairo_fill(cr);
             cairo_arc(cr, 11.5, 10, 3, 0, 2 * M_PI);
             setColor(cr, pal::Sodium);
             cairo_fill(cr);
             cairo_arc(cr, 11.5, 10, 1.4, 0, 2 * M_PI);
             setColor(cr, hex(0xFFF4D0));
             cairo_fill(cr);
         }},
        {"hydrant",
         [](cairo_t* cr, uint32_t s) {
             sidewalk(cr, s);
             // The side outlets are drawn first, then the red cap over them, then a pale centre.
             fillRect(cr, 4, 9, 12, 3, hex(0xA8161E));
             cairo_arc(cr, 10, 10.5, 4.5, 0, 2 * M_PI);
             setColor(cr, hex(0xD8232C));
             cairo_fill(cr);
             cairo_arc(cr, 10, 10.5, 2.2, 0, 2 * M_PI);
             setColor(cr, hex(0xF2A0A0));
             cairo_fill(cr);
         }},
        {"barrier",
         [](cairo_t* cr, uint32_t s) {
             asphalt(cr, s);
             fillRect(cr, 0, 7, C, 6, hex(0xF0F0F0));
             // The clip limits the diagonal stripes to the board, 7 to 13 high. The stripes start
             // at i = -2 (x = -12) so the left end is covered too. cairo_restore removes the clip
             // before the shadow and lamps are drawn.
             cairo_save(cr);
             cairo_rectangle(cr, 0, 7, C, 6);
             cairo_clip(cr);
             setColor(cr, hex(0xD8202C));
             for (int i = -2; i < 6; ++i) {
                 cairo_move_to(cr, i * 6, 13);
                 cairo_line_to(cr, i * 6 + 3, 13);
                 cairo_line_to(cr, i * 6 + 9, 7);
                 cairo_line_to(cr, i * 6 + 6, 7);
                 cairo_close_path(cr);
             }
             cairo_fill(cr);
             cairo_restore(cr);
             fillRect(cr, 0, 13, C, 1, hex(0x000000), 0.5);
             glow(cr, 3, 10, 3.5, pal::SodiumDeep, 0.9);
             glow(cr, 17, 10, 3.5, pal::SodiumDeep, 0.9);
         }},
        {"water", [](cairo_t* cr, uint32_t s) { water(cr, s, hex(0x06122A), hex(0x0E2446)); }},
        {"exit",
         [](cairo_t* cr, uint32_t s) {
             // The finish band alternates squares between y 0 and y 1 across ten 2-wide steps,
             // giving a one-row checker at the top edge.
             asphalt(cr, s);
             // Checkered finish band at the top edge.
             for (int i = 0; i < 10; ++i) fillRect(cr, i * 2, (i % 2) ? 0 : 1, 2, 1, hex(0xFFFFFF), 0.7);
             exitArrows(cr, pal::NeonGreen);
         }},
        {"tunnel",
         [](cairo_t* cr, uint32_t s) {
             asphalt(cr, s);
             // Concrete portal at the top with the dark mouth under it.
             verticalGradient(cr, 2, 0, 16, 14, hex(0x000000), pal::Asphalt);
             fillRect(cr, 0, 0, 2, 12, hex(0x6E7080));
             fillRect(cr, 18, 0, 2, 12, hex(0x6E7080));
             fillRect(cr, 0, 0, C, 2, hex(0x8A8C9A));
             setColor(cr, pal::NeonGreen);
             chevron(cr, 10, 9, 10, 5, 2.2);
             cairo_fill(cr);
             glow(cr, 10, 11, 7, pal::NeonGreen, 0.35);
             fillRect(cr, 4, 2, 12, 1, pal::Sodium, 0.8);
         }},
        // -------- docks
        {"pier",
         [](cairo_t* cr, uint32_t s) {
             fillRect(cr, 0, 0, C, C, hex(0x2A1F16));
             Rng rng(s);
             // Four planks, 4 wide and 5 apart, each in its own seeded shade. Each plank gets a
             // lit left edge and two nail heads, at y 4 and 15.
             for (int i = 0; i < 4; ++i) {
                 const Rgb plank = mix(hex(0x6B4E33), hex(0x55402A), rng.uniform());
                 fillRect(cr, i * 5 + 0.5, 0, 4, C, plank);
                 fillRect(cr, i * 5 + 0.5, 0, 1, C, hex(0x8A6A48), 0.5);
                 fillRect(cr, i * 5 + 2, 4, 1, 1, hex(0x1A140E));
                 fillRect(cr, i * 5 + 2, 15, 1, 1, hex(0x1A140E));
             }
         }},
        {"gravel",
         [](cairo_t* cr, uint32_t s) {
             fillRect(cr, 0, 0, C, C, hex(0x4A463F));
             Rng rng(s);
             // Gravel uses the densest grain, 120 specks, since it has no other detail.
             grain(cr, rng, hex(0x6E685C), hex(0x2E2B26), 120, 0.9);
         }},
        {"rails",
         [](cairo_t* cr, uint32_t s) {
             fillRect(cr, 0, 0, C, C, hex(0x4A4C52));
             Rng rng(s);
             grain(cr, rng, hex(0x5E6068), hex(0x34363C), 40, 0.7);
             // Two rails, each a dark bar 2 wide with a 1-wide bright top line on its left half.
             for (double x : {4.0, 14.0}) {
                 fillRect(cr, x, 0, 2, C, hex(0x24252A));
                 fillRect(cr, x, 0, 1, C, hex(0xB8BCC8));
             }
         }},
        {"grass", [](cairo_t* cr, uint32_t s) { grass(cr, s); }},
        {"container",
         [](cairo_t* cr, uint32_t s) {
             fillRect(cr, 0, 0, C, C, hex(0x1A1A1E));
             fillRect(cr, 1, 1, C - 2, C - 2, hex(0xB5452B));
             // Corrugations every 2 units from x 2 to 18 inside the 1-unit dark frame. The two
             // light dots in opposite corners are drawn after them.
             for (int x = 2; x < 19; x += 2) fillRect(cr, x, 1, 1, C - 2, hex(0x8A3220));
             fillRect(cr, 1, 1, C - 2, 1, hex(0xE07A5A), 0.6);
             fillRect(cr, 1, 1, 1, 1, hex(0xDDDDDD));
             fillRect(cr, 18, 18, 1, 1, hex(0xDDDDDD));
         }},
        {"crates",
         [](cairo_t* cr, uint32_t s) {
             fillRect(cr, 0, 0, C, C, hex(0x4A463F));
             for (int i = 0; i < 4; ++i) {
                 // Index i picks a 2 x 2 layout: i % 2 chooses the column and i / 2 the row, at
                 // offsets 1 and 10.5.
                 const double x = 1 + (i % 2) * 9.5, y = 1 + (i / 2) * 9.5;
                 fillRect(cr, x, y, 8.5, 8.5, hex(0x9A7444));
                 setColor(cr, hex(0x5E4526));
                 cairo_set_line_width(cr, 1);
                 cairo_rectangle(cr, x + 0.5, y + 0.5, 7.5, 7.5);
                 cairo_move_to(cr, x + 0.5, y + 0.5);
                 cairo_line_to(cr, x + 8, y + 8);
                 cairo_stroke(cr);
             }
         }},
        {"bollard",
         [](cairo_t* cr, uint32_t s) {
             fillRect(cr, 0, 0, C, C, hex(0x5A5C64));
             Rng rng(s);
             grain(cr, rng, hex(0x6E7078), hex(0x44464E), 30, 0.7);
             // A yellow hazard band across the top, with black blocks 3 wide every 6 units.
             fillRect(cr, 0, 0, C, 3, hex(0xE0C030));
             for (int x = 0; x < Cell; x += 6) fillRect(cr, x, 0, 3, 3, hex(0x1A1A1E));
             cairo_arc(cr, 10, 11, 5, 0, 2 * M_PI);
             setColor(cr, hex(0x14151A));
             cairo_fill(cr);
             cairo_arc(cr, 9, 10, 3, 0, 2 * M_PI);
             setColor(cr, hex(0x3A3C46));
             cairo_fill(cr);
             setColor(cr, hex(0xC8B27A));
             cairo_set_line_width(cr, 1.3);
             cairo_move_to(cr, 14, 12);
             // The rope runs from the bollard's side out to the bottom-right corner.
             cairo_curve_to(cr, 17, 14, 18, 17, 20, 19);
             cairo_stroke(cr);
         }},
        {"fence",
         [](cairo_t* cr, uint32_t s) {
             fillRect(cr, 0, 0, C, C, hex(0x4A463F));
             Rng rng(s);
             grain(cr, rng, hex(0x6E685C), hex(0x2E2B26), 50, 0.8);
             setColor(cr, hex(0xA8B0C0), 0.8);
             cairo_set_line_width(cr, 0.8);
             // The chain-link diamonds come from crossing diagonals every 3 units between y 7 and
             // 13. All of them are stroked in one call, then the rails and posts are drawn over
             // them.
             for (int i = -2; i < 12; ++i) {
                 cairo_move_to(cr, i * 3, 7);
                 cairo_line_to(cr, i * 3 + 6, 13);
                 cairo_move_to(cr, i * 3 + 6, 7);
                 cairo_line_to(cr, i * 3, 13);
             }
             cairo_stroke(cr);
             fillRect(cr, 0, 6, C, 1.5, hex(0xC8D0DC));
             fillRect(cr, 0, 12.5, C, 1.5, hex(0xC8D0DC));
             fillRect(cr, 0, 5, 3, 10, hex(0x7A808E));
             fillRect(cr, 17, 5, 3, 10, hex(0x7A808E));
         }},
        {"shed",
         [](cairo_t* cr, uint32_t s) {
             fillRect(cr, 0, 0, C, C, hex(0x1A1C22));
             fillRect(cr, 1, 1, C - 2, C - 2, hex(0x5F7A84));
             // Horizontal grooves every 2 units, plus a lighter ridge line down the middle.
             for (int y = 2; y < 19; y += 2) fillRect(cr, 1, y, C - 2, 1, hex(0x46606A));
             fillRect(cr, 9, 1, 2, C - 2, hex(0x86A2AC));
         }},
        {"harbour", [](cairo_t* cr, uint32_t s) { water(cr, s, hex(0x031A22), hex(0x0A2E3A)); }},
        {"gate",
         [](cairo_t* cr, uint32_t s) {
             fillRect(cr, 0, 0, C, C, hex(0x4A463F));
             Rng rng(s);
             grain(cr, rng, hex(0x6E685C), hex(0x2E2B26), 60, 0.8);
             // Raised boom along the left side, gate posts at the top.
             fillRect(cr, 0, 0, 3, 3, hex(0x7A808E));
             // With the second post drawn, a 2 x 4 pattern repeats down the left edge, red then
             // white, forming the striped boom.
             fillRect(cr, 17, 0, 3, 3, hex(0x7A808E));
             for (int y = 3; y < 19; y += 4) {
                 fillRect(cr, 0.5, y, 2, 2, hex(0xD8202C));
                 fillRect(cr, 0.5, y + 2, 2, 2, hex(0xF0F0F0));
             }
             exitArrows(cr, pal::NeonGreen);
         }},
        {"ramp",
         [](cairo_t* cr, uint32_t s) {
             verticalGradient(cr, 0, 0, C, C, hex(0x8A8E9A), hex(0x5A5E68));
             // Grip grooves every 3 units, between yellow edge lines.
             for (int y = 1; y < 20; y += 3) fillRect(cr, 1, y, C - 2, 1, hex(0x3A3C44));
             fillRect(cr, 0, 0, 1, C, hex(0xE0C030));
             fillRect(cr, 19, 0, 1, C, hex(0xE0C030));
             exitArrows(cr, pal::NeonGreen);
         }},
    };
    return painters;
}

// --------------------------------------------------------------- vehicles ---

struct Body {
    // The body extends from y towards the rear, so the rear edge is at y + len.
    double x, y, w, len;  // outline of the body, front at y
};

void glass(cairo_t* cr, double x0, double x1, double y0, double y1, double inset) {
    // Trapezoid of tinted glass, narrower at the far edge, with a cyan reflection.
    cairo_move_to(cr, x0, y1);
    // The bottom edge (y1) spans x0 to x1, and the top edge (y0) is narrowed by inset on each
    // side.
    cairo_line_to(cr, x0 + inset, y0);
    cairo_line_to(cr, x1 - inset, y0);
    cairo_line_to(cr, x1, y1);
    cairo_close_path(cr);
    setColor(cr, hex(0x1B2A44));
    cairo_fill(cr);
    setColor(cr, pal::NeonCyan, 0.35);
    // A thin slanted reflection along the left side of the glass.
    cairo_move_to(cr, x0 + inset + 1, y0 + 0.7);
    cairo_line_to(cr, x0 + inset + 3.5, y0 + 0.7);
    cairo_line_to(cr, x0 + 2.5, y1 - 0.5);
    cairo_line_to(cr, x0 + 1.2, y1 - 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void bodyShape(cairo_t* cr, const Body& b, Rgb colour, double radius = 3.5) {
    roundedRect(cr, b.x, b.y, b.w, b.len, radius);
    // A horizontal gradient across the body's width: a darkened edge, a highlight at 35%, the
    // plain colour at 65%, then the darkened edge again. This makes the body read as rounded.
    cairo_pattern_t* p = cairo_pattern_create_linear(b.x, 0, b.x + b.w, 0);
    const Rgb edge = mix(colour, hex(0x000000), 0.35), mid = mix(colour, hex(0xFFFFFF), 0.18);
    cairo_pattern_add_color_stop_rgb(p, 0, edge.r, edge.g, edge.b);
    cairo_pattern_add_color_stop_rgb(p, 0.35, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(p, 0.65, colour.r, colour.g, colour.b);
    cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
    cairo_set_source(cr, p);
    // cairo_fill_preserve keeps the rounded outline for the dark stroke that follows. Destroying
    // the pattern after cairo_set_source is fine, because Cairo holds its own reference to it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, hex(0x0A0A0E), 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

void lights(cairo_t* cr, const Body& b) {
    // Headlights at the front corners, brake lights at the rear.
    for (double x : {b.x + 1.0, b.x + b.w - 4.0}) {
        // Lamps are 3 wide, placed 1 unit in from each side. Headlights are at the front edge and
        // brake lights 2 units above the rear edge.
        fillRect(cr, x, b.y + 0.5, 3, 2, hex(0xFFF6C0));
        fillRect(cr, x, b.y + b.len - 2.0, 3, 1.5, hex(0xFF2A34));
    }
}

void mirrors(cairo_t* cr, const Body& b, double y, Rgb colour) {
    // Each mirror sticks out 1 unit beyond its side of the body.
    fillRect(cr, b.x - 1, y, 1.2, 1.6, colour);
    fillRect(cr, b.x + b.w - 0.2, y, 1.2, 1.6, colour);
}

// An ordinary car: hood, windscreen, roof, rear window, boot.
void car(cairo_t* cr, double length, Rgb colour, double hood, double cabin, Rgb roofColour) {
    // A 2-unit margin at the front and rear, so the body spans y 2 to length - 2, and x 3 to 17.
    // Example for the sedan (hood 8, cabin 12): windscreen y 10 to 14, roof 14 to 26, rear window
    // 26 to 28.6.
    const Body b{3, 2, 14, length - 4};
    bodyShape(cr, b, colour);
    mirrors(cr, b, b.y + hood + 0.5, mix(colour, hex(0x000000), 0.3));
    const double ws = b.y + hood;
    glass(cr, b.x + 1, b.x + b.w - 1, ws, ws + 4, 1.5);
    const double roofTop = ws + 4, roofBottom = roofTop + cabin;
    roundedRect(cr, b.x + 1.8, roofTop, b.w - 3.6, cabin, 1.2);
    setColor(cr, roofColour);
    cairo_fill(cr);
    // Rear window.
    cairo_move_to(cr, b.x + 1.8, roofBottom);
    cairo_line_to(cr, b.x + b.w - 1.8, roofBottom);
    cairo_line_to(cr, b.x + b.w - 2.8, roofBottom + 2.6);
    cairo_line_to(cr, b.x + 2.8, roofBottom + 2.6);
    cairo_close_path(cr);
    setColor(cr, hex(0x1B2A44));
    cairo_fill(cr);
    lights(cr, b);
}

// Cab of a truck, front at y, the cab depth given.
void cab(cairo_t* cr, double y, double depth, Rgb colour) {
    // The cab uses the same x span as a car body, with its front at y.
    const Body b{3, y, 14, depth};
    bodyShape(cr, b, colour, 3);
    mirrors(cr, b, y + 3, hex(0x202024));
    glass(cr, b.x + 1, b.x + b.w - 1, y + 2.5, y + 6, 1.0);
    // The cab roof starts 7 units behind the front and ends 1.5 units before the cab's rear.
    fillRect(cr, b.x + 1.5, y + 7, b.w - 3, depth - 8.5, mix(colour, hex(0xFFFFFF), 0.2));
    for (double x : {b.x + 1.0, b.x + b.w - 4.0}) fillRect(cr, x, y + 0.5, 3, 2, hex(0xFFF6C0));
}

void tailLights(cairo_t* cr, double x, double w, double yBottom) {
    fillRect(cr, x + 0.8, yBottom - 1.6, 2.2, 1.2, hex(0xFF2A34));
    fillRect(cr, x + w - 3.0, yBottom - 1.6, 2.2, 1.2, hex(0xFF2A34));
}

using VehiclePainter = std::function<void(cairo_t*, double length)>;

const std::map<std::string, VehiclePainter>& vehiclePainters() {
    static const std::map<std::string, VehiclePainter> painters = {
        {"sedan", [](cairo_t* cr, double l) { car(cr, l, hex(0x3E6FB8), 8, 12, hex(0x4C80CC)); }},
        {"taxi",
         [](cairo_t* cr, double l) {
             // The sign at y 18 to 21 sits on the car's roof, which spans y 14 to 26 for this hood
             // and cabin. The checker alternates rows with i % 2.
             car(cr, l, hex(0xF2B820), 8, 12, hex(0xFFC934));
             // Roof sign with a checker strip.
             fillRect(cr, 6.5, 18, 7, 3, hex(0x111111));
             for (int i = 0; i < 7; ++i) fillRect(cr, 6.5 + i, 18 + (i % 2), 1, 1, hex(0xFFFFFF));
             fillRect(cr, 6.5, 20, 7, 1, hex(0xFFF2B0));
         }},
        {"coupe",
         [](cairo_t* cr, double l) {
             car(cr, l, hex(0xD0202E), 12, 8, hex(0xB01824));
             // Two racing stripes, on the hood (y 2.5 to 13.5) and on the boot (y 30 to 36).
             fillRect(cr, 8.5, 2.5, 1, 11, hex(0xFFFFFF), 0.8);
             fillRect(cr, 10.5, 2.5, 1, 11, hex(0xFFFFFF), 0.8);
             fillRect(cr, 8.5, 30, 1, 6, hex(0xFFFFFF), 0.8);
             fillRect(cr, 10.5, 30, 1, 6, hex(0xFFFFFF), 0.8);
         }},
        {"cruiser",
         [](cairo_t* cr, double l) {
             car(cr, l, hex(0x1A1C24), 8, 12, hex(0xF2F2F2));
             // Light bar across the roof.
             fillRect(cr, 5.5, 18, 4.5, 2.5, pal::CopRed);
             fillRect(cr, 10, 18, 4.5, 2.5, pal::CopBlue);
             glow(cr, 7.5, 19, 5, pal::CopRed, 0.5);
             glow(cr, 12.5, 19, 5, pal::CopBlue, 0.5);
         }},
        {"van",
         [](cairo_t* cr, double l) {
             const Body b{3, 2, 14, l - 4};
             bodyShape(cr, b, hex(0xD8DCE4), 3);
             mirrors(cr, b, b.y + 4, hex(0x555A66));
             glass(cr, b.x + 1, b.x + b.w - 1, b.y + 3, b.y + 7, 1.2);
             // The side panel covers almost the whole body behind the windscreen. Ribs every 6
             // units start at b.y + 12 and stop 4 units before the rear.
             fillRect(cr, b.x + 1.5, b.y + 8, b.w - 3, b.len - 10, hex(0xE8ECF2));
             for (double y = b.y + 12; y < b.y + b.len - 4; y += 6)
                 fillRect(cr, b.x + 2, y, b.w - 4, 1, hex(0xB0B6C2));
             lights(cr, b);
         }},
        {"pickup",
         [](cairo_t* cr, double l) {
             const Body b{3, 2, 14, l - 4};
             bodyShape(cr, b, hex(0x2E7D4A), 3);
             mirrors(cr, b, b.y + 7, hex(0x1A3A24));
             glass(cr, b.x + 1, b.x + b.w - 1, b.y + 7, b.y + 10.5, 1.2);
             fillRect(cr, b.x + 1.5, b.y + 10.5, b.w - 3, 6, hex(0x3A9A5C));
             fillRect(cr, b.x + 2, b.y + 17, b.w - 4, 1.4, hex(0x1B2A44));
             // Open load bed.
             fillRect(cr, b.x + 1.5, b.y + 19.5, b.w - 3, b.len - 21.5, hex(0x1C2A20));
             for (double x = b.x + 4; x < b.x + b.w - 2; x += 3)
                 fillRect(cr, x, b.y + 20, 1, b.len - 22.5, hex(0x2A3C2E));
             lights(cr, b);
         }},
        {"truck",
         [](cairo_t* cr, double l) {
             // The cab covers y 2 to 17, and the box starts at 18, leaving a 1-unit gap. The box
             // length is l - 20, so its rear is at l - 2, the same margin as a car.
             cab(cr, 2, 15, hex(0xC8302A));
             const Body box{2.5, 18, 15, l - 20};
             bodyShape(cr, box, hex(0xE4E2DA), 1.5);
             for (double y = box.y + 3; y < box.y + box.len - 2; y += 4)
                 fillRect(cr, box.x + 1, y, box.w - 2, 1, hex(0xB4B2AA));
             // Sodium side lights run along both sides of the box.
             fillRect(cr, box.x + 1.5, box.y + 1, 1.2, box.len - 2, pal::SodiumDeep, 0.9);
             fillRect(cr, box.x + box.w - 2.7, box.y + 1, 1.2, box.len - 2, pal::SodiumDeep, 0.9);
             tailLights(cr, box.x, box.w, box.y + box.len);
         }},
        {"limo",
         [](cairo_t* cr, double l) {
             const Body b{3, 2, 14, l - 4};
             bodyShape(cr, b, hex(0x15151C));
             mirrors(cr, b, b.y + 9, hex(0x2A2A34));
             glass(cr, b.x + 1, b.x + b.w - 1, b.y + 9, b.y + 13, 1.5);
             roundedRect(cr, b.x + 1.8, b.y + 13, b.w - 3.6, b.len - 21, 1.2);
             setColor(cr, hex(0x24242E));
             cairo_fill(cr);
             // Tinted skylights and a chrome strip.
             for (double y = b.y + 17; y < b.y + b.len - 12; y += 9)
                 fillRect(cr, b.x + 4, y, b.w - 8, 4, hex(0x1B2A44));
             // The skylights (every 9 units from b.y + 17, ending 12 before the rear) are drawn
             // just before this. The chrome strips then run along both sides of the roof.
             fillRect(cr, b.x + 1, b.y + 13, 0.8, b.len - 21, hex(0xB8BCC8), 0.8);
             fillRect(cr, b.x + b.w - 1.8, b.y + 13, 0.8, b.len - 21, hex(0xB8BCC8), 0.8);
             fillRect(cr, b.x + 2.8, b.y + b.len - 8, b.w - 5.6, 2.6, hex(0x1B2A44));
             lights(cr, b);
         }},
        {"jeep",
         [](cairo_t* cr, double l) {
             const Body b{3, 2, 14, l - 4};
             bodyShape(cr, b, hex(0x6B7A3A), 2);
             mirrors(cr, b, b.y + 8, hex(0x3A4420));
             glass(cr, b.x + 1, b.x + b.w - 1, b.y + 8, b.y + 11, 0.5);
             fillRect(cr, b.x + 1.5, b.y + 11, b.w - 3, b.len - 14, hex(0x2A2E1E));
             fillRect(cr, b.x + 1.5, b.y + 17, b.w - 3, 1.5, hex(0x8A9A50));
             fillRect(cr, b.x + 1.5, b.y + 26, b.w - 3, 1.5, hex(0x8A9A50));
             // Spare wheel on the tailgate.
             cairo_arc(cr, 10, b.y + b.len - 2.5, 3, 0, 2 * M_PI);
             setColor(cr, hex(0x111114));
             cairo_fill(cr);
             lights(cr, b);
         }},
        {"minivan",
         [](cairo_t* cr, double l) {
             const Body b{3, 2, 14, l - 4};
             bodyShape(cr, b, hex(0x6A3AA0), 4.5);
             mirrors(cr, b, b.y + 6, hex(0x3A2060));
             glass(cr, b.x + 1, b.x + b.w - 1, b.y + 5, b.y + 10, 1.8);
             roundedRect(cr, b.x + 1.6, b.y + 10, b.w - 3.2, b.len - 14, 1.5);
             setColor(cr, hex(0x7E4CB8));
             cairo_fill(cr);
             // A translucent glass band over the roof, for the side windows.
             fillRect(cr, b.x + 3, b.y + 14, b.w - 6, 10, hex(0x1B2A44), 0.8);
             lights(cr, b);
         }},
        {"flatbed",
         [](cairo_t* cr, double l) {
             cab(cr, 2, 15, hex(0x2A5AB0));
             const Body bed{2.5, 18, 15, l - 20};
             // The flatbed's cover uses the truck's geometry. Yellow straps every 7 units are
             // drawn across it, and a dark seam runs lengthwise.
             bodyShape(cr, bed, hex(0x3E6A3A), 1.5);
             // Tarpaulin with straps.
             for (double y = bed.y + 4; y < bed.y + bed.len - 2; y += 7)
                 fillRect(cr, bed.x, y, bed.w, 1.2, hex(0xD8B040));
             fillRect(cr, bed.x + 7, bed.y + 1, 1, bed.len - 2, hex(0x2E5230));
             tailLights(cr, bed.x, bed.w, bed.y + bed.len);
         }},
        {"dumper",
         [](cairo_t* cr, double l) {
             cab(cr, 2, 14, hex(0xE8A820));
             const Body bed{2, 17, 16, l - 19};
             bodyShape(cr, bed, hex(0xC89018), 1.5);
             // The Rng is seeded from a fixed string, so the load's speckle is the same every
             // time, whatever the vehicle's length.
             Rng rng(seedOf("dumper-load"));
             fillRect(cr, bed.x + 2, bed.y + 2, bed.w - 4, bed.len - 4, hex(0x5A4A3A));
             // The speckle x spans 12 positions inside the bed's 2-unit inset. The y range is the
             // bed length truncated to int, minus 4.
             for (int i = 0; i < 90; ++i)
                 fillRect(cr, bed.x + 2 + rng.below(12), bed.y + 2 + rng.below(static_cast<int>(bed.len) - 4), 1,
                          1, rng.below(2) ? hex(0x8A7A62) : hex(0x3A2E22));
             tailLights(cr, bed.x, bed.w, bed.y + bed.len);
         }},
        {"tanker",
         [](cairo_t* cr, double l) {
             cab(cr, 2, 15, hex(0xE8E8EC));
             // A dark coupling block bridges the gap between the cab and the tank.
             fillRect(cr, 8, 17, 4, 3, hex(0x222226));
             // Cylindrical tank: shaded across its width.
             const Body tank{2.5, 19.5, 15, l - 21.5};
             // A larger corner radius (6) rounds the tank's ends. The three-stop gradient puts the
             // bright band at 40% of the width.
             roundedRect(cr, tank.x, tank.y, tank.w, tank.len, 6);
             cairo_pattern_t* p = cairo_pattern_create_linear(tank.x, 0, tank.x + tank.w, 0);
             cairo_pattern_add_color_stop_rgb(p, 0, 0.35, 0.37, 0.42);
             cairo_pattern_add_color_stop_rgb(p, 0.4, 0.92, 0.93, 0.96);
             cairo_pattern_add_color_stop_rgb(p, 1, 0.3, 0.32, 0.36);
             cairo_set_source(cr, p);
             cairo_fill_preserve(cr);
             cairo_pattern_destroy(p);
             setColor(cr, hex(0x0A0A0E), 0.9);
             cairo_set_line_width(cr, 0.8);
             cairo_stroke(cr);
             // Seams every 14 units, starting 10 behind the tank's front.
             for (double y = tank.y + 10; y < tank.y + tank.len - 4; y += 14)
                 fillRect(cr, tank.x, y, tank.w, 1.2, hex(0x55585F));
             // Hazard placard and the walkway on top.
             fillRect(cr, 9, tank.y + 2, 2, tank.len - 4, hex(0x6A6E78));
             // The placard is a square rotated 45 degrees about the tank's centre. Save and
             // restore undo the translate and rotate, so later drawing is unaffected.
             cairo_save(cr);
             cairo_translate(cr, 10, tank.y + tank.len / 2);
             cairo_rotate(cr, M_PI / 4);
             fillRect(cr, -2.5, -2.5, 5, 5, hex(0xF07820));
             cairo_restore(cr);
             tailLights(cr, tank.x, tank.w, tank.y + tank.len);
         }},
        {"hauler",
         [](cairo_t* cr, double l) {
             cab(cr, 2, 15, hex(0x1E8A8A));
             // As with the tanker, a coupling block sits between the cab and the container.
             fillRect(cr, 8, 17, 4, 3, hex(0x222226));
             const Body box{2, 19.5, 16, l - 21.5};
             bodyShape(cr, box, hex(0xE07020), 0.8);
             // Vertical corrugations every 2 units. Light corner castings are drawn at the four
             // corners over them.
             for (double x = box.x + 1.5; x < box.x + box.w - 1; x += 2)
                 fillRect(cr, x, box.y + 1, 1, box.len - 2, hex(0xB0561A));
             fillRect(cr, box.x + 1, box.y + 1, 2, 2, hex(0xDDDDDD));
             fillRect(cr, box.x + box.w - 3, box.y + 1, 2, 2, hex(0xDDDDDD));
             fillRect(cr, box.x + 1, box.y + box.len - 3, 2, 2, hex(0xDDDDDD));
             fillRect(cr, box.x + box.w - 3, box.y + box.len - 3, 2, 2, hex(0xDDDDDD));
             tailLights(cr, box.x, box.w, box.y + box.len);
         }},
    };
    return painters;
}

// Turns a vehicle drawn on a transparent canvas into an opaque brick strip: mostly
// covered pixels keep the vehicle's colour (edges blended towards asphalt), the
// rest becomes the transparent colour.
std::unique_ptr<Canvas> flattenVehicle(const Canvas& drawn) {
    // The output canvas is opaque (no alpha). Each pixel either takes the vehicle's colour
    // composited over asphalt or is set to the transparent colour.
    auto out = std::make_unique<Canvas>(drawn.width(), drawn.height());
    const Rgb ground = pal::Asphalt;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const uint32_t p = drawn.pixel(x, y);
            const int a = (p >> 24) & 0xFF;
            // Pixels with coverage below 110 of 255 become the transparent colour. Anything at or
            // above 110 is kept.
            if (a < 110) {
                out->setPixel(x, y, 0xFFFF00FFu);
                continue;
            }
            auto channel = [&](int shift, double g) {
                const double premultiplied = ((p >> shift) & 0xFF) / 255.0;
                // The input is premultiplied, so compositing over the ground is the channel value
                // plus ground × (1 - alpha). Example: alpha 128, premultiplied red 100, ground red
                // 36: 100 + 36 × 127/255 ≈ 117.9, which rounds to 118.
                const double v = premultiplied + g * (1.0 - a / 255.0);
                return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
            };
            uint32_t r = channel(16, ground.r), g = channel(8, ground.g), b = channel(0, ground.b);
            // Never produce the transparent colour by accident.
            if (r >= 248 && g <= 8 && b >= 248) g = 16;
            out->setPixel(x, y, 0xFF000000u | r << 16 | g << 8 | b);
        }
    }
    return out;
}

}  // namespace

// Returns nullptr when the name is not in the painter map for its section. Background items are
// not checked against the vehicle map, and the reverse also holds.
std::unique_ptr<Canvas> makeItemStrip(const catalogue::Entry& item) {
    if (item.section == catalogue::Section::Background) {
        const auto& painters = backgroundPainters();
        const auto it = painters.find(item.name);
        if (it == painters.end()) return nullptr;
        auto canvas = std::make_unique<Canvas>(Cell, Cell);
        cairo_t* cr = canvas->cr();
        // The clip limits the painter to the cell, and save/restore leaves the context as it was.
        // The seed comes from the item's name, so every tile with this name draws identically.
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, Cell, Cell);
        cairo_clip(cr);
        it->second(cr, seedOf(item.name));
        cairo_restore(cr);
        return canvas;
    }
    const auto& painters = vehiclePainters();
    const auto it = painters.find(item.name);
    if (it == painters.end()) return nullptr;
    // A transparent canvas one cell wide and item.length cells tall. The vehicle painters receive
    // its height in pixels as their length.
    Canvas drawn(Cell, Cell * item.length, true);
    cairo_t* cr = drawn.cr();
    // Wheels peek out under the body.
    const double length = Cell * item.length;
    // Wheels are drawn before the body, so the body covers them. They span x 2 to 4.2 and 15.8 to
    // 18, against a body from 3 to 17, so only about a unit of each wheel shows at the sides.
    // Front wheels are at y 5 and rear wheels at length - 9.5.
    setColor(cr, hex(0x08080A));
    for (double y : {5.0, length - 9.5}) {
        roundedRect(cr, 2.0, y, 2.2, 4.5, 0.8);
        roundedRect(cr, 15.8, y, 2.2, 4.5, 0.8);
    }
    // Vehicles three or more cells long get a middle pair of wheels, 6 units in front of the rear
    // pair.
    if (item.length >= 3) {
        roundedRect(cr, 2.0, length - 15.5, 2.2, 4.5, 0.8);
        roundedRect(cr, 15.8, length - 15.5, 2.2, 4.5, 0.8);
    }
    cairo_fill(cr);
    it->second(cr, length);
    return flattenVehicle(drawn);
}

// Returns cell k of a vertical strip, counting from 0 at the front.
std::unique_ptr<Canvas> sliceBrick(const Canvas& strip, int k) {
    auto brick = std::make_unique<Canvas>(Cell, Cell);
    cairo_t* cr = brick->cr();
    // Offsetting the strip by -k × Cell puts row k × Cell at the brick's top.
    // CAIRO_OPERATOR_SOURCE copies the pixels instead of blending them over the new canvas.
    cairo_set_source_surface(cr, strip.surface(), 0, -k * Cell);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    return brick;
}

std::unique_ptr<Canvas> makeEmptyBrick() {
    auto canvas = std::make_unique<Canvas>(Cell, Cell);
    // Every pixel is set to the transparent colour, so nothing of this brick is drawn.
    for (int y = 0; y < Cell; ++y)
        for (int x = 0; x < Cell; ++x) canvas->setPixel(x, y, 0xFFFF00FFu);
    return canvas;
}

}  // namespace brickart

}  // namespace vantrel
