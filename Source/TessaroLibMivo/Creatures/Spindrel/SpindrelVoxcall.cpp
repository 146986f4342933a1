// The web spinner's hisses, its voice words, and the controls of a possessed one.
#include "Creatures/Spindrel/Spindrel.hpp"

#include "Logging/Logging.hpp"

// Not built yet: a possessed Spindrel can be neither steered nor released.
s16 Spindrel::NextPlayerInputMotion_4894C0()
{
    NOT_IMPLEMENTED();
    return 0;
}

// Not built yet: it keeps walking.
void Spindrel::HandleStopWalking_48A720()
{
    NOT_IMPLEMENTED();
}

// Not built yet: it keeps running.
void Spindrel::HandleInputRunning_48ADB0()
{
    NOT_IMPLEMENTED();
}

// Not built yet: no greeting is taken.
s16 Spindrel::CanIAcceptAVoxcallCommand_489160()
{
    NOT_IMPLEMENTED();
    return 0;
}

// Not built yet: nothing new is heard.
s16 Spindrel::LastSpeak_489040()
{
    NOT_IMPLEMENTED();
    return -2;
}

// Not built yet: a Spindrel in one of these motions stands as it is.

void Spindrel::M_VoxcallBegin_20_48C010()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_PreHiss_21_48C180()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Hiss1_22_48C3E0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Hiss2_23_48C600()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Empty_24_48C680()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_AllOYaVoxcallBegin_25_48C6A0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Hiss3_26_48C6F0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_PostHiss_27_48C780()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_VoxcallEnd_28_48C8B0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_GetDepossessedBegin_29_48D9D0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_GetDepossessedEnd_30_48DB50()
{
    NOT_IMPLEMENTED();
}
