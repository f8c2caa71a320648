// The level editor's work files, among the player's own files, each written whole
// by the level writer.
#pragma once

namespace vantrel {

// The level under test, played from here and read back when the test ends.
inline constexpr const char* TestFile = "Kwix\\temp.lvl";
// The level as it was when the editor was left without saving.
inline constexpr const char* CancelBackupFile = "Kwix\\cancel_backup.lvl";
// A user level just before it was deleted.
inline constexpr const char* DeleteBackupFile = "Kwix\\delete_backup.lvl";
// The editor's unsaved work, kept when the game had to end without time to ask,
// and the file name of the level it belongs to (one line); offered at the next start.
inline constexpr const char* RecoveryFile = "Kwix\\recovery.lvl";
inline constexpr const char* RecoveryNameFile = "Kwix\\recovery.txt";

// All of them, for what looks after them as a group.
inline constexpr const char* EditorWorkFiles[] = {TestFile, CancelBackupFile, DeleteBackupFile, RecoveryFile,
                                                  RecoveryNameFile};

}  // namespace vantrel
