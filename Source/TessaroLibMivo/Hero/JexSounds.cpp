#include "Hero/JexSounds.hpp"

#include "Logging/Logging.hpp"

void Tallek_SFX_457EC0(s16 /*sound*/, s16 /*volume*/, s32 /*pitch*/, BaseZaduzGameObject* /*pOwner*/)
{
    NOT_IMPLEMENTED();
}

s32 Environment_SFX_457A40(s16 /*sound*/, s32 /*volume*/, s32 /*minPitch*/, BaseZaduzGameObject* /*pOwner*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

// A command word is one parameter word long; the two null commands skip it.
s32 Animation_OnFrame_Common_Null_455F40(BaseGameObject* /*pObj*/, s16* /*pData*/)
{
    return 1;
}

s32 Animation_OnFrame_Null_455F60(BaseGameObject* /*pObj*/, s16* /*pData*/)
{
    return 1;
}

s32 Animation_OnFrame_Jex_455F80(BaseGameObject* /*pObj*/, s16* /*pData*/)
{
    NOT_IMPLEMENTED();
    return 1;
}

s32 Animation_OnFrame_Common_4561B0(BaseGameObject* /*pObj*/, s16* /*pData*/)
{
    NOT_IMPLEMENTED();
    return 1;
}

s32 Animation_OnFrame_Common_434130(BaseGameObject* /*pObj*/, s16* /*pData*/)
{
    NOT_IMPLEMENTED();
    return 1;
}

const TFrameCallBackType kJex_Tallek_Anim_Frame_Fns[5] = {
    Animation_OnFrame_Common_Null_455F40, Animation_OnFrame_Null_455F60, Animation_OnFrame_Jex_455F80,
    Animation_OnFrame_Common_4561B0,      Animation_OnFrame_Common_434130,
};
