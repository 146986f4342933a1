#pragma once

#include "Core/Types.hpp"

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

struct SoundBufferDesc;

// Sample bytes shared by a voice and its duplicates; freed with the last of them. Stored as 16-bit
// values accessed atomically (relaxed), so the main thread may stream into a buffer while the
// mixer reads it through another voice that shares it.
struct SoundSampleData;

// Status bits reported by SDLSoundBuffer::GetStatus.
inline constexpr u32 kVoiceStatusPlaying = 0x1;
inline constexpr u32 kVoiceStatusLooping = 0x4;
inline constexpr u32 kVoiceStatusReleased = 0x20;

// One playable copy of a sample: its bytes, a play cursor, volume, pan, speed, looping and state.
// Every operation takes the voice's own lock; the mixer takes it while rendering the voice.
class SDLSoundBuffer
{
public:
    // A stopped voice over a new zero-filled buffer of desc's length; enters sActiveVoices.
    SDLSoundBuffer(const SoundBufferDesc& desc, s32 outputRate);
    ~SDLSoundBuffer();

    SDLSoundBuffer(const SDLSoundBuffer&) = delete;
    SDLSoundBuffer& operator=(const SDLSoundBuffer&) = delete;

    s32 SetVolume(s32 volume);
    s32 Play(s32 reserved1, s32 priority, s32 flags); // flags bit 0: loop
    s32 Stop();
    s32 SetFrequency(s32 frequency);
    s32 GetFrequency(u32* frequency);
    s32 SetCurrentPosition(s32 bytes);
    s32 GetCurrentPosition(u32* play, u32* write);
    s32 SetPan(s32 pan);
    // Marks the voice for the mixer to destroy; the caller must not use it afterwards. A voice that
    // never got a slot in sActiveVoices is never reached by the mixer, so it deletes itself here.
    s32 Release();
    s32 GetStatus(u32* flags);
    // A copy of every field, sharing the sample bytes, with its own lock; enters sActiveVoices.
    s32 Duplicate(SDLSoundBuffer** duplicate);
    u8* GetBuffer();
    // Under the lock: leaves sActiveVoices, then deletes the voice.
    void Destroy();

    // Under the lock, clipped to the sample bytes: copy into / zero the bytes [offset, offset + n).
    void CopyIntoSamples(u32 byteOffset, const u8* source, u32 byteCount);
    void ClearSamples(u32 byteOffset, u32 byteCount);
    u32 SampleByteCount() const;

    // Read by tests and the mixer; the lock is not taken.
    s32 CurrentVolumeForTests() const { return mCurrentVolume; }
    float PositionForTests() const { return mPosition; }

private:
    SDLSoundBuffer(const SDLSoundBuffer& other, int duplicateTag);

    friend void RenderVoice(SDLSoundBuffer* voice, u32* output, s32 count, std::vector<u32>& voiceBuffer,
                            s32 interpolationMode);

    s32 mOutputRate = 0;
    s32 mCurrentVolume = 0;
    bool mVolumeSet = false;
    s32 mTargetVolume = 127;
    float mSpeedRatio = 1.0f;
    s32 mPan = 0;
    s32 mState = 0; // kStopped or kPlaying
    bool mLooping = false;
    bool mReleased = false;
    float mPosition = 0.0f;
    s32 mSampleCount = 0; // 16-bit values
    s32 mChannels = 1;
    s32 mBlockAlign = 2;
    std::shared_ptr<SoundSampleData> mSamples;
    bool mInActiveList = false;
    mutable std::mutex mLock;
};

inline constexpr s32 kMaxActiveVoices = 1024;
// Every voice that got a slot, null when free. Written by the main thread (entering) and the
// mixer (removing); every access is a sequentially consistent atomic load or store.
extern std::atomic<SDLSoundBuffer*> sActiveVoices[kMaxActiveVoices];

// False (with the error line) when all slots are taken.
bool AddVoiceToActiveList(SDLSoundBuffer* voice);
void RemoveVoiceFromActiveList(SDLSoundBuffer* voice);

// Interpolation modes of the mixer: 0 nearest, 1 linear; any other gives silence.
inline constexpr s32 kInterpolationNearest = 0;
inline constexpr s32 kInterpolationLinear = 1;

// Each voice goes into the mix at 45/128 (0.35 in the mixer's volume scale); the reverb's wet
// signal at 128/128.
inline constexpr s32 kMixVolumeMax = 128;
inline constexpr s32 kVoiceMixVolume = 45;

// The mixer. Adds every active voice, then the reverb when the option is on, into count stereo
// frames (left in the low half) that the caller has zeroed. voiceBuffer is the system's scratch
// buffer of one voice and mixSize the frame count it was last sized for; both grow only when a
// larger count comes.
void RenderAudio(u32* frames, s32 count, std::vector<u32>& voiceBuffer, s32& mixSize, s32 interpolationMode);
// One voice into output; destroys a released voice instead.
void RenderVoice(SDLSoundBuffer* voice, u32* output, s32 count, std::vector<u32>& voiceBuffer,
                 s32 interpolationMode);

// dst[i] = saturate(dst[i] + (src[i] * volume) / 128), the division truncating toward zero; volume
// 0..128 on the mixer's scale.
void MixAudioS16(s16* dst, const s16* src, std::size_t samples, s32 volume);
