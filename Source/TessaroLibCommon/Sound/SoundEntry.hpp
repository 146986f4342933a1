#pragma once

#include "Core/Types.hpp"

class SDLSoundBuffer;

// One loaded sample: a decoded sound of a sample bank or a movie's sound stream. Owned by whoever
// created it; the sample-slot table only points at it.
struct SoundEntry
{
    s32 mSlotIndex;               // index in the sample-slot table, set when registered
    SDLSoundBuffer* mDeviceBuffer; // null when none
    u8* mDataCopy;                // private copy of the data, kept to refill the device buffer
    s32 mCopyLength;              // bytes in the data copy
    u32 mStatus;                  // cleared whenever the device buffer is created or released
    s32 mBufferLength;            // bytes in the device buffer
    u32 mSampleRate;
    u8 mBitsPerSample;
    u8 mBlockAlign;               // bytes per frame
    u32 mFlags;                   // kSoundEntryStereo, kSoundEntryPlayOwnBuffer; other bits kept
};

inline constexpr u32 kSoundEntryStereo = 0x1;
inline constexpr u32 kSoundEntryPlayOwnBuffer = 0x2;
