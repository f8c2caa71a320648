#include "data/LevelCode.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <vector>

#include "data/DataFile.h"
#include "data/RangeCoder.h"

namespace vantrel {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view LinkMarker = "#level=";
constexpr int32_t Cells = BoardRows * BoardColumns;
// The version and the length, two characters of six bits.
constexpr size_t HeadLength = 3;
constexpr size_t CheckBytes = 4;

int32_t alphabetIndex(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

bool fileNumber(int64_t value) { return value >= DataFile::SmallestNumber && value <= DataFile::LargestNumber; }

// CRC-32 (the polynomial of zip and PNG) of the version, the code's length and
// the packed level: any change of up to 32 bits in a row is always found, so a
// character mistyped anywhere (six bits) always is.
uint32_t checksum(int32_t version, size_t length, const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    auto add = [&crc](uint8_t byte) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    };
    add(static_cast<uint8_t>(version));
    add(static_cast<uint8_t>(length >> 8));
    add(static_cast<uint8_t>(length));
    for (size_t i = 0; i < size; ++i) add(data[i]);
    return ~crc;
}

std::string base64(const std::vector<uint8_t>& bytes) {
    std::string out;
    uint32_t bits = 0;
    int32_t held = 0;
    for (uint8_t byte : bytes) {
        bits = (bits << 8) | byte;
        held += 8;
        while (held >= 6) {
            held -= 6;
            out += Alphabet[(bits >> held) & 63];
        }
    }
    if (held > 0) out += Alphabet[(bits << (6 - held)) & 63];
    return out;
}

// The bytes of base64url text (every character already in the alphabet); false
// when it does not end on whole bytes with the spare bits zero, as a written code does.
bool fromBase64(std::string_view text, std::vector<uint8_t>& bytes) {
    if (text.size() % 4 == 1) return false;
    bytes.clear();
    uint32_t bits = 0;
    int32_t held = 0;
    for (char c : text) {
        bits = (bits << 6) | static_cast<uint32_t>(alphabetIndex(c));
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<uint8_t>(bits >> held));
        }
        bits &= (1u << held) - 1;
    }
    return bits == 0;
}

// The text a player pasted, without what chat programs and links add to a code.
std::string withoutWrapping(std::string_view text) {
    const size_t marker = text.rfind(LinkMarker);
    if (marker != std::string_view::npos) text.remove_prefix(marker + LinkMarker.size());
    std::string code;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') code += c;
    return code;
}

// --- The packed level -------------------------------------------------------
//
// One function, LevelPacking::code, writes a level and reads it back, over a
// coder that either encodes the values it is given or decodes them into the
// same variables, so that the two cannot disagree. Each decision is coded with
// a probability that adapts to the level, in contexts a board's look explains:
//
// - the time limit (whole seconds, most often a multiple of five), the sorted
//   brick ids of the grid's items and of the vehicles' items, and the number of
//   vehicles, in Exp-Golomb codes;
// - for each cell, row by row: is its item that of the cell to the left? of the
//   cell above? of the cell above to the right? (in a context of which of those
//   neighbours are alike), else its rank among the other items by how often they
//   came so far; then its direction, turned against the direction of a neighbour
//   with the same item when there is one, in a context of its item;
// - for each vehicle in list order: its item by rank, its top-left cell as the
//   item under it (by rank of how many vehicles stood on that item) and which of
//   the cells with that item it is, its direction turned against that cell's,
//   and whether it is to be stolen. Vehicles off the board give their row and
//   column outright.

class Writing {
public:
    static constexpr bool Reads = false;
    void bit(BitProbability& p, uint32_t& b) { coder.encode(p, b); }
    void direct(uint32_t& b) { coder.encodeDirect(b); }
    RangeEncoder coder;
};

class Reading {
public:
    static constexpr bool Reads = true;
    Reading(const uint8_t* data, size_t size) : coder(data, size) {}
    void bit(BitProbability& p, uint32_t& b) { b = coder.decode(p); }
    void direct(uint32_t& b) { b = coder.decodeDirect(); }
    RangeDecoder coder;
};

