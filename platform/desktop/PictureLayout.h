// Where the upright 240 x 320 picture goes in the window: scaled by the largest
// whole multiple that fits, so that every game pixel is a square of the same
// number of window pixels, and centred with black bars on the sides left over.
// Only a window smaller than the picture itself shows it shrunk, as large as
// fits, centred the same way. The mouse is mapped back through the same layout.
#pragma once

namespace vantrel {

struct PictureLayout {
    static constexpr int PictureWidth = 240;
    static constexpr int PictureHeight = 320;

    // The picture's rectangle in an area of that size (window points or pixels).
    int x = 0;
    int y = 0;
    int width = PictureWidth;
    int height = PictureHeight;

    static PictureLayout fit(int areaWidth, int areaHeight);

    // The game point shown at a point of the area; points on the bars go to the
    // nearest edge of the picture.
    void toGame(int areaX, int areaY, int& gameX, int& gameY) const;
};

}  // namespace vantrel
