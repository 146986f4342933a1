/*
 * Plays samples through the SDL sound system behind a table of replaceable functions.
 * SND_CreateDS_4EEAA0 opens the device, SND_New_4EEFF0 gives an entry its device buffer, data copy
 * and sample slot, SND_Load_4EF680 fills them, and SND_PlayEx_4EF740 starts a sound, normally on a
 * duplicate of the buffer held in a voice slot. The caller gets a handle made of slot index and
 * generation, which the status, stop, volume and frequency functions check before they touch the
 * voice. The device must exist before entries are made, and SND_SsQuit_4EFD50 releases voices and
 * buffers before it.
 */
#include "Sound/SoundApi.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Sound/MIDI_Channel.hpp"
#include "Sound/SDLSoundBuffer.hpp"
#include "Sound/SDLSoundSystem.hpp"
#include "Sound/SoundBuffer.hpp"
#include "Sound/SoundBufferDesc.hpp"
#include "Sound/SoundEntry.hpp"
#include "Sys/SysTicks.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

// Null marks a free slot. The entries belong to their callers; SND_Free_4EFA30 clears the slot but
// does not delete the entry.
SoundEntry* sSoundSamples_BBBF38[kSoundSampleSlots] = {};
s32 sLoadedSoundsCount_BBC394 = 0;
SoundBuffer sSoundBuffers_BBBAB8[kSoundBufferCount] = {};
s32 sVolumeTable_BBBD38[kVolumeTableSize] = {};
// SND_PlayEx_4EF740 sets this before it asks for a voice slot; slots are stamped with it and their
// age is measured against it.
s32 sLastNotePlayTime_BBC33C = 0;

namespace {

constexpr s32 kMinFrequency = 100;
constexpr s32 kMaxFrequency = 200000;
constexpr s32 kMaxVolumeStep = 127;
// The slot with the highest score is recycled first. An empty slot gets 0x40000000, a finished
// one-shot 0x8000000 twice, a playing one-shot once, and a playing loop neither, so loops are
// normally the last to be cut off. Priority and age only decide between voices in the same state,
// unless the age is enormous.
constexpr s32 kUnusedScore = 0x40000000;
constexpr s32 kNotPlayingScore = 0x8000000;
constexpr s32 kNotLoopingScore = 0x8000000;

void PushSoundError(s32 line, const char* message)
{
    Error_PushErrorRecord_4F2920(kSoundDeviceSourceName, line, -1, message);
}

// A frequency as the device takes it: limited to 100..200000 (a NaN gives the lower bound).
s32 LimitedFrequency(double frequency)
{
    if (!(frequency >= kMinFrequency))
    {
        return kMinFrequency;
    }
    if (frequency >= kMaxFrequency)
    {
        return kMaxFrequency;
    }
    return static_cast<s32>(static_cast<u32>(frequency));
}

// (int)(value + 0.5), kept inside s32.
s32 RoundedFrequency(double value)
{
    // The bounds are tested before the cast because converting a double outside the range of s32
    // is undefined. The negated test also catches a NaN, which gives the lowest value.
    const double rounded = value + 0.5;
    if (!(rounded > std::numeric_limits<s32>::min()))
    {
        return std::numeric_limits<s32>::min();
    }
    if (rounded >= static_cast<double>(std::numeric_limits<s32>::max()))
    {
        return std::numeric_limits<s32>::max();
    }
    return static_cast<s32>(rounded);
}

// The voice slot that a handle names, or null when the handle is stale (another generation) or
// names no slot at all.
SoundBuffer* SlotForHandle(s32 handle)
{
    const s32 index = handle & kSoundHandleIndexMask;
    if (index >= kSoundBufferCount)
    {
        return nullptr;
    }
    SoundBuffer& slot = sSoundBuffers_BBBAB8[index];
    // The whole handle is compared, not just the index: each recycling changes the bits above the
    // index, so a handle from an earlier sound no longer matches.
    if (slot.mHandle != handle)
    {
        return nullptr;
    }
    return &slot;
}

// Null once the sample has been freed, because SND_Free_4EFA30 empties its slot while a voice may
// still play.
SoundEntry* SampleOfSlot(const SoundBuffer& slot)
{
    if (slot.mSampleSlot < 0 || slot.mSampleSlot >= kSoundSampleSlots)
    {
        return nullptr;
    }
    return sSoundSamples_BBBF38[slot.mSampleSlot];
}

u32 VoiceStatus(SDLSoundBuffer* voice)
{
    // Starting from 0 makes a status call that writes nothing read as neither playing nor looping.
    u32 flags = 0;
    voice->GetStatus(&flags);
    return flags;
}

} // namespace

