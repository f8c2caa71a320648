/*
 * Serialises a Module into the bytes of a 4-channel M.K. tracker file. write first checks the
 * orders, the instrument count and what each order names. It then appends, in file order: the
 * 20-byte title, 31 sample headers of 30 bytes each, the song length, a fixed byte, 128 order
 * bytes, the tag, the patterns, and the sample data in slot order. Header lengths are 16-bit
 * big-endian counts of words, and periodOfNote gives the period stored for each note.
 */
#include "tools/sounddata/ModWriter.h"

#include <algorithm>
#include <cmath>

#include "audio/ModTables.h"

namespace vantrel {

namespace modwriter {

namespace {

// Fixed-width field: longer text is cut, and shorter text is padded with zero bytes.
void put(std::vector<uint8_t>& out, const std::string& text, size_t width) {
    for (size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

// Big-endian count of 16-bit words: 1000 bytes are written as 500, that is 0x01 0xF4.
void word(std::vector<uint8_t>& out, int bytes) {
    const int words = bytes / 2;
    out.push_back(static_cast<uint8_t>(words >> 8));
    out.push_back(static_cast<uint8_t>(words));
}

}  // namespace

int periodOfNote(int note) {
    // The classic period of the note, then the nearest integer period that the
    // player reads back as exactly eight steps per semitone above C-1's index 8.
    const int target = 8 + 8 * note;
    // For note 12 the classic period is 428. Periods up to three either side of the rounded value
    // are tried, and the rounded value is kept when none of them reads back as target.
    const double classic = 856.0 / std::pow(2.0, note / 12.0);
    int best = static_cast<int>(std::lround(classic));
    for (int delta = 0; delta <= 3; ++delta) {
        for (int candidate : {best - delta, best + delta})
            if (candidate > 0 && noteIndexForPeriod(candidate) == target) return candidate;
    }
    return best;
}

std::vector<uint8_t> write(const Module& module, std::string& error) {
    if (module.orders.empty() || module.orders.size() > 128) {
        error = "the song needs 1 to 128 order entries";
        return {};
    }
    if (module.instruments.size() > 31) {
        error = "more than 31 instruments";
        return {};
    }
    for (int order : module.orders) {
        if (order < 0 || order >= static_cast<int>(module.patterns.size())) {
            error = "an order entry names a missing pattern";
            return {};
        }
    }

    std::vector<uint8_t> out;
    put(out, module.title, 20);
    for (size_t s = 0; s < 31; ++s) {
        if (s >= module.instruments.size()) {
            put(out, "", 22);
            word(out, 0);
            out.push_back(0);
            out.push_back(0);
            word(out, 0);
            // A repeat length of one word marks an unused slot.
            word(out, 2);
            continue;
        }
        const Instrument& in = module.instruments[s];
        // Rounded up to even, matching the pad byte added to the data below: 7 bytes give 8.
        const int length = static_cast<int>((in.data.size() + 1) / 2 * 2);
        if (length > 2 * 65535 || in.volume < 0 || in.volume > 64 || in.loopStart % 2 || in.loopLength % 2 ||
            in.loopStart + in.loopLength > length) {
            error = "instrument <" + in.name + "> cannot be stored";
            return {};
        }
        put(out, in.name, 22);
        word(out, length);
        out.push_back(0);  // finetune
        out.push_back(static_cast<uint8_t>(in.volume));
        // A loop of one word or less is written as no loop at all.
        word(out, in.loopLength > 2 ? in.loopStart : 0);
        word(out, in.loopLength > 2 ? in.loopLength : 2);
    }
    out.push_back(static_cast<uint8_t>(module.orders.size()));
    out.push_back(127);
    // Padding entries past the song are 0, so only real entries raise highest.
    int highest = 0;
    for (size_t i = 0; i < 128; ++i) {
        const int order = i < module.orders.size() ? module.orders[i] : 0;
        out.push_back(static_cast<uint8_t>(order));
        highest = std::max(highest, order);
    }
    out.insert(out.end(), {'M', '.', 'K', '.'});

    // Every pattern up to the highest that the orders name is stored.
    for (int p = 0; p <= highest; ++p) {
        // Each pattern takes 64 rows of 4 cells of 4 bytes each. Patterns up to highest are
        // written even if no order names them; those above it are dropped.
        for (const auto& row : module.patterns[static_cast<size_t>(p)].rows) {
            for (const Cell& cell : row) {
                if (cell.note >= Notes || cell.instrument < 0 || cell.instrument > 31 || cell.effect < 0 ||
                    cell.effect > 15 || cell.parameter < 0 || cell.parameter > 255) {
                    error = "a cell of pattern " + std::to_string(p) + " cannot be stored";
                    return {};
                }
                const int period = cell.note >= 0 ? periodOfNote(cell.note) : 0;
                // Instrument 17 (0x11) with period 428 (0x1AC) gives 0x11, then 0xAC, then 0x10
                // combined with the effect: the instrument's high nibble shares the first byte
                // with the period's top bits.
                out.push_back(static_cast<uint8_t>((cell.instrument & 0xF0) | ((period >> 8) & 0x0F)));
                out.push_back(static_cast<uint8_t>(period & 0xFF));
                out.push_back(static_cast<uint8_t>(((cell.instrument & 0x0F) << 4) | cell.effect));
                out.push_back(static_cast<uint8_t>(cell.parameter));
            }
        }
    }
    for (const Instrument& in : module.instruments) {
        for (int8_t v : in.data) out.push_back(static_cast<uint8_t>(v));
        // The pad byte keeps the data in step with the even length in the header.
        if (in.data.size() % 2) out.push_back(0);
    }
    return out;
}

}  // namespace modwriter

}  // namespace vantrel
