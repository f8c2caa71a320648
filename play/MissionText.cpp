/*
 * Builds the text shown before a level. It gathers the item names of the vehicles to steal, merges
 * names that are equal up to ASCII case into one counted kind, and joins the kinds as an English
 * list. It ends with the time limit in hours, minutes and seconds.
 */
#include "play/MissionText.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "data/Item.h"
#include "play/Level.h"

namespace vantrel {

namespace {

// One name and its number of vehicles; a kind merged into an earlier one ends with count 0 and an
// empty name.
struct Kind {
    std::string name;
    int32_t count = 1;
};

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        // Only ASCII letters are folded; every other byte must match exactly.
        if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb) return false;
    }
    return true;
}

std::string formatted(const char* pattern, const char* prefix, int32_t value, const char* suffix) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, prefix, static_cast<int>(value), suffix);
    return text;
}

}  // namespace

std::string missionText(const Level& level) {
    std::string text = "#lSteal ";

    std::vector<Kind> kinds;
    for (int32_t i = 0; i < level.vehicleCount(); ++i) {
        const Piece* vehicle = level.vehicleAt(i);
        if (vehicle->role != RoleToBeStolen) continue;
        kinds.push_back(Kind{vehicle->item ? vehicle->item->name() : std::string(), 1});
    }
    // The first vehicle of a kind carries the count; later ones are emptied.
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Names Van, van and Bus end as Van counted 2, an emptied entry, and Bus counted 1.
        for (size_t j = 0; j < kinds.size(); ++j) {
            if (i == j || !sameNameIgnoringCase(kinds[i].name, kinds[j].name)) continue;
            ++kinds[i].count;
            kinds[j].count = 0;
            kinds[j].name.clear();
        }
    }

    int32_t shown = 0;
    for (const Kind& kind : kinds) {
        if (!kind.name.empty() && kind.count != 0) ++shown;
    }
    int32_t k = 0;
    for (const Kind& kind : kinds) {
        if (kind.count < 1 || kind.name.empty()) continue;
        text += "#lthe ";
        if (kind.count > 1) {
            char number[16];
            std::snprintf(number, sizeof number, "%d ", static_cast<int>(kind.count));
            text += number;
        }
        text += kind.name;
        if (kind.count > 1) text += "s";
        // With three kinds A, B and C, A is followed by a comma, B by and, and C by nothing.
        if (shown != 1) {
            if (k == shown - 2) text += "#l and ";
            else if (k < shown - 2) text += "#l, ";
        }
        ++k;
    }

    const int32_t t = level.timeLimit();
    // A limit of 3,725,000 ms splits into 1 hour, 2 minutes and 5 seconds; leftover milliseconds
    // are dropped.
    const int32_t hours = t / 3600000;
    const int32_t minutes = (t - hours * 3600000) / 60000;
    const int32_t seconds = (t - hours * 3600000 - minutes * 60000) / 1000;

    std::string phrase = "#l in ";
    bool partBefore = false;
    if (hours > 0) {
        phrase += formatted("%s%d hour%s", "", hours, hours > 1 ? "s" : "");
        partBefore = true;
    }
    if (minutes > 0) {
        phrase += formatted("%s%d minute%s", partBefore ? ", " : "", minutes, minutes > 1 ? "s" : "");
        partBefore = true;
    }
    // Seconds join earlier parts with and, while minutes join hours with a comma; a limit under
    // one second adds no part at all.
    if (seconds > 0) phrase += formatted("%s%d second%s", partBefore ? " and " : "", seconds, seconds > 1 ? "s" : "");
    phrase += " or less.\n\n\n\n#bTap the screen to start.\n#r\t\t\t\t\t\t\tGood Luck!";
    text += phrase;
    return text;
}

}  // namespace vantrel
