#pragma once

// The audio output: starting SDL's audio, the drivers it offers, and one playback device fed by
// a callback on SDL's audio thread.

#include "Core/Types.hpp"

#include <string>

namespace Sdl {

bool InitAudio(); // false on failure (see LastError)
void QuitAudio();

s32 AudioDriverCount();
std::string AudioDriverName(s32 index);
// Name of the driver in use; empty when audio is not started.
std::string CurrentAudioDriver();

// Format values are SDL's own: signed 16-bit little-endian is 0x8010.
inline constexpr u32 kAudioFormatS16LE = 0x8010;

struct AudioFormat
{
    u32 mFormat;
    s32 mChannels;
    s32 mFrequency;
};

// Called on SDL's audio thread; must fill all byteCount bytes of pStream.
using AudioFill = void (*)(void* pUserData, u8* pStream, s32 byteCount);

// Opens the default playback device paused, at exactly the given format (SDL converts for the
// hardware), asking for callbackFrames frames per call. Returns the device id, 0 on failure.
u32 OpenPlaybackDevice(const AudioFormat& format, u16 callbackFrames, AudioFill fill, void* pUserData);
void PauseAudioDevice(u32 device);
void ResumeAudioDevice(u32 device);
// After it returns the callback no longer runs.
void CloseAudioDevice(u32 device);

} // namespace Sdl
