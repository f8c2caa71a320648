// The item pack files (".pck") written from the catalogue.
#pragma once

#include <string>

#include "tools/datagen/Catalogue.h"

namespace vantrel {

namespace packwriter {

// The text of one pack file: its name, the background section with its first brick
// id and its items (name, surface, file count, files), then the vehicle section
// with its first brick id and its items (name, file count, files).
std::string packText(const catalogue::Pack& pack);

}  // namespace packwriter

}  // namespace vantrel
