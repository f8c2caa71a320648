// A setup library that lacks Install_Exit and Uninstall_Exit. Its other two
// entry points leave a mark in the folder they are given, so a test sees whether
// anything was called before the missing export was noticed.
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "InstallHook.h"

namespace {

int leaveMark(const char* dir, const char* name) {
    int fd = ::open((std::string(dir) + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
    return INSTALLHOOK_CONTINUE;
}

}  // namespace

extern "C" {

INSTALLHOOK_EXPORT int Install_Init(void*, int, int, const char* dir) { return leaveMark(dir, "Install_Init-called"); }

INSTALLHOOK_EXPORT int Uninstall_Init(void*, const char* dir) { return leaveMark(dir, "Uninstall_Init-called"); }

}  // extern "C"
