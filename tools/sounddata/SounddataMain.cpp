// vantrel-sounddata OUTDIR
//
// Synthesises every sound effect of the game and its music into OUTDIR/Kwix:
// the WAV files the game plays by name and the module "001.mod". The output
// depends on nothing but this program: the same bytes on every run.
#include <cstdio>
#include <string>
#include <vector>

#include "base/FileSystem.h"
#include "tools/sounddata/SoundData.h"

using namespace vantrel;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vantrel-sounddata OUTDIR\n");
        return 2;
    }
    const std::string kwix = std::string(argv[1]) + "/Kwix";
    if (!fs_platform::makeDirectory(kwix)) {
        std::fprintf(stderr, "vantrel-sounddata: cannot create <%s>\n", kwix.c_str());
        return 1;
    }
    std::vector<sounddata::File> files;
    std::string error;
    if (!sounddata::makeAll(files, error)) {
        std::fprintf(stderr, "vantrel-sounddata: the music cannot be written: %s\n", error.c_str());
        return 1;
    }
    bool ok = true;
    for (const sounddata::File& file : files) {
        const std::string path = kwix + "/" + file.name;
        if (!fs_platform::writeFileAtomically(path, file.bytes)) {
            std::fprintf(stderr, "vantrel-sounddata: cannot write <%s>\n", path.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
