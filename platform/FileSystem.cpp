/*
 * Maps paths written with backslashes to Linux paths and wraps POSIX and C stdio calls for
 * testing, listing, reading, writing, removing and creating files. nativePath turns backslashes
 * into slashes and, when the path does not exist exactly, rebuilds it one component at a time,
 * swapping each missing component for a directory entry that differs only in letter case. The
 * public functions pass their path through nativePath before they touch the disk.
 */
#include "platform/FileSystem.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace fs_platform {

namespace {

// True only when stat succeeds; st is meaningful only then.
bool statPath(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

// Finds an entry of directory dir named like name without regard to case.
bool findCaseInsensitive(const std::string& dir, const std::string& name, std::string& found) {
    // An empty directory name stands for the current directory.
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
    // found is left untouched when no entry matches.
    if (ok) found = best;
    return ok;
}

}  // namespace

std::string nativePath(const std::string& path) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    struct stat st;
    // An empty path, or one that exists exactly as given after the slash swap, is returned without
    // any directory scan.
    if (p.empty() || statPath(p, st)) return p;

    // Resolve component by component.
    std::string result;
    size_t pos = 0;
    // A leading slash keeps the path absolute: the result starts at the root and the scan starts
    // after the slash.
    if (p[0] == '/') {
        result = "/";
        pos = 1;
    }
    bool resolving = true;
    // The bound includes p.size() so the component after the last slash is handled; the loop
    // always ends at the break below.
    while (pos <= p.size()) {
        size_t next = p.find('/', pos);
        if (next == std::string::npos) next = p.size();
        std::string part = p.substr(pos, next - pos);
        // Empty parts from doubled slashes ("a//b") are dropped, so the result never repeats a
        // slash.
        if (!part.empty()) {
            std::string candidate = result.empty() ? part
                                    : (result.back() == '/' ? result + part : result + "/" + part);
            // "." and ".." are kept as written. Example: "Kwix\\Tick.wav" with "kwix/tick.wav" on
            // disk finds "kwix" in ".", then "tick.wav" in "kwix", giving "kwix/tick.wav".
            if (resolving && !statPath(candidate, st) && part != "." && part != "..") {
                std::string found;
                std::string dir = result.empty() ? std::string(".") : result;
                if (findCaseInsensitive(dir, part, found)) {
                    candidate = result.empty() ? found
                                : (result.back() == '/' ? result + found : result + "/" + found);
                } else {
                    // Once a component is missing, the rest is appended as written, since nothing
                    // below a missing directory can be listed.
                    resolving = false;  // nothing further can exist
                }
            }
            result = candidate;
        }
        if (next == p.size()) {
            // A trailing slash in the input is kept on the result, so "a/b/" stays a
            // directory-style path.
            if (!p.empty() && p.back() == '/' && (result.empty() || result.back() != '/')) result += '/';
            break;
        }
        pos = next + 1;
    }
    return result;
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
    // The slash lets each entry name be joined straight onto the directory path for stat.
    if (!native.empty() && native.back() != '/') native += '/';
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        DirectoryEntry entry;
        entry.name = e->d_name;
        struct stat st;
        // An entry that cannot be stat'd keeps the defaults: not a directory, size 0, time 0.
        if (statPath(native + entry.name, st)) {
            entry.directory = S_ISDIR(st.st_mode);
            entry.size = static_cast<uint64_t>(st.st_size);
            entry.writeTime = static_cast<int64_t>(st.st_mtime);
        }
        out.push_back(std::move(entry));
    }
    ::closedir(d);
    // Names are compared byte by byte, so upper-case names sort before lower-case ones.
    std::sort(out.begin(), out.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    return true;
}

bool readFile(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    if (path.empty()) return false;
    std::FILE* f = std::fopen(nativePath(path).c_str(), "rb");
    if (!f) return false;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
    // ferror tells a read error from the end of the file; on error out keeps the bytes read so far
    // and false is returned.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (path.empty()) return false;
    std::string target = nativePath(path);
    // The temporary file sits beside the target so the rename stays within one directory; the
    // process id keeps two processes from sharing a temporary name.
    std::string temp = target + ".tmp" + std::to_string(::getpid());
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    // With no bytes the write is skipped and an empty file is still produced.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Flush and close run even after a failed write so the handle is always closed; the call comes
    // before && ok so it is never skipped.
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
    // On any failure only the temporary file is removed; the target keeps its old contents.
    if (!ok) std::remove(temp.c_str());
    return ok;
}

bool removeFile(const std::string& path) {
    return !path.empty() && std::remove(nativePath(path).c_str()) == 0;
}

bool makeDirectory(const std::string& path) {
    std::string native = nativePath(path);
    // An already existing directory also counts as success; mkdir creates only the last component,
    // so the parent must exist.
    return ::mkdir(native.c_str(), 0755) == 0 || isDirectory(path);
}

}  // namespace fs_platform
