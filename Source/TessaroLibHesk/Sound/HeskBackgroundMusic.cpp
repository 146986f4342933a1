/*
 * Starts a repeating sequence from a one-shot object and records its id in a global, through which
 * the static play and stop work after the object is gone.
 */
#include "Sound/HeskBackgroundMusic.hpp"

#include "Map/HeskMap.hpp"
#include "Sound/HeskMusicController.hpp"
#include "Sound/HeskSound.hpp"

namespace Hesk {

namespace {

constexpr s16 kRepeatForEver = 0;

// Level -1, path 1, camera 10 starts no background sequence.
bool SilentMapPlace()
{
    return gMap_507BA8.mCurrentLevel == -1 && gMap_507BA8.mCurrentPath == 1 && gMap_507BA8.mCurrentCamera == 10;
}

} // namespace

void BackgroundMusic::ctor_476370(s16 musicId)
{
    ctor_487E10(1);
    mMusicId = musicId;
    // Until the first update records an id, play and stop do nothing.
    sBackgroundMusic_seq_id_4CFFF8 = -1;
}

void BackgroundMusic::VUpdate()
{
    if (mMusicId >= 0)
    {
        if (!SilentMapPlace())
        {
            SND_SEQ_PlaySeq_4775A0(static_cast<SeqId>(mMusicId), kRepeatForEver, 0);
        }
        // Recorded even where the start was skipped, so a later play call does start the sequence
        // there.
        sBackgroundMusic_seq_id_4CFFF8 = mMusicId;
    }
    SetDead();
}

void BackgroundMusic::Play_4762B0()
{
    if (sBackgroundMusic_seq_id_4CFFF8 >= 0)
    {
        SND_SEQ_PlaySeq_4775A0(static_cast<SeqId>(sBackgroundMusic_seq_id_4CFFF8), kRepeatForEver, 0);
    }
}

void BackgroundMusic::Stop_476290()
{
    if (sBackgroundMusic_seq_id_4CFFF8 >= 0)
    {
        SND_Seq_Stop_477A60(static_cast<SeqId>(sBackgroundMusic_seq_id_4CFFF8));
    }
}

} // namespace Hesk
