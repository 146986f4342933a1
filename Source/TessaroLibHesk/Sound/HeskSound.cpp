#include "Sound/HeskSound.hpp"

#include "Map/HeskMap.hpp"
#include "Sound/HeskMusicController.hpp"

namespace Hesk {

void SND_Init_476E40()
{
}

void SND_Shutdown_476EC0()
{
}

s16 SND_SEQ_PlaySeq_4775A0(u16 /*sequenceId*/, s16 /*repeatCount*/, s16 /*restart*/)
{
    return 0;
}

void SsUtAllKeyOff_49EDE0(s32 /*mode*/)
{
}

void SND_Reset_476BA0()
{
}

void SND_Load_VABS_477040(SoundBlockInfo* /*banks*/, s32 /*reverb*/)
{
}

void SND_Load_Seqs_477AB0(OpenSeqHandle* /*sequences*/, const char* /*archiveName*/)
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
