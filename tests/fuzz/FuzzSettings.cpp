// The settings file reader on any file, then one write that keeps its readable lines.
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "app/SettingsStore.h"

namespace vantrel {

void fuzzSettings(const uint8_t* data, size_t size) {
    const std::string path = fuzz_support::scratchFile("settings");
    if (!fuzz_support::writeBytes(path, data, size)) return;
    setSettingsFile(path);
    uint32_t value = 0;
    for (const char* name : {"currentlevel", "bmusic", "bsound", "volume", "x", ""})
        readSetting(value, "Software\\Orvantis", name);
    // A key taken from the file itself, so the fuzzer can reach matching lines.
    std::string subKey, name;
    size_t i = 0;
    while (i < size && i < 40 && data[i] != ' ') subKey += static_cast<char>(data[i++]);
    ++i;
    while (i < size && i < 80 && data[i] != ' ') name += static_cast<char>(data[i++]);
    readSetting(value, subKey, name);
    if (writeSetting(7, "Software\\Orvantis", "bmusic")) {
        uint32_t back = 0;
        if (!readSetting(back, "Software\\Orvantis", "bmusic") || back != 7) std::abort();
    }
    resetSettingsFile();
    std::remove(path.c_str());
}

}  // namespace vantrel
