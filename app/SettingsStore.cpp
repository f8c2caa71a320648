#include "app/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/AtomicFile.h"
#include "base/FileSystem.h"
#include "base/UserFolders.h"

namespace vantrel {

namespace {

// The file chosen by setSettingsFile; empty: the default.
std::string chosenFile;
// No settings are kept at all (keepNoSettings).
bool keepingNone = false;

// A save's temporary (AtomicFile::Naming::Random) is the file's name, a dot and
// six letters or digits.
constexpr size_t TemporarySuffixLength = 6;
// A save writes and renames its temporary within milliseconds, and the name does
// not tell which process made it: one left for a minute is left over.
constexpr std::chrono::seconds StaleTemporaryAge{60};
// Links followed from the settings file to the file it stands for; as many as the
// system follows itself before it calls it a loop.
constexpr int MaxLinks = 40;
// Names tried for an unreadable file set aside.
constexpr int SetAsideNames = 100;

const char* const TooLarge = "larger than 8 MB";
const char* const ReadOnly = "the file is read-only";

struct Entry {
    std::string subKey;
    std::string name;
    uint32_t value = 0;
};

enum class LoadResult { Loaded, Missing, Unreadable };

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Sub-keys and names: at least one character, no leading '#' (a comment), none
// of them blank or a control character.
bool validToken(std::string_view token) {
    if (token.empty() || token[0] == '#') return false;
    for (char c : token) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lowerAscii(c);
    return out;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

bool matches(const Entry& e, const std::string& subKey, const std::string& name) {
    return sameName(e.subKey, subKey) && sameName(e.name, name);
}

bool parseValue(std::string_view text, uint32_t& out) {
    if (text.empty() || text.size() > 10) return false;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    if (v > UINT32_MAX) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

// One line without its '\n'; false for comments, blank and damaged lines.
bool parseLine(std::string_view line, Entry& out) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view tokens[3];
    size_t count = 0;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i == line.size()) break;
        const size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        if (count == 3) return false;
        tokens[count++] = line.substr(start, i - start);
    }
    if (count != 3 || !validToken(tokens[0]) || !validToken(tokens[1]) || !parseValue(tokens[2], out.value))
        return false;
    out.subKey.assign(tokens[0]);
    out.name.assign(tokens[1]);
    return true;
}

bool refuse(std::string* reason, const std::string& why) {
    if (reason) *reason = why;
    return false;
}

LoadResult unreadable(std::string* reason, const std::string& why) {
    refuse(reason, why);
    return LoadResult::Unreadable;
}

// Reads the readable lines of the file. Missing: no file (or no folder) of that
// name. Unreadable: something is there but cannot be read as a settings file;
// reason says why.
LoadResult loadEntries(const std::string& path, std::vector<Entry>& entries, std::string* reason = nullptr) {
    entries.clear();
    if (path.empty()) return unreadable(reason, "no home folder is known");
    // Non-blocking, so that a pipe or device given as the file cannot hang the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return LoadResult::Missing;
        return unreadable(reason, fs_platform::errorReason(errno));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return unreadable(reason, fs_platform::errorReason(error));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return unreadable(reason, S_ISDIR(st.st_mode) ? fs_platform::errorReason(EISDIR) : std::string("not a file"));
    }
    if (static_cast<uint64_t>(st.st_size) > MaxSettingsFileSize) {
        ::close(fd);
        return unreadable(reason, TooLarge);
    }
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    int readError = 0;
    bool tooLarge = false;
    std::vector<char> chunk(65536);
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            readError = errno;
            break;
        }
        if (n == 0) break;
        // The file may have grown since it was measured.
        if (static_cast<size_t>(n) > MaxSettingsFileSize - text.size()) {
            tooLarge = true;
            break;
        }
        text.append(chunk.data(), static_cast<size_t>(n));
    }
    ::close(fd);
    if (readError != 0) return unreadable(reason, fs_platform::errorReason(readError));
    if (tooLarge) return unreadable(reason, TooLarge);

    // Every line, the last one also without its '\n'.
    const std::string_view all(text);
    entries.reserve(static_cast<size_t>(std::count(all.begin(), all.end(), '\n')) + 1);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        Entry e;
        if (parseLine(all.substr(start, end - start), e)) entries.push_back(std::move(e));
        start = end + 1;
    }
    return LoadResult::Loaded;
}

