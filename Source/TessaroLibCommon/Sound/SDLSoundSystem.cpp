#include "Sound/SDLSoundSystem.hpp"

#include "Input/SoundSettings.hpp"
#include "Logging/AutoLog.hpp"
#include "Logging/Logging.hpp"
#include "Sdl/SdlAudio.hpp"
#include "Sdl/SdlSystem.hpp"
#include "Sound/Reverb.hpp"
#include "Sound/SDLSoundBuffer.hpp"
#include "Sound/SoundApi.hpp"
#include "Sound/SoundEntry.hpp"
#include "Sys/SysTicks.hpp"

#include <algorithm>
#include <cstring>

SDLSoundSystem* sDSound_BBC344 = nullptr;

namespace {

void FillFromSystem(void* pUserData, u8* pStream, s32 byteCount)
{
    static_cast<SDLSoundSystem*>(pUserData)->AudioCallBack(pStream, byteCount);
}

// Voices released while nothing mixed (after a failed start, or just before shutdown) would stay
// in the table for ever: the audio side is stopped, so they are destroyed here.
void DestroyReleasedVoices()
{
    for (auto& slot : sActiveVoices)
    {
        SDLSoundBuffer* pVoice = slot.load();
        if (!pVoice)
        {
            continue;
        }
        u32 status = 0;
        pVoice->GetStatus(&status);
        if (status & kVoiceStatusReleased)
        {
            pVoice->Destroy();
        }
    }
}

} // namespace

SDLSoundSystem::SDLSoundSystem() = default;

SDLSoundSystem::~SDLSoundSystem()
{
    Logging::AutoLog log("SDLSoundSystem::~SDLSoundSystem");
    Reverb_Clear();
    // Release has joined the thread already; this only covers a system deleted without it.
    if (mRenderThread && mRenderThread->joinable())
    {
        mStopFlag.store(true);
        mRenderThread->join();
    }
    mRenderThread.reset();
}

void SDLSoundSystem::Init(u32 /*sampleRate*/, s32 /*bitsPerSample*/, s32 /*isStereo*/)
{
    mInitialised = false;

    if (!Sdl::InitAudio())
    {
        LOG_ERROR("SDL_Init(SDL_INIT_AUDIO) failed " << Sdl::LastError());
        return;
    }

    const s32 driverCount = Sdl::AudioDriverCount();
    for (s32 i = 0; i < driverCount; i++)
    {
        LOG_INFO("SDL Audio Driver " << i << " " << Sdl::AudioDriverName(i));
    }

    mSpec = Spec{kFormatS16LE, kChannels, kFrequency};
    // The mixer's scratch buffers never need to grow on the audio side for the sizes asked here.
    mVoiceBuffer.reserve(std::max<u64>(kRingFrames, kCallbackFrames));
    mRenderBuffer.reserve(kRingFrames);
    mDevice = Sdl::OpenPlaybackDevice(Sdl::AudioFormat{mSpec.mFormat, mSpec.mChannels, mSpec.mFrequency},
                                      kCallbackFrames, &FillFromSystem, this);
    if (mDevice == 0)
    {
        LOG_ERROR("Couldn't open SDL audio: " << Sdl::LastError());
        return;
    }

    LOG_INFO("-----------------------------");
    LOG_INFO("Audio Device opened, got specs:");
    LOG_INFO("Channels: " << mSpec.mChannels << " "
                          << "nFormat: " << mSpec.mFormat << " "
                          << "nFreq: " << mSpec.mFrequency);
    LOG_INFO("Driver: " << Sdl::CurrentAudioDriver());
    LOG_INFO("-----------------------------");

    Reverb_Init(kFrequency);
    GetSoundAPI().mInitVolumeTable();

    // Samples that stayed loaded across an earlier Release get their voices back. The walk ends
    // once every loaded sample is renewed: counting occupied slots rather than comparing the count
    // with a slot index, so that a freed slot below the last one does not leave later samples
    // without a voice.
    s32 renewed = 0;
    for (s32 i = 0; i < kSoundSampleSlots && renewed < sLoadedSoundsCount_BBC394; i++)
    {
        SoundEntry* pEntry = sSoundSamples_BBBF38[i];
        if (!pEntry)
        {
            continue;
        }
        renewed++;
        if (GetSoundAPI().mRenew(pEntry) != 0)
        {
            continue; // the renewal pushed its error record; there is no buffer to fill
        }
        const u32 frames = pEntry->mBlockAlign ? static_cast<u32>(pEntry->mBufferLength) / pEntry->mBlockAlign : 0;
        GetSoundAPI().mLoadSamples(pEntry, 0, pEntry->mDataCopy, frames);
    }

    sLastNotePlayTime_BBC33C = static_cast<s32>(Sys_GetTicks());
    mInitialised = true;
    mRing.Resize(kRingFrames);

    if (!Settings::latency_hack)
    {
        mStopFlag.store(false);
        mRenderThread = std::make_unique<std::thread>(&SDLSoundSystem::RenderAudioThread, this);
    }
    Sdl::ResumeAudioDevice(mDevice);
}

s32 SDLSoundSystem::Release()
{
    Logging::AutoLog log("SDLSoundSystem::Release");
    if (mInitialised)
    {
        // After the pause no callback runs; after the join no render pass does.
        Sdl::PauseAudioDevice(mDevice);
        mStopFlag.store(true);
        if (mRenderThread && mRenderThread->joinable())
        {
            mRenderThread->join();
        }
    }
    if (mDevice != 0)
    {
        Sdl::CloseAudioDevice(mDevice);
        mDevice = 0;
    }
    DestroyReleasedVoices();
    Sdl::QuitAudio();
    delete this;
    return 0;
}

void SDLSoundSystem::AudioCallBack(u8* pStream, s32 byteCount)
{
    if (byteCount <= 0)
    {
        return;
    }
    // Silence unless something below fills it; SDL's buffer is the output, nothing is allocated.
    std::memset(pStream, 0, static_cast<size_t>(byteCount));
    const s32 frames = byteCount / 4;
    u32* pFrames = reinterpret_cast<u32*>(pStream);

    if (Settings::latency_hack)
    {
        RenderAudio(pFrames, frames);
        return;
    }

    const u64 available = mRing.AvailableToRead();
    if (available > 0 && available < static_cast<u64>(frames))
    {
        LOG_WARNING("Audio buffer underflow!");
    }
    if (!mRing.Read(pFrames, static_cast<u64>(frames)))
    {
        LOG_ERROR("Ring buffer read failure!");
    }
}

void SDLSoundSystem::RenderAudioThread()
{
    while (!mStopFlag.load())
    {
        const u64 room = mRing.AvailableToWrite();
        if (room == 0)
        {
            continue; // the ring is full: poll again at once
        }
        mRenderBuffer.assign(room, 0);
        RenderAudio(mRenderBuffer.data(), static_cast<s32>(room));
        if (!mRing.Write(mRenderBuffer.data(), room))
        {
            LOG_ERROR("Ring buffer write failed");
        }
    }
}
