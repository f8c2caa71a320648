// The one way the game replaces a file: the new content goes into a temporary
// file beside the target, is flushed to the disk and renamed over the target,
// and the rename is made durable by flushing the folder. Whenever the program or
// the machine stops, the file is the old one or the new one, never a mix; and a
// write that fails leaves the old file as it was and no temporary behind.
//
//     AtomicFile file;
//     if (!file.open(target)) ...;     // the temporary is made here
//     file.write(bytes, size);         // as often as needed
//     if (!file.commit()) ...;         // the target is replaced here, or left alone
//
// The targets are paths of the local file system (see nativePath for the game's).
#pragma once

#include <cstddef>
#include <string>

namespace vantrel {

namespace fs_platform {

class AtomicFile {
public:
    // How the temporary beside "<file>" is named. Each writer keeps its own form,
    // since the clean-up at start-up looks for exactly that form.
    enum class Naming {
        // "<file>.tmp<process id>_<serial>" (temporaryPath), made with the
        // default permissions: level files, the editor's work files, the recording.
        ProcessSerial,
        // "<file>." and six random letters or digits (mkstemp), readable by its
        // owner only: the settings file.
        Random,
    };

    AtomicFile() = default;
    ~AtomicFile() { discard(); }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Makes a new, not yet existing temporary file beside target, with the mode of
    // the file it replaces when there is one (a replaced file keeps who may read
    // and write it). False when the target is a folder or no temporary can be
    // made there (a missing or read-only folder); nothing is left behind then.
    bool open(const std::string& target, Naming naming = Naming::ProcessSerial);
    bool isOpen() const { return fd_ >= 0; }

    // Appends to the temporary. A failure is also remembered, so commit refuses.
    bool write(const void* data, size_t size);

    // Flushes the temporary to the disk and renames it over the target, then
    // flushes the folder so that the rename survives a power cut. False, with the
    // temporary removed and the old target untouched, when any step up to the
    // rename fails (a failed flush of the folder cannot undo the rename and is not
    // reported). Closes the file either way.
    bool commit();

    // Throws the temporary away (nothing happens when none is open).
    void discard();

    const std::string& temporaryPath() const { return temporary_; }

    // Why the last open, write or commit failed, as the system said it (an errno
    // value: EACCES, ENOSPC, EISDIR for a folder in the target's place); 0 when
    // none failed since the last open.
    int error() const { return error_; }

private:
    // Remembers the system's error of a failed step and gives false.
    bool fail(int error);

    int fd_ = -1;
    bool failed_ = false;
    int error_ = 0;
    std::string target_;
    std::string temporary_;
};

// Flushes a folder's entries (the files made, renamed or removed in it) to the
// disk; "" stands for the current folder. False when it cannot be opened or flushed.
bool syncFolder(const std::string& folder);

// The folder a local path names its file in: "" for a bare name, "/" for one at the root.
std::string folderOf(const std::string& path);

}  // namespace fs_platform

}  // namespace vantrel
