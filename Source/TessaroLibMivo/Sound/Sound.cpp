#include "Sound/Sound.hpp"

#include "Sound/SoundApi.hpp"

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
    // Until the banks and the sequencer exist, start-up only brings the device up, as the
    // sequencer's start-up would.
    GetSoundAPI().mCreateDS(22050, 16, 1);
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
    if (sTickObserver)
    {
        sTickObserver();
    }
}

void Start_Sounds_for_TLV_4CB530(CameraPos /*pos*/, Path_TLV* /*pTlv*/)
{
}

void SsUtAllKeyOff_4FDFE0(s32 /*mode*/)
{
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
