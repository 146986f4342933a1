#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

// Starts the level's background loop on its first update and then ends; the row it started stays
// recorded, so that the loop can be stopped and restarted around pauses.
class BackgroundMusic : public BaseGameObject
{
public:
    void ctor_4CB110(s16 musicId);
    void vUpdate() override { Update_4CB1A0(); }
    void Update_4CB1A0();

    static void Stop_4CB000();
    static void Play_4CB030();

    s16 mMusicId = -1;
};

// The row last started, -1 none.
extern s16 sBackgroundMusic_seq_id_560F78;
