#pragma once

#include "Animation/Animation.hpp"
#include "Core/Types.hpp"

class BaseGameObject;

// Frame commands shared by several classes, and the tables of the classes whose own commands live
// with their creatures. A command's parameter word holds an x and a y offset (unscaled pixels) from
// its owner's position; each command returns the parameter words it consumed.

// Where something stepped, for the small critters: two sets of points, filled one at a time. The
// main loop switches sets and clears the new one each frame; the critters read the other.
struct Quibb_Step_Watch_Point
{
    u16 x;
    u16 y;
};
inline constexpr s32 kStepWatchSets = 2;
inline constexpr s32 kStepWatchPointsPerSet = 5;
extern Quibb_Step_Watch_Point sQuibb_Step_Watch_Points_5C1B28[kStepWatchSets][kStepWatchPointsPerSet];
extern u8 sQuibb_Step_Watch_Points_Count_5BD4DC[kStepWatchSets];
// The set being filled; an index outside the sets records nothing.
extern s16 sQuibb_Step_Watch_Points_Idx_5C1C08;
// The one writer of footstep points, for every creature that steps: a sixth point in a frame is
// dropped.
void Quibb_Step_Watch_Point_Add(u16 x, u16 y);

// Do nothing; skip the parameter word.
s32 Animation_OnFrame_Common_Null_455F40(BaseGameObject* pObj, s16* pData);
s32 Animation_OnFrame_Null_455F60(BaseGameObject* pObj, s16* pData);
// Footstep: a step-watch point when the owner stands on a line, and dust under the active hero.
s32 Animation_OnFrame_Common_4561B0(BaseGameObject* pObj, s16* pData);
// A puff of vapour from a living owner; the hero and the workers never carry it (fatal).
s32 Animation_OnFrame_Common_434130(BaseGameObject* pObj, s16* pData);

// The guard's shot from the muzzle at the word's two offsets (unscaled, x toward the facing): a
// bullet reaching 640 ahead, the flash, the gunshot and, at full size, a spent case; nothing while
// the shooter's update is delayed.
s32 Animation_OnFrame_Grox_4C0600(BaseGameObject* pObj, s16* pData);
// The crawler's own command belongs to that creature, which is not built yet: it says so and skips
// its word.
s32 Animation_OnFrame_Wurmel_449A60(BaseGameObject* pObj, s16* pData);

extern const TFrameCallBackType kGrox_Anim_Frame_Fns[4];
extern const TFrameCallBackType kFlyingGrox_Anim_Frame_Fns[3];
extern const TFrameCallBackType kWurmel_Anim_Frame_Fns[3];
