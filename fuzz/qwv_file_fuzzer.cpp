// A QwV movie file through open, its lead audio and every frame record, as the player reads it
// through the games' file layer.

#include "IO/FileIO.hpp"
#include "Movie/Quernel.hpp"

#include "FuzzSupport.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qwv_file_fuzzer {

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    IO_Init_494230();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = Fuzz::WriteScratchFile("movie.qwv", data, size);
    return Fuzz::RunOneInput([&] {
        const IO_FunctionTable& io = Get_Movie_IO();
        const MovieFileOps ops = {io.mClose, io.mWait, io.mSeek, io.mOpen, io.mRead};
        s32 error = 0;
        Quernel* decoder = Quernel_Alloc_4EAB80(ops, path.c_str(), nullptr, nullptr, nullptr, &error);
        if (!decoder)
        {
            return;
        }
        static std::vector<u16> picture(640 * 480);
        while (Quernel_ReadLeadAudioFrame(decoder))
        {
            Quernel_DecodeAudioFrame(decoder);
        }
        while (Quernel_ReadNextFrame_4EAC20(decoder))
        {
            Quernel_DecodeVideoFrame_4EAC40(decoder, picture.data());
            Quernel_DecodeAudioFrame(decoder);
        }
        Quernel_DeAlloc_4EAC00(decoder);
    });
}

} // namespace qwv_file_fuzzer
