/*
 * Draws the game's button pictures with cairo. Each picture is one canvas three bands tall: normal
 * on top, pressed in the middle, unused at the bottom. paint looks up the control's size in the
 * screen layouts, then for each band translates and clips to that band and calls a band painter.
 * Push buttons go through drawFace for the frame and its ink and fill colours, then drawPushBand
 * places the icon and label; the arrows, check box, mute toggles and resume button have painters
 * of their own. makeButtons builds the listed pictures in order, and drawLevelArrow reuses the
 * arrow painter on a caller's surface.
 */
#include "tools/datagen/ButtonArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "tools/datagen/ScreenLayouts.h"

namespace vantrel {

namespace buttonart {

using namespace art;

namespace {

// The values are band indices: paint casts 0, 1, 2 to Band and translates by band * h. Reordering
// them would move each state to another strip of the picture.
enum class Band { Normal = 0, Pressed = 1, Unused = 2 };

// An icon is drawn centred on (cx, cy) within a square of side s.
// Holes in an icon (a door, a disk label) show the button face: the icon is drawn
// over the face in colour c and punches its holes in colour hole.
using Icon = std::function<void(cairo_t*, double cx, double cy, double s, Rgb c, Rgb hole)>;

// Two bars, each 0.26 s wide and 0.8 s tall, sit 0.1 s either side of cx and are rounded to whole
// pixels. For s = 9 each bar is round(2.34) = 2 wide and round(7.2) = 7 tall, and the left one
// starts at round(cx - 3.24).
void iconPause(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb hole) {
    const double h = s * 0.8, w = s * 0.26;
    fillRect(cr, std::round(cx - w - s * 0.1), std::round(cy - h / 2), std::round(w), std::round(h), c);
    fillRect(cr, std::round(cx + s * 0.1), std::round(cy - h / 2), std::round(w), std::round(h), c);
}

// A right-pointing triangle: its back edge is at cx - 0.32 s and its tip at cx + 0.45 s, so its
// bulk sits a little right of cx.
void iconPlay(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb hole) {
    setColor(cr, c);
    cairo_move_to(cr, cx - s * 0.32, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.45, cy);
    cairo_line_to(cr, cx - s * 0.32, cy + s * 0.45);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The roof runs from cy - 0.5 s down to cy - 0.02 s and the body starts at cy - 0.05 s, so the two
// overlap with no gap row. The door is then filled in the hole colour so the face shows through.
void iconHouse(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb hole) {
    setColor(cr, c);
    cairo_move_to(cr, cx - s * 0.5, cy - s * 0.02);
    cairo_line_to(cr, cx, cy - s * 0.5);
    cairo_line_to(cr, cx + s * 0.5, cy - s * 0.02);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - s * 0.32, cy - s * 0.05, s * 0.64, s * 0.5);
    cairo_fill(cr);
    setColor(cr, hole);
    cairo_rectangle(cr, cx - s * 0.09, cy + s * 0.12, s * 0.18, s * 0.34);
    cairo_fill(cr);
}

// The arc leaves a 1.4-radian gap centred on the top, and the stem is drawn down through it. The
// line width never drops below 1.4 px, so a small icon keeps its ring visible.
void iconPower(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb hole) {
    setColor(cr, c);
    cairo_set_line_width(cr, std::max(1.4, s * 0.16));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, cx, cy + s * 0.05, s * 0.38, -M_PI / 2 + 0.7, -M_PI / 2 - 0.7 + 2 * M_PI);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy - s * 0.48);
    cairo_line_to(cr, cx, cy - s * 0.02);
    cairo_stroke(cr);
}

// The arc runs from -0.35 pi to 1.25 pi, leaving a 0.4 pi gap at the upper right. With y pointing
// down, increasing angles turn clockwise on screen, and the head sits at the arc's start a0.
void iconCircleArrow(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb hole) {
    setColor(cr, c);
    const double r = s * 0.34;
    cairo_set_line_width(cr, std::max(1.4, s * 0.15));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    const double a0 = -M_PI * 0.35, a1 = M_PI * 1.25;
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_stroke(cr);
    // Arrow head at the start of the arc, pointing clockwise.
    const double hx = cx + r * std::cos(a0), hy = cy + r * std::sin(a0);
    cairo_move_to(cr, hx - s * 0.22, hy - s * 0.16);
    cairo_line_to(cr, hx + s * 0.2, hy - s * 0.14);
    cairo_line_to(cr, hx + s * 0.02, hy + s * 0.24);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The ten vertices alternate between an outer radius of 0.5 s and an inner radius of 0.21 s, 36
// degrees apart, starting straight up. The whole star is shifted down by 0.05 s.
void iconStar(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb hole) {
    setColor(cr, c);
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? s * 0.5 : s * 0.21;
        const double a = -M_PI / 2 + i * M_PI / 5;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + s * 0.05 + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + s * 0.05 + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The pencil is drawn along the local x axis and then rotated -45 degrees about the centre. save
// and restore keep the translation and rotation from reaching later drawing.
void iconPencil(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb hole) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -M_PI / 4);
    setColor(cr, c);
    cairo_rectangle(cr, -s * 0.45, -s * 0.14, s * 0.66, s * 0.28);
    cairo_fill(cr);
    cairo_move_to(cr, s * 0.25, -s * 0.14);
    cairo_line_to(cr, s * 0.5, 0);
    cairo_line_to(cr, s * 0.25, s * 0.14);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A disc filled in c with a bold "?" in the hole colour, so the mark takes the face colour. The
// 0.5 px shift moves the glyph right.
void iconQuestion(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb hole) {
    setColor(cr, c);
    cairo_arc(cr, cx, cy, s * 0.5, 0, 2 * M_PI);
    cairo_fill(cr);
    textCentred(cr, cx + 0.5, cy, "?", s * 0.85, hole, Weight::Bold);
}

// Both strokes go into one path and are drawn by a single stroke with round caps. The width is at
// least 1.5 px.
void iconCross(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb hole) {
    setColor(cr, c);
    cairo_set_line_width(cr, std::max(1.5, s * 0.2));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - s * 0.32, cy - s * 0.32);
    cairo_line_to(cr, cx + s * 0.32, cy + s * 0.32);
    cairo_move_to(cr, cx + s * 0.32, cy - s * 0.32);
    cairo_line_to(cr, cx - s * 0.32, cy + s * 0.32);
    cairo_stroke(cr);
}

// A seven-point outline: the head spans cx - 0.5 s to cx - 0.05 s, and the shaft is 0.28 s thick
// and reaches cx + 0.48 s.
void iconBack(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb hole) {
    setColor(cr, c);
    cairo_move_to(cr, cx - s * 0.5, cy);
    cairo_line_to(cr, cx - s * 0.05, cy - s * 0.42);
    cairo_line_to(cr, cx - s * 0.05, cy - s * 0.14);
    cairo_line_to(cr, cx + s * 0.48, cy - s * 0.14);
    cairo_line_to(cr, cx + s * 0.48, cy + s * 0.14);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.14);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.42);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A rounded square with the shutter cut at the top and the label cut lower down, both in the hole
