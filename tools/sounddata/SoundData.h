// Every sound file of the game as the build writes it into "Kwix": the sound
// effects and the music module.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

namespace sounddata {

// The file name of the music in Kwix.
inline constexpr const char* MusicFile = "001.mod";

struct File {
    std::string name;  // in Kwix
    std::vector<uint8_t> bytes;
};

// Makes all the files; false with the reason when the music's score has a fault.
bool makeAll(std::vector<File>& files, std::string& error);

}  // namespace sounddata

}  // namespace vantrel