// Fills the table with the default functions. Several functions here call each other through it,
// so a replaced entry such as mGetSoundBuffer also changes what SND_PlayEx_4EF740 does. Of the two
// frequency entries, mBufferMultiplyFrequency scales the voice's current frequency and
// mBufferSetFrequency starts from the sample's own rate.
SoundApi::SoundApi()
    : mGetSoundEntryPos(&SND_Get_Sound_Entry_Pos_4EF620), mClear(&SND_Clear_4EF350), mSsQuit(&SND_SsQuit_4EFD50),
      mCreateDS(&SND_CreateDS_4EEAA0), mInitWaveFormatEx(&SND_Init_WaveFormatEx_4EEA00), mNew(&SND_New_4EEFF0),
      mLoad(&SND_Load_4EF680), mHrErrToString(&SND_HR_Err_To_String_4EEC70), mFree(&SND_Free_4EFA30),
      mRestart(&SND_Restart_4CB0E0), mInitVolumeTable(&SND_InitVolumeTable_4EEF60), mRenew(&SND_Renew_4EEDD0),
      mGetBufferStatus(&SND_Get_Buffer_Status_4EE8F0), mStopSampleAtIdx(&SND_Stop_Sample_At_Idx_4EFA90),
      mBufferSetVolume(&SND_Buffer_Set_Volume_4EFAD0), mGetSoundBuffer(&SND_Get_Sound_Buffer_4EF970),
      mBufferMultiplyFrequency(&SND_Buffer_Set_Frequency_4EFC90), mBufferSetFrequency(&SND_Buffer_Set_Frequency_4EFC00),
      mLoadSamples(&SND_LoadSamples_4EF1C0), mUnused(&SND_4F00B0), mPlayEx(&SND_PlayEx_4EF740)
{
}

SoundApi& GetSoundAPI()
{
    static SoundApi sApi;
    return sApi;
}

u32 SND_Get_Sound_Entry_Pos_4EF620(SoundEntry* entry)
{
    if (!entry || !entry->mDeviceBuffer || entry->mBlockAlign == 0)
    {
        return 0;
    }
    u32 play = 0;
    u32 write = 0;
    entry->mDeviceBuffer->GetCurrentPosition(&play, &write);
    // The device counts in bytes and callers in frames: byte 4000 of a 16-bit stereo sample, 4
    // bytes a frame, is frame 1000.
    return play / entry->mBlockAlign;
}

s32 SND_Clear_4EF350(SoundEntry* entry, u32 frameOffset, u32 frameCount)
{
    if (!entry || !entry->mDeviceBuffer)
    {
        return 0;
    }
    // The products are taken in 64 bits so that a large frame count cannot wrap. The range is then
    // cut to the buffer: 200 bytes asked for at offset 900 of 1000 clear only 100.
    const u64 offset = static_cast<u64>(frameOffset) * entry->mBlockAlign;
    const u64 count = static_cast<u64>(frameCount) * entry->mBlockAlign;
    const u64 size = entry->mDeviceBuffer->SampleByteCount();
    if (offset < size)
    {
        entry->mDeviceBuffer->ClearSamples(static_cast<u32>(offset), static_cast<u32>(std::min(count, size - offset)));
    }
    return 0;
}

