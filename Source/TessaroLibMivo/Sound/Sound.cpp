/*
 * Runs the sequencer tick, sound start-up and the key-off of the MIDI voices; much of the
 * remaining sound layer is empty bodies or fixed results. The tick limits its own rate, parses the
 * playing sequences and then updates the envelopes, with its state held behind GetSpuApiVars.
 */
#include "Sound/Sound.hpp"

#include "Sound/MidiVoices.hpp"
#include "Sound/PsxSpuApiVars.hpp"
#include "Sound/Sequencer.hpp"
#include "Sys/SysTicks.hpp"

OpenSeqHandle sMivoSeqTable[kMivoSeqTableRows + 1] = {};

namespace {
SoundTickObserver sTickObserver = nullptr;
SoundNoteObserver sNoteObserver = nullptr;
} // namespace

void Sound_SetTickObserverForTests(SoundTickObserver observer)
{
    sTickObserver = observer;
}

void Sound_SetNoteObserverForTests(SoundNoteObserver observer)
{
    sNoteObserver = observer;
}

void SND_Init_4CA1F0()
{
    // The game sound layer's own set-up (master volumes, the open-sequence map) comes with it.
    SSInit_4FC230();
    SpuInitHot_4FC320();
}

void SND_Shutdown_4CA280()
{
}

void SND_Init_Ambiance_4CB480()
{
}

void SND_Reset_Ambiance_4CB4B0()
{
}

void SND_StopAll_4CB060()
{
}

bool SND_Seq_Table_Valid_4CAFE0()
{
    return false;
}

void SsSeqCalledTbyT_4FDC80()
{
    // Placed ahead of both early returns, so the observer also sees ticks that do nothing.
    if (sTickObserver)
    {
        sTickObserver();
    }
    IPsxSpuApiVars& vars = GetSpuApiVars();
    if (vars.sbDisableSeqs())
    {
        return;
    }
    // The live clock, not the recorded one: music timing is not part of a recording.
    vars.sMidiTime() = static_cast<s32>(Sys_GetTicks());
    const s32 lastTime = vars.sLastTime();
    // Unsigned subtraction stays right when the clock passes the signed limit: from 0x7FFFFFFF to
    // 0x80000001 is 2 ms.
    const auto sinceLast = static_cast<s32>(static_cast<u32>(vars.sMidiTime()) - static_cast<u32>(lastTime));
    // A last time of -1 lets the tick through whatever the clock says.
    if (lastTime != -1 && sinceLast < kSeqTickMinimumMs)
    {
        return;
    }
    // Stored only when a tick runs, so short intervals add up: with calls 10 ms apart and a 30 ms
    // minimum, every third one passes.
    vars.sLastTime() = vars.sMidiTime();
    for (s32 i = 0; i < kSeqParsedCount; ++i)
    {
        const MIDI_SeqSong& song = vars.sMidiSeqSongs(i);
        if (song.mReadPos && song.mPlayState == kSeqPlaying)
        {
            vars.MIDI_ParseMidiMessage(i);
        }
    }
    MIDI_ADSR_Update_4FDCE0();
}

void Start_Sounds_for_TLV_4CB530(CameraPos /*pos*/, Path_TLV* /*pTlv*/)
{
}

void SsUtAllKeyOff_4FDFE0(s32 /*mode*/)
{
    IPsxSpuApiVars& vars = GetSpuApiVars();
    for (s32 voice = kMidiVoiceCount - 1; voice >= 0; --voice)
    {
        vars.SsUtKeyOffV(voice);
    }
}

u32 SND_4CA5D0(s32 vab, s32 program, s32 note, s16 volume, s16 pitchMin, s16 pitchMax)
{
    if (sNoteObserver)
    {
        sNoteObserver(vab, program, note, volume, pitchMin, pitchMax);
    }
    return 0;
}

void SND_Stop_Channels_Mask_4CA810(u32 /*mask*/)
{
}

void SND_Reset_4C9FB0()
{
}

void SND_Load_VABS_4CA350(SoundBlockInfo* /*banks*/, s32 /*reverb*/)
{
}

void SND_Load_Seqs_4CAED0(OpenSeqHandle* /*table*/, const char* /*archiveName*/)
{
}

s32 SFX_Play_46FBA0(SoundEffect /*id*/, s16 /*volume*/, s32 /*pitch*/, FixedPoint /*scale*/)
{
    return 0;
}