// Ranks beyond this one share their probability.
constexpr uint32_t RankContexts = 8;
// Longest run of zeros an Exp-Golomb code starts with: values beyond 2^20 are
// no level's.
constexpr uint32_t MaxGolombZeros = 20;

template <class Coder>
class LevelPacking {
public:
    explicit LevelPacking(Coder& coder) : c_(coder) {}

    // Codes the level; false (decoding only) when the values read are no level.
    bool code(LevelNumbers& level) {
        return time(level.seconds) && palette(gridItems_, level, true) && vehicleCount(level) &&
               palette(vehicleItems_, level, false) && grid(level) && vehicles(level);
    }

private:
    bool expGolomb(uint32_t& value, uint32_t k) {
        uint32_t zeros = 0;
        uint32_t shifted = value + (1u << k);
        if (!Coder::Reads) zeros = static_cast<uint32_t>(std::bit_width(shifted)) - 1 - k;
        for (uint32_t z = 0;; ++z) {
            uint32_t stop = Coder::Reads ? 0 : (z == zeros);
            c_.direct(stop);
            if (stop) {
                zeros = z;
                break;
            }
            if (z == MaxGolombZeros) return false;
        }
        // The leading one is the stop bit above; the rest follow, high bit first.
        if (Coder::Reads) shifted = 1;
        for (int32_t i = static_cast<int32_t>(zeros + k) - 1; i >= 0; --i) {
            uint32_t b = Coder::Reads ? 0 : (shifted >> i) & 1u;
            c_.direct(b);
            if (Coder::Reads) shifted = (shifted << 1) | b;
        }
        value = shifted - (1u << k);
        return true;
    }

    // A number of a level file, zigzagged: 0, -1, 1, -2, 2...
    bool fileNumberCode(int32_t& value, uint32_t k) {
        uint32_t zigzag = value >= 0 ? 2u * static_cast<uint32_t>(value) : 2u * static_cast<uint32_t>(-value) - 1;
        if (!expGolomb(zigzag, k)) return false;
        const int64_t v = (zigzag & 1u) ? -static_cast<int64_t>(zigzag >> 1) - 1 : static_cast<int64_t>(zigzag >> 1);
        if (!fileNumber(v)) return false;
        value = static_cast<int32_t>(v);
        return true;
    }

    bool time(int32_t& seconds) {
        uint32_t fives = seconds >= 0 && seconds % 5 == 0;
        c_.direct(fives);
        if (!fives) return fileNumberCode(seconds, 4);
        uint32_t count = static_cast<uint32_t>(seconds) / 5;
        if (!expGolomb(count, 2) || !fileNumber(int64_t{count} * 5)) return false;
        seconds = static_cast<int32_t>(count * 5);
        return true;
    }

    // The distinct brick ids of the grid or of the vehicles, ascending.
    bool palette(std::vector<int32_t>& ids, const LevelNumbers& level, bool grid) {
        if (!Coder::Reads) {
            if (grid) {
                for (const LevelCellNumbers& cell : level.cells) ids.push_back(cell.brickId);
            } else {
                for (const LevelVehicleNumbers& vehicle : level.vehicles) ids.push_back(vehicle.brickId);
            }
            std::sort(ids.begin(), ids.end());
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        }
        const uint32_t most = grid ? Cells : vehicleCount_;
        if (most == 0) return true;
        uint32_t countLess = static_cast<uint32_t>(ids.size()) - 1;
        if (!expGolomb(countLess, grid ? 2 : 0) || countLess >= most) return false;
        if (Coder::Reads) ids.assign(countLess + 1, 0);
        // Ids of a catalogue run to some hundreds, the vehicles' higher, and the
        // vehicles' step by their lengths.
        if (!fileNumberCode(ids[0], grid ? 8 : 9)) return false;
        for (size_t i = 1; i < ids.size(); ++i) {
            uint32_t gap = static_cast<uint32_t>(ids[i] - ids[i - 1] - 1);
            if (!expGolomb(gap, grid ? 0 : 1)) return false;
            const int64_t id = int64_t{ids[i - 1]} + 1 + gap;
            if (!fileNumber(id)) return false;
            ids[i] = static_cast<int32_t>(id);
        }
        return true;
    }