void SND_SsQuit_4EFD50()
{
    if (!sDSound_BBC344)
    {
        return;
    }
    // The handles are left as they are, so an old one can still match its slot; that is why the
    // handle functions test mVoice as well.
    for (SoundBuffer& slot : sSoundBuffers_BBBAB8)
    {
        if (slot.mVoice)
        {
            slot.mVoice->Stop();
            slot.mVoice->Release();
            slot.mVoice = nullptr;
        }
    }
    // Entries keep their slot and data copy. After a new SND_CreateDS_4EEAA0, SND_Renew_4EEDD0 can
    // give them a device buffer again.
    for (SoundEntry* entry : sSoundSamples_BBBF38)
    {
        if (entry && entry->mDeviceBuffer)
        {
            entry->mDeviceBuffer->Stop();
            entry->mDeviceBuffer->Release();
            entry->mDeviceBuffer = nullptr;
            entry->mStatus = 0;
        }
    }
    sDSound_BBC344->Release();
    sDSound_BBC344 = nullptr;
}

s32 SND_CreateDS_4EEAA0(u32 rate, s32 bits, s32 stereo)
{
    // A second start-up while the device runs would leave the first system open for good.
    if (sDSound_BBC344)
    {
        return 0;
    }
    sDSound_BBC344 = new SDLSoundSystem();
    sDSound_BBC344->Init(rate, bits, stereo);
    return 0;
}

void SND_Init_WaveFormatEx_4EEA00(tWAVEFORMATEX* format, s32 rate, u8 bits, s32 stereo)
{
    std::memset(format, 0, sizeof(*format));
    format->wFormatTag = kWaveFormatPcm;
    format->nChannels = stereo ? 2 : 1;
    format->nSamplesPerSec = static_cast<u32>(rate);
    format->wBitsPerSample = bits;
    // Bytes per frame: 16 bits in stereo give 16 * 2 / 8 = 4, and at 22050 Hz 88200 bytes a
    // second. A mono width below 8 bits gives 0, which SND_New_4EEFF0 refuses.
    format->nBlockAlign = static_cast<u16>(bits * format->nChannels / 8);
    format->nAvgBytesPerSec = format->nSamplesPerSec * format->nBlockAlign;
}

// The entry must hold no device buffer or data copy, since both pointers are overwritten without a
// release; SND_Load_4EF680 frees first for that reason. Returns 0, or -1 with no slot taken.
s32 SND_New_4EEFF0(SoundEntry* entry, s32 frames, s32 rate, s32 bits, s32 flags)
{
    if (!sDSound_BBC344)
    {
        return -1;
    }
    if (sLoadedSoundsCount_BBC394 >= kSoundSampleSlots ||
        std::find(std::begin(sSoundSamples_BBBF38), std::end(sSoundSamples_BBBF38), nullptr) == std::end(sSoundSamples_BBBF38))
    {
        PushSoundError(568, "SND_New: out of samples");
        return -1;
    }

    tWAVEFORMATEX format{};
    GetSoundAPI().mInitWaveFormatEx(&format, rate, static_cast<u8>(bits), flags & kSoundEntryStereo);
    // Kept in 64 bits so that the check below sees the true length: 600 million frames of 4 bytes
    // are 2.4 billion, more than an s32 holds.
    const s64 bufferLength = static_cast<s64>(frames) * format.nBlockAlign;
    entry->mBlockAlign = static_cast<u8>(format.nBlockAlign);

    // A negative or oversized length, or a frame narrower than a byte, is refused as the device would.
    if (frames < 0 || format.nBlockAlign == 0 || bufferLength > std::numeric_limits<s32>::max())
    {
        PushSoundError(598, "SND_New(): Cannot create ds sound buffer");
        PushSoundError(599, GetSoundAPI().mHrErrToString(-1));
        return -1;
    }
    SoundBufferDesc desc{kSoundBufferDescSize, kSoundBufferDescFlagsNew, static_cast<u32>(bufferLength), 0, &format};
    if (sDSound_BBC344->CreateSoundBuffer(&desc, &entry->mDeviceBuffer) < 0 || !entry->mDeviceBuffer)
    {
        entry->mDeviceBuffer = nullptr;
        PushSoundError(598, "SND_New(): Cannot create ds sound buffer");
        PushSoundError(599, GetSoundAPI().mHrErrToString(-1));
        return -1;
    }

    entry->mStatus = 0;
    // The empty parentheses zero the memory, so a load without data sends zeros to the device and
    // not leftover bytes.
    entry->mDataCopy = new (std::nothrow) u8[static_cast<std::size_t>(bufferLength)]();
    if (!entry->mDataCopy)
    {
        entry->mDeviceBuffer->Release();
        entry->mDeviceBuffer = nullptr;
        PushSoundError(608, "SND_New(): Cannot create original data sound buffer");
        return -1;
    }

    entry->mSampleRate = static_cast<u32>(rate);
    entry->mBitsPerSample = static_cast<u8>(bits);
    entry->mCopyLength = static_cast<s32>(bufferLength);
    entry->mBufferLength = static_cast<s32>(bufferLength);
    entry->mFlags = static_cast<u32>(flags);
    // The slot is taken last, once nothing can fail any more. mSlotIndex is how a voice finds its
    // sample again and how SND_Free_4EFA30 finds the slot.
    for (s32 i = 0; i < kSoundSampleSlots; ++i)
    {
        if (!sSoundSamples_BBBF38[i])
        {
            sSoundSamples_BBBF38[i] = entry;
            entry->mSlotIndex = i;
            break;
        }
    }
    ++sLoadedSoundsCount_BBC394;
    return 0;
}