// The file the settings file stands for: the settings file itself, or where its
// links lead. False (reason set) for a loop of links.
bool linkTarget(const std::string& path, std::string& out, std::string* reason = nullptr) {
    std::string current = path;
    for (int followed = 0; followed <= MaxLinks; ++followed) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            out = current;
            return true;
        }
        std::vector<char> buffer(PATH_MAX);
        const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size());
        if (n <= 0 || static_cast<size_t>(n) >= buffer.size())
            return refuse(reason, fs_platform::errorReason(n < 0 ? errno : ENAMETOOLONG));
        std::string target(buffer.data(), static_cast<size_t>(n));
        // A relative link leads from the folder the link is in.
        const std::string folder = fs_platform::folderOf(current);
        if (target[0] != '/' && !folder.empty()) target = (folder == "/" ? folder : folder + '/') + target;
        current = target;
    }
    return refuse(reason, fs_platform::errorReason(ELOOP));
}

// A file the player may not write, or has made read-only, is kept as it is.
bool mayNotBeReplaced(const std::string& path, std::string& reason) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;
    // Even the superuser, whom permissions do not stop, leaves a read-only file alone.
    if ((st.st_mode & 0222) == 0) {
        reason = ReadOnly;
        return true;
    }
    if (::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        reason = errno == EROFS ? fs_platform::errorReason(EROFS) : std::string(ReadOnly);
        return true;
    }
    return false;
}

// Replaces the file with the text (see AtomicFile), making its folder first.
bool replaceFile(const std::string& path, const std::string& text, std::string* reason) {
    std::filesystem::path target(path);
    if (!target.has_filename()) return refuse(reason, fs_platform::errorReason(EISDIR));
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    fs_platform::AtomicFile file;
    if (file.open(path, fs_platform::AtomicFile::Naming::Random) && file.write(text.data(), text.size()) &&
        file.commit())
        return true;
    return refuse(reason, fs_platform::errorReason(file.error()));
}

}  // namespace

bool writeSetting(uint32_t value, const std::string& subKey, const std::string& name) {
    return writeSettings(subKey, {NamedSetting{name, value}});
}

bool writeSettings(const std::string& subKey, const std::vector<NamedSetting>& values, std::string* reason) {
    if (!validToken(subKey)) return refuse(reason, "a name that cannot be stored");
    // As if written one after the other: a name given twice keeps its last value.
    std::vector<NamedSetting> unique;
    std::unordered_map<std::string, size_t> indexOfName;  // by the name in small letters
    unique.reserve(values.size());
    indexOfName.reserve(values.size());
    for (const NamedSetting& v : values) {
        if (!validToken(v.name)) return refuse(reason, "a name that cannot be stored");
        const auto [found, added] = indexOfName.emplace(lowerAscii(v.name), unique.size());
        if (added) unique.push_back(v);
        else unique[found->second].value = v.value;
    }
    if (keepingNone) return true;

    std::string target;
    if (!linkTarget(settingsFile(), target, reason)) return false;
    std::vector<Entry> entries;
    std::string why;
    // Values that cannot be read must not be overwritten by a file without them.
    if (loadEntries(target, entries, &why) == LoadResult::Unreadable) return refuse(reason, why);
    if (mayNotBeReplaced(target, why)) return refuse(reason, why);

    // Each written name takes the place of its first old line; later lines of the
    // same name go, and names not in the file yet come at its end.
    std::vector<Entry> kept;
    kept.reserve(entries.size() + unique.size());
    std::vector<bool> placed(unique.size(), false);
    for (Entry& e : entries) {
        if (sameName(e.subKey, subKey)) {
            const auto found = indexOfName.find(lowerAscii(e.name));
            if (found != indexOfName.end()) {
                const size_t i = found->second;
                if (!placed[i]) kept.push_back(Entry{subKey, unique[i].name, unique[i].value});
                placed[i] = true;
                continue;
            }
        }
        kept.push_back(std::move(e));
    }
    for (size_t i = 0; i < unique.size(); ++i)
        if (!placed[i]) kept.push_back(Entry{subKey, unique[i].name, unique[i].value});

    std::string text = "# Vantrel settings: sub-key, value name, value\n";
    for (const Entry& e : kept) {
        text += e.subKey;
        text += ' ';
        text += e.name;
        text += ' ';
        text += std::to_string(e.value);
        text += '\n';
    }
    if (text.size() > MaxSettingsFileSize) return refuse(reason, std::string("the settings would be ") + TooLarge);
    return replaceFile(target, text, reason);
}

