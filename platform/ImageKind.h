// The picture file formats the game reads and its tools write.
#pragma once

namespace vantrel {

enum class ImageKind { Unknown, Png, Jpeg, Bmp };

}  // namespace vantrel
