// Makes sure only one copy of the game runs per user. The first copy holds a lock
// and listens on a local socket; a second copy asks it to come to the front and
// then ends. The lock is released by the system when a copy dies, so a crash never
// blocks the next start.
#pragma once

#include <string>

namespace vantrel {

class SingleInstance {
public:
    // dir: where the lock and the socket live (the user's runtime directory).
    explicit SingleInstance(std::string dir);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this is the first copy. Otherwise the running copy has been asked
    // to show itself.
    bool acquire();

    // True when another copy asked to be shown since the last call (first copy).
    bool raiseRequested();

    // The directory for the lock: $XDG_RUNTIME_DIR, else /tmp.
    static std::string defaultDirectory();

private:
    std::string lockPath_;
    std::string socketPath_;
    int lockFd_ = -1;
    int listenFd_ = -1;
};

}  // namespace vantrel
