// vantrel-setup [--library FILE] install|uninstall DIR
//
// Runs the setup library's steps for the game installed in DIR, the way a
// package's install and removal steps would: loads the library, calls
// Install_Init then Install_Exit (install) or Uninstall_Init then Uninstall_Exit
// (uninstall, before the game's files are removed), and unloads it. The library
// is libinstallhook.so beside this program unless --library names another.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "InstallHook.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: vantrel-setup [--library FILE] install|uninstall DIR\n");
    return 2;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "vantrel-setup: %s\n", why.c_str());
    return 1;
}

std::string defaultLibrary() {
    std::vector<char> buffer(4096);
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    std::string self = n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
    size_t slash = self.rfind('/');
    return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/libinstallhook.so";
}

// The loaded library, unloaded when it goes out of scope.
class SetupLibrary {
public:
    explicit SetupLibrary(const std::string& path) : path_(path) {
        // A bare name would send dlopen searching the system's library folders.
        std::string file = path.find('/') == std::string::npos ? "./" + path : path;
        handle_ = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) error_ = ::dlerror();
    }
    ~SetupLibrary() {
        if (handle_) ::dlclose(handle_);
    }
    SetupLibrary(const SetupLibrary&) = delete;
    SetupLibrary& operator=(const SetupLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    // The named export, or null with the reason in error().
    template <typename Function>
    Function find(const char* name) {
        ::dlerror();
        void* symbol = ::dlsym(handle_, name);
        if (!symbol) {
            error_ = "the setup library <" + path_ + "> has no function " + name;
            return nullptr;
        }
        return reinterpret_cast<Function>(symbol);
    }

private:
    std::string path_;
    void* handle_ = nullptr;
    std::string error_;
};

int install(SetupLibrary& library, const std::string& dir) {
    auto init = library.find<Install_Init_Function>("Install_Init");
    auto done = library.find<Install_Exit_Function>("Install_Exit");
    if (!init || !done) return fail(library.error());
    if (int result = init(nullptr, 1, 0, dir.c_str()); result != INSTALLHOOK_CONTINUE)
        return fail("Install_Init stopped the installation (it returned " + std::to_string(result) + ")");
    if (int result = done(nullptr, dir.c_str(), 0, 0, 0, 0, 0); result != INSTALLHOOK_CONTINUE)
        return fail("Install_Exit failed (it returned " + std::to_string(result) + ")");
    return 0;
}

int uninstall(SetupLibrary& library, const std::string& dir) {
    auto init = library.find<Uninstall_Init_Function>("Uninstall_Init");
    auto done = library.find<Uninstall_Exit_Function>("Uninstall_Exit");
    if (!init || !done) return fail(library.error());
    if (int result = init(nullptr, dir.c_str()); result != INSTALLHOOK_CONTINUE)
        return fail("Uninstall_Init stopped the removal (it returned " + std::to_string(result) + ")");
    if (int result = done(nullptr); result != INSTALLHOOK_CONTINUE)
        return fail("Uninstall_Exit failed (it returned " + std::to_string(result) + ")");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string libraryPath;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--library") == 0) {
            if (++i >= argc) return usage();
            libraryPath = argv[i];
        } else {
            words.emplace_back(argv[i]);
        }
    }
    if (words.size() != 2 || (words[0] != "install" && words[0] != "uninstall") || words[1].empty()) return usage();
    const bool installing = words[0] == "install";
    const std::string& dir = words[1];

    // The removal asks about the levels in that folder: it has to be there.
    struct stat st;
    if (!installing && (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
        return fail("<" + dir + "> is not a folder");

    if (libraryPath.empty()) libraryPath = defaultLibrary();
    SetupLibrary library(libraryPath);
    if (!library.loaded()) return fail("cannot load the setup library: " + library.error());
    return installing ? install(library, dir) : uninstall(library, dir);
}
