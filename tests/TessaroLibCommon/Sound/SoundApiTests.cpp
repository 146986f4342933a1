/*
 * Runs the SND_ functions on a sound device that is created but never started, with a tick source
 * the tests set by hand. NewSample registers an entry and fills it, Start plays a copy of it
 * through the function table, and the handle it returns leads to a voice slot. The tests then look
 * at slots, voices, error records and mixed frames. Device, slots, sample table and clock are
 * global, so each test has to end with a device present, or its samples could not be freed.
 */
#include "TessaroLibCommon/Sound/SoundTestSupport.hpp"

#include "Errors/Errors.hpp"
#include "Sound/MIDI_Channel.hpp"
#include "Sound/SDLSoundSystem.hpp"
#include "Sound/SoundBuffer.hpp"
#include "Sound/SoundEntry.hpp"
#include "Sys/SysTicks.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <deque>
#include <stdexcept>
#include <string>

namespace SoundApiTests {

using namespace SoundTests;

namespace {

u64 sFakeTicks = 0;
// Time stands still between calls, so a slot's time stamp can be compared exactly.
u64 FakeTicks()
{
    return sFakeTicks;
}

// A device that was never started: voices are created and configured, and only the test mixes.
class SoundDeviceTest : public MixerTest
{
protected:
    void SetUp() override
    {
        MixerTest::SetUp();
        // A device or sample left over from an earlier test would shift slot numbers and counts,
        // so the set-up stops here.
        ASSERT_EQ(sDSound_BBC344, nullptr);
        ASSERT_EQ(sLoadedSoundsCount_BBC394, 0);
        sDSound_BBC344 = new SDLSoundSystem();
        SND_InitVolumeTable_4EEF60();
        // Handles carry a generation that grows with each use of a slot. Starting from empty slots
        // makes the first handle of each test predictable.
        for (SoundBuffer& slot : sSoundBuffers_BBBAB8)
        {
            slot = SoundBuffer{};
        }
        sLastNotePlayTime_BBC33C = 0;
        sFakeTicks = 1000;
        Sys_SetTicksSource(&FakeTicks);
        Error_ShowErrorStackToUser_4F2A70(true);
    }

    void TearDown() override
    {
        for (SoundEntry& entry : mEntries)
        {
            // Freeing needs a device, so it comes before the shutdown. Entries that a test has
            // already freed pass through here once more, and the count must still end at 0.
            if (sDSound_BBC344)
            {
                SND_Free_4EFA30(&entry);
            }
        }
        SND_SsQuit_4EFD50();
        EXPECT_EQ(sDSound_BBC344, nullptr);
        EXPECT_EQ(sLoadedSoundsCount_BBC394, 0);
        Sys_SetTicksSource(nullptr);
        Error_ShowErrorStackToUser_4F2A70(true);
        MixerTest::TearDown();
    }

    // A registered mono 16-bit sample of the given values.
    SoundEntry& NewSample(const std::vector<s16>& values, u32 rate = 22050, s32 flags = 0)
    {
        // The sample table keeps the address of the entry, so the entry is built in mEntries
        // rather than as a local.
        SoundEntry& entry = mEntries.emplace_back();
        const s32 channels = (flags & kSoundEntryStereo) ? 2 : 1;
        // Stereo values are interleaved, so eight values are eight mono frames but four stereo
        // ones. Both calls below take frames, not bytes.
        const s32 frames = static_cast<s32>(values.size()) / channels;
        EXPECT_EQ(SND_New_4EEFF0(&entry, frames, static_cast<s32>(rate), 16, flags), 0);
        if (!values.empty())
        {
            SND_LoadSamples_4EF1C0(&entry, 0, reinterpret_cast<const u8*>(values.data()), static_cast<u32>(frames));
        }
        return entry;
    }

    // Starts a copy of the entry; returns its handle.
    s32 Start(const SoundEntry& entry, s32 left = 127, s32 right = 127, float ratio = 1.0f, s32 loop = 0,
              s32 priority = 0)
    {
        MIDI_Channel channel{};
        // Preset to -1 so that a start that writes no handle is not taken for slot 0.
        channel.mHandle = -1;
        // Goes through the function table, so an entry that a test has replaced is reached as
        // well.
        EXPECT_EQ(GetSoundAPI().mPlayEx(&entry, left, right, ratio, &channel, loop, priority), 0);
        return channel.mHandle;
    }

    // Uses just the slot part of the handle. The generation is not checked, so a stale handle
    // yields whatever voice the slot holds now.
    SDLSoundBuffer* VoiceOf(s32 handle) { return sSoundBuffers_BBBAB8[handle & kSoundHandleIndexMask].mVoice; }

    static u32 FrequencyOf(SDLSoundBuffer* voice)
    {
        u32 frequency = 0;
        voice->GetFrequency(&frequency);
        return frequency;
    }