    bool vehicleCount(LevelNumbers& level) {
        vehicleCount_ = static_cast<uint32_t>(level.vehicles.size());
        if (!expGolomb(vehicleCount_, 2) || vehicleCount_ > MaxCodeVehicles) return false;
        uint32_t allOnBoard = 1;
        if (!Coder::Reads)
            for (const LevelVehicleNumbers& v : level.vehicles) allOnBoard &= onBoard(v.row, v.column);
        c_.direct(allOnBoard);
        allOnBoard_ = allOnBoard != 0;
        return true;
    }

    static bool onBoard(int32_t row, int32_t column) {
        return row >= 0 && row < BoardRows && column >= 0 && column < BoardColumns;
    }

    // The position of `wanted` in the order, coded one yes-or-no at a time.
    void rank(BitProbability* models, uint32_t& wanted, uint32_t count) {
        uint32_t r = 0;
        for (; r + 1 < count; ++r) {
            uint32_t stop = Coder::Reads ? 0 : (wanted == r);
            c_.bit(models[std::min(r, RankContexts - 1)], stop);
            if (stop) break;
        }
        wanted = r;
    }

    // One of n values in the floor or the ceiling of log2(n) bits.
    void truncatedBinary(uint32_t& value, uint32_t n) {
        if (n <= 1) {
            value = 0;
            return;
        }
        const uint32_t k = static_cast<uint32_t>(std::bit_width(n)) - 1;
        const uint32_t shortOnes = (1u << (k + 1)) - n;  // the values written in k bits
        const uint32_t word = value < shortOnes ? value : value + shortOnes;
        const uint32_t head = value < shortOnes ? word : word >> 1;
        uint32_t prefix = 0;
        for (int32_t i = static_cast<int32_t>(k) - 1; i >= 0; --i) {
            uint32_t b = Coder::Reads ? 0 : (head >> i) & 1u;
            c_.direct(b);
            prefix = (prefix << 1) | b;
        }
        if (prefix < shortOnes) {
            value = prefix;
            return;
        }
        uint32_t last = Coder::Reads ? 0 : word & 1u;
        c_.direct(last);
        value = ((prefix << 1) | last) - shortOnes;
    }

    template <size_t N>
    void tree(std::array<BitProbability, N>& models, uint32_t& value, int32_t bits) {
        uint32_t node = 1;
        for (int32_t i = bits - 1; i >= 0; --i) {
            uint32_t b = Coder::Reads ? 0 : (value >> i) & 1u;
            c_.bit(models[node], b);
            node = (node << 1) | b;
        }
        value = node - (1u << bits);
    }

