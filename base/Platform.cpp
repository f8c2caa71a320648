/*
 * Keeps the installed platform and falls back to a do-nothing one. Finds the running executable
 * through /proc/self/exe, maps the hardware keys to keyboard codes, and runs the program's one
 * pseudo-random generator from shared state.
 */
#include "base/Platform.h"

#include <unistd.h>

#include <vector>

#include "base/NullPlatform.h"
#include "base/WindowMessages.h"

namespace vantrel {

namespace {

NullPlatform nullPlatform;
Platform* current = &nullPlatform;
uint32_t randomState = InitialRandomSeed;

}  // namespace

Platform& platform() { return *current; }

void setPlatform(Platform* p) { current = p ? p : &nullPlatform; }

std::string executablePath() {
    std::vector<char> buffer(4096);
    // readlink writes no terminator, so the length n builds the string; one byte is kept spare,
    // and a longer path is cut short at 4095 bytes.
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return {};
    return std::string(buffer.data(), static_cast<size_t>(n));
}

std::string executableDirectory() {
    std::string path = executablePath();
    size_t slash = path.rfind('/');
    // A path with no slash, including the empty one returned when readlink fails, gives ".".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

KeyList keyboardKeys() {
    KeyList k;
    k.vkUp = VK_UP;
    k.vkDown = VK_DOWN;
    k.vkLeft = VK_LEFT;
    k.vkRight = VK_RIGHT;
    k.vkA = 'A';
    k.vkB = 'B';
    k.vkC = 'C';
    k.vkStart = VK_RETURN;
    return k;
}

// A linear congruential generator with 15-bit output, the classic C library one.
int nextRandom() {
    // Unsigned arithmetic wraps mod 2^32. From seed 1 the state becomes 1103527590, and bits
    // 16..30 give 16838.
    randomState = randomState * 1103515245u + 12345u;
    return static_cast<int>((randomState >> 16) & 0x7FFF);
}

void seedRandom(uint32_t seed) { randomState = seed; }

}  // namespace vantrel
