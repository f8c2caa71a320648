#include "InstallHook.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const KeepQuestion = "Do you wish to keep your user levels ?";
const char* const KeepCaption = "Confirm";
const char* const UserLevelFolder = "Kwix_UserLevel";
const char* const EmptyLevels[] = {"L0001.lvl", "L0002.lvl", "L0003.lvl"};

std::atomic<installhook_question> question{nullptr};

// The default question: on the terminal when there is one, else no answer.
int askOnTerminal(const char* text, const char* caption) {
    if (!::isatty(STDIN_FILENO)) return 0;
    std::fprintf(stderr, "%s: %s [y/n] ", caption, text);
    std::fflush(stderr);
    std::string answer;
    int c;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n') {
        if (answer.size() < 16) answer += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    while (!answer.empty() && std::isspace(static_cast<unsigned char>(answer.back()))) answer.pop_back();
    size_t start = 0;
    while (start < answer.size() && std::isspace(static_cast<unsigned char>(answer[start]))) ++start;
    answer.erase(0, start);
    if (answer == "n" || answer == "no") return INSTALLHOOK_ANSWER_NO;
    if (answer == "y" || answer == "yes") return INSTALLHOOK_ANSWER_YES;
    return 0;
}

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

}  // namespace

extern "C" {

void installhook_set_question(installhook_question ask) { question.store(ask); }

int Install_Init(void* parentWindow, int firstCall, int previouslyInstalled, const char* installDirectory) {
    (void)parentWindow;
    (void)firstCall;
    (void)previouslyInstalled;
    (void)installDirectory;
    return INSTALLHOOK_CONTINUE;
}

int Install_Exit(void* parentWindow, const char* installDirectory, unsigned failedDirectories, unsigned failedFiles,
                 unsigned failedRegistryKeys, unsigned failedRegistryValues, unsigned failedShortcuts) {
    (void)parentWindow;
    (void)installDirectory;
    (void)failedDirectories;
    (void)failedFiles;
    (void)failedRegistryKeys;
    (void)failedRegistryValues;
    (void)failedShortcuts;
    return INSTALLHOOK_CONTINUE;
}

int Uninstall_Init(void* parentWindow, const char* installDirectory) {
    (void)parentWindow;
    if (!installDirectory || installDirectory[0] == '\0' || ::strnlen(installDirectory, PATH_MAX) >= PATH_MAX)
        return INSTALLHOOK_CONTINUE;
    installhook_question ask = question.load();
    int answer = ask ? ask(KeepQuestion, KeepCaption) : askOnTerminal(KeepQuestion, KeepCaption);
    if (answer == INSTALLHOOK_ANSWER_NO) removeUserLevels(installDirectory);
    return INSTALLHOOK_CONTINUE;
}

int Uninstall_Exit(void* parentWindow) {
    (void)parentWindow;
    return INSTALLHOOK_CONTINUE;
}

}  // extern "C"
