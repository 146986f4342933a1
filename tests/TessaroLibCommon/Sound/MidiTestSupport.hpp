#pragma once

#include "Core/Types.hpp"
#include "Errors/Errors.hpp"
#include "Sound/MIDI_Channel.hpp"
#include "Sound/MidiVoices.hpp"
#include "Sound/MivoPsxSpuApiVars.hpp"
#include "Sound/SoundApi.hpp"
#include "Sys/SysTicks.hpp"
#include "fixtures/Common/FatalErrors.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace MidiTests {

using Fixtures::FatalOf;

// What the voices asked of the device table, through fakes that stand in for its voice slots.
struct DeviceLog
{
    struct Play
    {
        const SoundEntry* entry;
        s32 left;
        s32 right;
        float ratio;
        s32 voice; // index of the voice record
        s32 loop;
        s32 priority;
        u64 time; // test clock at the start
        s32 handle;
    };

    std::vector<Play> plays;
    std::vector<s32> stops;                          // handles
    std::vector<std::pair<s32, s32>> volumes;        // handle, volume
    std::vector<std::pair<s32, float>> frequencies;  // handle, ratio (absolute)
    std::vector<std::pair<s32, float>> multiplied;   // handle, ratio (relative)
    std::set<s32> finished;                          // handles whose device voice has ended
    std::set<s32> gone;                              // handles that no longer name a voice
    s32 nextHandle = 0x100;
};

inline DeviceLog* sLog = nullptr;
inline u64 sNow = 0;
inline u64 sStepPerRead = 0;

inline u64 TestClock()
{
    const u64 now = sNow;
    sNow += sStepPerRead;
    return now;
}

inline void NoPause()
{
}

inline s32 FakePlayEx(const SoundEntry* entry, s32 left, s32 right, float ratio, MIDI_Channel* channel, s32 loop,
                      s32 priority)
{
    const s32 handle = sLog->nextHandle++;
    if (channel)
    {
        channel->mHandle = handle;
    }
    const s32 voice = channel ? static_cast<s32>(channel - sMidi_Channels_C14080) : -1;
    sLog->plays.push_back({entry, left, right, ratio, voice, loop, priority, sNow, handle});
    return 0;
}

inline s32 FakeStatus(s32 handle)
{
    return sLog->finished.count(handle) || sLog->gone.count(handle) ? 0 : 1;
}

inline s32 FakeStop(s32 handle)
{
    sLog->stops.push_back(handle);
    return 0;
}

inline s32 FakeSetVolume(s32 handle, s32 volume)
{
    if (sLog->gone.count(handle))
    {
        return -1;
    }
    sLog->volumes.emplace_back(handle, volume);
    return 0;
}

inline s32 FakeSetFrequency(s32 handle, float ratio)
{
    sLog->frequencies.emplace_back(handle, ratio);
    return 0;
}

inline s32 FakeMultiplyFrequency(s32 handle, float ratio)
{
    sLog->multiplied.emplace_back(handle, ratio);
    return 0;
}


// Puts the processor's variables in their start-up state.
inline void ResetSpuVars()
{
    std::memset(sMidi_Channels_C14080, 0, sizeof(sMidi_Channels_C14080));
    std::memset(sConvertedVagTable_BEF160, 0, sizeof(sConvertedVagTable_BEF160));
    std::memset(sVagCounts_BE6144, 0, sizeof(sVagCounts_BE6144));
    std::memset(sProgCounts_BDCD64, 0, sizeof(sProgCounts_BDCD64));
    for (auto& header : spVabHeaders_C13160)
    {
        header = nullptr;
    }
    for (auto& song : sMidiSeqSongs_C13400)
    {
        song = {};
    }
    sGlobalVolumeLevel_left_BD1CDC = 100;
    sGlobalVolumeLevel_right_BD1CDE = 100;
    sMidiTime_BD1CEC = 0;
    sMidi_WaitUntil_BD1CF0 = 0;
    sSoundDatIsNull_BD1CE8 = 1;
    sbDisableSeqs_BD1CE4 = 0;
    sLastTime_578E20 = -1;
    sControllerValue_BD1CFC = 0;
}

// The voices and their tables over fake device voices, on a test clock that starts at 1000 ms.
class MidiVoiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSavedApi = GetSoundAPI();
        sLog = &mLog;
        SoundApi& api = GetSoundAPI();
        api.mPlayEx = &FakePlayEx;
        api.mGetBufferStatus = &FakeStatus;
        api.mStopSampleAtIdx = &FakeStop;
        api.mBufferSetVolume = &FakeSetVolume;
        api.mBufferSetFrequency = &FakeSetFrequency;
        api.mBufferMultiplyFrequency = &FakeMultiplyFrequency;
        sNow = 1000;
        sStepPerRead = 0;
        Sys_SetTicksSource(&TestClock);
        MIDI_SetWaitPause(&NoPause);
        ResetSpuVars();
        sSoundDatIsNull_BD1CE8 = 0;
        sMidiTime_BD1CEC = 1000;
    }

    void TearDown() override
    {
        GetSoundAPI() = mSavedApi;
        sLog = nullptr;
        Sys_SetTicksSource(nullptr);
        MIDI_SetWaitPause(nullptr);
        ResetSpuVars();
    }

    // A tone of bank 0 answering every note, without envelope, for a bank of one sample.
    ConvertedTone& Tone(s32 program, s32 slot = 0, s32 bank = 0)
    {
        sVagCounts_BE6144[bank] = 1;
        ConvertedTone& tone = sConvertedVagTable_BEF160[bank][program][slot];
        tone = {};
        tone.mSustainLevel = 16;
        tone.mLowestNote = 0;
        tone.mHighestNote = 127;
        tone.mPitchBase = 60 * 256;
        tone.mVolume = 127;
        tone.mPriority = 64;
        tone.mProgram = static_cast<u8>(program);
        return tone;
    }

    // Moves the sequencer's clock and runs the envelopes once.
    void EnvelopesAt(s32 ms)
    {
        sMidiTime_BD1CEC = ms;
        MIDI_ADSR_Update_4FDCE0();
    }

    MIDI_Channel& Voice(s32 index) { return sMidi_Channels_C14080[index]; }

    DeviceLog mLog;
    SoundApi mSavedApi;
};

} // namespace MidiTests
