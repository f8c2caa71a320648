// The software drawing routines that write 16-bit pixels into the frame.
// All rectangles are in upright screen pixels; each routine states whether right
// and bottom are inside (exclusive: one past the last pixel; inclusive: the last).
#pragma once

#include "graphics/Display.h"
#include "graphics/ImageInfo.h"
#include "graphics/SharedConstants.h"

namespace vantrel {

// Copies the image from the source point into the destination (exclusive),
// leaving TransparentKey pixels out when keyed.
bool blit(const ImageInfo& image, int sourceX, int sourceY, const Rect& dest, FramePtr frame, bool keyed);

// Rotated, blended or keyed drawing of a source rectangle (inclusive) into a
// destination rectangle (inclusive), clipped to clip (inclusive) or the screen.
bool drawSprite(const ImageInfo& image, const Rect& source, const Rect& dest, int alpha, FramePtr frame,
                const Rect* clip, bool keyMode, int rotation, bool restoreBackground);

// Paints one colour through the red channel of a mask image (exclusive).
bool drawCoverage(Color565 color, const ImageInfo& mask, int sourceX, int sourceY, const Rect& dest,
                  int strength, FramePtr frame);
// The same, kept inside a clip rectangle (exclusive) as well as the screen.
bool drawCoverage(Color565 color, const ImageInfo& mask, int sourceX, int sourceY, const Rect& dest, const Rect& clip,
                  int strength, FramePtr frame);

// Blends a solid colour (field units) over a rectangle (exclusive).
bool tintRect(int red, int green, int blue, const Rect& rect, int alpha, FramePtr frame);

// Fills a rectangle (exclusive) with ((red << 6 | green) << 5 | blue).
bool fillRect(int red, int green, int blue, const Rect& rect, FramePtr frame);

// Corner brackets around a rectangle (exclusive), shown when phase >= 128.
bool drawCornerMarks(int red, int green, int blue, int phase, const Rect& rect, FramePtr frame);

void saveScreen(FramePtr frame);
void restoreScreen(FramePtr frame);
void clearBackBuffer();

}  // namespace vantrel