// The caller sets rate, bits and flags in the entry beforehand. Freeing leaves them alone, and
// they are passed on to build the new buffer.
s32 SND_Load_4EF680(SoundEntry* entry, const void* data, s32 frames)
{
    SoundApi& api = GetSoundAPI();
    api.mFree(entry);
    if (api.mNew(entry, frames, static_cast<s32>(entry->mSampleRate), entry->mBitsPerSample,
                 static_cast<s32>(entry->mFlags)) != 0)
    {
        return -1;
    }
    const s64 bytes = static_cast<s64>(frames) * entry->mBlockAlign;
    if (bytes > entry->mCopyLength)
    {
        PushSoundError(804, "SND_Load(): data too big !!");
        return -1;
    }
    if (data && bytes > 0)
    {
        std::memcpy(entry->mDataCopy, data, static_cast<std::size_t>(bytes));
    }
    // The upload comes from the entry's own copy, so the caller's data is not needed afterwards.
    // SND_PlayEx_4EF740 uses the same copy to refill a lost buffer.
    return api.mLoadSamples(entry, 0, entry->mDataCopy, static_cast<u32>(entry->mCopyLength / entry->mBlockAlign));
}

const char* SND_HR_Err_To_String_4EEC70(long /*code*/)
{
    return "unknown error";
}

// Needs the running device: without it the call returns -1 and the entry keeps everything it
// holds.
s32 SND_Free_4EFA30(SoundEntry* entry)
{
    if (!sDSound_BBC344)
    {
        return -1;
    }
    entry->mStatus = 0;
    delete[] entry->mDataCopy;
    entry->mDataCopy = nullptr;
    if (entry->mDeviceBuffer)
    {
        entry->mDeviceBuffer->Release();
        entry->mDeviceBuffer = nullptr;
    }
    // Only an entry that holds its slot gives it up: a fresh entry (as the reload frees first) must
    // not empty the slot of another.
    if (entry->mSlotIndex >= 0 && entry->mSlotIndex < kSoundSampleSlots && sSoundSamples_BBBF38[entry->mSlotIndex] == entry)
    {
        sSoundSamples_BBBF38[entry->mSlotIndex] = nullptr;
        --sLoadedSoundsCount_BBC394;
    }
    return 0;
}

// The table maps each step to itself. Until this has run it holds zeros, and every volume looked
// up in it comes out as 0.
void SND_InitVolumeTable_4EEF60()
{
    for (s32 i = 0; i < kVolumeTableSize; ++i)
    {
        sVolumeTable_BBBD38[i] = i;
    }
}

