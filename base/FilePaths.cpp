#include "base/FilePaths.h"

#include "base/FileSystem.h"
#include "base/Platform.h"
#include "base/UserFolders.h"

namespace vantrel {

namespace {

// The directory (ending with its separator) and the relative path, its
// backslashes turned into the system's separator.
std::string appendRelative(std::string full, const std::string& relative) {
    for (char c : relative) full += (c == '\\') ? '/' : c;
    return full;
}

// The program directory with its separator; empty when unknown.
std::string programDirectory() {
    std::string module = platform().programFile();
    size_t slash = module.rfind('/');
    if (slash == std::string::npos) return {};
    return module.substr(0, slash + 1);
}

// The directory of the player's files with its separator, or empty when it is the
// program directory (or nothing is known).
std::string separatePlayerDirectory() {
    const std::string program = programDirectory();
    if (program.empty() || canWriteDirectory(program)) return {};
    const std::string data = userDataFolder();
    if (data.empty()) return {};
    return data + (data.back() == '/' ? "" : "/") + "vantrel/";
}

}  // namespace

bool toProgramPath(std::string& path) {
    const std::string directory = programDirectory();
    if (directory.empty()) return false;
    path = appendRelative(directory, path);
    return true;
}

bool toPlayerPath(std::string& path) {
    const std::string directory = separatePlayerDirectory();
    if (directory.empty()) return toProgramPath(path);
    path = appendRelative(directory, path);
    return true;
}

bool preparePlayerDirectory() {
    const std::string directory = separatePlayerDirectory();
    if (directory.empty()) return true;
    return makeUserDirectories(directory + "Kwix_UserLevel") && makeUserDirectories(directory + "Kwix");
}

std::string pathInFolder(const std::string& folder, const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return {};
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

bool fileExists(const std::string& path) { return fs_platform::exists(path); }

void bareName(std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) path.erase(0, slash + 1);
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos) path.erase(dot);
}

}  // namespace vantrel
