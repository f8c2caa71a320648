// The game's sound effects, named by their data files ("Kwix\\Tick.wav"). The
// screens and the play state cue them; the board's rules only report what
// happened (play/TapReport.h).
#pragma once

#include <string>

namespace vantrel {

// Plays a sound effect by relative file name, or stops the program with a message
// when the file is missing.
void playCue(const std::string& relativePath);

}  // namespace vantrel
