/*
 * Carries out file operations for the game's paths on a POSIX system. Most entry points first pass
 * the path through nativePath, which matches missing components to their folder's entries without
 * regard to case. Reads go through openRegularFile, which checks the opened descriptor before
 * making a stdio handle. Saves go through AtomicFile; temporaryPath names its temporaries, and
 * parseTemporaryName and temporaryOrphaned recognise them again. Removals and moves report the
 * changed paths to platform().onFileChanged.
 */
#include "base/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/AtomicFile.h"
#include "base/Platform.h"

namespace vantrel {

namespace fs_platform {

namespace {

bool statPath(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

// Finds an entry of directory dir named like name without regard to case.
bool findCaseInsensitive(const std::string& dir, const std::string& name, std::string& found) {
    // The whole folder is read even after a match, so the pick does not depend on the order
    // readdir gives.
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    bool ok = false;
    std::string best;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            // Several matches: take the smallest name so the choice is stable.
            if (!ok || std::strcmp(e->d_name, best.c_str()) < 0) best = e->d_name;
            ok = true;
        }
    }
    ::closedir(d);
    if (ok) found = best;
    return ok;
}

}  // namespace

std::string nativePath(const std::string& path) {
    const std::string& p = path;
    struct stat st;
    // A path that exists as written is returned unchanged without reading any folder; only a
    // missing path costs listings.
    if (p.empty() || statPath(p, st)) return p;

    // Resolve component by component.
    std::string result;
    // An absolute path keeps its leading '/' in result. Empty components are skipped, so a missing
    // "a//b" comes out as "a/b".
    size_t pos = 0;
    if (p[0] == '/') {
        result = "/";
        pos = 1;
    }
    bool resolving = true;
    while (pos <= p.size()) {
        size_t next = p.find('/', pos);
        if (next == std::string::npos) next = p.size();
        std::string part = p.substr(pos, next - pos);
        if (!part.empty()) {
            std::string candidate = result.empty() ? part
                                    : (result.back() == '/' ? result + part : result + "/" + part);
            // "." and ".." are never case-matched. Once a component has no match in any case, the
            // rest is appended as written. For example, "/opt/Vantrel/kwix" with
            // "/opt/vantrel/Kwix" on disk lists "/opt" to find "vantrel", then "/opt/vantrel" to
            // find "Kwix".
            if (resolving && !statPath(candidate, st) && part != "." && part != "..") {
                std::string found;
                std::string dir = result.empty() ? std::string(".") : result;
                if (findCaseInsensitive(dir, part, found)) {
                    candidate = result.empty() ? found
                                : (result.back() == '/' ? result + found : result + "/" + found);
                } else {
                    resolving = false;  // nothing further can exist
                }
            }
            result = candidate;
        }
        // A trailing '/' of the input is kept, so "data/" becomes "Data/" when the folder is
        // called Data.
        if (next == p.size()) {
            if (!p.empty() && p.back() == '/' && (result.empty() || result.back() != '/')) result += '/';
            break;
        }
        pos = next + 1;
    }
    return result;
}

std::string absolutePath(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    // When getcwd fails (for instance, the current folder's path does not fit the 4096 bytes), the
    // path is returned still relative.
    std::vector<char> buffer(4096);
    if (!::getcwd(buffer.data(), buffer.size())) return path;
    std::string folder = buffer.data();
    if (folder.back() != '/') folder += '/';
    return folder + path;
}

bool exists(const std::string& path) {
    struct stat st;
    return !path.empty() && statPath(nativePath(path), st);
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return !path.empty() && statPath(nativePath(path), st) && S_ISDIR(st.st_mode);
}

bool resolvedPath(const std::string& path, std::string& out) {
    if (path.empty()) return false;
    char* resolved = ::realpath(nativePath(path).c_str(), nullptr);
    if (!resolved) return false;
    out = resolved;
    std::free(resolved);
    return true;
}

bool listDirectory(const std::string& path, std::vector<DirectoryEntry>& out, size_t maxEntries) {
    out.clear();
    const std::string native = nativePath(path);
    DIR* d = ::opendir(native.empty() ? "." : native.c_str());
    if (!d) return false;
    const int folder = ::dirfd(d);
    // The cap counts entries in the system's order, before the sort. A folder of more than
    // maxEntries gives the first maxEntries reported, and only those are then sorted.
    while (out.size() < maxEntries) {
        const dirent* e = ::readdir(d);
        if (!e) break;
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        DirectoryEntry entry;
        entry.name = e->d_name;
        unsigned char type = e->d_type;
        struct stat st;
        if (type == DT_UNKNOWN && ::fstatat(folder, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
            type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
        entry.link = type == DT_LNK;
        entry.directory = type == DT_DIR;
        // A link is looked up once more, this time following it, so a link to a folder counts as a
        // folder. A link that leads nowhere counts as neither.
        if (entry.link) entry.directory = ::fstatat(folder, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        out.push_back(std::move(entry));
    }
    ::closedir(d);
    // std::string compares byte by byte, so "B" sorts before "a".
    std::sort(out.begin(), out.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    return true;
}

std::FILE* openRegularFile(const std::string& path, uint64_t maxBytes) {
    if (path.empty()) return nullptr;
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    int fd = ::open(nativePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    // The checks are made on the opened descriptor, so they hold for the very file that will be
    // read. Because open follows links, a link to a small enough regular file is accepted.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return nullptr;
    }
    // Reads of a regular file do not block anyway; clear the flag all the same.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // On success the FILE owns the descriptor and fclose closes it.
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

bool readFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
    out.clear();
    std::FILE* f = openRegularFile(path, maxBytes);
    if (!f) return false;
    uint8_t chunk[65536];
    size_t n;
    bool ok = true;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        // The file may have grown since it was measured.
        if (n > maxBytes - out.size()) {
            ok = false;
            break;
        }
        out.insert(out.end(), chunk, chunk + n);
    }
    // ferror tells a read error apart from the end of the file; any failure leaves out empty.
    ok = ok && !std::ferror(f);
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, int* error) {
    if (path.empty()) return false;
    AtomicFile file;
    // Each step runs only if the one before succeeded, and the AtomicFile's destructor removes the
    // temporary when one failed. The folders are case-matched by nativePath, while a name that
    // does not exist yet is kept as given.
    const bool written = file.open(nativePath(path)) && file.write(bytes.data(), bytes.size()) && file.commit();
    if (!written && error) *error = file.error();
    return written;
}

std::string temporaryPath(const std::string& target, unsigned serial) {
    // For example, target "Kwix/a.lvl", process 4321 and serial 7 give "Kwix/a.lvl.tmp4321_7".
    return target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(serial);
}

bool parseTemporaryName(const std::string& name, std::string& target, int& processId) {
    // The last ".tmp" is taken, so a target whose own name holds ".tmp" still parses. A name that
    // starts with ".tmp" has no target and is refused.
    const size_t marker = name.rfind(".tmp");
    if (marker == std::string::npos || marker == 0) return false;
    size_t at = marker + 4;
    auto digits = [&](long long& value) {
        const size_t start = at;
        value = 0;
        while (at < name.size() && name[at] >= '0' && name[at] <= '9' && at - start < 10) {
            value = value * 10 + (name[at] - '0');
            ++at;
        }
        // At most 10 digits are read, and a leading zero is refused unless the number is a single
        // 0. This matches only what std::to_string produces, so "a.tmp0042_1" fails.
        return at > start && (name[start] != '0' || at - start == 1);
    };
    long long pid = 0;
    long long serial = 0;
    if (!digits(pid) || pid < 1 || pid > INT_MAX) return false;
    if (at >= name.size() || name[at] != '_') return false;
    ++at;
    // The serial must end the name. "a.lvl.tmp4321_7" gives target "a.lvl" and process 4321, while
    // "a.lvl.tmp4321_7.bak" is refused.
    if (!digits(serial) || at != name.size()) return false;
    target = name.substr(0, marker);
    processId = static_cast<int>(pid);
    return true;
}

bool temporaryOrphaned(int processId) {
    // An id below 1 names no process that could be writing. For any other id, only ESRCH counts as
    // gone, so every other failure of kill keeps the temporary.
    if (processId < 1 || processId == ::getpid()) return true;
    // Signal 0 only asks whether the process exists; EPERM: it does, as another user's.
    return ::kill(processId, 0) != 0 && errno == ESRCH;
}

bool fileIdentity(const std::string& path, FileIdentity& out) {
    struct stat st;
    if (path.empty() || !statPath(nativePath(path), st)) return false;
    out.device = static_cast<uint64_t>(st.st_dev);
    out.inode = static_cast<uint64_t>(st.st_ino);
    return true;
}

std::string errorReason(int error) {
    std::string text = std::strerror(error);
    // "Permission denied" becomes "permission denied"; "I/O error" stays as it is.
    if (text.size() >= 2 && std::isupper(static_cast<unsigned char>(text[0])) &&
        std::islower(static_cast<unsigned char>(text[1])))
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

bool removeFile(const std::string& path) {
    if (path.empty()) return false;
    const std::string native = nativePath(path);
    if (std::remove(native.c_str()) != 0) return false;
    platform().onFileChanged(native);
    return true;
}

bool moveWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
    // The browser's file system has no such rename, and only this program uses it.
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    bool moved = ::rename(from.c_str(), to.c_str()) == 0;
#else
    // RENAME_NOREPLACE makes the check and the rename a single step. In the fallback, link refuses
    // a name that already exists, so that path never replaces a file either.
    bool moved = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
    // A file system that cannot rename without replacing: a second name, then the
    // first taken away.
    if (!moved && (errno == EINVAL || errno == ENOSYS))
        moved = ::link(from.c_str(), to.c_str()) == 0 && ::unlink(from.c_str()) == 0;
#endif
    if (moved) {
        platform().onFileChanged(from);
        platform().onFileChanged(to);
    }
    return moved;
}

bool makeDirectory(const std::string& path) {
    std::string native = nativePath(path);
    // A folder that already exists counts as made, so a second call also succeeds. Only the last
    // component is made, and the umask narrows the mode 0755.
    return ::mkdir(native.c_str(), 0755) == 0 || isDirectory(path);
}

}  // namespace fs_platform

}  // namespace vantrel
