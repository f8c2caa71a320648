// The picture file formats the game reads and its tools write.
#pragma once

enum class ImageKind { Unknown, Png, Jpeg, Bmp };
