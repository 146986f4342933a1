#include "Sound/MusicController.hpp"

MusicController* pMusicController_5C3020 = nullptr;

s32 MusicController::Create_47FC40()
{
    return 0;
}

void MusicController::PlayMusic_47FD60(MusicTypes /*kind*/, const BaseGameObject* /*owner*/, s16 /*arg3*/, s8 /*arg4*/)
{
}
