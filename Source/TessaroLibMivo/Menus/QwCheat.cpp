#include "Menus/QwCheat.hpp"

#include "Game/GameMain.hpp"

s16 sQwCheat_FlyingEnabled_5C2C08 = 0;
s16 gInfiniteGrenades_5C1BDE = 0;
s16 sTweakX_5C1BD0 = 0;
s16 sTweakY_5C1BD4 = 0;

void QwCheat::ctor_4153C0()
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    mFlags.Set(kKeepOnDestroyAll);
    mFlags.Set(kUpdateDuringCameraSwap);
    SetType(MivoTypes::eDebugHelper_19);
    sCommandLine_QwCheatEnabled_5CA4B5 = 1;
}

void QwCheat::ClearProperties_415390()
{
}
