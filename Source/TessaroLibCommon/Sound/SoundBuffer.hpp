#pragma once

#include "Core/Types.hpp"

class SDLSoundBuffer;

// One voice slot: a playing (or played) copy of a sample's device buffer.
struct SoundBuffer
{
    SDLSoundBuffer* mVoice; // null when none
    s32 mHandle;            // generation * 512 + own slot index
    s32 mSampleSlot;        // sample slot it was duplicated from
    s32 mTime;              // last-note time when the slot was last reused (ms)
    s32 mPriority;
};

inline constexpr s32 kSoundBufferCount = 32;
inline constexpr s32 kSoundHandleIndexMask = 0x1FF;
inline constexpr s32 kSoundHandleGenerationStep = 512;
