// Numbers and four-letter tags appended to a byte buffer as the binary formats of
// the game and its tools store them (WAV and BMP headers, the recording, packed
// pictures): least significant byte first. The buffer is a std::vector<uint8_t>
// or a std::string.
#pragma once

#include <cstdint>

namespace vantrel {

template <class Bytes>
void putLittleEndian16(Bytes& out, uint32_t value) {
    using Byte = typename Bytes::value_type;
    out.push_back(static_cast<Byte>(value & 0xFF));
    out.push_back(static_cast<Byte>((value >> 8) & 0xFF));
}

template <class Bytes>
void putLittleEndian32(Bytes& out, uint32_t value) {
    putLittleEndian16(out, value & 0xFFFF);
    putLittleEndian16(out, value >> 16);
}

// The first four characters of tag ("RIFF").
template <class Bytes>
void putTag(Bytes& out, const char* tag) {
    using Byte = typename Bytes::value_type;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<Byte>(tag[i]));
}

}  // namespace vantrel
