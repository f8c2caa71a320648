// The token reader of item packs and level files, and the item pack grammar on top.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "data/DataFile.h"
#include "data/Item.h"
#include "data/ItemCollection.h"
#include "data/ItemPack.h"

namespace vantrel {

void fuzzDataFile(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);

    // Every kind of read in turn, until none gets anything more; the reader must
    // never move past the end of the bytes.
    DataFile file;
    if (file.openBytes(bytes)) {
        std::string text;
        int32_t value = 0;
        for (size_t step = 0; step <= size + 4; ++step) {
            bool ok = false;
            switch (step % 4) {
            case 0: ok = file.readToken(text); break;
            case 1: ok = file.readQuoted(text); break;
            case 2: ok = file.readInt(value, false); break;
            default: ok = file.readInt(value, true); break;
            }
            if (file.position() > size) std::abort();
            if (ok && value > 9999) std::abort();  // at most four digits are read
            if (!ok && file.position() >= size) break;
        }
    }

    auto pack = std::make_unique<ItemPack>();
    pack->parseBytes(bytes, "Kwix\\fuzz.pck");
    ItemCollection items;
    items.addPack(std::move(pack));
    for (int i = 0; i < items.itemCount(); ++i) {
        const Item* item = items.itemAt(i);
        std::string path;
        int32_t id = 0;
        for (int k = -1; k <= item->fileCount(); ++k) {
            item->filePath(k, path);
            if (item->brickId(k, id)) items.indexOfBrickId(id);
        }
        items.itemByBrickId(item->firstBrickId());
    }
    items.blankItem();
}

}  // namespace vantrel
