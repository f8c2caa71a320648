#include "base/FilePaths.h"

#include "base/InputState.h"
#include "base/MessageBox.h"
#include "base/SoundOutput.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

bool toProgramPath(std::string& path) {
    std::string module = platform().programFile();
    if (module.empty() || module.size() > MaxPathLength) return false;
    size_t slash = module.find_last_of("/\\");
    if (slash == std::string::npos) return false;
    std::string full = module.substr(0, slash + 1);
    for (char c : path) {
        if (full.size() >= MaxPathLength) break;
        full += c;
    }
    path = full;
    return true;
}

bool fileExists(const std::string& path) { return fs_platform::exists(path); }

void bareName(std::string& path) {
    if (path.empty()) return;
    size_t dot = path.rfind('.');
    if (dot != std::string::npos) path.erase(dot);
    size_t backslash = path.rfind('\\');
    if (backslash != std::string::npos) path.erase(0, backslash + 1);
    size_t colon = path.rfind(':');
    if (colon != std::string::npos) path.erase(0, colon + 1);
}

void playCue(const std::string& relativePath) {
    std::string full = relativePath;
    toProgramPath(full);
    if (fileExists(full)) {
        platform().onCue(relativePath);
        playSoundFile(full);
        return;
    }
    showMessage(formatMessage("error: cannot find file <%s>. Please re-install the product.", full));
    appRunning = false;
}
