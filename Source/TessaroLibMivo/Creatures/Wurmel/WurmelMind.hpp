#pragma once

// What the crawler's three brains share beyond its body: blocks, the music each sub-state asks for,
// the turn, the ledge it aims at, the strike's conditions and the anger it is woken or calmed to.
// Only the crawler's brain files include it.

#include "Creatures/Wurmel/WurmelBody.hpp"

#include "Map/PathRecordField.hpp"

namespace WurmelMind {

using namespace WurmelBody;

// The hero's motion while he hangs from a ledge.
inline constexpr s16 kHeroLedgeHang = 67;
// The hoist record's edge field: 0 usable while facing left.
inline constexpr s32 kHoistEdgeField = 18;

// Integer world unit of a position.
inline s32 Whole(FixedPoint v)
{
    return FP_GetExponent(v);
}

inline FixedPoint Blocks(const Wurmel& wurmel, s32 count)
{
    return GridBlock(wurmel) * FP_FromInteger(count);
}

inline bool Idle(const Wurmel& wurmel)
{
    return wurmel.mCurrentMotion == Wurmel::eIdle_3;
}

inline bool Crawling(const Wurmel& wurmel)
{
    return wurmel.mCurrentMotion == Wurmel::eCrawl_4;
}

inline bool Turning(const Wurmel& wurmel)
{
    return wurmel.mCurrentMotion == Wurmel::eTurnAround_6 || wurmel.mCurrentMotion == Wurmel::eTurnWhileCrawling_7;
}

inline bool Alive(const BaseZaduzGameObject& obj)
{
    return FP_Greater(obj.mHealth, FixedPoint{});
}

// The music kind of a sub-state while the crawler is in the active camera, none outside it.
inline void AskMusic(const Wurmel& wurmel, MusicTypes kind)
{
    RequestMusic(wurmel, InActiveCamera(wurmel) ? kind : MusicTypes::eNone_0);
}

// The turn toward the other side: a crawl turns as it crawls, an idle crawler on the spot.
inline void TurnNow(Wurmel& wurmel)
{
    if (wurmel.mCurrentMotion == Wurmel::eCrawl_4)
    {
        wurmel.mCurrentMotion = Wurmel::eTurnWhileCrawling_7;
    }
    else if (wurmel.mCurrentMotion == Wurmel::eIdle_3)
    {
        wurmel.mCurrentMotion = Wurmel::eTurnAround_6;
    }
}

// A turn asked of the next motion: while crawling, or from idle.
inline void AskTurn(Wurmel& wurmel)
{
    wurmel.mNextMotion = Crawling(wurmel) ? Wurmel::eTurnWhileCrawling_7 : Wurmel::eTurnAround_6;
}

// x in front of the crawler.
inline bool InFront(const Wurmel& wurmel, s32 x)
{
    const s32 own = Whole(wurmel.mPosX);
    return FacesLeft(wurmel) ? x < own : x > own;
}

// The ledge the climb aims at, from its hoist record, at the given inset.
inline void AimAtLedge(Wurmel& wurmel, const Path_TLV& hoist, s16 inset)
{
    wurmel.mHoistX = static_cast<s16>(hoist.mTopLeft.x + inset);
    wurmel.mHoistY = hoist.mTopLeft.y;
}

// The inset of the ledge point: 12 at full size, 6 at half.
inline s16 LedgeInset(const Wurmel& wurmel)
{
    return FullSize(wurmel) ? 12 : 6;
}

inline void AimAtLedge(Wurmel& wurmel, const Path_TLV& hoist)
{
    AimAtLedge(wurmel, hoist, LedgeInset(wurmel));
}

// The ledge point ahead of the crawler or at its x.
inline bool LedgeAheadOrAt(const Wurmel& wurmel)
{
    const s32 x = Whole(wurmel.mPosX);
    return FacesLeft(wurmel) ? wurmel.mHoistX <= x : wurmel.mHoistX >= x;
}

// Facing a ledge it aims at: the climb starts (the result) once idle and facing it; otherwise it turns.
inline s16 FaceLedge(Wurmel& wurmel, s16 facing, s16 climbing)
{
    if (!Idle(wurmel))
    {
        return facing;
    }
    if (LedgeAheadOrAt(wurmel))
    {
        wurmel.mNextMotion = Wurmel::eRaiseHead_11;
        return climbing;
    }
    wurmel.mCurrentMotion = Wurmel::eTurnAround_6;
    return facing;
}

// A wall between the crawler and the object.
inline bool WallToward(Wurmel& wurmel, const BaseAnimatedWithPhysicsGameObject& obj)
{
    return WallAt(wurmel, obj.mPosX - wurmel.mPosX);
}

// A wall one grid block toward the left or the right, whatever the facing.
inline bool WallToSide(Wurmel& wurmel, bool left)
{
    const FixedPoint block = GridBlock(wurmel);
    return WallAt(wurmel, left ? FP_Negate(block) : block);
}

inline void SetBlockedLeft(Wurmel& wurmel, bool left)
{
    if (left)
    {
        wurmel.mWurmelFlags |= Wurmel::kBlockedLeft;
    }
    else
    {
        wurmel.mWurmelFlags &= static_cast<u16>(~Wurmel::kBlockedLeft);
    }
}

inline bool BlockedLeft(const Wurmel& wurmel)
{
    return (wurmel.mWurmelFlags & Wurmel::kBlockedLeft) != 0;
}

// The anger between waking and attacking, that a roused crawler is brought up to or a chase ends on.
inline s16 RousedAnger(const Wurmel& wurmel)
{
    const s32 wake = wurmel.mAngerToWake;
    return static_cast<s16>(wake + (wurmel.mAttackAnger - wake) / 2);
}

inline void RaiseAngerTo(Wurmel& wurmel, s16 anger)
{
    if (wurmel.mAnger < anger)
    {
        wurmel.mAnger = anger;
    }
}

// The strike's conditions on the object within the blocks: on its level (when asked), the same size,
// in front, no wall between, and nobody holding the claim.
inline bool CanStrike(Wurmel& wurmel, BaseAnimatedWithPhysicsGameObject& obj, s32 blocks, bool sameLevel)
{
    return (!sameLevel || wurmel.vOnSameYLevel(&obj)) && wurmel.vIsObjNearby(Blocks(wurmel, blocks), &obj) &&
           FP_Equal(obj.mSpriteScale, wurmel.mSpriteScale) && wurmel.vIsFacingMe(&obj) && !WallToward(wurmel, obj) &&
           wurmel.GotNoTarget_42CFA0();
}

// The strike begins: the claim taken and the tongue's throw asked for.
inline void Strike(Wurmel& wurmel)
{
    wurmel.SetTarget_42CF50();
    wurmel.mNextMotion = Wurmel::eExtendTongue_14;
}

// The random byte drawn now, masked.
inline s32 Draw(s32 mask)
{
    const s32 r = Wurmel::NextRandom();
    return r & mask;
}

} // namespace WurmelMind
