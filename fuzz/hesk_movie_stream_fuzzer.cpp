// A first-game movie stream as a file: every frame is read until the reader stops, audio records
// going into the movie's looping slot on the dummy audio device.

#include "Movie/HeskMovieStream.hpp"

#include "FuzzSupport.hpp"

#include "IO/FileIO.hpp"
#include "Sound/SDLSoundBuffer.hpp"
#include "Sound/SoundApi.hpp"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace hesk_movie_stream_fuzzer {

namespace {

// Bounds the work one input can cause: with a reader that keeps succeeding, the loop ends after 64
// frames.
constexpr int kMaxFrames = 64;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The movie is later opened by its bare name, so the working directory has to be the scratch
    // folder.
    if (::chdir(Fuzz::ScratchFolder().c_str()) != 0)
    {
        std::abort();
    }
    IO_Init_494230();
    // Must follow the setenv, whose zero overwrite argument lets a driver already set in the
    // environment win.
    GetSoundAPI().mCreateDS(22050, 16, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::WriteScratchFile("MOVIE.STR", data, size);
    void* file = Get_Movie_IO().mOpen("MOVIE.STR");
    if (!file)
    {
        return 0;
    }
    // The decoder state and the slot's variables are globals that outlive an input; without this
    // reset, one input's result would depend on those before it.
    XaAdpcm_ProgramState() = XaDecoderState{};
    sHeskMovieAudioOffset = 0;
    sHeskMovieAudioStarted = false;
    sHeskMovieAudioError = SND_New_4EEFF0(&sHeskMovieSoundEntry, kHeskMovieAudioSlotFrames, kXaSampleRate, 16,
                                          kHeskMovieAudioSlotFlags) != 0;
    Fuzz::RunOneInput([&] {
        Hesk::MovieStream stream(file);
        for (int frame = 0; frame < kMaxFrames && stream.ReadFrame(); ++frame)
        {
        }
    });
    if (sHeskMovieSoundEntry.mDeviceBuffer)
    {
        sHeskMovieSoundEntry.mDeviceBuffer->Stop();
    }
    SND_Free_4EFA30(&sHeskMovieSoundEntry);
    // Leaves no stale device buffer pointer in the global entry for the next input.
    std::memset(&sHeskMovieSoundEntry, 0, sizeof(sHeskMovieSoundEntry));
    Get_Movie_IO().mClose(file);
    return 0;
}

} // namespace hesk_movie_stream_fuzzer
