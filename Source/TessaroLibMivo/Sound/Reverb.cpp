/*
 * Adds reverb to 16-bit stereo audio in place. Reverb_Mix feeds each dry frame to all delay lines,
 * collects their averaged output in a wet buffer, and mixes that buffer over the input at the end.
 * Reverb_Init must have created the lines first, and the lines keep their contents between calls,
 * so echoes carry on into the next block.
 */
#include "Sound/Reverb.hpp"

#include "Logging/Logging.hpp"
#include "Sound/ReverbDelayLine.hpp"
#include "Sound/SDLSoundBuffer.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

std::vector<std::unique_ptr<ReverbDelayLine>> sReverbLines;
// One wet frame per output frame of the current call; grows to the largest call and is reused.
std::vector<u32> sReverbWet;

constexpr float kLineWeight = 1.0f / kReverbLineCount;

} // namespace

void Reverb_Init(s32 outputRate)
{
    for (s32 i = 1; i <= kReverbLineCount; ++i)
    {
        // At 44100 the division gives 55, so the first two lengths are 57 and 118. Lines are
        // appended, so call Reverb_Clear before initialising again.
        sReverbLines.push_back(std::make_unique<ReverbDelayLine>((outputRate / 800 + 2 * i) * i));
    }
}

void Reverb_Clear()
{
    sReverbLines.clear();
}

void Reverb_Feed(u32 frame)
{
    for (const std::unique_ptr<ReverbDelayLine>& line : sReverbLines)
    {
        line->Feed(frame);
    }
}

void Reverb_Collect(s32 frameIndex)
{
    // The wet sums are 16-bit and wrap.
    u16 left = 0;
    u16 right = 0;
    for (const std::unique_ptr<ReverbDelayLine>& line : sReverbLines)
    {
        const std::pair<s32, s32> taken = line->ReadAndDecay();
        left = static_cast<u16>(left + static_cast<u16>(static_cast<s32>(static_cast<float>(taken.first) * kLineWeight)));
        right = static_cast<u16>(right + static_cast<u16>(static_cast<s32>(static_cast<float>(taken.second) * kLineWeight)));
    }
    // Left goes in the low half and right in the high half. The slot must exist already;
    // Reverb_Mix sizes the buffer before its loop.
    sReverbWet[static_cast<std::size_t>(frameIndex)] = static_cast<u32>(left) | (static_cast<u32>(right) << 16);
}

void Reverb_Mix(u32* frames, u16 format, s32 bytes, float volume)
{
    if (bytes <= 0)
    {
        return;
    }
    if (format != kReverbFormatS16)
    {
        LOG_ERROR("Reverb supports only signed 16-bit frames, not format " << format);
        return;
    }
    // A frame is four bytes; a partial frame at the end is left as it is.
    const s32 count = bytes / 4;
    if (sReverbWet.size() < static_cast<std::size_t>(count))
    {
        sReverbWet.resize(static_cast<std::size_t>(count));
    }
    for (s32 k = 0; k < count; ++k)
    {
        Reverb_Feed(frames[k]);
        Reverb_Collect(k);
    }
    const s32 mixVolume = static_cast<s32>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kMixVolumeMax));
    MixAudioS16(reinterpret_cast<s16*>(frames), reinterpret_cast<const s16*>(sReverbWet.data()),
                static_cast<std::size_t>(count) * 2, mixVolume);
}

std::vector<s32> Reverb_LineLengthsForTests()
{
    std::vector<s32> lengths;
    for (const std::unique_ptr<ReverbDelayLine>& line : sReverbLines)
    {
        lengths.push_back(line->Length());
    }
    return lengths;
}
