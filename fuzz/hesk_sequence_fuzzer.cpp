// A sequence as the first game plays it: opened from a buffer of its exact length in the first
// game's processor variables, over a bank of plain, looping and enveloped tones, played for ever
// and ticked many times on a clock that steps 30 ms per tick, then closed. The device table's
// voices are stand-ins that only take the calls.

#include "FuzzSupport.hpp"

#include "Sound/HeskPsxSpuApiVars.hpp"
#include "Sound/MIDI_Channel.hpp"
#include "Sound/PsxSpuApiVars.hpp"
#include "Sound/Sequencer.hpp"
#include "Sound/Sound.hpp"
#include "Sound/SoundApi.hpp"
#include "Sys/SysTicks.hpp"

#include <cstring>
#include <vector>

namespace hesk_sequence_fuzzer {

namespace {

u64 sNow = 0;
s32 sNextHandle = 1;

u64 TestClock()
{
    return sNow;
}

s32 PlayVoice(const SoundEntry*, s32, s32, float, MIDI_Channel* channel, s32, s32)
{
    channel->mHandle = sNextHandle++;
    return 0;
}

s32 VoicePlaying(s32)
{
    return 1;
}

s32 TakeHandle(s32)
{
    return 0;
}

s32 TakeHandleAndValue(s32, s32)
{
    return 0;
}

s32 TakeHandleAndRatio(s32, float)
{
    return 0;
}

struct ToneShape
{
    u8 flags;
    u16 attack, decay, sustain, release;
};

// Each of programs 0..7 of bank 0 holds these three tones over every note: a plain one, a looping
// one with an envelope and a looping one without.
constexpr ToneShape kToneShapes[] = {{0, 0, 0, 16, 0}, {kToneLooping, 50, 200, 8, 400}, {kToneLooping, 0, 0, 16, 0}};

void MakeTones()
{
    Hesk::sHeskVagCounts[0] = 3;
    for (s32 program = 0; program < 8; ++program)
    {
        u8 sample = 0;
        for (const ToneShape& shape : kToneShapes)
        {
            ConvertedTone& tone = Hesk::sHeskConvertedVagTable[0][program][sample];
            tone = {};
            tone.mFlags = shape.flags;
            tone.mAttackTime = shape.attack;
            tone.mDecayTime = shape.decay;
            tone.mSustainLevel = shape.sustain;
            tone.mReleaseTime = shape.release;
            tone.mHighestNote = 127;
            tone.mPitchBase = 60 * 256;
            tone.mVolume = 100;
            tone.mPriority = static_cast<u8>(program);
            tone.mSampleIndex = sample++;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    Sys_SetTicksSource(&TestClock);
    SetSpuApiVars(&Hesk::gHeskPsxSpuApiVars);
    SoundApi& api = GetSoundAPI();
    api.mPlayEx = &PlayVoice;
    api.mGetBufferStatus = &VoicePlaying;
    api.mStopSampleAtIdx = &TakeHandle;
    api.mBufferSetVolume = &TakeHandleAndValue;
    api.mBufferSetFrequency = &TakeHandleAndRatio;
    Hesk::sHeskGlobalVolumeLevel_left = 127;
    Hesk::sHeskGlobalVolumeLevel_right = 127;
    Hesk::sHeskLastTime = -1;
    MakeTones();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<u8> bytes(data, data + size);
    Fuzz::RunOneInput([&] {
        const s16 number = SsSeqOpen_4FD6D0(bytes.empty() ? nullptr : bytes.data(), 0, static_cast<u32>(bytes.size()));
        if (number < 0)
        {
            return;
        }
        Hesk::sMidiTime_A89194 = static_cast<s32>(sNow);
        SsSeqPlay_4FD900(static_cast<u16>(number), 1, 0);
        for (s32 tick = 0; tick < 300; ++tick)
        {
            sNow += 30;
            SsSeqCalledTbyT_4FDC80();
        }
        SsSeqClose_4FD8D0(number);
    });
    std::memset(Hesk::sHeskMidi_Channels, 0, sizeof(Hesk::sHeskMidi_Channels));
    Hesk::sControllerValue_A8919C = 0;
    return 0;
}

} // namespace hesk_sequence_fuzzer
