/*
 * Reads and writes WindowSettings as lines of a name and its values. load starts from the defaults
 * and lets each well-formed, in-range line overwrite its field. save writes all three values
 * afresh, making the folder first.
 */
#include "platform/desktop/WindowSettings.h"

#include <sstream>
#include <vector>

#include "base/FileSystem.h"
#include "base/UserFolders.h"

namespace vantrel {

namespace {

// A whole number without sign of at most six digits, up to the end of the token.
bool readNumber(const std::string& token, int& out) {
    // Six digits keep the value below 1,000,000, so it cannot overflow an int; the range is
    // checked by load.
    if (token.empty() || token.size() > 6) return false;
    int value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

}  // namespace

WindowSettings WindowSettings::load(const std::string& path) {
    WindowSettings settings;
    std::vector<uint8_t> bytes;
    // A missing, unreadable or oversized file gives the defaults.
    if (path.empty() || !fs_platform::readFile(path, bytes, MaxFileSize)) return settings;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, first, second, extra;
        fields >> name >> first >> second >> extra;
        // A line with a fourth field is skipped whole; a later line of the same name overrides an
        // earlier one.
        if (!extra.empty()) continue;
        int a = 0, b = 0;
        // Exactly one field of 0 or 1: "fullscreen 2" and "fullscreen 1 0" are ignored.
        if (name == "fullscreen" && second.empty() && readNumber(first, a) && a <= 1) {
            settings.fullscreen = a == 1;
        } else if (name == "size" && readNumber(first, a) && readNumber(second, b) && a >= MinWidth &&
                   b >= MinHeight && a <= MaxSide && b <= MaxSide) {
            // Both sides must pass for either to be taken: "size 100 640" fails MinWidth and keeps
            // 480 x 640.
            settings.width = a;
            settings.height = b;
        }
    }
    return settings;
}

bool WindowSettings::save(const std::string& path) const {
    if (path.empty()) return false;
    const size_t slash = path.rfind('/');
    // A slash at 0 names a file right under the root, whose folder needs no making; a path without
    // a slash is written in the current folder.
    if (slash != std::string::npos && slash > 0 && !makeUserDirectories(path.substr(0, slash))) return false;
    const std::string text = "# Vantrel window: full screen (0 or 1), the window's width and height\n"
                             "fullscreen " + std::to_string(fullscreen ? 1 : 0) + "\n" +
                             "size " + std::to_string(width) + " " + std::to_string(height) + "\n";
    return fs_platform::writeFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string WindowSettings::defaultFile() {
    const std::string config = userConfigFolder();
    // An empty result makes load return the defaults and save return false.
    return config.empty() ? std::string() : config + "/vantrel/window";
}

}  // namespace vantrel
