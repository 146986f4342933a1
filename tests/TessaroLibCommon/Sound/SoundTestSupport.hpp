#pragma once

#include "Core/Types.hpp"
#include "Input/SoundSettings.hpp"
#include "Sound/SDLSoundBuffer.hpp"
#include "Sound/SoundApi.hpp"
#include "Sound/SoundBufferDesc.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace SoundTests {

// A voice over the given 16-bit values (interleaved when stereo), as the device creates it.
inline SDLSoundBuffer* MakeVoice(const std::vector<s16>& values, bool stereo = false)
{
    tWAVEFORMATEX format{};
    SND_Init_WaveFormatEx_4EEA00(&format, 44100, 16, stereo ? 1 : 0);
    const u32 bytes = static_cast<u32>(values.size() * 2);
    SoundBufferDesc desc{kSoundBufferDescSize, kSoundBufferDescFlagsNew, bytes, 0, &format};
    auto* voice = new SDLSoundBuffer(desc, 44100);
    voice->CopyIntoSamples(0, reinterpret_cast<const u8*>(values.data()), bytes);
    return voice;
}

inline s32 ActiveVoiceCount()
{
    s32 count = 0;
    for (const auto& slot : sActiveVoices)
    {
        count += slot.load() != nullptr;
    }
    return count;
}

inline s16 Left(u32 frame)
{
    return static_cast<s16>(frame & 0xFFFF);
}
inline s16 Right(u32 frame)
{
    return static_cast<s16>(frame >> 16);
}
inline u32 Frame(s32 left, s32 right)
{
    return static_cast<u16>(left) | (static_cast<u32>(static_cast<u16>(right)) << 16);
}
// A voice sample as it lands in an empty output.
inline s32 Mixed(s32 value)
{
    return value * kVoiceMixVolume / kMixVolumeMax;
}

// The mixer's own state, as the sound system keeps it, with the options at their start-up values.
class MixerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(ActiveVoiceCount(), 0);
        Settings::reverb = false;
        Settings::audio_stereo = true;
    }

    void TearDown() override
    {
        // One pass destroys what the test released.
        Render(1);
        EXPECT_EQ(ActiveVoiceCount(), 0) << "the test left voices in the mixer";
        Settings::reverb = false;
        Settings::audio_stereo = true;
    }

    std::vector<u32> Render(s32 count)
    {
        std::vector<u32> out(static_cast<std::size_t>(count), 0);
        RenderAudio(out.data(), count, mScratch, mMixSize, mInterpolationMode);
        return out;
    }

    std::vector<u32> mScratch;
    s32 mMixSize = 0;
    s32 mInterpolationMode = kInterpolationLinear;
};

} // namespace SoundTests
