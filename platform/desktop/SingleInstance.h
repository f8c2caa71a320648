// Makes sure only one copy of the game runs per user. The first copy holds a lock
// and listens on a local socket; a second copy asks it to come to the front and
// then ends. The lock is released by the system when a copy dies, so a crash never
// blocks the next start. Both live in a folder only this user can write, so no
// other user can hold the lock or answer in the running copy's place.
#pragma once

#include <string>

namespace vantrel {

class SingleInstance {
public:
    // dir: where the lock and the socket live, a folder of this user's alone
    // (defaultDirectory()).
    explicit SingleInstance(std::string dir);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    enum class Start {
        First,                // this is the first copy: play
        RunningCopyShown,     // another copy runs and was asked to show itself
        RunningCopyUnreachable,  // another copy holds the lock but cannot be asked
    };
    // Takes the lock, or tells the copy that holds it to come to the front. A
    // lock that cannot be made at all (no folder for it) does not stop the game.
    Start acquire();

    // True when another copy asked to be shown since the last call (first copy).
    bool raiseRequested();

    // The folder for the lock: $XDG_RUNTIME_DIR, the user's own runtime folder,
    // when it is set. Else "vantrel-<user id>" in the temporary folder ($TMPDIR
    // when it is an absolute path, else /tmp), made for this user alone (mode
    // 0700); when that name is taken by anything else (another user's folder, a
    // link, a file), the folder of the user's settings, $XDG_CONFIG_HOME/vantrel.
    // Empty when none is known.
    static std::string defaultDirectory();

private:
    std::string lockPath_;
    std::string socketPath_;
    int lockFd_ = -1;
    int listenFd_ = -1;
};

}  // namespace vantrel
