// One record of ADPCM sound groups: the input cut or zero-filled to 2304 bytes, decoded twice so
// that the second pass starts from the histories the first one left.

#include "Movie/XaAdpcmDecoder.hpp"

#include "FuzzSupport.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace xa_record_fuzzer {

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::array<u8, kXaRecordBytes> record{};
    std::copy_n(data, std::min(size, record.size()), record.begin());
    std::array<s16, kXaRecordSamples> samples;
    XaDecoderState state;
    return Fuzz::RunOneInput([&] {
        XaAdpcm_DecodeRecord(state, record, samples);
        XaAdpcm_DecodeRecord(state, record, samples);
    });
}

} // namespace xa_record_fuzzer
