// The screen as memory: the display's geometry, the device check, the frame
// bracket and the screen-sized back buffer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vantrel {

using FramePtr = uint16_t*;

struct DisplayInfo {
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t xPitch = 0;
    int32_t yPitch = 0;
    int32_t bitsPerPixel = 0;
    uint32_t formatFlags = 0;
};

extern DisplayInfo displayInfo;
extern bool isH3800;
extern uint16_t* backBuffer;
extern uint32_t backBufferPixels;

// The OEM name of the device whose display geometry is built in.
inline constexpr const char* H3800Name = "Compaq iPAQ H3800";

// Opens the display through the platform, reads its geometry, runs the device check
// and allocates the back buffer. False ends the program silently.
bool openDisplay();

// True when the OEM string names the H3800, letter case ignored.
bool isH3800Device(const std::string& oemInfo);

// Bytes of one frame, from the pitches: |xPitch| * width when |xPitch| > |yPitch|,
// else |yPitch| * height.
uint32_t frameBytes(const DisplayInfo& info);

// Frame pointer of this frame (null when the display gives none after 11 tries).
FramePtr beginFrame();
// One try at a frame, for drawing that may be skipped (the progress bar): `draw` gets the frame,
// or null when the display gives none, and the display's bracket is closed either way.
void drawInOneTry(const std::function<void(FramePtr)>& draw);
// Ends the frame that beginFrame opened with the given result.
void endFrame(FramePtr frame);

// Sets up the display state directly (tests and benchmarks); allocates a fresh
// back buffer. Returns false when the buffer cannot be allocated.
bool setDisplayForTesting(const DisplayInfo& info);
// Forgets the display and frees the back buffer.
void resetDisplay();

}  // namespace vantrel
