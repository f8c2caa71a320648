/*
 * Keeps the process-wide current Platform, falling back to a do-nothing one so platform() always
 * has an object to return, plus a shared random generator whose sequence depends only on its seed.
 */
#include "platform/Platform.h"

namespace {

class NullPlatform final : public Platform {
public:
    uint32_t tickCount() override { return 0; }
    LocalTime localTime() override { return {}; }
    std::string programFile() override { return {}; }
    void messageBox(const std::string&) override {}
    bool peekMessage(WindowMessage&) override { return false; }
    bool openDisplay(DisplayProperties&) override { return false; }
    KeyList defaultKeys() override { return {}; }
    uint16_t* beginDraw() override { return nullptr; }
    void endDraw() override {}
};

NullPlatform nullPlatform;
Platform* current = &nullPlatform;
// Starts as if seeded with 1.
uint32_t randomState = 1;

}  // namespace

Platform& platform() { return *current; }

// Passing null restores the do-nothing platform.
void setPlatform(Platform* p) { current = p ? p : &nullPlatform; }

// A linear congruential generator with 15-bit output, the classic C library one.
int nextRandom() {
    randomState = randomState * 1103515245u + 12345u;
    // Keeps bits 16 to 30 of the state, so results lie from 0 to 32767.
    return static_cast<int>((randomState >> 16) & 0x7FFF);
}

void seedRandom(uint32_t seed) { randomState = seed; }
