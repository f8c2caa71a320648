// The five values the game keeps between runs, under "Software\\Orvantis" in the
// settings store.
#pragma once

#include <cstdint>

namespace vantrel {

struct Settings {
    // The level selected in the menu, from 1.
    int32_t currentLevel = 1;
    // The highest level of the maker's collection that may be selected.
    int32_t highestLevel = 1;
    // The user's collection is selected, not the maker's.
    bool userCollection = false;
    bool musicOff = false;
    // All sound, the music too.
    bool soundOff = false;

    // Writes all five values in one rewrite of the settings file; failures are
    // ignored (the values are kept for the next save).
    void save() const;
    // Reads the values the store holds; a value missing or damaged keeps the one
    // it had.
    void load();
};

}  // namespace vantrel
