/*
 * Builds every file for Kwix in memory: each catalogued effect is made and encoded at its own bit
 * width, in catalogue order, then the composed song is written and appended last under MusicFile.
 */
#include "tools/sounddata/SoundData.h"

#include "tools/sounddata/ModWriter.h"
#include "tools/sounddata/Song.h"
#include "tools/sounddata/SoundCatalogue.h"
#include "tools/sounddata/WavWriter.h"

namespace vantrel {

namespace sounddata {

bool makeAll(std::vector<File>& files, std::string& error) {
    files.clear();
    for (const soundcatalogue::Effect& effect : soundcatalogue::effects()) {
        files.push_back({effect.file, wavwriter::encode(soundcatalogue::made(effect), effect.bits)});
    }
    const modwriter::Module module = song::compose(error);
    // A fault in the score stops here, with the effects already in files left there.
    if (!error.empty()) return false;
    std::vector<uint8_t> music = modwriter::write(module, error);
    if (music.empty()) return false;
    files.push_back({MusicFile, std::move(music)});
    return true;
}

}  // namespace sounddata

}  // namespace vantrel
