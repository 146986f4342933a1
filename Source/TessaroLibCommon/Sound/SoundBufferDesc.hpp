#pragma once

#include "Core/Types.hpp"

// Sample format handed to the sound system.
struct tWAVEFORMATEX
{
    u16 wFormatTag; // 1 = PCM
    u16 nChannels;
    u32 nSamplesPerSec;
    u32 nAvgBytesPerSec;
    u16 nBlockAlign;
    u16 wBitsPerSample;
    u16 cbSize;
};

inline constexpr u16 kWaveFormatPcm = 1;

// Creation record of a device buffer. The sound system reads only the length and the format.
struct SoundBufferDesc
{
    u32 dwSize; // 20
    u32 dwFlags;
    u32 dwBufferBytes;
    u32 dwReserved;
    tWAVEFORMATEX* lpwfxFormat;
};

inline constexpr u32 kSoundBufferDescSize = 20;
inline constexpr u32 kSoundBufferDescFlagsNew = 0x140E8;
inline constexpr u32 kSoundBufferDescFlagsRenew = 0x140E0;
