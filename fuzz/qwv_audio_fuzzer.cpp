// One QwV audio part, in the format and length the head gives.

#include "Movie/QuernelAudio.hpp"

#include "FuzzSupport.hpp"
#include "QwvFuzzInput.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qwv_audio_fuzzer {

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A shorter input would make the part's range below end before it begins.
    if (size < QwvFuzz::kAudioHeadBytes)
    {
        return 0;
    }
    return Fuzz::RunOneInput([&] {
        // The low two bits of byte 0 pick the format: 2 gives one channel of 16 bits, 3 two.
        const s32 channels = (data[0] & 1) ? 2 : 1;
        const s32 bits = (data[0] & 2) ? 16 : 8;
        const u32 samples = QwvFuzz::U16(data + 1) % QwvFuzz::kMaxAudioSamples;
        const std::vector<u8> part(data + QwvFuzz::kAudioHeadBytes, data + size);
        // Holds one s16 per channel and sample, also for 8 bits: 2 channels of 100 samples make
        // 200 entries.
        std::vector<s16> out(static_cast<std::size_t>(channels) * samples);
        Quernel_DecodeAudioData(part.data(), static_cast<u32>(part.size()), channels, bits, samples, out.data());
    });
}

} // namespace qwv_audio_fuzzer
