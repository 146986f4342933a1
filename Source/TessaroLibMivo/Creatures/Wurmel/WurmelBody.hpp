#pragma once

// What the crawler's motions, movement, senses and brains share: its two sizes' heights and line
// masks, the wall a block ahead, the next motion taken, and the hero it may not hurt. Only the
// crawler's own files include it.

#include "Creatures/BeastBody.hpp"
#include "Creatures/Wurmel/Wurmel.hpp"

#include "Core/ObjectIds.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"

namespace WurmelBody {

using namespace BeastBody;

// Line-type masks of the full-size plane; the half-size plane's are these shifted up by 4.
inline constexpr u32 kFloorMask = 0x01;
inline constexpr u32 kWallsMask = 0x06;
inline constexpr u32 kFloorsWallsCeilingsMask = 0x0F;
inline constexpr s32 kHalfPlaneShift = 4;

inline constexpr u8 kFloor = 0;
inline constexpr u8 kWallLeft = 1;
inline constexpr u8 kWallRight = 2;
inline constexpr u8 kFloorHalf = 4;
inline constexpr u8 kWallLeftHalf = 5;
inline constexpr u8 kWallRightHalf = 6;
inline constexpr u8 kPlatformFloor = 32;
inline constexpr u8 kPlatformFloorHalf = 36;

// The platform under it is searched for this far below its box.
inline constexpr s16 kPlatformProbe = 5;

// Sprite scale 1.0 or more.
inline bool FullSize(const Wurmel& wurmel)
{
    return FP_GreaterEqual(wurmel.mSpriteScale, FP(1));
}

// A length that the crawler's size picks between its two values.
inline FixedPoint BySize(const Wurmel& wurmel, s32 full, s32 half)
{
    return FP(FullSize(wurmel) ? full : half);
}

// A mask of the full-size plane's line types, moved to the crawler's plane.
inline u32 OnPlane(const Wurmel& wurmel, u32 fullSizeMask)
{
    return wurmel.mScale == 1 ? fullSizeMask : fullSizeMask << kHalfPlaneShift;
}

inline u32 FloorMask(const Wurmel& wurmel)
{
    return OnPlane(wurmel, kFloorMask);
}

inline bool IsFloorType(u8 type)
{
    return type == kFloor || type == kFloorHalf || type == kPlatformFloor || type == kPlatformFloorHalf;
}

// A crawl starts at a seventh of a block a frame.
inline FixedPoint CrawlStartSpeed(const Wurmel& wurmel)
{
    return FP_Divide(GridBlock(wurmel), FP(7));
}

// A wall within the signed distance, tested 10 units above the feet (5 at half size).
inline bool WallAt(Wurmel& wurmel, FixedPoint distance)
{
    return wurmel.WallHit_408750(BySize(wurmel, 10, 5), distance) != 0;
}

// A wall within one grid block ahead.
inline bool WallAhead(Wurmel& wurmel)
{
    return WallAt(wurmel, Ahead(wurmel, GridBlock(wurmel)));
}

inline bool OnFrame(const Wurmel& wurmel, s16 frame)
{
    return wurmel.mAnimation.mCurrentFrame == frame;
}

// The brain's next motion made current.
inline void TakeNextMotion(Wurmel& wurmel)
{
    wurmel.mCurrentMotion = wurmel.mNextMotion;
    wurmel.mNextMotion = -1;
}

// The living object an id names, or none (also for an id of another kind of object).
inline BaseZaduzGameObject* LivingById(s32 id)
{
    if (id == -1)
    {
        return nullptr;
    }
    return dynamic_cast<BaseZaduzGameObject*>(sObjectIds_5C1B70.Find_449CF0(id));
}

inline bool IsInvisible(const BaseZaduzGameObject& obj)
{
    return (obj.mLivingFlags & BaseZaduzGameObject::kInvisible) != 0;
}

// The active hero while he is invisible: nothing sees or hears him.
inline bool IsInvisibleHero(const BaseGameObject* obj)
{
    return obj && obj == sActiveHero_5C1B68 && IsInvisible(*sActiveHero_5C1B68);
}

// The object the id names is the active hero, and he cannot be hurt now or is invisible.
inline bool HeroOutOfReach(s32 id)
{
    Jex* hero = sActiveHero_5C1B68;
    return hero && id != -1 && hero->mObjectId == id && (hero->CantBeDamaged_44BAB0() || IsInvisible(*hero));
}

// A line search in the current path; true with the line and point on a hit.
inline bool LineHit(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, u32 mask, PathLine** line,
                    FixedPoint* hitX, FixedPoint* hitY)
{
    return RaycastCurrentPath(x1, y1, x2, y2, line, hitX, hitY, mask) != 0 && *line;
}

} // namespace WurmelBody
