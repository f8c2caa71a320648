// The desktop window's size and the full-screen choice, kept across runs in a
// small text file of the desktop program's own, $XDG_CONFIG_HOME/vantrel/window:
//
//     # Vantrel window: full screen (0 or 1), the window's width and height
//     fullscreen 0
//     size 480 640
//
// The size is the window's when it is not full screen. Reading never fails: a
// missing file, or a line that is damaged or absurd (a size below the 240 x 320
// picture or past 16384 pixels, a full-screen value other than 0 or 1), leaves
// that value at its default. Saving replaces the file atomically.
#pragma once

#include <string>

namespace vantrel {

struct WindowSettings {
    static constexpr int DefaultWidth = 480;   // the picture at twice its size
    static constexpr int DefaultHeight = 640;
    static constexpr int MinWidth = 240;
    static constexpr int MinHeight = 320;
    static constexpr int MaxSide = 16384;
    // Larger files are not read.
    static constexpr size_t MaxFileSize = 4096;

    bool fullscreen = false;
    int width = DefaultWidth;
    int height = DefaultHeight;

    static WindowSettings load(const std::string& path);
    // Makes the folder when missing; false when the file cannot be written.
    bool save(const std::string& path) const;

    // $XDG_CONFIG_HOME/vantrel/window (~/.config by default); empty when no home
    // folder is known.
    static std::string defaultFile();

    bool operator==(const WindowSettings&) const = default;
};

}  // namespace vantrel
