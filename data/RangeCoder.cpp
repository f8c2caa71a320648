#include "data/RangeCoder.h"

namespace vantrel {

namespace {

constexpr uint32_t TopValue = 1u << 24;  // below this the range takes another byte

}  // namespace

void RangeEncoder::encode(BitProbability& p, uint32_t bit) {
    const uint32_t bound = (range_ >> BitProbability::Bits) * p.zero;
    if (bit == 0) {
        range_ = bound;
        p.zero = static_cast<uint16_t>(p.zero + ((BitProbability::One - p.zero) >> BitProbability::Shift));
    } else {
        low_ += bound;
        range_ -= bound;
        p.zero = static_cast<uint16_t>(p.zero - (p.zero >> BitProbability::Shift));
    }
    while (range_ < TopValue) {
        range_ <<= 8;
        shiftLow();
    }
}

void RangeEncoder::encodeDirect(uint32_t bit) {
    range_ >>= 1;
    if (bit != 0) low_ += range_;
    while (range_ < TopValue) {
        range_ <<= 8;
        shiftLow();
    }
}

// A byte leaves low only once no carry can reach it any more; a run of 0xFF bytes
// waits (cacheSize_) until the carry is known.
void RangeEncoder::shiftLow() {
    if (static_cast<uint32_t>(low_) < 0xFF000000u || (low_ >> 32) != 0) {
        const uint8_t carry = static_cast<uint8_t>(low_ >> 32);
        uint8_t pending = cache_;
        do {
            if (first_)
                first_ = false;
            else
                out_.push_back(static_cast<uint8_t>(pending + carry));
            pending = 0xFF;
        } while (--cacheSize_ != 0);
        cache_ = static_cast<uint8_t>(low_ >> 24);
    }
    ++cacheSize_;
    low_ = (low_ & 0x00FFFFFFu) << 8;
}

std::vector<uint8_t> RangeEncoder::finish() {
    // Every value from low to low + range - 1 decodes to the same decisions: take
    // the one that ends in the most zero bits, which need not be written.
    const uint64_t high = low_ + range_ - 1;
    for (int k = 32; k >= 0; --k) {
        const uint64_t mask = (uint64_t{1} << k) - 1;
        const uint64_t value = (low_ + mask) & ~mask;
        if (value <= high) {
            low_ = value;
            break;
        }
    }
    for (int i = 0; i < 5; ++i) shiftLow();
    while (!out_.empty() && out_.back() == 0) out_.pop_back();
    return std::move(out_);
}

RangeDecoder::RangeDecoder(const uint8_t* data, size_t size) : data_(data), size_(size) {
    for (int i = 0; i < 4; ++i) code_ = (code_ << 8) | nextByte();
}

void RangeDecoder::normalize() {
    while (range_ < TopValue) {
        range_ <<= 8;
        code_ = (code_ << 8) | nextByte();
    }
}

uint32_t RangeDecoder::decode(BitProbability& p) {
    const uint32_t bound = (range_ >> BitProbability::Bits) * p.zero;
    uint32_t bit = 0;
    if (code_ < bound) {
        range_ = bound;
        p.zero = static_cast<uint16_t>(p.zero + ((BitProbability::One - p.zero) >> BitProbability::Shift));
    } else {
        code_ -= bound;
        range_ -= bound;
        p.zero = static_cast<uint16_t>(p.zero - (p.zero >> BitProbability::Shift));
        bit = 1;
    }
    normalize();
    return bit;
}

uint32_t RangeDecoder::decodeDirect() {
    range_ >>= 1;
    uint32_t bit = 0;
    if (code_ >= range_) {
        code_ -= range_;
        bit = 1;
    }
    normalize();
    return bit;
}

}  // namespace vantrel