// colour.
void iconDisk(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb hole) {
    setColor(cr, c);
    roundedRect(cr, cx - s * 0.45, cy - s * 0.45, s * 0.9, s * 0.9, s * 0.1);
    cairo_fill(cr);
    setColor(cr, hole);
    cairo_rectangle(cr, cx - s * 0.25, cy - s * 0.45, s * 0.45, s * 0.3);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - s * 0.28, cy + s * 0.08, s * 0.56, s * 0.3);
    cairo_fill(cr);
}

// A plus on whole pixels, so that its bars stay crisp at button size: bars of odd
// length and thickness about the centre pixel.
void iconPlus(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb) {
    // For s = 9, arm = lround(4) = 4 and half = 1, giving 9 x 3 bars. For s = 5, arm = 2 and half
    // = 0, giving 5 x 1 bars. Anchoring on floor(cx) and floor(cy) puts the bars on pixel edges.
    const int arm = std::max(1, static_cast<int>(std::lround((s - 1) / 2)));
    const int half = arm >= 3 ? 1 : 0;
    const double x = std::floor(cx), y = std::floor(cy);
    fillRect(cr, x - arm, y - half, 2 * arm + 1, 2 * half + 1, c);
    fillRect(cr, x - half, y - arm, 2 * half + 1, 2 * arm + 1, c);
}

