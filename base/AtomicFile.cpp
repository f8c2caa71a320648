#include "base/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "base/FileSystem.h"
#include "base/Platform.h"

namespace vantrel {

namespace fs_platform {

namespace {

// Tells apart the temporaries of one process: a number not yet used is tried
// whenever a name is taken (by a save of an earlier process of the same id).
std::atomic<unsigned> nextSerial{0};

// Only a name already taken is worth another try; anything else (no such folder,
// no right to write) fails the same way for every name.
constexpr int SerialAttempts = 100;

}  // namespace

bool AtomicFile::fail(int error) {
    error_ = error != 0 ? error : EIO;
    return false;
}

bool AtomicFile::open(const std::string& target, Naming naming) {
    discard();
    failed_ = false;
    error_ = 0;
    if (target.empty() || target.back() == '/') return fail(EISDIR);
    struct stat st;
    const bool replacing = ::stat(target.c_str(), &st) == 0;
    if (replacing && S_ISDIR(st.st_mode)) return fail(EISDIR);

    if (naming == Naming::Random) {
        std::string pattern = target + ".XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd_ < 0) return fail(errno);
        temporary_ = name.data();
    } else {
        for (int attempt = 0; attempt < SerialAttempts && fd_ < 0; ++attempt) {
            const std::string candidate = fs_platform::temporaryPath(target, nextSerial++);
            // O_EXCL: never reuse (or follow a link planted as) a file that is there.
            fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
            if (fd_ >= 0)
                temporary_ = candidate;
            else if (errno != EEXIST)
                return fail(errno);
        }
        if (fd_ < 0) return fail(EEXIST);
    }
    if (replacing && S_ISREG(st.st_mode) && ::fchmod(fd_, st.st_mode & 0777) != 0) {
        const int error = errno;
        discard();
        return fail(error);
    }
    target_ = target;
    return true;
}

bool AtomicFile::write(const void* data, size_t size) {
    if (fd_ < 0 || failed_) return false;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            failed_ = true;
            return fail(errno);
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool AtomicFile::commit() {
    if (fd_ < 0) return false;
    bool ok = !failed_;
    if (ok && ::fsync(fd_) != 0) ok = fail(errno);
    if (::close(fd_) != 0 && ok) ok = fail(errno);
    fd_ = -1;
    if (ok && std::rename(temporary_.c_str(), target_.c_str()) != 0) ok = fail(errno);
    if (!ok) {
        discard();
        return false;
    }
    temporary_.clear();
    syncFolder(folderOf(target_));
    platform().onFileChanged(target_);
    target_.clear();
    return true;
}

void AtomicFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    target_.clear();
}

bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace fs_platform

}  // namespace vantrel
