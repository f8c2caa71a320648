/*
 * Keeps the display's geometry, the H3800 flag and the back buffer as shared globals, set by
 * openDisplay or setDisplayForTesting and cleared by resetDisplay. Frames come through the
 * platform's draw bracket, except on the H3800, where a fixed frame address is used and no bracket
 * is closed. The back buffer holds one frame's bytes as 16-bit cells.
 */
#include "graphics/Display.h"

#include <cctype>
#include <cstdlib>
#include <new>

#include "base/Platform.h"

namespace vantrel {

DisplayInfo displayInfo;
bool isH3800 = false;
uint16_t* backBuffer = nullptr;
uint32_t backBufferPixels = 0;

namespace {

// Built-in geometry: |xPitch| 640 exceeds 2, so a frame is 640 * 240 = 153600 bytes, a back buffer
// of 76800 cells.
constexpr DisplayInfo H3800Display{240, 320, -640, 2, 16, 0xA8};

bool allocateBackBuffer() {
    std::free(backBuffer);
    backBuffer = nullptr;
    backBufferPixels = frameBytes(displayInfo) / 2;
    // frameBytes gives 0 for zero pitches or a size past 32 bits, and that fails the open.
    if (backBufferPixels == 0) return false;
    backBuffer = static_cast<uint16_t*>(std::malloc(static_cast<size_t>(backBufferPixels) * 2));
    return backBuffer != nullptr;
}

}  // namespace

uint32_t frameBytes(const DisplayInfo& info) {
    uint64_t ax = static_cast<uint64_t>(std::llabs(info.xPitch));
    uint64_t ay = static_cast<uint64_t>(std::llabs(info.yPitch));
    uint64_t bytes = ax > ay ? ax * info.width : ay * info.height;
    return bytes > 0xFFFFFFFFull ? 0 : static_cast<uint32_t>(bytes);
}

bool isH3800Device(const std::string& oemInfo) {
    std::string name = H3800Name;
    if (oemInfo.size() != name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(oemInfo[i])) !=
            std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

bool openDisplay() {
    Platform& p = platform();
    DisplayProperties props;
    if (!p.openDisplay(props)) return false;
    displayInfo.width = props.width;
    displayInfo.height = props.height;
    displayInfo.xPitch = props.xPitch;
    displayInfo.yPitch = props.yPitch;
    displayInfo.bitsPerPixel = props.bitsPerPixel;
    displayInfo.formatFlags = props.formatFlags;

    // The OEM query fills a buffer of 256 bytes.
    std::string oem = p.oemInfo();
    if (oem.size() > 255) oem.resize(255);
    isH3800 = isH3800Device(oem);
    // The built-in geometry replaces everything the platform reported.
    if (isH3800) displayInfo = H3800Display;
    return allocateBackBuffer();
}

FramePtr beginFrame() {
    if (isH3800) return platform().fixedFrameAddress();
    FramePtr frame = nullptr;
    // Up to 11 calls; the first non-null frame ends the loop.
    for (int attempt = 0; attempt < 11 && !frame; ++attempt) frame = platform().beginDraw();
    return frame;
}

void drawInOneTry(const std::function<void(FramePtr)>& draw) {
    if (isH3800) {
        draw(platform().fixedFrameAddress());
        return;
    }
    // endDraw follows even when beginDraw gave null.
    draw(platform().beginDraw());
    platform().endDraw();
}

void endFrame(FramePtr frame) {
    // H3800 frames are never bracketed; elsewhere only a frame that was obtained is closed.
    if (isH3800) return;
    if (frame) platform().endDraw();
}

bool setDisplayForTesting(const DisplayInfo& info) {
    displayInfo = info;
    isH3800 = false;
    return allocateBackBuffer();
}

void resetDisplay() {
    std::free(backBuffer);
    backBuffer = nullptr;
    backBufferPixels = 0;
    displayInfo = DisplayInfo{};
    isH3800 = false;
}

}  // namespace vantrel
