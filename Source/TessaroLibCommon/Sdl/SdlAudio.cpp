#include "Sdl/SdlAudio.hpp"

#include <SDL.h>

static_assert(AUDIO_S16LSB == Sdl::kAudioFormatS16LE, "SDL's value for signed 16-bit little-endian");

namespace Sdl {

bool InitAudio()
{
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void QuitAudio()
{
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

s32 AudioDriverCount()
{
    return SDL_GetNumAudioDrivers();
}

std::string AudioDriverName(s32 index)
{
    const char* name = SDL_GetAudioDriver(index);
    return name ? name : "";
}

std::string CurrentAudioDriver()
{
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

u32 OpenPlaybackDevice(const AudioFormat& format, u16 callbackFrames, AudioFill fill, void* pUserData)
{
    SDL_AudioSpec want{};
    want.freq = format.mFrequency;
    want.format = static_cast<SDL_AudioFormat>(format.mFormat);
    want.channels = static_cast<Uint8>(format.mChannels);
    want.samples = callbackFrames;
    want.callback = fill; // the same type as SDL_AudioCallback
    want.userdata = pUserData;
    // No changes allowed: SDL converts to whatever the hardware takes, so the callback always
    // sees the format asked for. Opened devices start paused.
    return SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
}

void PauseAudioDevice(u32 device)
{
    SDL_PauseAudioDevice(device, 1);
}

void ResumeAudioDevice(u32 device)
{
    SDL_PauseAudioDevice(device, 0);
}

void CloseAudioDevice(u32 device)
{
    SDL_CloseAudioDevice(device);
}

} // namespace Sdl
