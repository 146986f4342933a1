#pragma once

#include "Core/Types.hpp"
#include "Sound/AudioRingBuffer.hpp"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class SDLSoundBuffer;
struct SoundBufferDesc;

// The single audio output: one SDL playback device at a fixed format. Either SDL's audio callback
// mixes the voices straight into the device's buffer (latency_hack on), or a render thread mixes
// ahead into the ring and the callback only copies out of it (latency_hack off). The mixer runs
// on exactly one of those two threads.
class SDLSoundSystem
{
public:
    // Signed 16-bit little-endian, 2 channels, 44100 Hz, whatever the caller asks for.
    static constexpr u32 kFormatS16LE = 0x8010;
    static constexpr s32 kChannels = 2;
    static constexpr s32 kFrequency = 44100;
    // Frames SDL asks for per callback.
    static constexpr u16 kCallbackFrames = 1024;
    // Frames the render thread may have mixed ahead of the device.
    static constexpr u64 kRingFrames = 4096;

    struct Spec
    {
        u32 mFormat;
        s32 mChannels;
        s32 mFrequency;
    };

    SDLSoundSystem();
    ~SDLSoundSystem();
    SDLSoundSystem(const SDLSoundSystem&) = delete;
    SDLSoundSystem& operator=(const SDLSoundSystem&) = delete;

    // The three values are ignored: the format is always the fixed one. Failure shows only in the
    // log and in mInitialised.
    void Init(u32 sampleRate, s32 bitsPerSample, s32 isStereo);
    // Stops the device and the render thread, destroys released voices still in the table, quits
    // SDL's audio and deletes this object. Returns 0.
    s32 Release();

    // Voices (defined with the voices).
    s32 CreateSoundBuffer(const SoundBufferDesc* pDesc, SDLSoundBuffer** ppBuffer);
    s32 DuplicateSoundBuffer(SDLSoundBuffer* pOriginal, SDLSoundBuffer** ppDuplicate);

    // Body of SDL's callback: fills all byteCount bytes of pStream.
    void AudioCallBack(u8* pStream, s32 byteCount);
    // Body of the render thread.
    void RenderAudioThread();
    // The mixer (defined with the voices): adds every active voice, and the reverb, into pFrames,
    // which the caller has zeroed. One frame = left s16 in the low half, right in the high half.
    void RenderAudio(u32* pFrames, s32 frameCount);

    Spec mSpec{};
    u32 mDevice = 0; // 0 while no device is open
    s32 mMixSize = 0;
    s32 mInterpolationMode = 1;
    std::vector<u32> mVoiceBuffer;
    AudioRingBuffer mRing;
    std::atomic<bool> mStopFlag{false};
    std::unique_ptr<std::thread> mRenderThread;
    bool mInitialised = false;
    // The render thread's mixing buffer, sized once so the thread allocates nothing while it runs.
    std::vector<u32> mRenderBuffer;
};

// The single sound system; null when there is none.
extern SDLSoundSystem* sDSound_BBC344;
