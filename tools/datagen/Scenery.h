// Recurring pieces of the night city that several pictures share: sky, skyline,
// street lamps, rain, wet reflections, paper sheets and the control strips.
#pragma once

#include <cstdint>

#include "tools/datagen/Art.h"

namespace vantrel {

namespace scenery {

// Night sky with a few stars, from Night at the top to Dusk at the bottom.
void nightSky(cairo_t* cr, double x, double y, double w, double h, uint32_t seed, int stars = 40);

// A row of buildings standing on baseY, between minHeight and maxHeight tall, with
// lit windows. far = true draws a paler, smaller background row.
void skyline(cairo_t* cr, double x0, double x1, double baseY, double minHeight, double maxHeight,
             uint32_t seed, bool far);

// A street lamp on the ground at (x, baseY), its arm reaching towards dir (-1, +1),
// with the sodium cone of light under it.
void streetLamp(cairo_t* cr, double x, double baseY, double height, int dir);

// Wet street: dark asphalt from y to y + h with the lights above mirrored as streaks.
void wetStreet(cairo_t* cr, double y, double h, uint32_t seed);

// Slanted rain streaks over a rectangle.
void rain(cairo_t* cr, double x, double y, double w, double h, uint32_t seed, int drops, double alpha);

// A car seen from the side, facing right when dir = +1, with its lights on.
void sideCar(cairo_t* cr, double x, double baseY, double length, art::Rgb colour, int dir);

// A sheet of paper with a shadow; ruled lines every lineHeight pixels starting at
// firstLine (no lines when lineHeight is 0) and a margin line at marginX (none if 0).
void paperSheet(cairo_t* cr, double x, double y, double w, double h, art::Rgb paper, double firstLine,
                double lineHeight, double marginX);

// A flat strip in the control colour, with a neon line along one edge (top when
// lineAtTop, else bottom; no line when lineColour alpha is 0).
void controlStrip(cairo_t* cr, double y, double h, art::Rgb line, bool lineAtTop, double lineAlpha = 0.9);

// The pile of tyres at the foot of the menu's flames, in the strip (0, top, 240,
// top + 18). With asMask the tyres are drawn white on black (the flame mask);
// otherwise as rubber on the dark ground.
void tyres(cairo_t* cr, double top, bool asMask);

}  // namespace scenery

}  // namespace vantrel
