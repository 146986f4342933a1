#pragma once

// Small questions every beast's motions and brains ask about its facing, frame and place, and its
// music requests; written once for all of them.

#include "Animation/Animation.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Grid.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Math/FixedPoint.hpp"
#include "Sound/MusicController.hpp"

#include <array>
#include <cstddef>

class PlatformBase;

namespace BeastBody {

using MusicTypes = MusicController::MusicTypes;

inline bool FacesLeft(const BaseAnimatedWithPhysicsGameObject& beast)
{
    return (beast.mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

inline bool AtLastFrame(const BaseAnimatedWithPhysicsGameObject& beast)
{
    return (beast.mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame) != 0;
}

inline FixedPoint GridBlock(const BaseAnimatedWithPhysicsGameObject& beast)
{
    return ScaleToGridSize_4498B0(beast.mSpriteScale);
}

// A forward speed or distance: negated while the beast faces left.
inline FixedPoint Ahead(const BaseAnimatedWithPhysicsGameObject& beast, FixedPoint v)
{
    return FacesLeft(beast) ? FP_Negate(v) : v;
}

inline s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

// a - b as the 32-bit frame counter wraps: a time restored from a save may lie anywhere.
inline s32 WrappingDifference(s32 a, s32 b)
{
    return static_cast<s32>(static_cast<u32>(a) - static_cast<u32>(b));
}

inline bool InOrNextToActiveCamera(const BaseAnimatedWithPhysicsGameObject& beast)
{
    return gMap_5C3030.GetDirection_4811A0(beast.mLevelId, beast.mPathId, beast.mPosX, beast.mPosY) !=
           CameraPos::eCamInvalid_m1;
}

inline bool InActiveCamera(const BaseAnimatedWithPhysicsGameObject& beast)
{
    return gMap_5C3030.Is_Point_In_Current_Camera_4810D0(beast.mLevelId, beast.mPathId, beast.mPosX, beast.mPosY, 0) !=
           0;
}

inline void RequestMusic(const BaseGameObject& beast, MusicTypes kind)
{
    MusicController::PlayMusic_47FD60(kind, &beast, 0, 0);
}

inline void RequestMusicNearby(const BaseAnimatedWithPhysicsGameObject& beast, MusicTypes kind)
{
    if (InOrNextToActiveCamera(beast))
    {
        RequestMusic(beast, kind);
    }
}

// v moved towards 0 by step (not negative), never past it: a falling body's sideways speed as the
// air slows it.
inline FixedPoint TowardsZero(FixedPoint v, FixedPoint step)
{
    if (FP_Greater(v, FixedPoint{}))
    {
        const FixedPoint slower = FP_Subtract(v, step);
        return FP_Less(slower, FixedPoint{}) ? FixedPoint{} : slower;
    }
    if (FP_Less(v, FixedPoint{}))
    {
        const FixedPoint slower = FP_Add(v, step);
        return FP_Greater(slower, FixedPoint{}) ? FixedPoint{} : slower;
    }
    return v;
}

// The platform the beast rides, or none (an id that names another kind of object is no platform).
PlatformBase* RiddenPlatform(const BaseZaduzGameObject& beast);
// Lets go of the platform the beast rides: true when there was one.
bool LeavePlatform(BaseZaduzGameObject& beast);

// The speed of the animation's current frame from a table, at the beast's scale and facing; a frame
// outside the table (a malformed animation) moves nothing.
template <std::size_t N>
FixedPoint FrameSpeed(const BaseAnimatedWithPhysicsGameObject& beast, const std::array<FixedPoint, N>& table)
{
    const s16 frame = beast.mAnimation.mCurrentFrame;
    if (frame < 0 || static_cast<std::size_t>(frame) >= N)
    {
        return FixedPoint{};
    }
    return Ahead(beast, FP_Multiply(beast.mSpriteScale, table[static_cast<std::size_t>(frame)]));
}

} // namespace BeastBody