// Rebuilds only the device buffer, from the format stored in the entry. The slot and data copy
// stay, and the samples are not written to the new buffer here.
s32 SND_Renew_4EEDD0(SoundEntry* entry)
{
    if (!sDSound_BBC344)
    {
        PushSoundError(351, "Sound device not initialized");
        return -1;
    }
    tWAVEFORMATEX format{};
    GetSoundAPI().mInitWaveFormatEx(&format, static_cast<s32>(entry->mSampleRate), entry->mBitsPerSample,
                                    entry->mFlags & kSoundEntryStereo);
    // A negative length becomes 0, as the cast to u32 would otherwise turn it into a huge one.
    SoundBufferDesc desc{kSoundBufferDescSize, kSoundBufferDescFlagsRenew, static_cast<u32>(std::max(entry->mBufferLength, 0)),
                         0, &format};
    // A buffer the entry still holds would otherwise stay in the mixer for good.
    if (entry->mDeviceBuffer)
    {
        entry->mDeviceBuffer->Release();
        entry->mDeviceBuffer = nullptr;
    }
    if (sDSound_BBC344->CreateSoundBuffer(&desc, &entry->mDeviceBuffer) < 0 || !entry->mDeviceBuffer)
    {
        entry->mDeviceBuffer = nullptr;
        PushSoundError(371, "SND_Renew(): Cannot create ds sound buffer");
        return -1;
    }
    entry->mStatus = 0;
    return 0;
}

s32 SND_Get_Buffer_Status_4EE8F0(s32 handle)
{
    SoundBuffer* slot = SlotForHandle(handle);
    if (!slot || !slot->mVoice)
    {
        return 0;
    }
    const u32 flags = VoiceStatus(slot->mVoice);
    // Looping is tested first because a looping voice can carry the playing flag too. The result
    // is 2 for looping, 1 for playing once, and 0 for a silent voice or a stale handle.
    if (flags & kVoiceStatusLooping)
    {
        return 2;
    }
    return (flags & kVoiceStatusPlaying) ? 1 : 0;
}

s32 SND_Stop_Sample_At_Idx_4EFA90(s32 handle)
{
    SoundBuffer* slot = SlotForHandle(handle);
    if (!slot || !slot->mVoice)
    {
        return -1;
    }
    // The voice stays in its slot, so the handle remains valid until the slot is recycled.
    slot->mVoice->Stop();
    return 0;
}

s32 SND_Buffer_Set_Volume_4EFAD0(s32 handle, s32 volume)
{
    SoundBuffer* slot = SlotForHandle(handle);
    if (!slot || !slot->mVoice)
    {
        return -1;
    }
    // Scales a volume to the same steps as SND_PlayEx_4EF740: 127 gives 16129, then 126, then 126
    // * 120 / 128 = 118, and 64 gives 59. From 130 up the step is held at 127, which ends as 119.
    const u32 w = static_cast<u32>(volume) * 127u;
    const u32 step = w < 16384 ? w / 128 : 127;
    slot->mVoice->SetVolume(sVolumeTable_BBBD38[(step * 120) >> 7]);
    return 0;
}

s32 SND_Buffer_Get_Status_4F00F0(s32 slotIndex, s32 priority)
{
    const SoundBuffer& slot = sSoundBuffers_BBBAB8[slotIndex];
    if (!slot.mVoice)
    {
        return kUnusedScore;
    }
    const u32 flags = VoiceStatus(slot.mVoice);
    u32 score = 0;
    if (!(flags & kVoiceStatusPlaying))
    {
        score += kNotPlayingScore;
    }
    if (!(flags & kVoiceStatusLooping))
    {
        score += kNotLoopingScore;
    }
    // A quarter of the priority difference, limited to 2 either way. A new sound of priority 100
    // against a voice of 60 gives 10, cut to 2, and adds 1024, as much as 512 ticks of age. A more
    // important voice loses up to 1024 instead and is kept longer.
    const s32 d = std::clamp((priority - slot.mPriority) >> 2, -2, 2);
    score += static_cast<u32>(512 * d);
    // Older voices score higher; the tick arithmetic wraps as the 32-bit counter does.
    score += 2u * (static_cast<u32>(sLastNotePlayTime_BBC33C) - static_cast<u32>(slot.mTime));
    return static_cast<s32>(score);
}

