#include "Sound/HeskSound.hpp"

#include "Map/HeskMap.hpp"
#include "Sound/HeskMusicController.hpp"

// Interim bodies while the sound front is being built: nothing plays.

namespace Hesk {

void SND_Init_476E40()
{
}

void SND_Shutdown_476EC0()
{
}

void SND_Reset_476BA0()
{
}

void SND_Load_VABS_477040(SoundBlockInfo* /*banks*/, s32 /*reverb*/)
{
}

s16 SND_VAB_Load_476CB0(SoundBlockInfo* /*bank*/, s16 /*index*/)
{
    return 0;
}

void SsVabTransBody_49D3E0(const u8* /*body*/, u32 /*bodySize*/, s16 /*bankId*/)
{
}

void SND_Load_Seqs_477AB0(OpenSeqHandle* /*sequences*/, const char* /*archiveName*/)
{
}

s16 SND_SEQ_PlaySeq_4775A0(SeqId id, s16 repeatCount, s16 restart)
{
    if (SoundPlaySeqObserver observer = Sound_PlaySeqObserver())
    {
        observer(id, repeatCount, restart);
    }
    return 0;
}

s16 SND_SEQ_Play_477760(SeqId id, s16 repeatCount, s16 left, s16 right)
{
    if (SoundSequenceObserver observer = Sound_SequenceObserver())
    {
        observer(id, repeatCount, left, right);
    }
    return 0;
}

void SND_Seq_Stop_477A60(SeqId /*id*/)
{
}

void SND_SEQ_SetVol_477970(SeqId /*id*/, s16 /*left*/, s16 /*right*/)
{
}

bool SND_SsIsEos_DeInlined_477930(SeqId /*id*/)
{
    return false;
}

void SND_Stop_All_Seqs_4774D0()
{
}

void SND_Stop_Channels_Mask_4774A0(u32 /*mask*/)
{
}

void SsUtAllKeyOff_49EDE0(s32 /*mode*/)
{
}

void SND_StopAll_4762D0()
{
}

void SND_Restart_476340()
{
    MusicController::EnableMusic_443900(1);
    if (sBackgroundMusic_seq_id_4CFFF8 >= 0)
    {
        SND_SEQ_PlaySeq_4775A0(static_cast<u16>(sBackgroundMusic_seq_id_4CFFF8), 0, 0);
    }
    gMap_507BA8.Start_Sounds_For_Objects_In_Near_Cameras_4467D0();
}

} // namespace Hesk
