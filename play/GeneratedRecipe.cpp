/*
 * Turns a GeneratedRecipe into its four-field text and back. encodeRecipe writes the seed, the
 * gaps between successive change numbers in base 62, one base-62 digit per start, and the limit.
 * decodeRecipe splits on the first three colons, reads each field, and rejects any malformed or
 * out-of-range field without touching out.
 */
#include "play/GeneratedRecipe.h"

namespace vantrel {

namespace levelgen {

namespace {

// A digit's value is its index here; digitValue is the inverse.
constexpr char Digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int Base = 62;
// Marks a gap written as three base-62 digits, up to 62^3-1.
constexpr char Long = '~';

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 36;
    // Any other character, including '~', is not a digit.
    return -1;
}

// Rejects empty text and non-digits. The check keeps out*10+digit at most `most`: with most
// 100000, "100001" fails at its last digit, because 10000 > 99999/10.
bool readDecimal(std::string_view text, uint64_t most, uint64_t& out) {
    if (text.empty()) return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        if (out > (most - digit) / 10) return false;
        out = out * 10 + digit;
    }
    return true;
}

}  // namespace

std::string encodeRecipe(const GeneratedRecipe& recipe) {
    std::string text = std::to_string(recipe.seed) + ":";
    int previous = 0;
    for (uint16_t step : recipe.steps) {
        const int gap = step - previous;
        previous = step;
        // For example, steps {3, 70} give the gaps 3 and 67. The first is written "3"; the second
        // is written "~015", since 67/3844=0, 67/62=1 and 67%62=5.
        if (gap >= 1 && gap < Base) {
            text += Digits[gap];
        } else {
            text += Long;
            text += Digits[(gap / (Base * Base)) % Base];
            text += Digits[(gap / Base) % Base];
            text += Digits[gap % Base];
        }
    }
    text += ':';
    for (uint8_t code : recipe.start) text += Digits[code % Base];
    return text + ":" + std::to_string(recipe.timeLimitSeconds);
}

// The fourth field is the whole rest of the text, so an extra colon makes the limit unreadable.
bool decodeRecipe(std::string_view text, GeneratedRecipe& out) {
    std::string_view parts[4];
    for (int k = 0; k < 3; ++k) {
        const size_t colon = text.find(':');
        if (colon == std::string_view::npos) return false;
        parts[k] = text.substr(0, colon);
        text.remove_prefix(colon + 1);
    }
    parts[3] = text;
    GeneratedRecipe r;
    uint64_t limit = 0;
    // A seed may be any 64-bit value; a limit may go up to 100000 seconds.
    if (!readDecimal(parts[0], UINT64_MAX, r.seed) || !readDecimal(parts[3], 100000, limit)) return false;
    r.timeLimitSeconds = static_cast<int>(limit);
    int step = 0;
    for (size_t i = 0; i < parts[1].size();) {
        int gap = 0;
        if (parts[1][i] == Long) {
            // A long gap needs its marker and all three digits.
            if (i + 4 > parts[1].size()) return false;
            for (size_t k = 1; k <= 3; ++k) {
                const int d = digitValue(parts[1][i + k]);
                if (d < 0) return false;
                gap = gap * Base + d;
            }
            i += 4;
        } else {
            gap = digitValue(parts[1][i]);
            i += 1;
        }
        // A gap of at least 1 keeps the steps strictly rising, and the total must fit uint16_t.
        // Unknown characters give -1 and fail here.
        if (gap < 1 || step + gap > UINT16_MAX) return false;
        step += gap;
        r.steps.push_back(static_cast<uint16_t>(step));
    }
    for (char c : parts[2]) {
        const int code = digitValue(c);
        // Start codes are limited to 0..12.
        if (code < 0 || code > 12) return false;
        r.start.push_back(static_cast<uint8_t>(code));
    }
    // A recipe needs at least one vehicle.
    if (r.start.empty()) return false;
    out = std::move(r);
    return true;
}

}  // namespace levelgen

}  // namespace vantrel
