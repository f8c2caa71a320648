// A fresh directory under the system's temporary folder for one test, removed
// with everything in it when the test ends.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vantrel {

class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data())) path_ = buffer.data();
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // The directory's own path (no trailing separator); empty when it could not be made.
    const std::string& path() const { return path_; }
    // The path of a name below the directory ("a/b.txt").
    std::string at(const std::string& relative) const { return path_ + "/" + relative; }

    // Writes a file below the directory, making its folders.
    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::path p = at(relative);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void makeFolder(const std::string& relative) const {
        std::filesystem::create_directories(at(relative));
    }
    std::string read(const std::string& relative) const {
        std::ifstream in(at(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Names directly in a folder of the directory.
    std::vector<std::string> names(const std::string& relative = {}) const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(relative.empty() ? path_ : at(relative)))
            out.push_back(e.path().filename().string());
        return out;
    }

private:
    std::string path_;
};

}  // namespace vantrel
