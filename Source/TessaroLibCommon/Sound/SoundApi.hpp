/*
 * Declares a table of function pointers for sound-device work, the state arrays behind it, and
 * free functions whose signatures match its slots. GetSoundAPI hands out the table by reference,
 * so an entry written through it is what later callers run. A sample goes through the slots in
 * order: mNew sets up a SoundEntry, mLoad fills it, and mFree gives it up.
 */
#pragma once

#include "Core/Types.hpp"

// Only pointers to these four types appear in the signatures, so forward declarations are enough
// and including code need not pull in the Windows audio headers.
struct SoundEntry;
struct SoundBuffer;
struct MIDI_Channel;
struct tWAVEFORMATEX;

// The sound-device table. Every caller goes through it: the first game replaces some of its
// entries with its own functions at start-up. Members in slot order.
struct SoundApi
{
    SoundApi();

    u32 (*mGetSoundEntryPos)(SoundEntry* entry);                                   // 0
    s32 (*mClear)(SoundEntry* entry, u32 frameOffset, u32 frameCount);             // 1
    void (*mSsQuit)();                                                             // 2
    s32 (*mCreateDS)(u32 rate, s32 bits, s32 stereo);                              // 3
    void (*mInitWaveFormatEx)(tWAVEFORMATEX* format, s32 rate, u8 bits, s32 stereo); // 4
    // The bank loader takes 0 as success and skips the sample on any other result. It also reads
    // the entry's mBlockAlign afterwards to size its buffer, so a replacement must set that field.
    s32 (*mNew)(SoundEntry* entry, s32 frames, s32 rate, s32 bits, s32 flags);     // 5
    s32 (*mLoad)(SoundEntry* entry, const void* data, s32 frames);                 // 6
    const char* (*mHrErrToString)(long code);                                      // 7
    // Closing a bank calls this for each counted slot, including slots whose sample was skipped,
    // so a replacement must accept a cleared entry.
    s32 (*mFree)(SoundEntry* entry);                                               // 8
    void (*mRestart)();                                                            // 9
    void (*mInitVolumeTable)();                                                    // 10
    s32 (*mRenew)(SoundEntry* entry);                                              // 11
    s32 (*mGetBufferStatus)(s32 handle);                                           // 12
    s32 (*mStopSampleAtIdx)(s32 handle);                                           // 13
    s32 (*mBufferSetVolume)(s32 handle, s32 volume);                               // 14
    SoundBuffer* (*mGetSoundBuffer)(s32 sampleSlot, s32 priority);                 // 15
    // This slot and the next have the same type, so the compiler will not notice if the two are
    // swapped.
    s32 (*mBufferMultiplyFrequency)(s32 handle, float ratio);                      // 16
    s32 (*mBufferSetFrequency)(s32 handle, float ratio);                           // 17
    s32 (*mLoadSamples)(const SoundEntry* entry, u32 firstFrame, const u8* data, u32 frames); // 18
    u32* (*mUnused)(u32* a, u32 b, s32 c);                                         // 19
    s32 (*mPlayEx)(const SoundEntry* entry, s32 left, s32 right, float ratio, MIDI_Channel* channel, s32 loop,
                   s32 priority);                                                  // 20
};

// The single writable table.
SoundApi& GetSoundAPI();

inline constexpr s32 kSoundSampleSlots = 256;
inline constexpr s32 kVolumeTableSize = 128; // steps 0..127
// Source name of this unit in its error records.
inline constexpr const char* kSoundDeviceSourceName = "POS\\SND";
// Play result of a lost device buffer.
inline constexpr u32 kSoundBufferLost = 0x88780096;

extern SoundEntry* sSoundSamples_BBBF38[kSoundSampleSlots];
extern s32 sLoadedSoundsCount_BBC394;
// SoundBuffer is incomplete here; code that indexes this array needs the full definition first.
extern SoundBuffer sSoundBuffers_BBBAB8[32];
extern s32 sVolumeTable_BBBD38[kVolumeTableSize];
extern s32 sLastNotePlayTime_BBC33C;

// Calling these functions directly bypasses whatever has been put in the table, so go through
// GetSoundAPI instead.
u32 SND_Get_Sound_Entry_Pos_4EF620(SoundEntry* entry);
s32 SND_Clear_4EF350(SoundEntry* entry, u32 frameOffset, u32 frameCount);
void SND_SsQuit_4EFD50();
s32 SND_CreateDS_4EEAA0(u32 rate, s32 bits, s32 stereo);
void SND_Init_WaveFormatEx_4EEA00(tWAVEFORMATEX* format, s32 rate, u8 bits, s32 stereo);
s32 SND_New_4EEFF0(SoundEntry* entry, s32 frames, s32 rate, s32 bits, s32 flags);
s32 SND_Load_4EF680(SoundEntry* entry, const void* data, s32 frames);
const char* SND_HR_Err_To_String_4EEC70(long code);
s32 SND_Free_4EFA30(SoundEntry* entry);
void SND_Restart_4CB0E0();
void SND_InitVolumeTable_4EEF60();
s32 SND_Renew_4EEDD0(SoundEntry* entry);
s32 SND_Get_Buffer_Status_4EE8F0(s32 handle);
s32 SND_Stop_Sample_At_Idx_4EFA90(s32 handle);
s32 SND_Buffer_Set_Volume_4EFAD0(s32 handle, s32 volume);
SoundBuffer* SND_Get_Sound_Buffer_4EF970(s32 sampleSlot, s32 priority);
s32 SND_Buffer_Set_Frequency_4EFC90(s32 handle, float ratio);
s32 SND_Buffer_Set_Frequency_4EFC00(s32 handle, float ratio);
s32 SND_LoadSamples_4EF1C0(const SoundEntry* entry, u32 firstFrame, const u8* data, u32 frames);
// The attribute is not part of the function's type, so its address still fits mUnused, but a call
// through the pointer gives the compiler no hint that control does not come back.
[[noreturn]] u32* SND_4F00B0(u32* a, u32 b, s32 c);
s32 SND_PlayEx_4EF740(const SoundEntry* entry, s32 left, s32 right, float ratio, MIDI_Channel* channel, s32 loop,
                      s32 priority);

// Helpers of voice-slot choice (slot 15).
s32 SND_Buffer_Get_Status_4F00F0(s32 slot, s32 priority);
SoundBuffer* SND_Recycle_Sound_Buffer_4EF9C0(s32 slot, s32 sampleSlot, s32 priority);
