// One playing instance of a sound: reads the frames of a SoundSample and turns
// them into 16-bit stereo frames at 22050 Hz. Also the base of the music player.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel {

class SoundSample;

class SoundSource {
public:
    static constexpr uint32_t Looping = 1;  // flags bit 0

    // The next 22050 Hz stereo frame; false when the source gives none.
    virtual bool nextFrame(int16_t& left, int16_t& right);
    // The frame producer for the sample's format.
    virtual bool produceFrame(int16_t& left, int16_t& right);
    // Effects are mixed with the master volume and their own curve; music is not.
    virtual bool isEffect() const;
    virtual void stop();
    virtual bool start();
    virtual ~SoundSource() = default;

    // Binds the source to a sample (not owned); false without a sample.
    bool bind(const SoundSample* sample, uint32_t flags);

    uint32_t flags = 0;
    int32_t formatCode = 0;
    const SoundSample* sample = nullptr;
    bool finished = false;
    uint16_t repeatCount = 0;
    uint16_t repeatCounter = 0;
    uint16_t skipCount = 0;
    size_t dataStart = 0;     // offset in the sample's bytes
    uint32_t dataLength = 0;  // bytes, whole frames only
    size_t readCursor = 0;    // offset in the sample's bytes
    int16_t heldLeft = -1;
    int16_t heldRight = -1;

private:
    // Reads the frame at readCursor.
    void readFrame(int16_t& left, int16_t& right) const;
};

}  // namespace vantrel
