// The player's own levels in the installation folder: the offer to delete them
// before the game is removed.
#pragma once

#include "Question.h"

namespace installhook {

// Asks "Do you wish to keep your user levels ?" (caption "Confirm") through ways
// and, on No only, empties the user level folder below installDirectory. A null,
// empty or overlong installDirectory is ignored without asking.
void offerToRemoveUserLevels(const char* installDirectory, const QuestionWays& ways);

// Empties the user level folder ("Kwix_UserLevel", found without regard to
// letter case; a symbolic link is not entered) of its regular files and leaves
// three empty files L0001.lvl, L0002.lvl and L0003.lvl in it. Subfolders, links
// and other special files stay. A missing or empty folder is left as it is.
void removeUserLevels(const char* installDirectory);

}  // namespace installhook
