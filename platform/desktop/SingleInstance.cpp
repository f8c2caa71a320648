#include "platform/desktop/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/UserFolders.h"

namespace vantrel {

namespace {

// The socket's address; false when the path does not fit in one (a socket path is
// never cut short, which would name another file).
bool socketAddress(const std::string& path, sockaddr_un& addr) {
    addr = sockaddr_un{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The folder at path is this user's alone, made when missing: a real folder (no
// link), owned by this user, which no one else may enter.
bool privateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    return (st.st_mode & 077) == 0 || ::chmod(path.c_str(), 0700) == 0;
}

}  // namespace

SingleInstance::SingleInstance(std::string dir) {
    if (dir.empty()) return;
    std::string base = dir + "/vantrel-" + std::to_string(::getuid());
    lockPath_ = base + ".lock";
    socketPath_ = base + ".sock";
}

SingleInstance::~SingleInstance() {
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        ::unlink(socketPath_.c_str());
    }
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::string SingleInstance::defaultDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return runtime;
    // The temporary folder is shared by every user: a name there is only used
    // when it is a folder of this user's alone.
    const char* temporary = std::getenv("TMPDIR");
    std::string folder = (temporary && temporary[0] == '/') ? temporary : "/tmp";
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    folder += "/vantrel-" + std::to_string(::getuid());
    if (privateFolder(folder)) return folder;
    const std::string config = userConfigFolder();
    if (config.empty()) return {};
    folder = config + "/vantrel";
    return makeUserDirectories(folder) ? folder : std::string();
}

SingleInstance::Start SingleInstance::acquire() {
    if (lockPath_.empty()) return Start::First;
    // O_NOFOLLOW: the lock is this file, never what a link in its place leads to.
    lockFd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0) return Start::First;  // no lock possible: run anyway rather than refuse
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd_);
        lockFd_ = -1;
        // Another copy runs: ask it to come to the front.
        bool asked = false;
        sockaddr_un addr;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0) {
            if (socketAddress(socketPath_, addr) &&
                ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
                const char request = 'R';
                asked = ::send(fd, &request, 1, MSG_NOSIGNAL) == 1;
            }
            ::close(fd);
        }
        return asked ? Start::RunningCopyShown : Start::RunningCopyUnreachable;
    }
    // We hold the lock: any socket file left behind belongs to a dead copy.
    ::unlink(socketPath_.c_str());
    sockaddr_un addr;
    if (!socketAddress(socketPath_, addr)) return Start::First;
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ >= 0) {
        if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 4) != 0) {
            ::close(listenFd_);
            listenFd_ = -1;
        }
    }
    return Start::First;
}

bool SingleInstance::raiseRequested() {
    if (listenFd_ < 0) return false;
    bool requested = false;
    for (;;) {
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        requested = true;
        ::close(fd);
    }
    return requested;
}

}  // namespace vantrel