SoundBuffer* SND_Recycle_Sound_Buffer_4EF9C0(s32 slotIndex, s32 sampleSlot, s32 priority)
{
    SoundBuffer& slot = sSoundBuffers_BBBAB8[slotIndex];
    // Whatever still plays in the slot is cut off here. The slot comes back without a voice, and
    // the caller has to put one in.
    if (slot.mVoice)
    {
        slot.mVoice->Release();
        slot.mVoice = nullptr;
    }
    // Replaces the index bits with this slot's index and then moves to the next generation, which
    // makes the previous holder's handle stale. Unsigned arithmetic lets the generation wrap
    // without overflow.
    slot.mHandle = static_cast<s32>(((static_cast<u32>(slot.mHandle) & ~static_cast<u32>(kSoundHandleIndexMask)) |
                                     static_cast<u32>(slotIndex)) +
                                    kSoundHandleGenerationStep);
    slot.mSampleSlot = sampleSlot;
    slot.mTime = sLastNotePlayTime_BBC33C;
    slot.mPriority = priority;
    return &slot;
}

SoundBuffer* SND_Get_Sound_Buffer_4EF970(s32 sampleSlot, s32 priority)
{
    s32 best = -0x40000000;
    s32 bestSlot = 0;
    for (s32 i = 0; i < kSoundBufferCount; ++i)
    {
        const s32 score = SND_Buffer_Get_Status_4F00F0(i, priority);
        // On a tie the later slot wins, so with all slots empty the last one is used first. A slot
        // is returned even when every voice is busy.
        if (score >= best)
        {
            best = score;
            bestSlot = i;
        }
    }
    return SND_Recycle_Sound_Buffer_4EF9C0(bestSlot, sampleSlot, priority);
}

// Works on the voice's current frequency, so calls add up: a ratio of 2 applied twice takes 11025
// to 22050 and then to 44100. Returns -1 for a stale handle and -2 when the sample has been freed.
s32 SND_Buffer_Set_Frequency_4EFC90(s32 handle, float ratio)
{
    SoundBuffer* slot = SlotForHandle(handle);
    if (!slot || !slot->mVoice)
    {
        return -1;
    }
    if (!SampleOfSlot(*slot))
    {
        return -2;
    }
    u32 frequency = 0;
    if (slot->mVoice->GetFrequency(&frequency) >= 0)
    {
        slot->mVoice->SetFrequency(LimitedFrequency(static_cast<double>(frequency) * ratio));
    }
    return 0;
}

s32 SND_Buffer_Set_Frequency_4EFC00(s32 handle, float ratio)
{
    const s32 index = handle & kSoundHandleIndexMask;
    // SlotForHandle would refuse this index too; it is tested here first so that it gets logged.
    if (index >= kSoundBufferCount)
    {
        LOG_ERROR("Idx out of bounds " << index << " unmasked " << handle);
        return -1;
    }
    SoundBuffer* slot = SlotForHandle(handle);
    if (!slot || !slot->mVoice)
    {
        return -1;
    }
    // The sample may have been freed while its copy plays.
    const SoundEntry* sample = SampleOfSlot(*slot);
    if (!sample)
    {
        return -2;
    }
    // Starts from the sample's own rate, so repeated calls do not add up: a ratio of 2 on an 11025
    // Hz sample gives 22050 each time.
    slot->mVoice->SetFrequency(LimitedFrequency(static_cast<double>(sample->mSampleRate) * ratio));
    return 0;
}

s32 SND_LoadSamples_4EF1C0(const SoundEntry* entry, u32 firstFrame, const u8* data, u32 frames)
{
    // Missing input and an offset past the end also return 0, so the result does not show that
    // anything was copied.
    if (!entry || !entry->mDeviceBuffer || !data)
    {
        return 0;
    }
    const u64 offset = static_cast<u64>(firstFrame) * entry->mBlockAlign;
    const u64 count = static_cast<u64>(frames) * entry->mBlockAlign;
    const u64 size = entry->mDeviceBuffer->SampleByteCount();
    if (offset < size)
    {
        entry->mDeviceBuffer->CopyIntoSamples(static_cast<u32>(offset), data,
                                              static_cast<u32>(std::min(count, size - offset)));
    }
    return 0;
}

