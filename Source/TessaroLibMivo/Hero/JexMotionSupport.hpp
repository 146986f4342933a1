#pragma once

// What the hero's motion handlers share across their source files: the controller words, the line
// and record tests, and the world queries that tolerate a world not loaded yet.

#include "Core/GameLists.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/DeathFadeOut.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Math/FixedPoint.hpp"
#include "Mechanisms/PlatformBase.hpp"

namespace JexMotionSupport {

using Cmd = InputCommands::Enum;

inline constexpr u8 kFloorFull = 0;
inline constexpr u8 kFloorHalf = 4;
inline constexpr u8 kWallLeftFull = 1;
inline constexpr u8 kWallRightFull = 2;
inline constexpr u8 kWallLeftHalf = 5;
inline constexpr u8 kWallRightHalf = 6;

// Field offsets of the hoist and edge records.
inline constexpr u8 kHoistKindOffset = 16;
inline constexpr u8 kHoistGrabOffset = 18;
inline constexpr u8 kHoistScaleOffset = 22;
inline constexpr u8 kEdgeGrabOffset = 16;
inline constexpr u8 kEdgeCanGrabOffset = 18;
inline constexpr u8 kEdgeScaleOffset = 20;
inline constexpr s16 kGrabEither = 2;
inline constexpr s16 kHoistOffScreen = 2;

inline bool IsFloorType(u8 type)
{
    return type == kFloorFull || type == kFloorHalf || type == PlatformBase::kFullScaleLineType ||
           type == PlatformBase::kHalfScaleLineType;
}

inline bool IsWallType(u8 type)
{
    return type == kWallLeftFull || type == kWallRightFull || type == kWallLeftHalf || type == kWallRightHalf;
}

inline u32 HeldWord()
{
    return Input().mPads[sCurrentControllerIndex_5C1BBE].mHeld;
}

inline u32 PressedWord()
{
    return Input().mPads[sCurrentControllerIndex_5C1BBE].mPressed;
}

inline u32 ReleasedWord()
{
    return Input().mPads[sCurrentControllerIndex_5C1BBE].mReleased;
}

inline bool Held(u32 bits)
{
    return (HeldWord() & bits) != 0;
}

inline s32 Raycast(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, PathLine** line, FixedPoint* hitX,
                   FixedPoint* hitY, u32 mask)
{
    if (!sCollisions_DArray_5C1128)
    {
        *line = nullptr;
        return 0;
    }
    return sCollisions_DArray_5C1128->Raycast_417A60(x1, y1, x2, y2, line, hitX, hitY, mask);
}

inline Path_TLV* TlvAt(s32 x1, s32 y1, s32 x2, s32 y2, TlvTypes type)
{
    if (!sPath_dword_BB47C0)
    {
        return nullptr;
    }
    return sPath_dword_BB47C0->TLV_Get_At_4DB4B0(static_cast<s16>(x1), static_cast<s16>(y1), static_cast<s16>(x2),
                                                 static_cast<s16>(y2), type);
}

inline Path_TLV* TlvAfter(Path_TLV* pAfter, FixedPoint x, FixedPoint y)
{
    if (!sPath_dword_BB47C0)
    {
        return nullptr;
    }
    return sPath_dword_BB47C0->TLV_Get_At_4DB290(pAfter, x, y, x, y);
}

inline s32 WholeCentre(s32 a, s32 b)
{
    return (a + b) / 2;
}

inline BaseGameObject* FindById(s32 id)
{
    return id == -1 ? nullptr : sObjectIds_5C1B70.Find_449CF0(id);
}

// A full-screen fade the hero keeps by id.
inline DeathFadeOut* FadeById(s32 id)
{
    return dynamic_cast<DeathFadeOut*>(FindById(id));
}

// A fade that was never made, or is gone, counts as done: nothing waits on it for ever.
inline bool FadeDone(const DeathFadeOut* fade)
{
    return !fade || fade->mDone;
}

} // namespace JexMotionSupport
