#include "Sound/BackgroundMusic.hpp"

s16 sBackgroundMusic_seq_id_560F78 = -1;

void BackgroundMusic::ctor_4CB110(s16 musicId)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    mMusicId = musicId;
    sBackgroundMusic_seq_id_560F78 = -1;
}

void BackgroundMusic::Update_4CB1A0()
{
    // Nothing is played (no sequencer), so no row is recorded as started either.
    mFlags.Set(kDead);
}