    // Needs at least one record; with none the index would be -1.
    static const Error_Record& Newest() { return Error_RecordAt(Error_RecordCount() - 1); }
    // A frequency as the voice reports it back: kept as a float ratio of the output rate, read
    // back truncated.
    static u32 ReadBack(u32 frequency)
    {
        // Most rates can come back one lower. 22050, 44100 and 441000 give exact ratios of 0.5, 1
        // and 10, which is why some tests compare those directly.
        return static_cast<u32>(static_cast<float>(frequency) / 44100.0f * 44100.0f);
    }

    static std::string LastRecord() { return Newest().mMessage; }

    // A deque keeps its elements in place when it grows, and the sample table points at them.
    std::deque<SoundEntry> mEntries;
};

s32 sSlot15Calls = 0;
SoundBuffer* CountingGetSoundBuffer(s32 sampleSlot, s32 priority)
{
    ++sSlot15Calls;
    // Passes the call on, so that the start still gets a working slot while it is counted.
    return SND_Get_Sound_Buffer_4EF970(sampleSlot, priority);
}

struct FatalSeen : std::runtime_error
{
    using std::runtime_error::runtime_error;
};
// Throwing leaves the fatal error path without returning to it, and the test can catch the
// message.
void ThrowFatal(const char* message)
{
    throw FatalSeen(message);
}

} // namespace

TEST_F(SoundDeviceTest, TheTableHoldsTheOperationsInSlotOrderAndCallersGoThroughIt)
{
    SoundApi& api = GetSoundAPI();
    void* const slots[] = {
        reinterpret_cast<void*>(api.mGetSoundEntryPos), reinterpret_cast<void*>(api.mClear),
        reinterpret_cast<void*>(api.mSsQuit), reinterpret_cast<void*>(api.mCreateDS),
        reinterpret_cast<void*>(api.mInitWaveFormatEx), reinterpret_cast<void*>(api.mNew),
        reinterpret_cast<void*>(api.mLoad), reinterpret_cast<void*>(api.mHrErrToString),
        reinterpret_cast<void*>(api.mFree), reinterpret_cast<void*>(api.mRestart),
        reinterpret_cast<void*>(api.mInitVolumeTable), reinterpret_cast<void*>(api.mRenew),
        reinterpret_cast<void*>(api.mGetBufferStatus), reinterpret_cast<void*>(api.mStopSampleAtIdx),
        reinterpret_cast<void*>(api.mBufferSetVolume), reinterpret_cast<void*>(api.mGetSoundBuffer),
        reinterpret_cast<void*>(api.mBufferMultiplyFrequency), reinterpret_cast<void*>(api.mBufferSetFrequency),
        reinterpret_cast<void*>(api.mLoadSamples), reinterpret_cast<void*>(api.mUnused),
        reinterpret_cast<void*>(api.mPlayEx),
    };
    // The two frequency functions differ only in their suffix: 4EFC90 multiplies the current
    // frequency and sits in slot 16, 4EFC00 sets it from the sample's rate and sits in slot 17.
    void* const expected[] = {
        reinterpret_cast<void*>(&SND_Get_Sound_Entry_Pos_4EF620), reinterpret_cast<void*>(&SND_Clear_4EF350),
        reinterpret_cast<void*>(&SND_SsQuit_4EFD50), reinterpret_cast<void*>(&SND_CreateDS_4EEAA0),
        reinterpret_cast<void*>(&SND_Init_WaveFormatEx_4EEA00), reinterpret_cast<void*>(&SND_New_4EEFF0),
        reinterpret_cast<void*>(&SND_Load_4EF680), reinterpret_cast<void*>(&SND_HR_Err_To_String_4EEC70),
        reinterpret_cast<void*>(&SND_Free_4EFA30), reinterpret_cast<void*>(&SND_Restart_4CB0E0),
        reinterpret_cast<void*>(&SND_InitVolumeTable_4EEF60), reinterpret_cast<void*>(&SND_Renew_4EEDD0),
        reinterpret_cast<void*>(&SND_Get_Buffer_Status_4EE8F0), reinterpret_cast<void*>(&SND_Stop_Sample_At_Idx_4EFA90),
        reinterpret_cast<void*>(&SND_Buffer_Set_Volume_4EFAD0), reinterpret_cast<void*>(&SND_Get_Sound_Buffer_4EF970),
        reinterpret_cast<void*>(&SND_Buffer_Set_Frequency_4EFC90), reinterpret_cast<void*>(&SND_Buffer_Set_Frequency_4EFC00),
        reinterpret_cast<void*>(&SND_LoadSamples_4EF1C0), reinterpret_cast<void*>(&SND_4F00B0),
        reinterpret_cast<void*>(&SND_PlayEx_4EF740),
    };
    // A member added to or removed from the table stops the build here until both lists are
    // brought up to date.
    static_assert(sizeof(SoundApi) == 21 * sizeof(void*));
    for (s32 i = 0; i < 21; ++i)
    {
        EXPECT_EQ(slots[i], expected[i]) << "slot " << i;
    }

    // A replaced entry is what the layer's own callers reach.
    const SoundEntry& entry = NewSample(std::vector<s16>(8, 0));
    api.mGetSoundBuffer = &CountingGetSoundBuffer;
    sSlot15Calls = 0;
    Start(entry);
    // Put back before the check, because the table is shared with the tests that run later.
    api.mGetSoundBuffer = &SND_Get_Sound_Buffer_4EF970;
    EXPECT_EQ(sSlot15Calls, 1);
    EXPECT_STREQ(api.mHrErrToString(12345), "unknown error");
}

TEST_F(SoundDeviceTest, AStaleOrOutOfRangeHandleIsRefusedByEveryHandleOperation)
{
    const SoundEntry& entry = NewSample(std::vector<s16>(8, 100));
    // Looping, so that the copy cannot run out and report 0 for that reason.
    const s32 handle = Start(entry, 127, 127, 1.0f, 1);
    ASSERT_GE(handle, kSoundHandleGenerationStep);
    EXPECT_EQ(SND_Get_Buffer_Status_4EE8F0(handle), 2);

    const s32 slot = handle & kSoundHandleIndexMask;
    // Recycling moves the slot on by one generation, which is what makes the first handle stale.
    SND_Recycle_Sound_Buffer_4EF9C0(slot, entry.mSlotIndex, 0);
    const s32 current = sSoundBuffers_BBBAB8[slot].mHandle;
    EXPECT_EQ(current, handle + kSoundHandleGenerationStep);
    // Give the recycled slot a voice, so that only the generation refuses the old handle.
    SDLSoundBuffer* fresh = MakeVoice(std::vector<s16>(4, 0));
    fresh->SetVolume(50);
    sSoundBuffers_BBBAB8[slot].mVoice = fresh;

    // The first handle has a valid slot but an old generation. The others have a slot part past
    // the last slot: handle + 32, for example, keeps its generation but points 32 slots too far.
    for (const s32 stale : {handle, 40, 511, -1, handle + 32})
    {
        Fixtures::LogCapture log;
        EXPECT_EQ(SND_Get_Buffer_Status_4EE8F0(stale), 0) << stale;
        EXPECT_EQ(SND_Stop_Sample_At_Idx_4EFA90(stale), -1) << stale;
        EXPECT_EQ(SND_Buffer_Set_Volume_4EFAD0(stale, 10), -1) << stale;
        EXPECT_EQ(SND_Buffer_Set_Frequency_4EFC90(stale, 2.0f), -1) << stale;
        EXPECT_EQ(SND_Buffer_Set_Frequency_4EFC00(stale, 2.0f), -1) << stale;
        const s32 index = stale & kSoundHandleIndexMask;
        // The log line is expected for a bad slot index alone; an old generation is refused
        // without it.
        EXPECT_EQ(log.Contains("Idx out of bounds " + std::to_string(index) + " unmasked " + std::to_string(stale)),
                  index >= kSoundBufferCount)
            << stale;
    }
    EXPECT_EQ(FrequencyOf(fresh), 44100u) << "nothing reached the slot's new voice";
    EXPECT_EQ(fresh->CurrentVolumeForTests(), 50);
    // The current handle still reaches the new voice, so the refusals above came from the handles
    // and not from the slot.
    EXPECT_EQ(SND_Stop_Sample_At_Idx_4EFA90(current), 0);
}

TEST_F(SoundDeviceTest, StatusReportsLoopingBeforePlaying)
{
    const SoundEntry& entry = NewSample(std::vector<s16>(8, 100));
    const s32 looping = Start(entry, 127, 127, 1.0f, 1);
    const s32 once = Start(entry, 127, 127, 1.0f, 0);
    EXPECT_EQ(SND_Get_Buffer_Status_4EE8F0(looping), 2);
    EXPECT_EQ(SND_Get_Buffer_Status_4EE8F0(once), 1);
    EXPECT_EQ(SND_Stop_Sample_At_Idx_4EFA90(once), 0);
    EXPECT_EQ(SND_Get_Buffer_Status_4EE8F0(once), 0);
    EXPECT_EQ(SND_Stop_Sample_At_Idx_4EFA90(looping), 0);
    // The looping state outlives the stop, so a result of 2 does not prove that the sound can
    // still be heard.
    EXPECT_EQ(SND_Get_Buffer_Status_4EE8F0(looping), 2) << "a stopped voice still reports looping";
}

TEST_F(SoundDeviceTest, AFullSetOfVoiceSlotsGivesUpTheLeastValuableFirst)
{
    const SoundEntry& entry = NewSample(std::vector<s16>(8, 100));
    enum State
    {
        Looping,
        Playing,
        Stopped
    };
    // Each case starts with all slots looping, at time 0 and priority 0, and names just the slots
    // that differ.
    struct Case
    {
        const char* what;
        std::vector<std::pair<s32, State>> states; // slots that differ from "looping, time 0, priority 0"
        std::vector<std::pair<s32, s32>> times;
        std::vector<std::pair<s32, s32>> priorities;
        s32 requestedPriority;
        s32 expected;
    };
    const Case cases[] = {
        {"a stopped one-shot before a playing one", {{7, Stopped}, {9, Playing}}, {}, {}, 0, 7},
        {"a playing one-shot before a looping one", {{9, Playing}}, {}, {}, 0, 9},
        {"the older among equals", {}, {{3, -100}, {4, -50}}, {}, 0, 3},
        {"the lower priority among equals", {}, {}, {{12, -8}, {13, -4}}, 0, 12},
        {"the later slot on a tie", {}, {}, {}, 0, 31},
        {"age outweighs priority", {}, {{20, -1100}}, {{21, -8}}, 0, 20},
        {"state outweighs age", {{2, Playing}}, {{5, -100000}}, {}, 0, 2},
    };
    for (const Case& c : cases)
    {
        sLastNotePlayTime_BBC33C = 0;
        for (s32 i = 0; i < kSoundBufferCount; ++i)
        {
            SoundBuffer& slot = sSoundBuffers_BBBAB8[i];
            // Voices left from the previous case are released before their slots are overwritten,
            // since the slot holds the pointer to them.
            if (slot.mVoice)
            {
                slot.mVoice->Release();
            }
            slot = SoundBuffer{MakeVoice(std::vector<s16>(4, 0)), i + kSoundHandleGenerationStep, entry.mSlotIndex, 0, 0};
            slot.mVoice->Play(0, 0, 1);
        }
        for (const auto& [index, state] : c.states)
        {
            SoundBuffer& slot = sSoundBuffers_BBBAB8[index];
            // A new voice is needed, because a voice that has once looped would go on reporting so
            // after a stop. A stopped one is simply never started.
            slot.mVoice->Release();
            slot.mVoice = MakeVoice(std::vector<s16>(4, 0));
            if (state == Playing)
            {
                slot.mVoice->Play(0, 0, 0);
            }
        }
        for (const auto& [index, time] : c.times)
        {
            // The last note time is 0, so a negative time makes a slot older: -100 is given up
            // before -50.
            sSoundBuffers_BBBAB8[index].mTime = time;
        }
        for (const auto& [index, priority] : c.priorities)
        {
            sSoundBuffers_BBBAB8[index].mPriority = priority;
        }
        const SoundBuffer* chosen = SND_Get_Sound_Buffer_4EF970(entry.mSlotIndex, c.requestedPriority);
        EXPECT_EQ(chosen - sSoundBuffers_BBBAB8, c.expected) << c.what;
        // The slot is handed over without a voice; the old one has already been given up for the
        // caller.
        EXPECT_EQ(chosen->mVoice, nullptr) << c.what;
        // The slots were set up with generation 1, so being taken once makes it 2 and turns the
        // old handle stale.
        EXPECT_EQ(chosen->mHandle, c.expected + 2 * kSoundHandleGenerationStep) << c.what;
        Render(1);
    }
    // These voices were put in by hand. They are released and their pointers cleared here, so that
    // the shutdown does not meet them again.
    for (SoundBuffer& slot : sSoundBuffers_BBBAB8)
    {
        if (slot.mVoice)
        {
            slot.mVoice->Release();
            slot.mVoice = nullptr;
        }
    }
}

TEST_F(SoundDeviceTest, AnEmptyVoiceSlotIsTakenFirstAndStampedWithTheTime)
{
    const SoundEntry& entry = NewSample(std::vector<s16>(8, 100));
    sFakeTicks = 5000;
    const s32 first = Start(entry, 127, 127, 1.0f, 1, 3);
    const s32 second = Start(entry, 127, 127, 1.0f, 1, 3);
    // Empty slots are taken from the top down: 31 first, then 30.
    EXPECT_EQ(first, 31 + kSoundHandleGenerationStep);
    EXPECT_EQ(second, 30 + kSoundHandleGenerationStep);
    const SoundBuffer& slot = sSoundBuffers_BBBAB8[31];
    EXPECT_EQ(slot.mTime, 5000);
    // A side volume of 127 gives the step 127 * 15240 >> 14 = 118, so the stored priority is 121.
    // A louder copy is therefore given up later than a quiet one with the same requested priority.
    EXPECT_EQ(slot.mPriority, 3 + 118) << "the priority is raised by the volume step";
    EXPECT_EQ(slot.mSampleSlot, entry.mSlotIndex);
    EXPECT_EQ(sLastNotePlayTime_BBC33C, 5000);
}

TEST_F(SoundDeviceTest, FrequenciesAreLimitedTo100Through200000)
{
    const SoundEntry& entry = NewSample(std::vector<s16>(8, 100), 10000);
    struct Case
    {
        float ratio;
        u32 expected;
    };
    // At 10000 Hz these ratios ask for 50, 250000, 15000, -20000 and 200000, so they cover both
    // limits, a value between them, a negative one and one exactly on the upper limit.
    const Case cases[] = {{0.005f, 100}, {25.0f, 200000}, {1.5f, 15000}, {-2.0f, 100}, {20.0f, 200000}};
    for (const Case& c : cases)
    {
        const s32 handle = Start(entry, 127, 127, c.ratio);
        EXPECT_EQ(FrequencyOf(VoiceOf(handle)), ReadBack(c.expected)) << "start at ratio " << c.ratio;
        EXPECT_EQ(SND_Buffer_Set_Frequency_4EFC00(handle, 1.0f), 0);
        ASSERT_EQ(FrequencyOf(VoiceOf(handle)), ReadBack(10000));
        EXPECT_EQ(SND_Buffer_Set_Frequency_4EFC00(handle, c.ratio), 0);
        EXPECT_EQ(FrequencyOf(VoiceOf(handle)), ReadBack(c.expected)) << "set at ratio " << c.ratio;
        // Multiplying builds on the current frequency, so the copy first goes back to the sample's
        // own 10000.
        EXPECT_EQ(SND_Buffer_Set_Frequency_4EFC00(handle, 1.0f), 0);
        EXPECT_EQ(SND_Buffer_Set_Frequency_4EFC90(handle, c.ratio), 0);
        EXPECT_EQ(FrequencyOf(VoiceOf(handle)), ReadBack(c.expected)) << "multiplied by " << c.ratio;
    }
    // Slot 16 builds on the current frequency, slot 17 on the sample's own rate.
    const s32 handle = Start(entry);
    SND_Buffer_Set_Frequency_4EFC90(handle, 2.0f);
    // Two doublings add up to 40000, while setting the ratio 2 afterwards gives 20000 and not
    // 80000.
    SND_Buffer_Set_Frequency_4EFC90(handle, 2.0f);
    EXPECT_EQ(FrequencyOf(VoiceOf(handle)), ReadBack(40000));
    SND_Buffer_Set_Frequency_4EFC00(handle, 2.0f);
    EXPECT_EQ(FrequencyOf(VoiceOf(handle)), ReadBack(20000));
}

TEST_F(SoundDeviceTest, FrequencyChangesOfACopyWhoseSampleWasFreedAreRefused)
{
    SoundEntry& entry = NewSample(std::vector<s16>(8, 100));
    const s32 handle = Start(entry);
    SND_Free_4EFA30(&entry);
    // The handle itself is still current, so the result is -2 and not the -1 of a stale handle.
    // The copy keeps its voice and its frequency.
    EXPECT_EQ(SND_Buffer_Set_Frequency_4EFC90(handle, 2.0f), -2);
    EXPECT_EQ(SND_Buffer_Set_Frequency_4EFC00(handle, 2.0f), -2);
    EXPECT_EQ(FrequencyOf(VoiceOf(handle)), 22050u);
}

TEST_F(SoundDeviceTest, StartingSetsVolumeStepAndPanFromTheTwoSides)
{
    // With a constant sample the first frame is just 10000 scaled by volume and pan, whatever the
    // playing rate.
    const SoundEntry& entry = NewSample(std::vector<s16>(4, 10000));
    struct Case
    {
        s32 left;
        s32 right;
        s32 volume; // applied at once: the first setting of a new copy
        u32 leftOut;
        u32 rightOut;
    };
    // Step = max(left, right) * 15240 >> 14, within 0..127; pan = -((left - right) * 10000 / 127).
    const Case cases[] = {
        {127, 127, 118, 9291, 9291},
        {127, 0, 118, 9291, 0},
        {0, 64, 59, 2304, 4645},
        {200, 0, 127, 10000, 0},
        {-5, -9, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const s32 handle = Start(entry, c.left, c.right);
        SDLSoundBuffer* voice = VoiceOf(handle);
        EXPECT_EQ(voice->CurrentVolumeForTests(), c.volume) << c.left << "/" << c.right;
        SND_Stop_Sample_At_Idx_4EFA90(handle);
        voice->Play(0, 0, 0);
        // The copies from earlier cases would be mixed into the same frame, so they are silenced
        // first.
        for (SoundBuffer& slot : sSoundBuffers_BBBAB8)
        {
            if (slot.mVoice && slot.mVoice != voice)
            {
                slot.mVoice->Stop();
            }
        }
        Render(1);
        EXPECT_EQ(mScratch[0], Frame(static_cast<s32>(c.leftOut), static_cast<s32>(c.rightOut))) << c.left << "/" << c.right;
    }
}

TEST_F(SoundDeviceTest, SettingTheVolumeMapsThroughTheTable)
{
    const SoundEntry& entry = NewSample(std::vector<s16>(4, 0));
    const s32 handle = Start(entry, 0, 0);
    struct Case
    {
        s32 volume;
        s32 deviceVolume;
    };
    // step = volume * 127 / 128 below 16384, else 127; device volume = table[step * 120 >> 7].
    const Case cases[] = {{127, 118}, {64, 59}, {0, 0}, {129, 119}, {-1, 119}, {1000000, 119}};
    for (const Case& c : cases)
    {
        SDLSoundBuffer* voice = VoiceOf(handle);
        EXPECT_EQ(SND_Buffer_Set_Volume_4EFAD0(handle, c.volume), 0);
        // Looped, because the sample has just four frames and the voice must keep playing until
        // the ramp has reached its target.
        voice->Play(0, 0, 1);
        Render(200); // ramp to the target
        EXPECT_EQ(voice->CurrentVolumeForTests(), c.deviceVolume) << c.volume;
    }
    // The table's last step is reachable.
    EXPECT_EQ(sVolumeTable_BBBD38[127], 127);
}

TEST_F(SoundDeviceTest, The257thSampleIsRefusedAndAFreedSlotIsReusedLowestFirst)
{
    for (s32 i = 0; i < kSoundSampleSlots; ++i)
    {
        NewSample({});
    }
    EXPECT_EQ(sLoadedSoundsCount_BBC394, kSoundSampleSlots);
    SoundEntry extra{};
    // With the table full the call is refused before the entry gets a device buffer.
    EXPECT_EQ(SND_New_4EEFF0(&extra, 4, 22050, 16, 0), -1);
    ASSERT_EQ(Error_RecordCount(), 1);
    EXPECT_EQ(LastRecord(), "SND_New: out of samples");
    // The recorded line and source name are fixed values that belong to the expected result.
    EXPECT_EQ(Error_RecordAt(0).mLine, 568);
    EXPECT_EQ(Error_RecordAt(0).mCode, -1);
    EXPECT_STREQ(Error_RecordAt(0).mFile, kSoundDeviceSourceName);
    EXPECT_EQ(extra.mDeviceBuffer, nullptr);

    SND_Free_4EFA30(&mEntries[200]);
    SND_Free_4EFA30(&mEntries[100]);
    EXPECT_EQ(sSoundSamples_BBBF38[100], nullptr);
    EXPECT_EQ(SND_New_4EEFF0(&extra, 4, 22050, 16, 0), 0);
    // Slots 100 and 200 are both free, and the lower one is taken.
    EXPECT_EQ(extra.mSlotIndex, 100);
    EXPECT_EQ(sSoundSamples_BBBF38[100], &extra);
    // This entry is a local that the clean-up does not know, so it must leave the table before it
    // goes out of scope.
    SND_Free_4EFA30(&extra);
}

TEST_F(SoundDeviceTest, ANewSampleRecordsItsFormatAndAnEmptyBuffer)
{
    SoundEntry& entry = mEntries.emplace_back();
    ASSERT_EQ(SND_New_4EEFF0(&entry, 10, 37800, 16, 7), 0);
    // The flags ask for stereo: 2 channels of 2 bytes make 4 bytes a frame, and 10 frames make 40
    // bytes.
    EXPECT_EQ(entry.mBlockAlign, 4);
    EXPECT_EQ(entry.mBufferLength, 40);
    EXPECT_EQ(entry.mCopyLength, 40);
    EXPECT_EQ(entry.mSampleRate, 37800u);
    EXPECT_EQ(entry.mBitsPerSample, 16);
    EXPECT_EQ(entry.mFlags, 7u);
    EXPECT_EQ(entry.mStatus, 0u);
    ASSERT_NE(entry.mDeviceBuffer, nullptr);
    EXPECT_EQ(entry.mDeviceBuffer->SampleByteCount(), 40u);

    tWAVEFORMATEX format{};
    SND_Init_WaveFormatEx_4EEA00(&format, 22050, 8, 0);
    // Format tag 1 is PCM. One channel of 8 bits is 1 byte a frame, so the byte rate equals the
    // sample rate.
    EXPECT_EQ(format.wFormatTag, 1);
    EXPECT_EQ(format.nChannels, 1);
    EXPECT_EQ(format.nBlockAlign, 1);
    EXPECT_EQ(format.nAvgBytesPerSec, 22050u);
    EXPECT_EQ(format.cbSize, 0);

    // A length the device cannot hold is refused like a device refusal.
    SoundEntry bad{};
    EXPECT_EQ(SND_New_4EEFF0(&bad, -4, 22050, 16, 0), -1);
    // Even at two bytes a frame 0x40000000 frames take 0x80000000 bytes, more than an s32 can
    // hold.
    EXPECT_EQ(SND_New_4EEFF0(&bad, 0x40000000, 22050, 16, 1), -1);
    // Each refusal leaves two records, the message and then the device's error text, so the second
    // refusal owns records 2 and 3.
    ASSERT_EQ(Error_RecordCount(), 4);
    EXPECT_EQ(Newest().mLine, 599);
    EXPECT_EQ(LastRecord(), "unknown error");
    EXPECT_STREQ(Error_RecordAt(2).mMessage, "SND_New(): Cannot create ds sound buffer");
    EXPECT_EQ(Error_RecordAt(2).mLine, 598);
    EXPECT_EQ(bad.mDeviceBuffer, nullptr);
}

TEST_F(SoundDeviceTest, LoadingReplacesTheSampleAndFreeingGivesUpOnlyTheEntrysOwnSlot)
{
    SoundEntry& entry = NewSample({1, 2, 3, 4});
    const s32 slot = entry.mSlotIndex;
    SoundEntry& other = NewSample({9});
    const std::vector<s16> data = {100, 200, 300, 400, 500, 600};
    // Six frames replace the four loaded before. The entry stays in its slot, and the 12 bytes are
    // held both in its own copy and in the device buffer.
    ASSERT_EQ(SND_Load_4EF680(&entry, data.data(), 6), 0);
    EXPECT_EQ(entry.mSlotIndex, slot);
    EXPECT_EQ(entry.mCopyLength, 12);
    EXPECT_EQ(std::memcmp(entry.mDataCopy, data.data(), 12), 0);
    EXPECT_EQ(std::memcmp(entry.mDeviceBuffer->GetBuffer(), data.data(), 12), 0);

    // A fresh entry (slot index 0 by default) loaded for the first time leaves slot 0 alone.
    ASSERT_EQ(entry.mSlotIndex, 0);
    SoundEntry& fresh = mEntries.emplace_back();
    // The load call is given no format, so rate and sample size have to be set in the entry
    // beforehand.
    fresh.mSampleRate = 22050;
    fresh.mBitsPerSample = 16;
    ASSERT_EQ(SND_Load_4EF680(&fresh, data.data(), 6), 0);
    // The new entry's index 0 is just its default. Had the load freed that slot, it would have
    // thrown out the first entry.
    EXPECT_EQ(sSoundSamples_BBBF38[0], &entry);
    EXPECT_EQ(sLoadedSoundsCount_BBC394, 3);
    EXPECT_EQ(SND_Free_4EFA30(&other), 0);
    EXPECT_EQ(other.mDeviceBuffer, nullptr);
    EXPECT_EQ(other.mDataCopy, nullptr);
    EXPECT_EQ(sLoadedSoundsCount_BBC394, 2);
}

TEST_F(SoundDeviceTest, AnEntryWithItsOwnBufferRestartsInPlace)
{
    SoundEntry& entry = NewSample(std::vector<s16>(100, 500), 22050, kSoundEntryPlayOwnBuffer);
    SDLSoundBuffer* own = entry.mDeviceBuffer;
    // No channel is passed, since this entry plays from its own buffer and takes no voice slot
    // that would need a handle.
    EXPECT_EQ(GetSoundAPI().mPlayEx(&entry, 127, 127, 1.0f, nullptr, 1, 0), 0);
    u32 status = 0;
    own->GetStatus(&status);
    EXPECT_EQ(status, kVoiceStatusPlaying | kVoiceStatusLooping);
    // Mixing moves the position on, so that the return to 0 after the second start means
    // something.
    Render(30);
    EXPECT_GT(own->PositionForTests(), 0.0f);

    EXPECT_EQ(GetSoundAPI().mPlayEx(&entry, 64, 64, 2.0f, nullptr, 0, 0), 0);
    EXPECT_EQ(own->PositionForTests(), 0.0f) << "restarted from the beginning";
    EXPECT_EQ(FrequencyOf(own), 44100u);
    EXPECT_EQ(ActiveVoiceCount(), 1) << "no second copy";
    for (const SoundBuffer& slot : sSoundBuffers_BBBAB8)
    {
        EXPECT_EQ(slot.mVoice, nullptr);
    }
    // Its restart does not limit the frequency.
    EXPECT_EQ(GetSoundAPI().mPlayEx(&entry, 64, 64, 20.0f, nullptr, 0, 0), 0);
    // 20 * 22050 = 441000 goes past the 200000 limit that applies to copies.
    EXPECT_EQ(FrequencyOf(own), 441000u);
}

TEST_F(SoundDeviceTest, StartingFailsWithoutDeviceSampleOrBuffer)
{
    EXPECT_EQ(SND_PlayEx_4EF740(nullptr, 127, 127, 1.0f, nullptr, 0, 0), -1);
    EXPECT_EQ(LastRecord(), "SND_PlayEx: NULL SAMPLE !!!");
    EXPECT_EQ(Newest().mLine, 845);
    SoundEntry empty{};
    // This entry exists but has no device buffer, which is refused like a missing sample.
    EXPECT_EQ(SND_PlayEx_4EF740(&empty, 127, 127, 1.0f, nullptr, 0, 0), -1);

    SoundEntry& entry = NewSample({1, 2});
    SND_SsQuit_4EFD50();
    // Shutdown takes away the device buffer, but the entry keeps its slot, which is what makes the
    // renewal below possible.
    EXPECT_EQ(entry.mDeviceBuffer, nullptr);
    EXPECT_EQ(SND_PlayEx_4EF740(&entry, 127, 127, 1.0f, nullptr, 0, 0), -1);
    EXPECT_EQ(SND_New_4EEFF0(&empty, 4, 22050, 16, 0), -1);
    EXPECT_EQ(SND_Free_4EFA30(&entry), -1);
    EXPECT_EQ(SND_Renew_4EEDD0(&entry), -1);
    EXPECT_EQ(LastRecord(), "Sound device not initialized");
    EXPECT_EQ(Newest().mLine, 351);

    // The slots outlive the device: a new one renews the entry's buffer.
    sDSound_BBC344 = new SDLSoundSystem();
    EXPECT_EQ(SND_Renew_4EEDD0(&entry), 0);
    ASSERT_NE(entry.mDeviceBuffer, nullptr);
    // The new buffer has the old size, two 16-bit values. The device made above also lets the
    // clean-up free the sample.
    EXPECT_EQ(entry.mDeviceBuffer->SampleByteCount(), 4u);
}

TEST_F(SoundDeviceTest, ShutdownReleasesEveryVoiceAndBuffer)
{
    SoundEntry& a = NewSample(std::vector<s16>(8, 1));
    SoundEntry& b = NewSample(std::vector<s16>(8, 1));
    Start(a, 127, 127, 1.0f, 1);
    Start(b);
    // Two buffers belonging to the entries and two playing copies.
    EXPECT_EQ(ActiveVoiceCount(), 4);
    SND_SsQuit_4EFD50();
    EXPECT_EQ(sDSound_BBC344, nullptr);
    EXPECT_EQ(a.mDeviceBuffer, nullptr);
    EXPECT_EQ(b.mDeviceBuffer, nullptr);
    for (const SoundBuffer& slot : sSoundBuffers_BBBAB8)
    {
        EXPECT_EQ(slot.mVoice, nullptr);
    }
    EXPECT_EQ(sLoadedSoundsCount_BBC394, 2) << "the samples stay loaded for a later device";
    // The voices are counted after one mix, not straight after the shutdown.
    Render(1);
    EXPECT_EQ(ActiveVoiceCount(), 0);
    // The two samples are still registered, and the clean-up can free them only with a device.
    sDSound_BBC344 = new SDLSoundSystem();
}

TEST_F(SoundDeviceTest, ClearAndLoadSamplesStayInsideTheBuffer)
{
    // Both bytes of 0x0101 are 1, so the byte checks below do not depend on byte order.
    SoundEntry& entry = NewSample(std::vector<s16>(200, 0x0101));
    const u8* bytes = entry.mDeviceBuffer->GetBuffer();
    EXPECT_EQ(SND_Clear_4EF350(&entry, 100, 50), 0);
    for (s32 i = 0; i < 400; ++i)
    {
        // Frames 100 to 149 of 2 bytes each are the bytes 200 to 299.
        ASSERT_EQ(bytes[i], (i >= 200 && i < 300) ? 0 : 1) << "byte " << i;
    }
    struct Case
    {
        u32 first;
        u32 frames;
        s32 changedFrom;
        s32 changedTo; // bytes
    };
    // In turn: a range cut off at frame 200, a start right at the end, a start so high that adding
    // the count wraps round to 0x10, and a count far too large. The second and third must write
    // nothing.
    const Case cases[] = {
        {190, 50, 380, 400},
        {200, 10, 0, 0},
        {0xFFFFFFF0u, 0x20, 0, 0},
        {10, 0xFFFFFFFFu, 20, 400},
    };
    const std::vector<u8> source(0x100000, 0x55);
    for (const Case& c : cases)
    {
        // Asks for 1000 frames of a 200 frame buffer, so each case starts from zeros and the clear
        // has to stop at the end as well.
        SND_Clear_4EF350(&entry, 0, 1000);
        for (s32 i = 0; i < 400; ++i)
        {
            ASSERT_EQ(bytes[i], 0);
        }
        // Limited to 1000 frames, 2000 bytes, so that the source always holds as much as is asked
        // for, while the count still goes far past the buffer.
        const u32 frames = std::min<u32>(c.frames, 1000);
        EXPECT_EQ(SND_LoadSamples_4EF1C0(&entry, c.first, source.data(), frames), 0);
        for (s32 i = 0; i < 400; ++i)
        {
            ASSERT_EQ(bytes[i], (i >= c.changedFrom && i < c.changedTo) ? 0x55 : 0) << "first " << c.first << " byte " << i;
        }
        // The clear reads no source, so it gets the unlimited count, including the one that wraps
        // round.
        SND_Clear_4EF350(&entry, c.first, c.frames);
    }
    // The position reported in frames.
    entry.mDeviceBuffer->SetCurrentPosition(60);
    // The device position is in bytes, so 60 bytes of a mono 16-bit sample are 30 frames.
    EXPECT_EQ(SND_Get_Sound_Entry_Pos_4EF620(&entry), 30u);
}

TEST_F(SoundDeviceTest, TheUnusedSlotIsFatal)
{
    // The hook turns the fatal error into an exception. Without one the message stays empty and
    // the check fails.
    SetFatalErrorHook(&ThrowFatal);
    std::string message;
    try
    {
        GetSoundAPI().mUnused(nullptr, 0, 0);
    }
    catch (const FatalSeen& seen)
    {
        message = seen.what();
    }
    // Removed before the check, so that a fatal error in a later test does not throw from here.
    SetFatalErrorHook(nullptr);
    EXPECT_EQ(message, "Never expected SND_4F00B0 to be called");
}

} // namespace SoundApiTests
