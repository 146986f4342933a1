// A sequence as the sound layer plays it: opened from a buffer of its exact length over a bank of
// tones answering every note, played for ever and ticked many times on a clock that steps 30 ms
// per tick (and 1 ms per read, so that note gaps end), then closed.

#include "FuzzSupport.hpp"

#include "Sound/MidiVoices.hpp"
#include "Sound/MivoPsxSpuApiVars.hpp"
#include "Sound/Sequencer.hpp"
#include "Sound/GameSound.hpp"
#include "Sys/SysTicks.hpp"

#include <cstring>
#include <vector>

namespace sequence_fuzzer {

namespace {

u64 sNow = 0;

u64 TestClock()
{
    return sNow++;
}

void NoPause()
{
}

// Programs 0..7 of bank 0: one plain tone, one with an envelope, one looping.
void MakeTones()
{
    sVagCounts_BE6144[0] = 3;
    for (s32 program = 0; program < 8; ++program)
    {
        for (s32 slot = 0; slot < 3; ++slot)
        {
            ConvertedTone& tone = sConvertedVagTable_BEF160[0][program][slot];
            tone = {};
            tone.mSustainLevel = slot == 1 ? 8 : 16;
            tone.mAttackTime = slot == 1 ? 50 : 0;
            tone.mDecayTime = slot == 1 ? 200 : 0;
            tone.mReleaseTime = slot == 1 ? 400 : 0;
            tone.mHighestNote = 127;
            tone.mPitchBase = 60 * 256;
            tone.mFlags = slot == 2 ? kToneLooping : 0;
            tone.mVolume = 100;
            tone.mPriority = static_cast<u8>(program);
            tone.mProgram = static_cast<u8>(program);
            tone.mSampleIndex = static_cast<u8>(slot);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    Sys_SetTicksSource(&TestClock);
    MIDI_SetWaitPause(&NoPause);
    SsSetMVol_4FC360(127, 127);
    sSoundDatIsNull_BD1CE8 = 0;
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
        sMidiTime_BD1CEC = static_cast<s32>(sNow);
        SsSeqPlay_4FD900(static_cast<u16>(number), 1, 0);
        for (s32 tick = 0; tick < 300; ++tick)
        {
            sNow += 30;
            SsSeqCalledTbyT_4FDC80();
        }
        SsSeqClose_4FD8D0(number);
    });
    std::memset(sMidi_Channels_C14080, 0, sizeof(sMidi_Channels_C14080));
    sMidi_WaitUntil_BD1CF0 = 0;
    sControllerValue_BD1CFC = 0;
    return 0;
}

} // namespace sequence_fuzzer
