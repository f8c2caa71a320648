// The game's music: a night-time caper in D minor for bass, lead, keys and
// drums. A swung intro and two tunes sneak along at 120 beats a minute; a chase
// runs straight and faster, the lead wailing like a siren; a short turnaround
// walks back down to the top of the song, which loops forever.
#pragma once

#include <string>

#include "tools/sounddata/ModWriter.h"

namespace vantrel {

namespace song {

// The whole module; on a fault in the score, an empty module and the reason.
modwriter::Module compose(std::string& error);

}  // namespace song

}  // namespace vantrel
