#include "TessaroLibCommon/Sound/SoundTestSupport.hpp"

#include "Errors/Errors.hpp"
#include "Sound/MIDI_Channel.hpp"
#include "Sound/Reverb.hpp"
#include "Sound/SDLSoundSystem.hpp"
#include "Sound/SoundBuffer.hpp"
#include "Sound/SoundEntry.hpp"

#include <atomic>
#include <deque>
#include <thread>

namespace SoundStressTests {

using namespace SoundTests;

// The main thread works the sample slots and voices while another thread mixes them without
// pause, as the device's thread does. Run under ThreadSanitizer it must report nothing.
TEST(SoundStressTest, TheMainThreadWorksTheVoicesWhileAnotherThreadMixes)
{
    ASSERT_EQ(sDSound_BBC344, nullptr);
    ASSERT_EQ(ActiveVoiceCount(), 0);
    const bool reverbBefore = Settings::reverb.load();
    sDSound_BBC344 = new SDLSoundSystem(); // not started: this test's thread is the only mixer
    SND_InitVolumeTable_4EEF60();
    Reverb_Init(44100);

    std::atomic<bool> stop{false};
    std::atomic<s32> audiblePasses{0};
    std::thread mixer([&] {
        std::vector<u32> scratch;
        s32 mixSize = 0;
        std::vector<u32> out(512);
        while (!stop.load())
        {
            std::fill(out.begin(), out.end(), 0u);
            RenderAudio(out.data(), static_cast<s32>(out.size()), scratch, mixSize, kInterpolationLinear);
            if (std::any_of(out.begin(), out.end(), [](u32 frame) { return frame != 0; }))
            {
                audiblePasses.fetch_add(1);
            }
        }
    });

    std::deque<SoundEntry> entries(8);
    for (SoundEntry& entry : entries)
    {
        entry.mSampleRate = 22050;
        entry.mBitsPerSample = 16;
    }
    s32 failedLoads = 0;
    SoundEntry stream{};
    std::vector<s16> chunk(256);
    EXPECT_EQ(SND_New_4EEFF0(&stream, 4096, 22050, 16, kSoundEntryPlayOwnBuffer | kSoundEntryStereo), 0);
    EXPECT_EQ(SND_PlayEx_4EF740(&stream, 100, 100, 1.0f, nullptr, 1, 0), 0);

    for (s32 round = 0; round < 3000; ++round)
    {
        SoundEntry& entry = entries[static_cast<std::size_t>(round % 8)];
        if (round % 5 == 0)
        {
            std::fill(chunk.begin(), chunk.end(), static_cast<s16>(round));
            failedLoads += SND_Load_4EF680(&entry, chunk.data(), static_cast<s32>(chunk.size())) != 0;
        }
        else if (entry.mDeviceBuffer)
        {
            MIDI_Channel channel{};
            SND_PlayEx_4EF740(&entry, round % 128, 127 - round % 128, 0.5f + (round % 7) * 0.25f, &channel, round & 1,
                              round % 3);
            SND_Buffer_Set_Volume_4EFAD0(channel.mHandle, round % 127);
            SND_Buffer_Set_Frequency_4EFC90(channel.mHandle, 1.01f);
            SND_Buffer_Set_Frequency_4EFC00(channel.mHandle, 0.9f);
            SND_Get_Buffer_Status_4EE8F0(channel.mHandle);
            if (round % 3 == 0)
            {
                SND_Stop_Sample_At_Idx_4EFA90(channel.mHandle);
            }
        }
        // Streaming into a playing buffer, and copies made and dropped directly.
        std::fill(chunk.begin(), chunk.end(), static_cast<s16>(1000 + round));
        SND_LoadSamples_4EF1C0(&stream, static_cast<u32>(round * 64 % 4096), reinterpret_cast<const u8*>(chunk.data()),
                               64);
        if (round % 4 == 0)
        {
            SND_Clear_4EF350(&stream, static_cast<u32>(round % 4096), 32);
        }
        SDLSoundBuffer* copy = nullptr;
        stream.mDeviceBuffer->Duplicate(&copy);
        copy->SetPan(round % 20000 - 10000);
        copy->SetCurrentPosition(round * 4);
        copy->Release();
        if (round % 500 == 0)
        {
            Settings::reverb = !Settings::reverb.load();
        }
        if (round % 16 == 0)
        {
            std::this_thread::yield();
        }
    }
    // Let the mixer see the last voices before they go.
    while (audiblePasses.load() == 0)
    {
        std::this_thread::yield();
    }

    // Freed while mixing; the device goes down only after its mixer stopped, as the real one does.
    for (SoundEntry& entry : entries)
    {
        SND_Free_4EFA30(&entry);
    }
    SND_Free_4EFA30(&stream);
    stop = true;
    mixer.join();
    SND_SsQuit_4EFD50();

    // What the shutdown released the next pass destroys.
    std::vector<u32> scratch;
    s32 mixSize = 0;
    u32 frame = 0;
    RenderAudio(&frame, 1, scratch, mixSize, kInterpolationLinear);
    EXPECT_EQ(ActiveVoiceCount(), 0);
    EXPECT_EQ(failedLoads, 0);
    EXPECT_GT(audiblePasses.load(), 0);
    Reverb_Clear();
    Settings::reverb = reverbBefore;
    Error_ShowErrorStackToUser_4F2A70(true);
}

} // namespace SoundStressTests