u32* SND_4F00B0(u32* /*a*/, u32 /*b*/, s32 /*c*/)
{
    Sys_FatalError("Never expected SND_4F00B0 to be called");
}

// Returns 0 when the sound started and -1 otherwise. The handle goes out through channel, and only
// for a voice in a slot; an entry that plays its own buffer leaves channel unchanged.
s32 SND_PlayEx_4EF740(const SoundEntry* entry, s32 left, s32 right, float ratio, MIDI_Channel* channel, s32 loop,
                      s32 priority)
{
    if (!sDSound_BBC344)
    {
        return -1;
    }
    if (!entry)
    {
        PushSoundError(845, "SND_PlayEx: NULL SAMPLE !!!");
        return -1;
    }
    if (!entry->mDeviceBuffer)
    {
        return -1;
    }

    sLastNotePlayTime_BBC33C = static_cast<s32>(Sys_GetTicks());
    // The louder side alone sets the volume, and the difference between the sides becomes the pan
    // below. 127 gives 127 * 15240 / 16384 = 118; negative volumes give 0, and the step stops at
    // 127.
    const s64 loudest = std::max(left, right);
    const s32 step = static_cast<s32>(std::clamp<s64>((loudest * 15240) >> 14, 0, kMaxVolumeStep));

    SDLSoundBuffer* voice = nullptr;
    if (entry->mFlags & kSoundEntryPlayOwnBuffer)
    {
        voice = entry->mDeviceBuffer;
        u32 flags = 0;
        if (voice->GetStatus(&flags) < 0)
        {
            return -1;
        }
        // An entry with this flag has a single voice, so playing it again restarts the sound from
        // the beginning instead of overlapping it. Pan and looping stay as the earlier call set
        // them.
        if (flags & kVoiceStatusPlaying)
        {
            voice->SetFrequency(RoundedFrequency(static_cast<double>(entry->mSampleRate) * ratio));
            voice->SetVolume(sVolumeTable_BBBD38[step]);
            voice->SetCurrentPosition(0);
            return 0;
        }
    }
    else
    {
        // The step is added to the priority, so a loud sound is harder to displace than a quiet
        // one of equal rank.
        SoundBuffer* slot = GetSoundAPI().mGetSoundBuffer(entry->mSlotIndex, priority + step);
        if (sDSound_BBC344->DuplicateSoundBuffer(entry->mDeviceBuffer, &slot->mVoice) < 0 || !slot->mVoice)
        {
            // A slot left without a voice gets the highest score, so the next search can take it
            // straight away.
            slot->mVoice = nullptr;
            PushSoundError(921, GetSoundAPI().mHrErrToString(-1));
            return -1;
        }
        if (channel)
        {
            channel->mHandle = slot->mHandle;
        }
        voice = slot->mVoice;
    }

    // Rounded to a whole number first and then limited to what the device takes: 22050 at a ratio
    // of 1.5 gives 33075.
    voice->SetFrequency(LimitedFrequency(static_cast<double>(RoundedFrequency(static_cast<double>(entry->mSampleRate) * ratio))));
    voice->SetVolume(sVolumeTable_BBBD38[step]);
    // Negative is left: 127 against 0 gives -10000, 0 against 127 gives 10000, equal sides give 0,
    // and 64 against 127 gives 4960.
    voice->SetPan(static_cast<s32>(std::clamp<s64>(-((static_cast<s64>(left) - right) * 10000 / 127), -10000, 10000)));
    const u32 playResult = static_cast<u32>(voice->Play(0, 0, loop & 1));
    if (static_cast<s32>(playResult) >= 0)
    {
        return 0;
    }
    if (playResult == kSoundBufferLost)
    {
        // A lost buffer is refilled from the entry's data copy and played once more; a second
        // failure ends in -1. The divisor is at least 1, so an entry without a frame size does not
        // divide by zero.
        if (GetSoundAPI().mLoadSamples(entry, 0, entry->mDataCopy,
                                       static_cast<u32>(entry->mCopyLength / std::max<u8>(entry->mBlockAlign, 1))) == 0 &&
            voice->Play(0, 0, loop & 1) >= 0)
        {
            return 0;
        }
    }
    return -1;
}
