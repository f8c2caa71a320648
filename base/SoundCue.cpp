/*
 * Resolves a cue's relative name to a program path and plays the file when it exists; otherwise it
 * reports the missing file and ends the main loop.
 */
#include "base/SoundCue.h"

#include "base/FilePaths.h"
#include "base/InputState.h"
#include "base/MessageBox.h"
#include "base/Platform.h"
#include "base/SoundOutput.h"

namespace vantrel {

void playCue(const std::string& relativePath) {
    std::string full = relativePath;
    toProgramPath(full);
    if (fileExists(full)) {
        platform().onCue(relativePath);
        playSoundFile(full);
        return;
    }
    showMessage(formatMessage("error: cannot find file <%s>. Please re-install the product.", full));
    // Clearing appRunning stops the main loop once the message box is closed.
    appRunning = false;
}

}  // namespace vantrel
