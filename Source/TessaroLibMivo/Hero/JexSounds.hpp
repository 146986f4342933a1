#pragma once

#include "Animation/Animation.hpp"
#include "Core/Types.hpp"

class BaseGameObject;
class BaseZaduzGameObject;

// The hero's and the workers' voices and body sounds, and the hero-and-worker frame commands.
// The sound tables behind them are not built yet: nothing sounds, each says so once.

// Volume 0 means the entry's default.
void Tallek_SFX_457EC0(s16 sound, s16 volume, s32 pitch, BaseZaduzGameObject* pOwner);
// The sound engine's result, 0 when nothing played.
s32 Environment_SFX_457A40(s16 sound, s32 volume, s32 minPitch, BaseZaduzGameObject* pOwner);

s32 Animation_OnFrame_Common_Null_455F40(BaseGameObject* pObj, s16* pData);
s32 Animation_OnFrame_Null_455F60(BaseGameObject* pObj, s16* pData);
s32 Animation_OnFrame_Jex_455F80(BaseGameObject* pObj, s16* pData);
s32 Animation_OnFrame_Common_4561B0(BaseGameObject* pObj, s16* pData);
s32 Animation_OnFrame_Common_434130(BaseGameObject* pObj, s16* pData);

// The hero-and-worker frame-command table: a frame names a command by its index.
extern const TFrameCallBackType kJex_Tallek_Anim_Frame_Fns[5];
