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

// All three, for what looks after them as a group.
inline constexpr const char* EditorWorkFiles[] = {TestFile, CancelBackupFile, DeleteBackupFile};

}  // namespace vantrel
