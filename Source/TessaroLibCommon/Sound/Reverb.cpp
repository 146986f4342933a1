#include "Sound/Reverb.hpp"

#include "Logging/Logging.hpp"
#include "Sound/ReverbDelayLine.hpp"
#include "Sound/SDLSoundBuffer.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

std::vector<std::unique_ptr<ReverbDelayLine>> sReverbLines;
// Per call, interleaved left/right: the frames' channels, the wet sums of every line (16-bit
// values that wrap, kept in 32 bits), then the wet frames. They grow to the largest call and are reused.
std::vector<s32> sReverbInput;
std::vector<u32> sReverbSums;
std::vector<s16> sReverbWet;

constexpr float kLineWeight = 1.0f / kReverbLineCount;

} // namespace

void Reverb_Init(s32 outputRate)
{
    for (s32 i = 1; i <= kReverbLineCount; ++i)
    {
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
    const std::size_t at = static_cast<std::size_t>(frameIndex) * 2;
    sReverbWet[at] = static_cast<s16>(left);
    sReverbWet[at + 1] = static_cast<s16>(right);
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
    const s32 count = bytes / 4;
    const std::size_t values = static_cast<std::size_t>(count) * 2;
    if (sReverbWet.size() < values)
    {
        sReverbInput.resize(values);
        sReverbSums.resize(values);
        sReverbWet.resize(values);
    }
    for (s32 k = 0; k < count; ++k)
    {
        sReverbInput[static_cast<std::size_t>(k) * 2] = static_cast<s16>(frames[k] & 0xFFFF);
        sReverbInput[static_cast<std::size_t>(k) * 2 + 1] = static_cast<s16>(frames[k] >> 16);
    }
    // Line by line over the whole call, which is what feeding and collecting frame by frame gives:
    // each line sees only the dry frames, and the wrapping sums do not depend on the order.
    std::fill(sReverbSums.begin(), sReverbSums.begin() + static_cast<std::ptrdiff_t>(values), 0u);
    for (const std::unique_ptr<ReverbDelayLine>& line : sReverbLines)
    {
        line->FeedAndCollect(sReverbInput.data(), count, kLineWeight, sReverbSums.data());
    }
    for (std::size_t i = 0; i < values; ++i)
    {
        sReverbWet[i] = static_cast<s16>(sReverbSums[i]);
    }
    const s32 mixVolume = static_cast<s32>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kMixVolumeMax));
    MixAudioS16(reinterpret_cast<s16*>(frames), sReverbWet.data(), values, mixVolume);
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