// A lid bar, a handle above it, and a body that narrows from 0.68 s at the top to 0.52 s at the
// bottom.
void iconBin(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb hole) {
    setColor(cr, c);
    cairo_rectangle(cr, cx - s * 0.42, cy - s * 0.34, s * 0.84, s * 0.14);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - s * 0.14, cy - s * 0.48, s * 0.28, s * 0.14);
    cairo_fill(cr);
    cairo_move_to(cr, cx - s * 0.34, cy - s * 0.16);
    cairo_line_to(cr, cx + s * 0.34, cy - s * 0.16);
    cairo_line_to(cr, cx + s * 0.26, cy + s * 0.5);
    cairo_line_to(cr, cx - s * 0.26, cy + s * 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A page with its top right corner cut off, and a plus cut into it in the hole colour.
void iconSheet(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb hole) {
    setColor(cr, c);
    cairo_move_to(cr, cx - s * 0.36, cy - s * 0.5);
    cairo_line_to(cr, cx + s * 0.12, cy - s * 0.5);
    cairo_line_to(cr, cx + s * 0.36, cy - s * 0.26);
    cairo_line_to(cr, cx + s * 0.36, cy + s * 0.5);
    cairo_line_to(cr, cx - s * 0.36, cy + s * 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    fillRect(cr, cx - s * 0.2, cy - s * 0.05, s * 0.4, s * 0.1, hole);
    fillRect(cr, cx - s * 0.05, cy - s * 0.2, s * 0.1, s * 0.4, hole);
}

// Three linked dots: a level passed on.
void iconShare(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb hole) {
    setColor(cr, c);
    const double r = s * 0.17;
    // The corner dots are 0.32 s above and below the right edge; the middle dot is on the left.
    const double points[3][2] = {{cx + s * 0.3, cy - s * 0.32}, {cx - s * 0.3, cy}, {cx + s * 0.3, cy + s * 0.32}};
    cairo_set_line_width(cr, std::max(1.0, s * 0.12));
    cairo_move_to(cr, points[0][0], points[0][1]);
    cairo_line_to(cr, points[1][0], points[1][1]);
    cairo_line_to(cr, points[2][0], points[2][1]);
    cairo_stroke(cr);
    // The dots are filled after the lines are stroked, so they cover the line ends.
    for (const auto& p : points) {
        cairo_arc(cr, p[0], p[1], r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// An arrow down into a tray: a level taken in.
void iconImport(cairo_t* cr, double cx, double cy, double s, Rgb c, Rgb hole) {
    // A shaft and a downward triangle, over a tray made of a bottom bar and two side walls.
    setColor(cr, c);
    fillRect(cr, cx - s * 0.08, cy - s * 0.5, s * 0.16, s * 0.4, c);
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.14);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.14);
    cairo_line_to(cr, cx, cy + s * 0.2);
    cairo_close_path(cr);
    cairo_fill(cr);
    fillRect(cr, cx - s * 0.46, cy + s * 0.3, s * 0.92, s * 0.16, c);
    fillRect(cr, cx - s * 0.46, cy + s * 0.08, s * 0.14, s * 0.3, c);
    fillRect(cr, cx + s * 0.32, cy + s * 0.08, s * 0.14, s * 0.3, c);
}

// The colours that drawFace hands back. The icon and label use ink, and icon holes use fill, so
// holes match the face of the band being drawn.
struct Face {
    Rgb ink;   // label and icon
    Rgb fill;  // the face behind them
};

// The band's frame and fill.
Face drawFace(cairo_t* cr, int w, int h, Band band, Rgb accent) {
    // The whole band is cleared to ButtonGround first, so the corners outside the rounded frame
    // keep that colour. Half-pixel offsets put the 1 px border on pixel centres. The radius is
    // min(4, h / 3); a 9 px tall band gets 3.
    fillRect(cr, 0, 0, w, h, ButtonGround);
    const double r = std::min(4.0, h / 3.0);
    switch (band) {
    case Band::Normal: {
        roundedRect(cr, 0.5, 0.5, w - 1, h - 1, r);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        const Rgb top = hex(0x3A3F55), bottom = hex(0x20232F);
        cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColor(cr, accent, 0.9);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // Gloss along the top edge.
        setColor(cr, hex(0xFFFFFF), 0.16);
        // The 1 px gloss line runs only between the corner radii, from x = r to w - r.
        cairo_rectangle(cr, r, 1.5, w - 2 * r, 1);
        cairo_fill(cr);
        // The returned fill 0x2D3142 is the exact midpoint of the two gradient stops, so icon
        // holes match the middle of the face.
        return {pal::White, hex(0x2D3142)};
    }
    case Band::Pressed: {
        roundedRect(cr, 0.5, 0.5, w - 1, h - 1, r);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        // The gradient is the reverse of the normal band: accent darkened by 0.8 at the top,
        // accent mixed with white at 0.35 at the bottom. This, the shadow line and the 1 px shift
        // in drawPushBand make the button look pressed in.
        const Rgb top = mix(accent, hex(0xFFFFFF), 0.35), bottom = accent;
        cairo_pattern_add_color_stop_rgb(p, 0, bottom.r * 0.8, bottom.g * 0.8, bottom.b * 0.8);
        cairo_pattern_add_color_stop_rgb(p, 1, top.r, top.g, top.b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColor(cr, hex(0xFFFFFF), 0.9);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // Pressed in: a shadow along the top edge.
        setColor(cr, hex(0x000000), 0.25);
        cairo_rectangle(cr, r, 1, w - 2 * r, 1);
        cairo_fill(cr);
        return {pal::Ink, mix(accent, hex(0xFFFFFF), 0.15)};
    }
    case Band::Unused: {
        roundedRect(cr, 0.5, 0.5, w - 1, h - 1, r);
        setColor(cr, hex(0x2A2B31));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x4A4C55));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        return {hex(0x6A6D78), hex(0x2A2B31)};
    }
    }
    // Reached only when band holds a value outside the three enumerators. It returns the normal
    // band's colours.
    return {pal::White, hex(0x2D3142)};
}

// label may be null, icon may be empty, and file decides the picture size through the layouts.
struct PushSpec {
    const char* file;
    const char* role;
    const char* label;
    Icon icon;
    Rgb accent;
};

void drawPushBand(cairo_t* cr, const PushSpec& spec, Band band, int w, int h) {
    const Face face = drawFace(cr, w, h, band, spec.accent);
    const Rgb ink = face.ink;
    // Everything in the pressed band is drawn 1 px lower, matching the top shadow drawFace adds.
    const double dy = band == Band::Pressed ? 1 : 0;
    // A null label is treated as an empty one, which selects the icon-only path.
    const std::string label = spec.label ? spec.label : "";
    // For h = 15 the icon is 9 px; for h = 13 it is 7 px.
    const double iconSize = std::min(h - 6.0, 9.0);
    if (label.empty()) {
        // Icon-only buttons draw the icon to fill min(w, h) - 5. In the normal band it takes the
        // accent colour; in the other bands it takes the band's ink.
        if (spec.icon) spec.icon(cr, w / 2.0, h / 2.0 + dy, std::min(w, h) - 5.0, band == Band::Normal ? spec.accent : ink, face.fill);
        return;
    }
    // Text starts at 9.5 (or 8 on bands under 15 px) and shrinks by 0.5 while it is wider than the
    // room: w minus iconSize + 10 with an icon, or minus 6 without. The loop stops at 7 even if
    // the text still does not fit. With w = 60 and a 9 px icon, the room is 41.
    double size = h >= 15 ? 9.5 : 8.0;
    while (size > 7 && textWidth(cr, label, size, Weight::Bold) > w - (spec.icon ? iconSize + 10 : 6)) size -= 0.5;
    const double tw = textWidth(cr, label, size, Weight::Bold);
    // The wide layout is used only from 60 px; narrower buttons with an icon take the side-by-side
    // branch.
    if (spec.icon && w >= 60) {
        // Icon at the left, label centred in the rest.
        const double iconX = 5 + iconSize / 2;
        spec.icon(cr, iconX, h / 2.0 + dy, iconSize, band == Band::Normal ? spec.accent : ink, face.fill);
        const double left = iconX + iconSize / 2 + 2;
        // The label is centred slightly right of the button's centre, unless that would reach the
        // icon. With w = 80, iconSize = 9 and tw = 30: left = 16, the shifted centre is 42.75 and
        // left + tw/2 is 31, so cx = 42.75.
        const double cx = std::max(left + tw / 2, w / 2.0 + (iconSize + 2) / 4);
        textCentred(cr, cx, h / 2.0 + dy, label, size, ink, Weight::Bold);
    } else if (spec.icon) {
        // Narrow button: icon and label side by side, centred together.
        const double iconW = iconSize * 0.9;
        // The icon shrinks to 0.9 of its size, and icon, 2 px gap and label are centred as one
        // group. With w = 40, iconSize = 9 and tw = 20: total = 30.1 and x0 = 4.95.
        const double total = iconW + 2 + tw;
        const double x0 = (w - total) / 2;
        spec.icon(cr, x0 + iconW / 2, h / 2.0 + dy, iconSize * 0.9, band == Band::Normal ? spec.accent : ink, face.fill);
        textCentred(cr, x0 + iconW + 2 + tw / 2, h / 2.0 + dy, label, size, ink, Weight::Bold);
    } else {
        textCentred(cr, w / 2.0, h / 2.0 + dy, label, size, ink, Weight::Bold);
    }
}

// Round arrow buttons of the level chooser (20 x 20): a chevron in a ring.
void drawArrowBand(cairo_t* cr, int w, int h, Band band, int direction) {
    fillRect(cr, 0, 0, w, h, ButtonGround);
    // The radius is 0.8 px under half the width, so most of the 1.4 px ring stays inside the
    // picture.
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 0.8;
    Rgb ring = pal::Sodium, fill = hex(0x262938), mark = pal::Sodium;
    if (band == Band::Pressed) {
        fill = pal::Sodium;
        ring = hex(0xFFF2C8);
        mark = pal::Ink;
    } else if (band == Band::Unused) {
        ring = hex(0x4A4C55);
        fill = hex(0x2A2B31);
        mark = hex(0x6A6D78);
    }
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, ring);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    const double dy = band == Band::Pressed ? 0.5 : 0;
    // direction mirrors the chevron: its tip is at cx + 4 s and its back edge at cx - 3.2 s.
    const double s = direction * 1.0;  // -1 left, +1 right
    setColor(cr, mark);
    cairo_move_to(cr, cx - s * 3.2, cy - 5.5 + dy);
    cairo_line_to(cr, cx + s * 4.0, cy + dy);
    cairo_line_to(cr, cx - s * 3.2, cy + 5.5 + dy);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Small triangle buttons of the editor (15 x 16): previous and next.
void drawSmallArrowBand(cairo_t* cr, int w, int h, Band band, int direction) {
    // Only the ink is taken from drawFace, and the triangle uses it outside the normal band, as
    // push buttons do.
    const Rgb ink = drawFace(cr, w, h, band, pal::NeonCyan).ink;
    const double cx = w / 2.0, cy = h / 2.0 + (band == Band::Pressed ? 1 : 0);
    setColor(cr, band == Band::Normal ? pal::NeonCyan : ink);
    const double s = direction * 1.0;
    cairo_move_to(cr, cx - s * 2.5, cy - 4);
    cairo_line_to(cr, cx + s * 3.0, cy);
    cairo_line_to(cr, cx - s * 2.5, cy + 4);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The collection toggle (11 x 13): a check box, ticked when the user's own levels
// are chosen.
void drawCheckBand(cairo_t* cr, int w, int h, Band band) {
    // The box is a w x w square centred vertically: for 11 x 13, top = 1. The tick coordinates are
    // fixed for that 11 px box.
    fillRect(cr, 0, 0, w, h, ButtonGround);
    const double top = (h - w) / 2.0;
    roundedRect(cr, 0.5, top + 0.5, w - 1, w - 1, 2);
    if (band == Band::Pressed) {
        setColor(cr, pal::NeonGreen);
        cairo_fill(cr);
        setColor(cr, pal::Ink);
        cairo_set_line_width(cr, 1.8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_move_to(cr, 2.5, top + 5.8);
        cairo_line_to(cr, 4.6, top + 8.2);
        cairo_line_to(cr, 8.6, top + 2.8);
        cairo_stroke(cr);
    } else {
        setColor(cr, band == Band::Unused ? hex(0x2A2B31) : hex(0x10121A));
        cairo_fill_preserve(cr);
        setColor(cr, band == Band::Unused ? hex(0x4A4C55) : pal::NeonGreen);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

// The music and sound toggles (13 x 19): the symbol alone while it plays; switched
// on (music off, sound off) the symbol goes dark red and is struck through.
void drawMuteBand(cairo_t* cr, int w, int h, Band band, bool music) {
    fillRect(cr, 0, 0, w, h, ButtonGround);
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, 3);
    // The pressed band is the switched-on (muted) state.
    const bool on = band == Band::Pressed;
    Rgb face = hex(0x2A2F42), border = pal::NeonCyan, symbol = pal::White;
    if (on) {
        face = hex(0x5A0F1A);
        border = pal::CopRed;
        symbol = hex(0xE8B0B8);
    } else if (band == Band::Unused) {
        face = hex(0x2A2B31);
        border = hex(0x4A4C55);
        symbol = hex(0x6A6D78);
    }
    setColor(cr, face);
    cairo_fill_preserve(cr);
    setColor(cr, border);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    const double cx = w / 2.0, cy = h / 2.0;
    setColor(cr, symbol);
    if (music) {
        // Eighth note.
        cairo_save(cr);
        // The scale shapes only the note head's path. A cairo path survives cairo_restore, so the
        // head stays a 1.3 : 1 ellipse while the stem and flag are drawn unscaled.
        cairo_translate(cr, cx - 1.8, cy + 3.6);
        cairo_scale(cr, 1.3, 1.0);
        cairo_arc(cr, 0, 0, 2.2, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
        cairo_rectangle(cr, cx + 0.3, cy - 5.5, 1.4, 9.2);
        cairo_fill(cr);
        cairo_move_to(cr, cx + 1.7, cy - 5.5);
        cairo_curve_to(cr, cx + 3.5, cy - 4.0, cx + 4.5, cy - 2.5, cx + 3.5, cy - 0.5);
        cairo_curve_to(cr, cx + 3.6, cy - 2.5, cx + 3.0, cy - 3.2, cx + 1.7, cy - 3.4);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else {
        // Loudspeaker with sound waves.
        cairo_move_to(cr, cx - 4.5, cy - 2);
        cairo_line_to(cr, cx - 2.2, cy - 2);
        cairo_line_to(cr, cx + 0.8, cy - 5);
        cairo_line_to(cr, cx + 0.8, cy + 5);
        cairo_line_to(cr, cx - 2.2, cy + 2);
        cairo_line_to(cr, cx - 4.5, cy + 2);
        cairo_close_path(cr);
        cairo_fill(cr);
        // The waves appear only while sound plays; the muted band shows the bare speaker under the
        // strike.
        if (!on) {
            cairo_set_line_width(cr, 1.0);
            cairo_arc(cr, cx + 0.8, cy, 2.6, -0.9, 0.9);
            cairo_stroke(cr);
            cairo_arc(cr, cx + 0.8, cy, 4.6, -0.9, 0.9);
            cairo_stroke(cr);
        }
    }
    if (on) {
        // Struck through.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, pal::CopRed);
        cairo_set_line_width(cr, 2.0);
        // The strike runs from the lower left to the upper right, 2.5 px in from the sides and 3.5
        // px from the top and bottom.
        cairo_move_to(cr, 2.5, h - 3.5);
        cairo_line_to(cr, w - 2.5, 3.5);
        cairo_stroke(cr);
    }
}

// Paints one band of the picture, w x h.
using BandPainter = std::function<void(cairo_t*, Band, int w, int h)>;

// The picture at the size of the controls that show it.
ButtonPicture paint(const std::string& file, const std::string& role, const BandPainter& painter) {
    // The size comes from the screen layouts, not from the caller. A file with no positive size
    // there ends the whole run with exit status 1.
    const layouts::Size size = layouts::pictureSize(file);
    if (size.width <= 0 || size.height <= 0) {
        std::fprintf(stderr, "vantrel-datagen: no screen shows <%s>\n", file.c_str());
        std::exit(1);
    }
    const int w = size.width, h = size.height;
    ButtonPicture b;
    b.file = file;
    b.role = role;
    b.width = w;
    b.height = h;
    // One canvas holds all three bands, stacked vertically, each h tall.
    b.canvas = std::make_unique<Canvas>(w, h * 3);
    cairo_t* cr = b.canvas->cr();
    for (int band = 0; band < 3; ++band) {
        // Translation and clip are pushed per band, so each painter draws at (0, 0) and cannot
        // spill into a neighbouring band. restore undoes both before the next band.
        cairo_save(cr);
        cairo_translate(cr, 0, band * h);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
        painter(cr, static_cast<Band>(band), w, h);
        cairo_restore(cr);
    }
    return b;
}

// spec is captured by reference and used only inside paint, which runs the painter on all three
// bands before it returns.
ButtonPicture pushButton(const PushSpec& spec) {
    return paint(spec.file, spec.role,
                 [&](cairo_t* cr, Band band, int w, int h) { drawPushBand(cr, spec, band, w, h); });
}

}  // namespace

// The pictures are returned in the order pushed, but_01 to but_28. The role strings only describe
// each control and are stored on the picture.
std::vector<ButtonPicture> makeButtons() {
    const Rgb cyan = pal::NeonCyan, sodium = pal::Sodium, pink = pal::NeonPink, green = pal::NeonGreen,
              red = pal::CopRed;
    std::vector<ButtonPicture> out;
    out.push_back(pushButton({"but_01.png", "pause", "Pause", iconPause, cyan}));
    out.push_back(pushButton({"but_02.png", "main menu", "Menu", iconHouse, cyan}));
    out.push_back(pushButton({"but_03.png", "exit", "Exit", iconPower, pink}));
    out.push_back(pushButton({"but_04.png", "restart level", "Restart", iconCircleArrow, sodium}));
    out.push_back(pushButton({"but_05.png", "play", "Play", iconPlay, green}));
    out.push_back(pushButton({"but_06.png", "help", "Help", iconQuestion, cyan}));
    out.push_back(paint("but_07.png", "previous level",
                        [](cairo_t* cr, Band band, int w, int h) { drawArrowBand(cr, w, h, band, -1); }));
    out.push_back(paint("but_08.png", "next level",
                        [](cairo_t* cr, Band band, int w, int h) { drawArrowBand(cr, w, h, band, +1); }));
    out.push_back(pushButton({"but_09.png", "credits", "Credits", iconStar, sodium}));
    out.push_back(pushButton({"but_10.png", "user levels", "User levels", iconPencil, green}));
    out.push_back(pushButton({"but_11.png", "edit level", "Edit", iconPencil, green}));
    out.push_back(pushButton({"but_12.png", "delete level", "Delete", iconBin, red}));
    out.push_back(pushButton({"but_13.png", "new level", "New", iconSheet, cyan}));
    out.push_back(pushButton({"but_14.png", "back to menu", "Back", iconBack, sodium}));
    out.push_back(paint("but_15.png", "previous item / time -1 s",
                        [](cairo_t* cr, Band band, int w, int h) { drawSmallArrowBand(cr, w, h, band, -1); }));
    out.push_back(paint("but_16.png", "next item / time +1 s",
                        [](cairo_t* cr, Band band, int w, int h) { drawSmallArrowBand(cr, w, h, band, +1); }));
    out.push_back(pushButton({"but_17.png", "add vehicle", "Add", iconPlus, green}));
    out.push_back(pushButton({"but_18.png", "remove piece", "Del", iconCross, red}));
    // Label only, no icon: the no-icon branch of drawPushBand centres the "!".
    out.push_back(pushButton({"but_19.png", "mark to steal", "!", nullptr, sodium}));
    // No label, so drawPushBand draws only the icon, sized to the whole button.
    out.push_back(pushButton({"but_20.png", "rotate piece", nullptr, iconCircleArrow, cyan}));
    out.push_back(pushButton({"but_21.png", "test level", "Test", iconPlay, green}));
    out.push_back(pushButton({"but_22.png", "leave without saving", "Cancel", nullptr, pink}));
    out.push_back(pushButton({"but_23.png", "save and leave", "Save", iconDisk, sodium}));
    out.push_back(paint("but_24.png", "user collection toggle",
                        [](cairo_t* cr, Band band, int w, int h) { drawCheckBand(cr, w, h, band); }));
    out.push_back(paint("but_25.png", "music off toggle",
                        [](cairo_t* cr, Band band, int w, int h) { drawMuteBand(cr, w, h, band, true); }));
    out.push_back(paint("but_26.png", "sound off toggle",
                        [](cairo_t* cr, Band band, int w, int h) { drawMuteBand(cr, w, h, band, false); }));
    out.push_back(pushButton({"but_27.png", "share level as a code", "Share", iconShare, cyan}));
    out.push_back(pushButton({"but_28.png", "import level from a code", "Import", iconImport, green}));
    return out;
}

void drawLevelArrow(cairo_t* cr, int direction) {
    // The size comes from the left or right arrow picture, which the layouts give alike for both.
    const layouts::Size size = layouts::pictureSize(direction < 0 ? "but_07.png" : "but_08.png");
    // Draws the arrow's normal band at the context's current origin, clipped to the arrow's size.
    // save and restore drop the clip afterwards.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, size.width, size.height);
    cairo_clip(cr);
    drawArrowBand(cr, size.width, size.height, Band::Normal, direction);
    cairo_restore(cr);
}

// The frame is inset 6.5 x 5.5 px, but the icon at x = 84 and the text at x = 98 are fixed
// positions that do not scale with w.
ButtonPicture makeResume() {
    return paint("resume.png", "resume", [](cairo_t* cr, Band band, int w, int h) {
        fillRect(cr, 0, 0, w, h, ButtonGround);
        const double dy = band == Band::Pressed ? 1 : 0;
        roundedRect(cr, 6.5, 5.5, w - 13, h - 11, 9);
        Rgb fill = hex(0x262A3A), border = pal::NeonGreen, ink = pal::White;
        if (band == Band::Pressed) {
            fill = pal::NeonGreen;
            border = hex(0xE8FFF0);
            ink = pal::Ink;
        } else if (band == Band::Unused) {
            fill = hex(0x2A2B31);
            border = hex(0x4A4C55);
            ink = hex(0x6A6D78);
        }
        if (band == Band::Normal) {
            // Neon frame with its halo.
            cairo_save(cr);
            setColor(cr, fill);
            cairo_fill_preserve(cr);
            neonStroke(cr, border, 1.5, 0.6);
            cairo_new_path(cr);
            cairo_restore(cr);
        } else {
            setColor(cr, fill);
            cairo_fill_preserve(cr);
            setColor(cr, border);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        // The play icon's hole colour is this band's fill, although a filled triangle has no
        // holes.
        iconPlay(cr, 84, 21 + dy, 14, band == Band::Normal ? pal::NeonGreen : ink, fill);
        text(cr, 98, 28 + dy, "RESUME", 17, ink, Align::Left, Weight::Bold);
    });
}

}  // namespace buttonart

}  // namespace vantrel
