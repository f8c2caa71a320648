// Transformations applied to the bytes of a picture file on their way to the
// decoder: scrambled data files are unscrambled here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/SharedConstants.h"

namespace vantrel {

class ByteFilter {
public:
    virtual ~ByteFilter() = default;
    // Transforms count bytes of buffer in place.
    virtual void apply(uint8_t* buffer, size_t count) = 0;
};

// Combines every byte with imageScrambleKey by XOR. The result does not depend on
// the byte's position in the file, so a decoder may seek freely.
class XorFilter final : public ByteFilter {
public:
    void apply(uint8_t* buffer, size_t count) override {
        for (size_t i = 0; i < count; ++i) buffer[i] ^= key_;
    }
    uint8_t key() const { return key_; }

private:
    uint8_t key_ = imageScrambleKey;
};

}  // namespace vantrel