bool readSetting(uint32_t& value, const std::string& subKey, const std::string& name) {
    if (keepingNone || !validToken(subKey) || !validToken(name)) return false;
    std::vector<Entry> entries;
    if (loadEntries(settingsFile(), entries) != LoadResult::Loaded) return false;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (matches(*it, subKey, name)) {
            value = it->value;
            return true;
        }
    }
    return false;
}

std::vector<NamedSetting> readSettings(const std::string& subKey) {
    std::vector<NamedSetting> found;
    std::vector<Entry> entries;
    if (keepingNone || !validToken(subKey) || loadEntries(settingsFile(), entries) != LoadResult::Loaded)
        return found;
    found.reserve(entries.size());
    for (Entry& e : entries)
        if (sameName(e.subKey, subKey)) found.push_back(NamedSetting{std::move(e.name), e.value});
    return found;
}

SettingsFileCheck setAsideUnreadableSettings(std::string& keptAs, std::string& reason) {
    std::string target;
    if (keepingNone || settingsFile().empty() || !linkTarget(settingsFile(), target)) return SettingsFileCheck::Usable;
    std::vector<Entry> entries;
    std::string why;
    if (loadEntries(target, entries, &why) != LoadResult::Unreadable) return SettingsFileCheck::Usable;
    struct stat st;
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return SettingsFileCheck::Usable;

    reason = why;
    for (int n = 1; n <= SetAsideNames; ++n) {
        const std::string candidate = target + ".unreadable" + (n == 1 ? std::string() : "-" + std::to_string(n));
        // Never over a file set aside before.
        if (fs_platform::moveWithoutReplacing(target, candidate)) {
            fs_platform::syncFolder(fs_platform::folderOf(target));
            keptAs = candidate;
            return SettingsFileCheck::SetAside;
        }
        if (errno != EEXIST) break;
    }
    return SettingsFileCheck::LeftAlone;
}

void removeStaleSettingsTemporaries() {
    std::string target;
    if (keepingNone || !linkTarget(settingsFile(), target)) return;
    const std::filesystem::path file(target);
    if (!file.has_filename()) return;
    std::error_code ec;
    // A settings "file" that is something else (a device, a folder) has no
    // temporaries, and its folder is none of ours.
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return;

    const std::string prefix = file.filename().string() + ".";
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const auto now = std::filesystem::file_time_type::clock::now();
    std::vector<std::filesystem::path> stale;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + TemporarySuffixLength || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        bool suffix = true;
        for (size_t i = prefix.size(); i < name.size(); ++i)
            if (!std::isalnum(static_cast<unsigned char>(name[i]))) suffix = false;
        std::error_code fileError;
        if (!suffix || !it->is_regular_file(fileError) || it->is_symlink(fileError)) continue;
        const auto written = std::filesystem::last_write_time(it->path(), fileError);
        if (!fileError && now - written > StaleTemporaryAge) stale.push_back(it->path());
    }
    for (const std::filesystem::path& path : stale) std::filesystem::remove(path, ec);
}

std::string settingsFile() {
    if (keepingNone) return {};
    return chosenFile.empty() ? defaultSettingsFile() : chosenFile;
}

void setSettingsFile(const std::string& path) {
    chosenFile = path;
    keepingNone = false;
}

void keepNoSettings() {
    chosenFile.clear();
    keepingNone = true;
}

void resetSettingsFile() {
    chosenFile.clear();
    keepingNone = false;
}

std::string defaultSettingsFile() {
    const std::string config = userConfigFolder();
    return config.empty() ? std::string() : config + "/vantrel/settings";
}

}  // namespace vantrel
