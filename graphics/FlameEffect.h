// Flames that burn in a screen area, fed from below and stirred by the stylus, with
// palettes that drift one unit per step towards a target palette. The heat map is
// kept in the back buffer: low byte of a cell = current heat, high byte = next heat.
#pragma once

#include <cstdint>

#include "base/InputState.h"
#include "graphics/Display.h"
#include "graphics/ImageInfo.h"
#include "graphics/SharedConstants.h"

namespace vantrel {

constexpr int FlamePaletteSize = 256;
// Milliseconds that must pass between two runs of the flame step.
constexpr uint32_t FlameThrottle = 25;

// The palette the flames are drawn with, and the one it drifts towards.
extern Color565 flamePalette[FlamePaletteSize];
extern Color565 flameTarget[FlamePaletteSize];

class FlameEffect {
public:
    // One step of the flames in the area: runs at most once per FlameThrottle
    // milliseconds (a throttled call returns true and changes nothing), feeds heat
    // (feed clear lets the flames die down), adds heat under the stylus when it is
    // down in the area, burns the heat one step upwards and draws it. The overlay is a mask placed at the
    // placement rectangle: where its green channel is bright the flames are hidden.
    // False for a null frame, an overlay without pixels or no back buffer; true
    // without drawing on a display that is not 16 bits per pixel.
    static bool step(const Rect& area, bool feed, const Stylus& stylus, FramePtr frame, const ImageInfo& overlay,
                     const Rect& placement);

    // Tick count of the last run that was not throttled.
    static uint32_t lastRunTick() { return lastRunTick_; }
    // Forgets the last run, as at program load.
    static void resetThrottle() { lastRunTick_ = 0; }

private:
    static uint32_t lastRunTick_;
};

// Fills flameTarget entries from..to with a ramp from (r0, g0, b0) to (r1, g1, b1).
// The components are raw field values taken modulo 256 and packed without
// saturation, so a red ramp that passes 31 wraps around. Nothing when to < from.
void paletteGradient(int r0, int g0, int b0, int r1, int g1, int b1, int from, int to);

// The target palettes: the standard red-violet flames and the green-blue ones of
// the credits line.
void setStandardFlameTarget();
void setCreditsFlameTarget();

// Moves every channel of every flamePalette entry one unit towards flameTarget.
void stepFlamePalette();

// Black flamePalette, the standard target and a cleared heat map. Returns true.
bool initFlames();

// Palettes to zero and the throttle forgotten, as at program load.
void resetFlames();

}  // namespace vantrel
