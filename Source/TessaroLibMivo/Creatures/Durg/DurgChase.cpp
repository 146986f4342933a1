#include "Creatures/Durg/Durg.hpp"

// The dog chasing. Not built yet: the brain keeps its sub-state and finds nothing.

s16 Durg::Brain_ChasingJex_2_4C0A00()
{
    return mBrainSubState;
}

BaseZaduzGameObject* Durg::FindTarget_4C33C0(s16 /*sentByGrox*/, s16 /*wide*/)
{
    return nullptr;
}

Bone* Durg::FindBone_4C25B0()
{
    return nullptr;
}

s16 Durg::HandleEnemyStopper_4C5340()
{
    return 0;
}
