#include "UserLevels.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace installhook {

namespace {

const char* const KeepQuestion = "Do you wish to keep your user levels ?";
const char* const KeepCaption = "Confirm";
const char* const UserLevelFolder = "Kwix_UserLevel";
const char* const EmptyLevels[] = {"L0001.lvl", "L0002.lvl", "L0003.lvl"};

// The names in an open folder, "." and ".." left out; the descriptor stays open.
bool listNames(int folder, std::vector<std::string>& names) {
    names.clear();
    int copy = ::dup(folder);
    if (copy < 0) return false;
    DIR* d = ::fdopendir(copy);
    if (!d) {
        ::close(copy);
        return false;
    }
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        names.emplace_back(e->d_name);
    }
    ::closedir(d);
    return true;
}

// Opens the user level folder below the installation folder: the entry named
// exactly like it, else the first in name order that matches without regard to
// letter case (the one the game itself uses). A symbolic link is not followed.
int openUserLevels(const char* installDirectory) {
    int install = ::open(installDirectory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (install < 0) return -1;
    std::vector<std::string> names;
    std::string chosen;
    if (listNames(install, names)) {
        for (const std::string& name : names) {
            if (::strcasecmp(name.c_str(), UserLevelFolder) != 0) continue;
            if (name == UserLevelFolder) {
                chosen = name;
                break;
            }
            if (chosen.empty() || name < chosen) chosen = name;
        }
    }
    int levels = chosen.empty() ? -1
                                : ::openat(install, chosen.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    ::close(install);
    return levels;
}

}  // namespace

void removeUserLevels(const char* installDirectory) {
    int levels = openUserLevels(installDirectory);
    if (levels < 0) return;
    std::vector<std::string> names;
    if (!listNames(levels, names) || names.empty()) {
        ::close(levels);
        return;
    }
    for (const std::string& name : names) {
        struct stat st;
        // Only regular files directly in the folder; unlinkat never follows a link.
        if (::fstatat(levels, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(levels, name.c_str(), 0);
    }
    for (const char* name : EmptyLevels) {
        // No following of a link left in the folder, no waiting on a pipe.
        int fd = ::openat(levels, name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd >= 0) ::close(fd);
    }
    ::close(levels);
}

void offerToRemoveUserLevels(const char* installDirectory, const QuestionWays& ways) {
    if (!installDirectory || installDirectory[0] == '\0' || ::strnlen(installDirectory, PATH_MAX) >= PATH_MAX)
        return;
    if (ask(KeepQuestion, KeepCaption, ways) == Answer::No) removeUserLevels(installDirectory);
}

}  // namespace installhook
