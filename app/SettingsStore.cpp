#include "app/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "base/AtomicFile.h"
#include "base/UserFolders.h"

namespace vantrel {

namespace {

// The file chosen by setSettingsFile; empty: the default.
std::string chosenFile;

// A save's temporary (AtomicFile::Naming::Random) is the file's name, a dot and
// six letters or digits.
constexpr size_t TemporarySuffixLength = 6;
// A save writes and renames its temporary within milliseconds, and the name does
// not tell which process made it: one left for a minute is left over.
constexpr std::chrono::seconds StaleTemporaryAge{60};

struct Entry {
    std::string subKey;
    std::string name;
    uint32_t value = 0;
};

enum class LoadResult { Loaded, Missing, Unreadable };

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Sub-keys and names: at least one character, no leading '#' (a comment), none
// of them blank or a control character.
bool validToken(const std::string& token) {
    if (token.empty() || token[0] == '#') return false;
    for (char c : token) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

bool matches(const Entry& e, const std::string& subKey, const std::string& name) {
    return sameName(e.subKey, subKey) && sameName(e.name, name);
}

bool parseValue(const std::string& text, uint32_t& out) {
    if (text.empty()) return false;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<uint64_t>(c - '0');
        if (v > UINT32_MAX) return false;
    }
    out = static_cast<uint32_t>(v);
    return true;
}

// One line without its '\n'; false for comments, blank and damaged lines.
bool parseLine(std::string line, Entry& out) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i == line.size()) break;
        size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        tokens.push_back(line.substr(start, i - start));
        if (tokens.size() > 3) return false;
    }
    if (tokens.size() != 3) return false;
    if (!validToken(tokens[0]) || !validToken(tokens[1])) return false;
    if (!parseValue(tokens[2], out.value)) return false;
    out.subKey = tokens[0];
    out.name = tokens[1];
    return true;
}

// Reads the readable lines of the file. Missing: no file (or no folder) of that
// name. Unreadable: something is there but cannot be read as a file.
LoadResult loadEntries(const std::string& path, std::vector<Entry>& entries) {
    entries.clear();
    if (path.empty()) return LoadResult::Unreadable;
    // Non-blocking, so that a pipe or device given as the file cannot hang the game.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return (errno == ENOENT) ? LoadResult::Missing : LoadResult::Unreadable;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return LoadResult::Unreadable;
    }
    std::string text;
    bool tooLarge = false;
    bool failed = false;
    char chunk[4096];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            failed = true;
            break;
        }
        if (n == 0) break;
        text.append(chunk, static_cast<size_t>(n));
        if (text.size() > MaxSettingsFileSize) {
            tooLarge = true;
            break;
        }
    }
    ::close(fd);
    if (failed) return LoadResult::Unreadable;
    // An oversized file is damaged: it holds no values, and a write replaces it.
    if (tooLarge) return LoadResult::Loaded;

    // Every line, the last one also without its '\n'.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        Entry e;
        if (parseLine(text.substr(start, end - start), e)) entries.push_back(std::move(e));
        start = end + 1;
    }
    return LoadResult::Loaded;
}

// Replaces the file with the text (see AtomicFile), making its folder first.
bool replaceFile(const std::string& path, const std::string& text) {
    std::filesystem::path target(path);
    if (!target.has_filename()) return false;
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    fs_platform::AtomicFile file;
    return file.open(path, fs_platform::AtomicFile::Naming::Random) && file.write(text.data(), text.size()) &&
           file.commit();
}

}  // namespace

bool writeSetting(uint32_t value, const std::string& subKey, const std::string& name) {
    return writeSettings(subKey, {NamedSetting{name, value}});
}

bool writeSettings(const std::string& subKey, const std::vector<NamedSetting>& values) {
    if (!validToken(subKey)) return false;
    // As if written one after the other: a name given twice keeps its last value.
    std::vector<NamedSetting> unique;
    for (const NamedSetting& v : values) {
        if (!validToken(v.name)) return false;
        auto same = [&](const NamedSetting& u) { return sameName(u.name, v.name); };
        auto found = std::find_if(unique.begin(), unique.end(), same);
        if (found != unique.end()) found->value = v.value;
        else unique.push_back(v);
    }
    std::string path = settingsFile();
    std::vector<Entry> entries;
    // Values that cannot be read must not be overwritten by a file without them.
    if (loadEntries(path, entries) == LoadResult::Unreadable) return false;

    // Each written name takes the place of its first old line; later lines of the
    // same name go, and names not in the file yet come at its end.
    std::vector<Entry> kept;
    std::vector<bool> placed(unique.size(), false);
    for (Entry& e : entries) {
        bool written = false;
        for (size_t i = 0; i < unique.size() && !written; ++i) {
            if (!matches(e, subKey, unique[i].name)) continue;
            written = true;
            if (!placed[i]) kept.push_back(Entry{subKey, unique[i].name, unique[i].value});
            placed[i] = true;
        }
        if (!written) kept.push_back(std::move(e));
    }
    for (size_t i = 0; i < unique.size(); ++i)
        if (!placed[i]) kept.push_back(Entry{subKey, unique[i].name, unique[i].value});

    std::string text = "# Vantrel settings: sub-key, value name, value\n";
    for (const Entry& e : kept) text += e.subKey + ' ' + e.name + ' ' + std::to_string(e.value) + '\n';
    return replaceFile(path, text);
}

bool readSetting(uint32_t& value, const std::string& subKey, const std::string& name) {
    if (!validToken(subKey) || !validToken(name)) return false;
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
    if (!validToken(subKey) || loadEntries(settingsFile(), entries) != LoadResult::Loaded) return found;
    for (const Entry& e : entries)
        if (sameName(e.subKey, subKey)) found.push_back(NamedSetting{e.name, e.value});
    return found;
}

void removeStaleSettingsTemporaries() {
    const std::filesystem::path file(settingsFile());
    if (!file.has_filename()) return;
    std::error_code ec;
    // A settings "file" that is something else (the runner's /dev/null) has no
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

std::string settingsFile() { return chosenFile.empty() ? defaultSettingsFile() : chosenFile; }

void setSettingsFile(const std::string& path) { chosenFile = path; }

void resetSettingsFile() { chosenFile.clear(); }

std::string defaultSettingsFile() {
    const std::string config = userConfigFolder();
    return config.empty() ? std::string() : config + "/vantrel/settings";
}

}  // namespace vantrel
