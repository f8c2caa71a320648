// Shrinking a picture that has see-through pixels (the transparent key), for a
// preview that must show a whole piece in less room than the piece takes.
#pragma once

#include "graphics/Bitmap.h"
#include "graphics/ImageInfo.h"

namespace vantrel {

// A width x height copy of the picture in which every pixel averages the area it
// covers: a pixel whose area is mostly see-through stays see-through, any other
// takes the mean colour of the opaque part. Null when a size is not positive or
// larger than the picture's, or the picture has no pixels.
BitmapHandle shrinkKeyed(const ImageInfo& source, int width, int height);

}  // namespace vantrel
