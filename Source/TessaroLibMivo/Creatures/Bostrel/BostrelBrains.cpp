#include "Creatures/Bostrel/Bostrel.hpp"

#include "Logging/Logging.hpp"

s16 Bostrel::Brain_0_Calm_WalkAround_440B40()
{
    NOT_IMPLEMENTED();
    return mBrainSubState;
}

s16 Bostrel::Brain_1_Panic_4412F0()
{
    NOT_IMPLEMENTED();
    return mBrainSubState;
}

s16 Bostrel::Brain_2_Slapped_441720()
{
    NOT_IMPLEMENTED();
    return mBrainSubState;
}

s16 Bostrel::Brain_3_PlayerControlled_441A30()
{
    NOT_IMPLEMENTED();
    return mBrainSubState;
}

s16 Bostrel::Brain_4_Death_442010()
{
    NOT_IMPLEMENTED();
    return mBrainSubState;
}

s16 Bostrel::Brain_5_WaitToSpawn_442490()
{
    NOT_IMPLEMENTED();
    return mBrainSubState;
}

s16 Bostrel::ShouldPanic_440200(s16 /*evenIfNotFacing*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

s32 Bostrel::IsLineOfSightBetween_4403B0(Bostrel* /*pBoss*/, BaseZaduzGameObject* /*pObj*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

void Bostrel::SpeakRandomish_4405D0()
{
    NOT_IMPLEMENTED();
}
