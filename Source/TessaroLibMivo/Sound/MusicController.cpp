#include "Sound/MusicController.hpp"

MusicController* pMusicController_5C3020 = nullptr;

s32 MusicController::Create_47FC40()
{
    return 0;
}
