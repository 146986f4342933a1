/*
 * Requests one sequence on the first update and then marks its object dead; the row number lives
 * in a global, so the static stop and restart still work afterwards.
 */
#include "Sound/BackgroundMusic.hpp"

#include "Sound/GameSound.hpp"

s16 sBackgroundMusic_seq_id_560F78 = -1;

void BackgroundMusic::ctor_4CB110(s16 musicId)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    mMusicId = musicId;
    // Until the first update, this makes both static calls do nothing.
    sBackgroundMusic_seq_id_560F78 = -1;
}

void BackgroundMusic::Update_4CB1A0()
{
    if (mMusicId >= 0)
    {
        SND_SEQ_PlaySeq_4CA960(static_cast<u16>(mMusicId), 0, 0);
        sBackgroundMusic_seq_id_560F78 = mMusicId;
    }
    mFlags.Set(kDead);
}

void BackgroundMusic::Stop_4CB000()
{
    if (sBackgroundMusic_seq_id_560F78 >= 0)
    {
        SND_SEQ_Stop_4CAE60(static_cast<u16>(sBackgroundMusic_seq_id_560F78));
    }
}

void BackgroundMusic::Play_4CB030()
{
    if (sBackgroundMusic_seq_id_560F78 >= 0)
    {
        SND_SEQ_PlaySeq_4CA960(static_cast<u16>(sBackgroundMusic_seq_id_560F78), 0, 0);
    }
}
