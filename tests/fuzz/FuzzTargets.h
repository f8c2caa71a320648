// The fuzz targets: one function per reader of outside data, each taking any
// bytes at all. libFuzzer drives them (scripts/fuzz.sh), and the ordinary test
// build replays the saved inputs of tests/fuzz/corpus/<name>/ through them.
// A target returns normally for every input; a fault shows as a crash or a
// sanitizer report.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel {

void fuzzDataFile(const uint8_t* data, size_t size);
void fuzzLevelFile(const uint8_t* data, size_t size);
void fuzzImage(const uint8_t* data, size_t size);
void fuzzBitmapFont(const uint8_t* data, size_t size);
void fuzzWav(const uint8_t* data, size_t size);
void fuzzMod(const uint8_t* data, size_t size);
void fuzzSettings(const uint8_t* data, size_t size);
void fuzzScript(const uint8_t* data, size_t size);
void fuzzLevelCode(const uint8_t* data, size_t size);

struct FuzzTarget {
    const char* name;  // also the folder of its saved inputs
    void (*run)(const uint8_t* data, size_t size);
};

inline constexpr FuzzTarget fuzzTargets[] = {
    {"datafile", fuzzDataFile}, {"level", fuzzLevelFile}, {"image", fuzzImage},       {"font", fuzzBitmapFont},
    {"wav", fuzzWav},           {"mod", fuzzMod},         {"settings", fuzzSettings}, {"script", fuzzScript},
    {"code", fuzzLevelCode},
};

}  // namespace vantrel
