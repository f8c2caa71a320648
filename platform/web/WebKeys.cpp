/*
 * Maps a browser key event to a virtual key, trying the key value first (named keys, F1 to F12,
 * single Latin letters and digits) and falling back to the physical code. Standard gamepad buttons
 * map through a fixed switch. Lowercase letters fold to uppercase, since letter keys are the
 * uppercase character codes.
 */
#include "platform/web/WebKeys.h"

#include "base/WindowMessages.h"

namespace vantrel {

namespace {

struct NamedKey {
    const char* name;
    int16_t key;
};

constexpr NamedKey namedKeys[] = {
    {"ArrowUp", VK_UP},      {"ArrowDown", VK_DOWN},  {"ArrowLeft", VK_LEFT}, {"ArrowRight", VK_RIGHT},
    {"Enter", VK_RETURN},    {"Escape", VK_ESCAPE},   {" ", VK_SPACE},        {"Tab", VK_TAB},
    {"Backspace", VK_BACK},  {"Delete", VK_DELETE},   {"Control", VK_CONTROL}, {"Shift", VK_SHIFT},
    // Older names some browsers still give.
    {"Up", VK_UP},           {"Down", VK_DOWN},       {"Left", VK_LEFT},      {"Right", VK_RIGHT},
    {"Esc", VK_ESCAPE},      {"Spacebar", VK_SPACE},  {"Del", VK_DELETE},
};

// A single letter or digit of the Latin alphabet, as its virtual key.
int16_t keyOfCharacter(const std::string& text) {
    // Empty or multi-character text gives 0.
    if (text.size() != 1) return 0;
    const char c = text[0];
    if (c >= 'a' && c <= 'z') return static_cast<int16_t>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<int16_t>(c);
    return 0;
}

// F1 to F12.
int16_t functionKey(const std::string& name) {
    // Example: "F10" gives VK_F1 + 9. "F0" fails the range check, "F01" the leading-zero check,
    // "F13" the range check and "F" the length check.
    if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return 0;
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        n = n * 10 + (name[i] - '0');
    }
    if (n < 1 || n > 12 || name[1] == '0') return 0;
    return static_cast<int16_t>(VK_F1 + n - 1);
}

int16_t keyOfName(const std::string& name) {
    for (const NamedKey& k : namedKeys)
        if (name == k.name) return k.key;
    if (const int16_t f = functionKey(name)) return f;
    return keyOfCharacter(name);
}

// "KeyA", "Digit1", "Numpad1", "NumpadEnter", or a name keyOfName knows.
int16_t keyOfCode(const std::string& code) {
    // "KeyQ" gives 'Q'; the exact length keeps longer names starting with "Key" out of this
    // branch.
    if (code.size() == 4 && code.rfind("Key", 0) == 0) return keyOfCharacter(code.substr(3));
    if (code.size() == 6 && code.rfind("Digit", 0) == 0) return keyOfCharacter(code.substr(5));
    if (code == "NumpadEnter") return VK_RETURN;
    if (code == "Space") return VK_SPACE;
    if (code == "ControlLeft" || code == "ControlRight") return VK_CONTROL;
    if (code == "ShiftLeft" || code == "ShiftRight") return VK_SHIFT;
    if (code == "Digit" || code.empty()) return 0;
    // Codes such as "ArrowUp", "Enter", "Tab" or "F5" share their names with key values, so
    // keyOfName resolves them.
    return keyOfName(code);
}

}  // namespace

int16_t virtualKeyOfWebKey(const std::string& key, const std::string& code) {
    // The key value wins over the code whenever it names a known key, so the code matters only
    // when the value gives 0.
    if (const int16_t k = keyOfName(key)) return k;
    return keyOfCode(code);
}

int16_t virtualKeyOfStandardButton(int button) {
    // Buttons 2, 5 to 8, 10, 11 and any above 15 give 0.
    switch (button) {
    case 0: return VK_RETURN;
    case 1: return VK_ESCAPE;
    case 3: return VK_GAMEPAD_Y;
    case 4: return 'Z';
    case 9: return 'P';
    case 12: return VK_UP;
    case 13: return VK_DOWN;
    case 14: return VK_LEFT;
    case 15: return VK_RIGHT;
    default: return 0;
    }
}

}  // namespace vantrel