    // Candidates in order of how often they came (more first), then by index.
    static std::vector<uint32_t> byCount(const std::vector<uint32_t>& counts, const std::vector<uint32_t>& tie) {
        std::vector<uint32_t> order(counts.size());
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
            if (counts[a] != counts[b]) return counts[a] > counts[b];
            return tie[a] > tie[b];
        });
        return order;
    }

    bool grid(LevelNumbers& level) {
        const uint32_t items = static_cast<uint32_t>(gridItems_.size());
        std::vector<uint32_t> item(Cells, 0), direction(Cells, 0);
        if (!Coder::Reads) {
            for (int32_t i = 0; i < Cells; ++i) {
                const auto at = std::lower_bound(gridItems_.begin(), gridItems_.end(), level.cells[i].brickId);
                item[i] = static_cast<uint32_t>(at - gridItems_.begin());
                direction[i] = static_cast<uint32_t>(level.cells[i].direction);
            }
        }
        gridCounts_.assign(items, 0);
        std::vector<std::array<BitProbability, 4>> directionModels(items);
        const std::vector<uint32_t> noTie(items, 0);
        for (int32_t i = 0; i < Cells; ++i) {
            const int32_t row = i / BoardColumns, column = i % BoardColumns;
            const bool hasLeft = column > 0, hasUp = row > 0, hasUpRight = row > 0 && column + 1 < BoardColumns;
            const uint32_t left = hasLeft ? item[i - 1] : 0;
            const uint32_t up = hasUp ? item[i - BoardColumns] : 0;
            const uint32_t upRight = hasUpRight ? item[i - BoardColumns + 1] : 0;
            const uint32_t upLeft = hasUp && hasLeft ? item[i - BoardColumns - 1] : 0;
            const uint32_t context = (hasLeft ? 1u : 0u) | (hasUp ? 2u : 0u) | (hasLeft && hasUp && left == up ? 4u : 0u) |
                                     (hasLeft && hasUp && upLeft == left ? 8u : 0u) |
                                     (hasUpRight && upRight == up ? 16u : 0u);
            uint32_t& x = item[i];
            if (items > 1) {
                bool found = false;
                auto same = [&](BitProbability& model, uint32_t neighbour) {
                    uint32_t yes = Coder::Reads ? 0 : x == neighbour;
                    c_.bit(model, yes);
                    if (yes) x = neighbour;
                    found = yes != 0;
                };
                if (hasLeft) same(sameAsLeft_[context], left);
                const bool upOwn = hasUp && !(hasLeft && up == left);
                if (!found && upOwn) same(sameAsUp_[context], up);
                const bool upRightOwn = hasUpRight && upRight != up && !(hasLeft && upRight == left);
                if (!found && upRightOwn) same(sameAsUpRight_[context], upRight);
                if (!found) {
                    std::vector<uint32_t> order;
                    for (uint32_t candidate : byCount(gridCounts_, noTie)) {
                        if ((hasLeft && candidate == left) || (upOwn && candidate == up) ||
                            (upRightOwn && candidate == upRight))
                            continue;
                        order.push_back(candidate);
                    }
                    if (order.empty()) return false;
                    uint32_t r = 0;
                    if (!Coder::Reads) r = static_cast<uint32_t>(std::find(order.begin(), order.end(), x) - order.begin());
                    rank(itemRank_.data(), r, static_cast<uint32_t>(order.size()));
                    x = order[r];
                }
            }
            ++gridCounts_[x];

            uint32_t base = 0;
            if (hasLeft && left == x)
                base = direction[i - 1];
            else if (hasUp && up == x)
                base = direction[i - BoardColumns];
            uint32_t turn = (direction[i] - base) & 3u;
            tree(directionModels[x], turn, 2);
            direction[i] = (base + turn) & 3u;
        }
        if (Coder::Reads) {
            level.rows = BoardRows;
            level.columns = BoardColumns;
            level.cells.resize(Cells);
            for (int32_t i = 0; i < Cells; ++i)
                level.cells[i] = {gridItems_[item[i]], static_cast<int32_t>(direction[i])};
        }
        gridItem_ = std::move(item);
        gridDirection_ = std::move(direction);
        return true;
    }

    bool vehicles(LevelNumbers& level) {
        const uint32_t kinds = static_cast<uint32_t>(vehicleItems_.size());
        const uint32_t items = static_cast<uint32_t>(gridItems_.size());
        if (Coder::Reads) level.vehicles.assign(vehicleCount_, {});
        std::vector<uint32_t> kindCounts(kinds, 0), standCounts(items, 0);
        const std::vector<uint32_t> kindTie(kinds, 0);
        for (LevelVehicleNumbers& vehicle : level.vehicles) {
            uint32_t kind = 0;
            if (!Coder::Reads)
                kind = static_cast<uint32_t>(std::lower_bound(vehicleItems_.begin(), vehicleItems_.end(), vehicle.brickId) -
                                             vehicleItems_.begin());
            if (kinds > 1) {
                const std::vector<uint32_t> order = byCount(kindCounts, kindTie);
                uint32_t r = static_cast<uint32_t>(std::find(order.begin(), order.end(), kind) - order.begin());
                rank(vehicleRank_.data(), r, kinds);
                kind = order[r];
            }
            ++kindCounts[kind];
            vehicle.brickId = vehicleItems_[kind];

            uint32_t on = allOnBoard_ ? 1 : onBoard(vehicle.row, vehicle.column);
            if (!allOnBoard_) c_.bit(onBoard_, on);
            uint32_t base = 0;
            if (on) {
                int32_t cell = vehicle.row * BoardColumns + vehicle.column;
                uint32_t under = Coder::Reads ? 0 : gridItem_[static_cast<size_t>(cell)];
                const std::vector<uint32_t> order = byCount(standCounts, gridCounts_);
                uint32_t r = static_cast<uint32_t>(std::find(order.begin(), order.end(), under) - order.begin());
                rank(standRank_.data(), r, items);
                under = order[r];
                // Only a code made by hand lists an item that no cell has.
                if (gridCounts_[under] == 0) return false;
                ++standCounts[under];
                // Which of the cells with that item, counted row by row.
                uint32_t nth = 0;
                if (!Coder::Reads)
                    nth = static_cast<uint32_t>(
                        std::count(gridItem_.begin(), gridItem_.begin() + cell, under));
                truncatedBinary(nth, gridCounts_[under]);
                if (Coder::Reads) {
                    for (cell = 0; cell < Cells; ++cell)
                        if (gridItem_[static_cast<size_t>(cell)] == under && nth-- == 0) break;
                    vehicle.row = cell / BoardColumns;
                    vehicle.column = cell % BoardColumns;
                }
                base = gridDirection_[static_cast<size_t>(cell)];
            } else if (!fileNumberCode(vehicle.row, 3) || !fileNumberCode(vehicle.column, 3)) {
                return false;
            }
            uint32_t turn = (static_cast<uint32_t>(vehicle.direction) - base) & 3u;
            tree(vehicleDirection_, turn, 2);
            vehicle.direction = static_cast<int32_t>((base + turn) & 3u);
            uint32_t stolen = vehicle.stolen ? 1 : 0;
            c_.bit(stolen_, stolen);
            vehicle.stolen = stolen != 0;
        }
        return true;
    }

    Coder& c_;
    std::vector<int32_t> gridItems_;
    std::vector<int32_t> vehicleItems_;
    uint32_t vehicleCount_ = 0;
    bool allOnBoard_ = true;
    std::vector<uint32_t> gridItem_, gridDirection_, gridCounts_;
    std::array<BitProbability, 32> sameAsLeft_{}, sameAsUp_{}, sameAsUpRight_{};
    // A rank is more often further down than the first: the probability of going
    // on starts at about two in three (measured over the maker's levels).
    static constexpr std::array<BitProbability, RankContexts> rankStart() {
        std::array<BitProbability, RankContexts> models{};
        for (BitProbability& p : models) p.zero = 1400;
        return models;
    }
    std::array<BitProbability, RankContexts> itemRank_ = rankStart(), vehicleRank_ = rankStart(),
                                             standRank_ = rankStart();
    std::array<BitProbability, 4> vehicleDirection_{};
    BitProbability onBoard_, stolen_;
};

