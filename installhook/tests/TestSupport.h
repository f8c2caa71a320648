// Helpers of the setup library's tests: a scratch installation, a pseudo terminal
// with the player's answer already typed, and programs run on such a terminal.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace installhook_test {

namespace fs = std::filesystem;

// No desktop may answer in a test: the question goes to the terminal or nowhere.
inline void forgetTheDisplay() {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
}

inline void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Names in a folder with their sizes (-1: not a regular file), in name order.
using Listing = std::vector<std::pair<std::string, long>>;

inline Listing listFolder(const fs::path& folder) {
    Listing out;
    for (const auto& e : fs::directory_iterator(folder)) {
        long size = e.is_regular_file() && !e.is_symlink() ? static_cast<long>(e.file_size()) : -1;
        out.emplace_back(e.path().filename().string(), size);
    }
    std::sort(out.begin(), out.end());
    return out;
}

inline const Listing ThreeEmptyLevels = {{"L0001.lvl", 0}, {"L0002.lvl", 0}, {"L0003.lvl", 0}};

// A game installed in a fresh temporary folder: root/install with the program and
// a data file, and root/outside with a file that must never be touched.
class ScratchInstall {
public:
    ScratchInstall() {
        std::string pattern = (fs::temp_directory_path() / "installhook-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data())) root = buffer.data();
        install = root / "install";
        levels = install / "Kwix_UserLevel";
        outside = root / "outside";
        fs::create_directories(install / "Kwix");
        fs::create_directories(outside);
        writeFile(install / "vantrel", "program");
        writeFile(install / "Kwix" / "Tick.wav", "sound");
        writeFile(outside / "keep.lvl", "precious");
    }
    ~ScratchInstall() {
        std::error_code ignored;
        if (!root.empty()) fs::remove_all(root, ignored);
    }
    ScratchInstall(const ScratchInstall&) = delete;
    ScratchInstall& operator=(const ScratchInstall&) = delete;

    void makeUserLevels() const {
        fs::create_directories(levels);
        writeFile(levels / "L0001.lvl", "level one");
        writeFile(levels / "L0002.lvl", "level two");
        writeFile(levels / "L0007.lvl", "level seven");
        writeFile(levels / "notes.txt", "notes");
    }

    // The files outside the user level folder, as made above.
    bool restUntouched() const {
        return readFile(install / "vantrel") == "program" && readFile(install / "Kwix" / "Tick.wav") == "sound" &&
               listFolder(outside) == Listing{{"keep.lvl", 8}};
    }

    fs::path root, install, levels, outside;
};

// Everything that can be read from a pseudo terminal's master side now.
inline std::string drain(int master) {
    std::string out;
    char buffer[512];
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) break;
        ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

// Opens a pseudo terminal; false when the system has none to give.
inline bool openTerminal(int& master, int& slave) {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) return false;
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        ::close(master);
        return false;
    }
    slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        ::close(master);
        return false;
    }
    return true;
}

// For one scope, standard input and standard error of this process are a
// pseudo terminal on which `typed` has already been typed ("\x04" ends the input
// like Ctrl+D).
class TypedOnTerminal {
public:
    explicit TypedOnTerminal(const std::string& typed) {
        if (!openTerminal(master_, slave_)) return;
        savedIn_ = ::dup(STDIN_FILENO);
        savedErr_ = ::dup(STDERR_FILENO);
        ::dup2(slave_, STDIN_FILENO);
        ::dup2(slave_, STDERR_FILENO);
        ok_ = typed.empty() || ::write(master_, typed.data(), typed.size()) == static_cast<ssize_t>(typed.size());
        // The terminal passes typing on a moment later: wait until a line can be read.
        pollfd p{slave_, POLLIN, 0};
        if (!typed.empty()) ok_ = ok_ && ::poll(&p, 1, 5000) == 1;
    }
    ~TypedOnTerminal() {
        if (master_ < 0) return;
        ::dup2(savedIn_, STDIN_FILENO);
        ::dup2(savedErr_, STDERR_FILENO);
        ::close(savedIn_);
        ::close(savedErr_);
        ::close(slave_);
        ::close(master_);
    }
    TypedOnTerminal(const TypedOnTerminal&) = delete;
    TypedOnTerminal& operator=(const TypedOnTerminal&) = delete;

    bool ok() const { return ok_; }
    // What appeared on the terminal so far: prompts and the echo of the typing.
    std::string shown() {
        shown_ += drain(master_);
        return shown_;
    }
    // What was typed but not read yet.
    int unread() const {
        int n = 0;
        return ::ioctl(slave_, FIONREAD, &n) == 0 ? n : -1;
    }

private:
    int master_ = -1, slave_ = -1, savedIn_ = -1, savedErr_ = -1;
    bool ok_ = false;
    std::string shown_;
};

}  // namespace installhook_test
