#include "base/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "base/AtomicFile.h"
#include "base/Platform.h"

namespace vantrel {

namespace fs_platform {

namespace {

bool statPath(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

// Finds an entry of directory dir named like name without regard to case.
bool findCaseInsensitive(const std::string& dir, const std::string& name, std::string& found) {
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
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    struct stat st;
    if (p.empty() || statPath(p, st)) return p;

    // Resolve component by component.
    std::string result;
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

bool listDirectory(const std::string& path, std::vector<DirectoryEntry>& out) {
    out.clear();
    std::string native = nativePath(path);
    DIR* d = ::opendir(native.empty() ? "." : native.c_str());
    if (!d) return false;
    if (!native.empty() && native.back() != '/') native += '/';
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        DirectoryEntry entry;
        entry.name = e->d_name;
        struct stat st;
        if (statPath(native + entry.name, st)) {
            entry.directory = S_ISDIR(st.st_mode);
            entry.size = static_cast<uint64_t>(st.st_size);
            entry.writeTime = static_cast<int64_t>(st.st_mtime);
        }
        out.push_back(std::move(entry));
    }
    ::closedir(d);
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
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return nullptr;
    }
    // Reads of a regular file do not block anyway; clear the flag all the same.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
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
    ok = ok && !std::ferror(f);
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (path.empty()) return false;
    AtomicFile file;
    return file.open(nativePath(path)) && file.write(bytes.data(), bytes.size()) && file.commit();
}

std::string temporaryPath(const std::string& target, unsigned serial) {
    return target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(serial);
}

bool parseTemporaryName(const std::string& name, std::string& target, int& processId) {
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
        return at > start && (name[start] != '0' || at - start == 1);
    };
    long long pid = 0;
    long long serial = 0;
    if (!digits(pid) || pid < 1 || pid > INT_MAX) return false;
    if (at >= name.size() || name[at] != '_') return false;
    ++at;
    if (!digits(serial) || at != name.size()) return false;
    target = name.substr(0, marker);
    processId = static_cast<int>(pid);
    return true;
}

bool temporaryOrphaned(int processId) {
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

bool removeFile(const std::string& path) {
    if (path.empty()) return false;
    const std::string native = nativePath(path);
    if (std::remove(native.c_str()) != 0) return false;
    platform().onFileChanged(native);
    return true;
}

bool makeDirectory(const std::string& path) {
    std::string native = nativePath(path);
    return ::mkdir(native.c_str(), 0755) == 0 || isDirectory(path);
}

}  // namespace fs_platform

}  // namespace vantrel