const char* numbersFault(const LevelNumbers& level) {
    if (level.rows != BoardRows || level.columns != BoardColumns || level.cells.size() != static_cast<size_t>(Cells))
        return "This level is not a board of 13 by 12 cells.";
    if (level.vehicles.size() > static_cast<size_t>(MaxCodeVehicles))
        return "This level has more vehicles than a code can hold.";
    bool numbers = fileNumber(level.seconds);
    for (const LevelCellNumbers& cell : level.cells)
        numbers = numbers && fileNumber(cell.brickId) && cell.direction >= 0 && cell.direction <= 3;
    for (const LevelVehicleNumbers& v : level.vehicles)
        numbers = numbers && fileNumber(v.brickId) && fileNumber(v.row) && fileNumber(v.column) && v.direction >= 0 &&
                  v.direction <= 3;
    return numbers ? nullptr : "This level holds a number that a level file cannot hold.";
}

// The frame's check: the body's bytes end in the CRC of the version, the length
// and the packed level before it.
bool checks(int32_t version, size_t length, std::string_view body, std::vector<uint8_t>& packed) {
    if (!fromBase64(body, packed) || packed.size() < CheckBytes) return false;
    const size_t size = packed.size() - CheckBytes;
    const uint32_t crc = checksum(version, length, packed.data(), size);
    for (size_t i = 0; i < CheckBytes; ++i)
        if (packed[size + i] != static_cast<uint8_t>(crc >> (8 * (CheckBytes - 1 - i)))) return false;
    packed.resize(size);
    return true;
}

