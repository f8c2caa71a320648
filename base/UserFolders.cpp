/*
 * Finds the user's home, configuration and data folders from the environment or the account
 * database. It checks whether a directory may be written, and creates a chain of directories with
 * private permissions. baseFolder joins the home folder with a fallback when the XDG variable is
 * unset or relative.
 */
#include "base/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace vantrel {

namespace {

// The variable when it holds an absolute path, else HOME + fallback.
std::string baseFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    // A relative value such as "cfg" falls through to the home fallback, as if the variable were
    // unset.
    if (value && value[0] == '/') return value;
    std::string home = homeFolder();
    if (home.empty()) return {};
    if (home.back() != '/') home += '/';
    return home + fallback;
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it knows no limit, so 16384 bytes are used in that case.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    struct passwd pw;
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string userConfigFolder() { return baseFolder("XDG_CONFIG_HOME", ".config"); }

std::string userDataFolder() { return baseFolder("XDG_DATA_HOME", ".local/share"); }

bool canWriteDirectory(const std::string& directory) {
    // X_OK is also needed, because creating a file requires search permission on the directory.
    // access reports a directory on a read-only file system as not writable.
    return !directory.empty() && isDirectory(directory) && ::access(directory.c_str(), W_OK | X_OK) == 0;
}

bool makeUserDirectories(const std::string& directory) {
    if (directory.empty()) return false;
    // Each prefix ending before a separator, then the whole path.
    for (size_t end = directory.find('/', 1);; end = directory.find('/', end + 1)) {
        const std::string part = directory.substr(0, end);
        // A part that exists as a plain file also gives EEXIST and passes here, but the final
        // isDirectory check then returns false.
        if (!part.empty() && !isDirectory(part) && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (end == std::string::npos) break;
    }
    return isDirectory(directory);
}

}  // namespace vantrel
