/*
 * Answers what a guard can see and hear and what stands in its way. Many of the queries start from
 * ControlledLiving and give a negative answer when there is no such character. Sight goes through
 * SeesControlledCommon, which SightingTest narrows further for the situation the guard is in. The
 * queries are repeatable except for two side effects: mLastSightWall remembers the wall that last
 * blocked the ray, and TurnPastCheck flips the guard when it returns true.
 */
#include "Creatures/Grox/Grox.hpp"

#include "Core/Grid.hpp"
#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Hazards/Bullet.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"

namespace {

constexpr s16 kTurnMotion = 5;
// IsFacingEffectiveLeft_4BB780 changes its answer after this frame, so from 5 on, while
// TurnPastCheck acts on frame 4 itself and thus just before that.
constexpr s16 kPastFrameOfTurn = 4;
constexpr s16 kTurnPastFrame = 4;
// Rays between two figures start this far above their feet.
constexpr s32 kEyeHeight = 25;
// Wall lines (types 1 and 2, and 5 and 6 on the half-size plane).
constexpr u32 kFullScaleWalls = 6;
// The masks hold one bit per line type: bits 1 and 2 make 2 + 4 = 6, bits 5 and 6 make 32 + 64 =
// 96.
constexpr u32 kHalfScaleWalls = 96;
// The layers of a character inside a well.
constexpr s16 kWellLayerBack = 3;
constexpr s16 kWellLayerFront = 22;
// Enemy stopper: the direction it stops and its switch.
constexpr s32 kStopperDirection = 16;
constexpr s32 kStopperSwitch = 18;
constexpr s16 kStopsLeft = 0;
constexpr s16 kStopsRight = 1;
constexpr s16 kStopsBoth = 2;

bool FacingLeft(const BaseAnimatedWithPhysicsGameObject* pObj)
{
    return (pObj->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

bool IsAnimated(const BaseGameObject* pObj)
{
    return pObj && pObj->mFlags.Get(BaseGameObject::kIsAnimatedObject);
}

// The stand-in that the hero pointer holds in a level without him is no hero either.
bool HeroPresent()
{
    return sActiveHero_5C1B68 != nullptr && sActiveHero_5C1B68 != spJex_554D5C;
}

bool NoReset()
{
    return Event_Get_422C00(kEventResetting) == nullptr;
}

} // namespace

// The flag test is what the static_cast relies on. Callers have to expect null unless
// PerceptionPossible has just returned true.
BaseZaduzGameObject* Grox::ControlledLiving()
{
    BaseGameObject* pControlled = sControlledCharacter_5C1B8C;
    if (!pControlled || !pControlled->mFlags.Get(BaseGameObject::kIsZaduzObject))
    {
        return nullptr;
    }
    return static_cast<BaseZaduzGameObject*>(pControlled);
}

bool Grox::PerceptionPossible()
{
    return ControlledLiving() != nullptr && HeroPresent();
}

// Passes 0 as the last argument, where the listening code passes 1 for its widened view.
bool Grox::InViewOf(BaseAnimatedWithPhysicsGameObject* pObj)
{
    return gMap_5C3030.Is_Point_In_Current_Camera_4810D0(pObj->mLevelId, pObj->mPathId, pObj->mPosX, pObj->mPosY, 0) !=
           0;
}

bool Grox::InView()
{
    return InViewOf(this);
}

// Two independent ways of being hidden: standing in an invisible zone, or carrying the kInvisible
// flag.
bool Grox::IsUnseen(BaseZaduzGameObject* pObj)
{
    return BaseZaduzGameObject::IsInInvisibleZone_425710(pObj) || (pObj->mLivingFlags & kInvisible);
}

bool Grox::IsHeroDead()
{
    return HeroPresent() && FP_LessEqual(sActiveHero_5C1B68->mHealth, FixedPoint{});
}

// The flip flag still shows the old side late in a turn, so from frame 5 of the turning motion the
// opposite side is reported.
bool Grox::IsFacingEffectiveLeft_4BB780()
{
    const bool left = FacingLeft(this);
    if (mCurrentMotion == kTurnMotion && mAnimation.mCurrentFrame > kPastFrameOfTurn)
    {
        return !left;
    }
    return left;
}

// Reports whether a wall line crosses the sight line between the two figures; with no collision
// lines loaded nothing blocks it. pLastWall may be null. If given, it is both read as the first
// line to try and replaced when the full raycast hits another one.
bool Grox::IsWallBetween_4BB8B0(BaseAnimatedWithPhysicsGameObject* pGuard, BaseAnimatedWithPhysicsGameObject* pOther,
                                PathLine** pLastWall)
{
    Collisions* lines = sCollisions_DArray_5C1128;
    if (!lines)
    {
        return false;
    }
    PSX_RECT guardRect{};
    pGuard->BoundingRect(&guardRect, 1);
    PSX_RECT otherRect{};
    pOther->BoundingRect(&otherRect, 1);

    // In these rectangles h is the bottom edge and y grows downwards, so a figure whose feet are
    // at 300 is sighted at 275.
    const FixedPoint y1 = FP_FromInteger(guardRect.h - kEyeHeight);
    const FixedPoint y2 = FP_FromInteger(otherRect.h - kEyeHeight);
    const u32 mask = pGuard->mScale == 1 ? kFullScaleWalls : kHalfScaleWalls;
    // Only whether something is hit matters, and the line tried alone answers that exactly when
    // the segment meets it; it is read only if it is one of the current set's slots.
    if (pLastWall && lines->RayMeetsSlot(*pLastWall, pGuard->mPosX, y1, pOther->mPosX, y2, mask))
    {
        return true;
    }
    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    const bool hit = lines->Raycast_417A60(pGuard->mPosX, y1, pOther->mPosX, y2, &pLine, &hitX, &hitY, mask) != 0;
    if (hit && pLastWall)
    {
        *pLastWall = pLine;
    }
    return hit;
}

// Cover is tested at the top edge of the object's bounding rectangle.
bool Grox::InZCover_4BB7C0(BaseAnimatedWithPhysicsGameObject* pObj)
{
    PSX_RECT rect{};
    pObj->vGetBoundingRect(&rect, 1);
    return Bullet_InZCover(pObj->mPosX, FP_FromInteger(rect.y), rect);
}

bool Grox::RenderLayerIs_4BBBC0(BaseAnimatedWithPhysicsGameObject* pObj)
{
    const s16 layer = pObj->mAnimation.mRenderLayer;
    return layer == kWellLayerBack || layer == kWellLayerFront;
}

// The common part of the sighting rows. withView also demands that the guard itself is in the
// current camera, and withBossTest makes a controlled Bostrel count as not seen. A level reset in
// progress blocks sight in either case.
bool Grox::SeesControlledCommon(bool withView, bool withBossTest)
{
    BaseZaduzGameObject* pC = ControlledLiving();
    if (!pC || !HeroPresent())
    {
        return false;
    }
    if (withBossTest && pC->Type() == MivoTypes::eBostrel_67)
    {
        return false;
    }
    if (!NoReset() || (withView && !InView()))
    {
        return false;
    }
    // The costly tests last, all pure queries: the ray, which with its kept wall is mostly one line's
    // test and is what hides a hero most often, before the record walk of the invisible zones. The
    // kept wall is only where the ray looks first, never its answer.
    return vOnSameYLevel(pC) && vIsFacingMe(pC) && !IsWallBetween_4BB8B0(this, pC, &mLastSightWall) && !IsUnseen(pC);
}

// Needs both the guard's own setting and a controlled character that is a Grox; for other
// characters the setting has no effect here.
bool Grox::IgnoresControlledGuard()
{
    BaseZaduzGameObject* pC = ControlledLiving();
    return pC && mIgnorePossessedGrox != 0 && pC->Type() == MivoTypes::eGrox_125;
}

// The rows differ in what they add to the common test. eGetAlerted is stricter than
// IgnoresControlledGuard, as a controlled Grox or the setting alone is enough to refuse. eInactive
// drops the camera test but wants the character within one grid block, and eShootingAfterBurst is
// the row that also accepts a controlled Bostrel.
bool Grox::SightingTest(SightingRow row)
{
    BaseZaduzGameObject* pC = ControlledLiving();
    if (!pC)
    {
        return false;
    }
    switch (row)
    {
        case SightingRow::eIdleOrWalking:
            return SeesControlledCommon(true, true) && !IgnoresControlledGuard() && !IsJexEnteringDoor_4BB990(pC);
        case SightingRow::ePaused:
            return SeesControlledCommon(true, true) && !IgnoresControlledGuard();
        case SightingRow::eGetAlerted:
            return SeesControlledCommon(true, true) && pC->Type() != MivoTypes::eGrox_125 && mIgnorePossessedGrox == 0 &&
                   !IsJexEnteringDoor_4BB990(pC);
        case SightingRow::eChasing:
            return SeesControlledCommon(true, true) && !RenderLayerIs_4BBBC0(pC);
        case SightingRow::eInactive:
            return SeesControlledCommon(false, true) &&
                   vIsObjNearby(ScaleToGridSize_4498B0(mSpriteScale), pC) != 0;
        case SightingRow::ePanicRunning:
            return SeesControlledCommon(true, true);
        case SightingRow::eShootingAfterBurst:
            return SeesControlledCommon(true, false);
    }
    return false;
}

// Only shots by the controlled character count, so guards do not react here to each other's fire.
// Shooter and listener must share a sprite scale and both be in the current camera.
bool Grox::ShotHeard()
{
    if (!PerceptionPossible())
    {
        return false;
    }
    BaseGameObject* pShooter = Event_Get_422C00(kEventShooting);
    if (!IsAnimated(pShooter) || pShooter != ControlledLiving())
    {
        return false;
    }
    auto* pB = static_cast<BaseAnimatedWithPhysicsGameObject*>(pShooter);
    return pB->mSpriteScale == mSpriteScale && InViewOf(pB) && InView() && NoReset();
}

// Returns whoever raised the sound, or null. A suspicious noise takes precedence, and the speaking
// event is looked up only when there is none. The guard never reacts to itself.
BaseAnimatedWithPhysicsGameObject* Grox::VoiceHeard()
{
    if (!PerceptionPossible())
    {
        return nullptr;
    }
    BaseGameObject* pRaiser = Event_Get_422C00(kEventSuspiciousNoise);
    if (!pRaiser)
    {
        pRaiser = Event_Get_422C00(kEventSpeaking);
    }
    if (!IsAnimated(pRaiser) || pRaiser == this)
    {
        return nullptr;
    }
    auto* pV = static_cast<BaseAnimatedWithPhysicsGameObject*>(pRaiser);
    if (pV->mSpriteScale != mSpriteScale || !InViewOf(pV) || !InView() || !NoReset())
    {
        return nullptr;
    }
    return pV;
}

// Handles a target on the plane with the larger sprite scale, which the tests for equal levels
// leave out. Cover on either side is enough to prevent it. PerceptionPossible has already ruled
// out a null character.
bool Grox::ZTargetSeen()
{
    if (!PerceptionPossible())
    {
        return false;
    }
    BaseZaduzGameObject* pC = ControlledLiving();
    return pC->mSpriteScale > mSpriteScale && vIsFacingMe(pC) && !IsUnseen(pC) && InView() && !InZCover_4BB7C0(pC) &&
           !InZCover_4BB7C0(this) && NoReset();
}

// Catches a character slipping past a guard in the middle of its turn. A true result has already
// flipped the guard, so this must not be called as a mere query.
bool Grox::TurnPastCheck(TurnPastRow row)
{
    if (!PerceptionPossible() || mAnimation.mCurrentFrame != kTurnPastFrame)
    {
        return false;
    }
    BaseZaduzGameObject* pC = ControlledLiving();
    const FixedPoint zero{};
    // The old way is the side the flip flag still shows. Movement decides first, and position only
    // when the character has no horizontal velocity: for a guard at 100 still facing left, a
    // character standing at 90 counts.
    const bool wentTheOldWay = FacingLeft(this)
                                   ? (pC->mVelocityX < zero || (pC->mVelocityX == zero && pC->mPosX < mPosX))
                                   : (pC->mVelocityX > zero || (pC->mVelocityX == zero && pC->mPosX > mPosX));
    if (!wentTheOldWay)
    {
        return false;
    }

    const MivoTypes type = pC->Type();
    if (type == MivoTypes::eBostrel_67 || IsUnseen(pC))
    {
        return false;
    }
    // An ordinary turn also demands the same plane, no controlled Grox and no wall between; a
    // panic turn rules out only the Grox.
    if (row == TurnPastRow::eTurning &&
        (pC->mScale != mScale || type == MivoTypes::eGrox_125 || IsWallBetween_4BB8B0(this, pC, &mLastSightWall)))
    {
        return false;
    }
    if (row == TurnPastRow::ePanicTurning && type == MivoTypes::eGrox_125)
    {
        return false;
    }
    PSX_RECT ownRect{};
    vGetBoundingRect(&ownRect, 1);
    PSX_RECT otherRect{};
    pC->vGetBoundingRect(&otherRect, 1);
    if (!BoundingRectsOverlap(ownRect, otherRect))
    {
        return false;
    }
    mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
    return true;
}

// Tells whether an enabled stopper within gridBlocks ahead blocks the guard's direction. The
// effective facing is used, so late in a turn the search already goes the new way.
bool Grox::HandleEnemyStopper_4BBA00(s16 gridBlocks)
{
    if (!sPath_dword_BB47C0)
    {
        return false;
    }
    const bool left = IsFacingEffectiveLeft_4BB780();
    const FixedPoint block = ScaleToGridSize_4498B0(mSpriteScale);
    // With a block of 25, gridBlocks of 2 and a guard at 100 facing left, the search runs from 100
    // to 50, and from the guard's feet up to one block higher.
    FixedPoint ahead = FP_FromInteger(gridBlocks) * block;
    if (left)
    {
        ahead = -ahead;
    }
    Path_TLV* pStopper = sPath_dword_BB47C0->TLV_Get_At_4DB4B0(
        static_cast<s16>(FP_GetExponent(mPosX)), static_cast<s16>(FP_GetExponent(mPosY)),
        static_cast<s16>(FP_GetExponent(mPosX + ahead)), static_cast<s16>(FP_GetExponent(mPosY - block)),
        TlvTypes::EnemyStopper_47);
    if (!pStopper)
    {
        return false;
    }
    // Both fields are read before either is used, so a record too short for them is refused whatever
    // its switch says.
    const s16 direction = ReadRecordField<s16>(pStopper, kStopperDirection);
    const s16 switchId = ReadRecordField<s16>(pStopper, kStopperSwitch);
    // A stopper whose switch is off does not stop anyone.
    if (!SwitchStates_Get_466020(static_cast<u16>(switchId)))
    {
        return false;
    }
    return direction == kStopsBoth || (direction == kStopsLeft && left) || (direction == kStopsRight && !left);
}
