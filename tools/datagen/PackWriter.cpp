/*
 * Builds one pack's text by walking the whole catalogue in order and keeping entries whose pack
 * name matches. The vehicles header is written once, just before the first matching vehicle. Any
 * matching background listed after a vehicle would therefore land in the vehicle section, and a
 * pack with no vehicles gets no vehicle section.
 */
#include "tools/datagen/PackWriter.h"

#include <cstring>

namespace vantrel {

namespace packwriter {

std::string packText(const catalogue::Pack& pack) {
    using catalogue::Section;
    std::string out;
    out += pack.name;
    out += "\n\nbackground ";
    out += std::to_string(pack.backgroundFirstId);
    out += "\n";
    bool vehicles = false;
    for (const catalogue::Entry& item : catalogue::Items) {
        if (std::strcmp(item.pack, pack.name) != 0) continue;
        if (item.section == Section::Vehicle && !vehicles) {
            vehicles = true;
            out += "\nvehicles ";
            out += std::to_string(pack.vehicleFirstId);
            out += "\n";
        }
        out += item.name;
        // Only backgrounds carry a surface, so a background line reads "name surface count files"
        // and a vehicle line reads "name count files".
        if (item.section == Section::Background) {
            out += " ";
            out += std::to_string(item.surface);
        }
        out += " ";
        out += std::to_string(item.length);
        for (int k = 0; k < item.length; ++k) {
            out += " ";
            out += catalogue::brickFileName(item, k);
        }
        out += "\n";
    }
    return out;
}

}  // namespace packwriter

}  // namespace vantrel
