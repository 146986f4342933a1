/*
 * Serves one shared table of two callbacks that do nothing.
 */
#include "Sound/SoundApi.hpp"

SoundApi& GetSoundAPI()
{
    static SoundApi sApi{&SND_SsQuit_4EFD50, &SND_Restart_4CB0E0};
    return sApi;
}

void SND_SsQuit_4EFD50()
{
}

void SND_Restart_4CB0E0()
{
}
