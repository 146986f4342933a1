#pragma once

// What the dog's motions and its movement steps share: small questions about the dog's facing,
// frame and place, and its music requests. Only the dog's own files include it.

#include "Creatures/Durg/Durg.hpp"

#include "Core/Grid.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Math/FixedPoint.hpp"
#include "Sound/MusicController.hpp"

#include <array>
#include <cstddef>

namespace DurgBody {

using MusicTypes = MusicController::MusicTypes;

// Heights at full size; the sprite scale shrinks them.
inline constexpr s32 kWallProbeHeight = 20;
// The fall slow-down a fall starts with: 0.3.
inline constexpr FixedPoint kFallSlowdown = FP_FromRaw(19660);
// Walking looks two blocks ahead (18 frames of its speed); everything else four frames.
inline constexpr s32 kWalkLookAhead = 18;
inline constexpr s32 kLookAhead = 4;
// The first speed of a walk and of a run: a ninth and a third of a block.
inline constexpr s32 kWalkSpeedDivisor = 9;
inline constexpr s32 kRunSpeedDivisor = 3;

inline bool FacesLeft(const Durg& dog)
{
    return (dog.mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

inline bool AtLastFrame(const Durg& dog)
{
    return (dog.mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame) != 0;
}

inline FixedPoint GridBlock(const Durg& dog)
{
    return ScaleToGridSize_4498B0(dog.mSpriteScale);
}

// A forward speed or distance: negated while the dog faces left.
inline FixedPoint Ahead(const Durg& dog, FixedPoint v)
{
    return FacesLeft(dog) ? FP_Negate(v) : v;
}

inline s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

inline bool InOrNextToActiveCamera(const Durg& dog)
{
    return gMap_5C3030.GetDirection_4811A0(dog.mLevelId, dog.mPathId, dog.mPosX, dog.mPosY) !=
           CameraPos::eCamInvalid_m1;
}

inline bool InActiveCamera(const Durg& dog)
{
    return gMap_5C3030.Is_Point_In_Current_Camera_4810D0(dog.mLevelId, dog.mPathId, dog.mPosX, dog.mPosY, 0) != 0;
}

inline void RequestMusic(const Durg& dog, MusicTypes kind)
{
    MusicController::PlayMusic_47FD60(kind, &dog, 0, 0);
}

inline void RequestMusicNearby(const Durg& dog, MusicTypes kind)
{
    if (InOrNextToActiveCamera(dog))
    {
        RequestMusic(dog, kind);
    }
}

// The speed of the animation's current frame from a table, at the dog's scale and facing; a frame
// outside the table (a malformed animation) moves nothing.
template <std::size_t N>
FixedPoint FrameSpeed(const Durg& dog, const std::array<FixedPoint, N>& table)
{
    const s16 frame = dog.mAnimation.mCurrentFrame;
    if (frame < 0 || static_cast<std::size_t>(frame) >= N)
    {
        return FixedPoint{};
    }
    return Ahead(dog, FP_Multiply(dog.mSpriteScale, table[static_cast<std::size_t>(frame)]));
}

} // namespace DurgBody
