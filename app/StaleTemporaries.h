// What a save stopped half-way (the game killed, the machine switched off) leaves
// behind: its temporary file beside the file it was to replace. The game clears
// its own when it starts.
#pragma once

namespace vantrel {

// Removes, below the program directory, the level writer's temporaries of the
// player's levels (in the user level folder and its subfolders) and of the
// editor's work files, and the recording's temporaries of the record file. Only
// names of exactly the form those writers give ("L0001.LVL.tmp1234_0",
// "record.rcd.tmp1234_0") are touched, and only when the process named in them
// cannot still be writing.
void removeStaleSaveTemporaries();

}  // namespace vantrel
