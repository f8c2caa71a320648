// A binary range coder with adaptive probabilities: each yes-or-no decision is
// coded in about as many bits as the model's surprise at it, so the decisions a
// model predicts well cost a small part of a bit. The level codes use it.
//
// The encoder writes as few bytes as decode back to the same decisions: the
// decoder reads zero bytes past the end, so the trailing zeros are left out.
// Decoding any bytes at all is safe: garbage gives garbage decisions, never a
// fault, and the decoder never reads past its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrel {

// The model's probability that the next decision is 0, in 1/2048ths; it moves a
// sixteenth of the way towards each decision coded with it.
struct BitProbability {
    static constexpr uint32_t Bits = 11;
    static constexpr uint32_t One = 1u << Bits;
    static constexpr uint32_t Shift = 4;
    uint16_t zero = One / 2;
};

class RangeEncoder {
public:
    void encode(BitProbability& p, uint32_t bit);
    // A decision of even odds, without a model.
    void encodeDirect(uint32_t bit);
    // The bytes of every decision so far; the encoder is spent afterwards.
    std::vector<uint8_t> finish();

private:
    void shiftLow();

    uint64_t low_ = 0;
    uint32_t range_ = 0xFFFFFFFFu;
    uint8_t cache_ = 0;
    uint64_t cacheSize_ = 1;
    bool first_ = true;  // the first byte shifted out is always 0 and not written
    std::vector<uint8_t> out_;
};

class RangeDecoder {
public:
    RangeDecoder(const uint8_t* data, size_t size);
    uint32_t decode(BitProbability& p);
    uint32_t decodeDirect();

private:
    uint8_t nextByte() { return next_ < size_ ? data_[next_++] : 0; }
    void normalize();

    const uint8_t* data_;
    size_t size_;
    size_t next_ = 0;
    uint32_t range_ = 0xFFFFFFFFu;
    uint32_t code_ = 0;
};

}  // namespace vantrel