LevelCodeFault refuse(LevelCodeFault fault, std::string& reason, std::string text) {
    reason = std::move(text);
    return fault;
}

}  // namespace

std::string frameLevelCode(int32_t version, std::vector<uint8_t> packed) {
    const size_t length = HeadLength + (8 * (packed.size() + CheckBytes) + 5) / 6;
    if (version < 0 || version > 63 || length > MaxLevelCodeLength) return {};
    const uint32_t crc = checksum(version, length, packed.data(), packed.size());
    for (size_t i = 0; i < CheckBytes; ++i) packed.push_back(static_cast<uint8_t>(crc >> (8 * (CheckBytes - 1 - i))));
    std::string code;
    code += Alphabet[static_cast<size_t>(version)];
    code += Alphabet[length >> 6];
    code += Alphabet[length & 63];
    return code + base64(packed);
}

bool encodeLevelCode(const LevelNumbers& level, std::string& code, std::string& reason) {
    if (const char* fault = numbersFault(level)) {
        reason = fault;
        return false;
    }
    Writing writing;
    LevelNumbers copy = level;
    if (!LevelPacking<Writing>(writing).code(copy)) {
        reason = "This level holds a number that a level file cannot hold.";
        return false;
    }
    std::string framed = frameLevelCode(LevelCodeVersion, writing.coder.finish());
    if (framed.empty()) {
        reason = "This level is too large for a code.";
        return false;
    }
    code = std::move(framed);
    return true;
}

LevelCodeFault decodeLevelCode(std::string_view text, LevelNumbers& level, std::string& reason) {
    const std::string code = withoutWrapping(text);
    if (code.empty()) return refuse(LevelCodeFault::Empty, reason, "There is no level code here.");
    for (char c : code) {
        if (alphabetIndex(c) >= 0) continue;
        if (c > ' ' && c < 127)
            return refuse(LevelCodeFault::ForeignCharacter, reason,
                          std::string("This is not a level code: it has \"") + c + "\" in it.");
        return refuse(LevelCodeFault::ForeignCharacter, reason,
                      "This is not a level code: it has a character that codes do not have.");
    }
    if (code.size() < HeadLength) return refuse(LevelCodeFault::CutShort, reason, "This level code is cut short.");

    const int32_t version = alphabetIndex(code[0]);
    const size_t length = static_cast<size_t>(alphabetIndex(code[1]) * 64 + alphabetIndex(code[2]));
    const std::string_view body = std::string_view(code).substr(HeadLength);
    std::vector<uint8_t> packed;
    const char* damaged = "This level code is damaged: a character in it is wrong.";
    if (version != LevelCodeVersion) {
        // Only a whole, checked code is another version's; a mistyped first
        // character is damage.
        if (length == code.size() && checks(version, length, body, packed))
            return refuse(LevelCodeFault::OtherVersion, reason,
                          version > LevelCodeVersion ? "This level code was made by a newer version of the game."
                                                     : "This level code was made by another version of the game.");
        return refuse(LevelCodeFault::Damaged, reason, damaged);
    }
    if (length != code.size()) {
        // The code is whole when it checks with its own length: the length was mistyped.
        if (code.size() <= MaxLevelCodeLength && checks(version, code.size(), body, packed))
            return refuse(LevelCodeFault::Damaged, reason, damaged);
        if (code.size() < length) return refuse(LevelCodeFault::CutShort, reason, "This level code is cut short.");
        return refuse(LevelCodeFault::TooLong, reason, "This level code is too long: something was added to it.");
    }
    if (!checks(version, length, body, packed)) return refuse(LevelCodeFault::Damaged, reason, damaged);

    Reading reading(packed.data(), packed.size());
    LevelNumbers decoded;
    if (!LevelPacking<Reading>(reading).code(decoded))
        return refuse(LevelCodeFault::NotALevel, reason, "This level code does not hold a level.");
    level = std::move(decoded);
    reason.clear();
    return LevelCodeFault::None;
}

}  // namespace vantrel
