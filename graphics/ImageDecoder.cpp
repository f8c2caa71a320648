#include "graphics/ImageDecoder.h"

#include "graphics/ImageHeader.h"
#include "platform/PictureDecoder.h"

namespace vantrel {

namespace {

// The bytes of a source as the filter makes them (unscrambled); the filter does
// not depend on a byte's position, so seeking passes straight through.
class FilteredSource final : public ByteSource {
public:
    FilteredSource(ByteSource& source, ByteFilter* filter) : source_(source), filter_(filter) {}
    size_t read(void* buffer, size_t max) override {
        const size_t got = source_.read(buffer, max);
        if (filter_ && got > 0) filter_->apply(static_cast<uint8_t*>(buffer), got);
        return got;
    }
    int64_t seek(int64_t offset, SeekFrom from) override { return source_.seek(offset, from); }
    int64_t size() override { return source_.size(); }

private:
    ByteSource& source_;
    ByteFilter* filter_;
};

}  // namespace

bool imageSizeAllowed(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width <= MaxImageSide && height <= MaxImageSide &&
           width * height <= MaxImagePixels;
}

BitmapHandle decodeImage(ByteSource& source, ByteFilter* filter, const PixelMasks& masks, bool dither) {
    ConversionTables check;
    if (!check.build(masks)) return nullptr;  // only 16-bit targets are bitmaps of this game

    FilteredSource stream(source, filter);

    // Kind and size first: an oversized picture is refused before anything is
    // allocated for it, and only the three picture formats reach the decoder.
    ImageHeader header;
    if (!readImageHeader(stream, header)) return nullptr;
    if (!imageSizeAllowed(header.width, header.height)) return nullptr;
    if (header.kind == ImageKind::Png && !pngChunksWithinData(stream)) return nullptr;

    DecodedPicture decoded;
    DecoderReads reads;
    if (!decodePicture(header.kind, stream, decoded, reads)) return nullptr;
    // A cut-off file: the JPEG decoder pads a missing end with grey and carries on,
    // the others may leave the last rows unread. Either way the picture is damaged.
    bool truncated = header.kind == ImageKind::Jpeg ? reads.readAtEnd : reads.shortRead;
    if (truncated) return nullptr;
    if (decoded.width != header.width || decoded.height != header.height) return nullptr;

    BitmapHandle bitmap = Bitmap::create(decoded.width, decoded.height);
    if (!bitmap) return nullptr;
    // The rows are stored top-down: start at the last one and step upwards.
    const ptrdiff_t pitch = static_cast<ptrdiff_t>(decoded.width) * 3;
    const uint8_t* bottomRow = decoded.bgr.data() + static_cast<ptrdiff_t>(decoded.height - 1) * pitch;
    if (!convertToRgb565(bottomRow, -pitch, decoded.width, decoded.height, masks, dither, *bitmap)) return nullptr;
    return bitmap;
}

BitmapHandle decodeImageFile(const std::string& path, const PixelMasks& masks, bool dither, ByteFilter* filter) {
    FileSource source;
    if (!source.open(path, MaxImageFileBytes)) return nullptr;
    return decodeImage(source, filter, masks, dither);
}

}  // namespace vantrel
