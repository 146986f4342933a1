#include "Creatures/FlyingGrox/FlyingGrox.hpp"

#include "Creatures/Grox/Grox.hpp"
#include "Effects/Particle.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputObject.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"

#include <algorithm>
#include <cstdlib>

namespace {

using Music = MusicController::MusicTypes;

constexpr s16 kHoverMotion = 0;
constexpr s16 kLeverPullMotion = 7;
constexpr s16 kSpeechMotion = 8;
constexpr s16 kShakeMotion = 9;

constexpr s16 kWordAnswer = 0;
constexpr s16 kWordLaugh = 3;
constexpr s16 kWordFreeze = 8;
constexpr s16 kWordWhat = 9;
constexpr s16 kWordHelp = 10;
constexpr s16 kWordGloat = 12;
constexpr s16 kAnswerPitch = 511;

constexpr SoundEffect kPossessionSound = static_cast<SoundEffect>(17);

constexpr s32 kJexDeadTime = 70;
// The gloat comes this long before the timer, that is 25 frames in.
constexpr s32 kGloatBeforeTimer = 45;
constexpr s32 kChantShakeTime = 45;
constexpr s32 kPossessionShakeTime = 35;
constexpr s32 kPanicMoveTime = 12;
constexpr s32 kChantParticleEvery = 4;

// The hero climbing onto a ledge drops out of sight for a moment without ending the chase.
constexpr s16 kJexLedgeAscendMotion = 65;

// How near a dead hero lies for the guard to gloat.
constexpr s32 kDeadHeroRangeX = 640;
constexpr s32 kDeadHeroRangeY = 240;

// Flight lines, and the floors under a bombing spot at each size.
constexpr u32 kFlightLineMask = 0x100;
constexpr u32 kFullScaleFloors = 0x1;
constexpr u32 kHalfScaleFloors = 0x10;

// A line at least this steep is searched as standing upright.
constexpr s32 kSteepSlope = 4;
// The distance of a neighbour line that was not found.
constexpr s32 kNotFound = 9999;

// Around the hero: the two spots beside him on a shallow line, how far below the line he may stand,
// and the floor that spoils a spot; on an upright line, the height and reach of the spot.
constexpr s32 kSpotBeside = 80;
constexpr s32 kHeroBelowLine = 150;
constexpr s32 kFloorTestAbove = 60;
constexpr s32 kFloorTestDepth = 35;
constexpr s32 kUprightSpotAbove = 40;
constexpr s32 kUprightReach = 120;
// Within this many pixels (times the sprite scale) of its spot the guard drops its grenade.
constexpr s32 kSpotReached = 15;

// The lever approach, in pixels per frame.
constexpr s32 kLeverStep = 2;

// Rising from a crawler: the line looked for above, and the climb until one is found.
constexpr s32 kRiseProbe = 5;

// What a line offers the hero's bombing spots: whether it is searched as upright, and which of the
// spots (the upright one counts as both) lie on it. The hero's side is worked out once per search,
// since along a chain only the line changes.
struct LineSpots
{
    bool upright = false;
    bool right = false;
    bool left = false;
};

class HeroSpots
{
public:
    HeroSpots(FixedPoint heroX, FixedPoint heroY, FixedPoint scale)
        : mHeroX(heroX),
          mUprightY(heroY - Scaled(scale, kUprightSpotAbove)),
          mUprightReach(Scaled(scale, kUprightReach)),
          mLeft(heroX - Scaled(scale, kSpotBeside)),
          mRight(heroX + Scaled(scale, kSpotBeside)),
          mHeroRowBelow(Floor(heroY)),
          mHeroRowAbove(Ceiling(heroY)),
          mLeftColumns{Floor(mLeft), Ceiling(mLeft)},
          mRightColumns{Floor(mRight), Ceiling(mRight)}
    {
    }

    // Inline: a chain's search makes this test on every line it passes.
    [[gnu::always_inline]] LineSpots On(const PSX_RECT& line) const
    {
        const s32 x1 = line.x;
        const s32 y1 = line.y;
        const s32 x2 = line.w;
        const s32 y2 = line.h;
        const s32 dx = x2 - x1;
        LineSpots spots;
        // |(y2 - y1) / dx| >= kSteepSlope without the division: the quotient truncates toward zero.
        spots.upright = dx == 0 || std::abs(y2 - y1) >= kSteepSlope * std::abs(dx);
        if (spots.upright)
        {
            const FixedPoint top = FP(std::min(y1, y2));
            const FixedPoint bottom = FP(std::max(y1, y2));
            const bool usable = mUprightY >= top && mUprightY <= bottom && FP_Abs(mHeroX - FP(x1)) <= mUprightReach;
            spots.right = usable;
            spots.left = usable;
            return spots;
        }
        // Whole pixels against the hero's side rounded down and up: FP(n) <= v exactly when
        // n <= floor(v), and v <= FP(n) when ceil(v) <= n. The reach below the line wraps as the
        // fixed-point sum does.
        const s32 lowest = static_cast<s16>(std::max(y1, y2) + kHeroBelowLine);
        if (std::min(y1, y2) > mHeroRowBelow || mHeroRowAbove > lowest)
        {
            return spots;
        }
        const s32 lineLeft = std::min(x1, x2);
        const s32 lineRight = std::max(x1, x2);
        spots.right = lineLeft <= mRightColumns.below && mRightColumns.above <= lineRight;
        spots.left = lineLeft <= mLeftColumns.below && mLeftColumns.above <= lineRight;
        return spots;
    }

    FixedPoint UprightY() const { return mUprightY; }
    FixedPoint Left() const { return mLeft; }
    FixedPoint Right() const { return mRight; }

private:
    FixedPoint mHeroX;
    FixedPoint mUprightY;
    FixedPoint mUprightReach;
    FixedPoint mLeft;
    FixedPoint mRight;

    // A value's whole pixels rounded down and up.
    struct Rounded
    {
        s64 below;
        s64 above;
    };
    static s64 Floor(FixedPoint v) { return v.fpValue >> 16; }
    static s64 Ceiling(FixedPoint v) { return (s64{v.fpValue} + 0xFFFF) >> 16; }

    s64 mHeroRowBelow;
    s64 mHeroRowAbove;
    Rounded mLeftColumns;
    Rounded mRightColumns;
};

BaseZaduzGameObject* ControlledLiving()
{
    BaseGameObject* pControlled = sControlledCharacter_5C1B8C;
    if (!pControlled || !pControlled->mFlags.Get(BaseGameObject::kIsZaduzObject))
    {
        return nullptr;
    }
    return static_cast<BaseZaduzGameObject*>(pControlled);
}

// The stand-in the hero pointer holds in a level without him is no hero either.
Jex* Hero()
{
    if (sActiveHero_5C1B68 == nullptr || sActiveHero_5C1B68 == spJex_554D5C)
    {
        return nullptr;
    }
    return sActiveHero_5C1B68;
}

bool Unseen(BaseZaduzGameObject* pObj)
{
    return BaseZaduzGameObject::IsInInvisibleZone_425710(pObj) ||
           (pObj->mLivingFlags & BaseZaduzGameObject::kInvisible) != 0;
}

bool Resetting()
{
    return Event_Get_422C00(kEventResetting) != nullptr;
}

s32 Now()
{
    return sGnFrame_5C1B84;
}

GroxSpeak Word(s16 word)
{
    return static_cast<GroxSpeak>(word);
}

// The square root of a sum of two squares of whole pixels; a sum past the 32-bit range counts as
// the largest one.
s32 PixelDistance(s32 dx, s32 dy)
{
    const s64 sum = static_cast<s64>(dx) * dx + static_cast<s64>(dy) * dy;
    return Math_SquareRoot_Int_496E70(static_cast<s32>(std::min<s64>(sum, 0x7FFFFFFF)));
}

// How far apart two directions of 256 steps a turn are, the short way round.
FixedPoint AngleApart(FixedPoint a, FixedPoint b)
{
    FixedPoint d = FP_Abs(a - b);
    if (d > FP(128))
    {
        d = FP(256) - d;
    }
    return d;
}

// One step of the lever approach along one axis.
FixedPoint StepToward(FixedPoint from, FixedPoint to)
{
    if (FP_Abs(to - from) <= FP(kLeverStep))
    {
        return to;
    }
    return to > from ? from + FP(kLeverStep) : from - FP(kLeverStep);
}

} // namespace

// ---- transitions ----

void FlyingGrox::ToMoving_435720()
{
    MusicController::PlayMusic_47FD60(Music::ePatrol_4, this, 0, 0);
    SetBrain(&FlyingGrox::Brain_2_Moving_4356D0);
}

void FlyingGrox::ToPanicIdle_435B50()
{
    Say_436A50(Word(kWordHelp), 0);
    const u8 r = Math_NextRandom();
    mBrainTimer = Now() + (r & 7) + RecordField(FlyingGroxRecord::kPanicDelay);
    SetBrain(&FlyingGrox::Brain_8_PanicIdle_435AC0);
}

void FlyingGrox::ToPanicMoving_435A50()
{
    MusicController::PlayMusic_47FD60(Music::eChase_8, this, 0, 0);
    const u8 r = Math_NextRandom();
    mBrainTimer = Now() + kPanicMoveTime + (r & 7);
    SetBrain(&FlyingGrox::Brain_7_PanicMoving_435990);
}

void FlyingGrox::ToChase_435E10()
{
    MusicController::PlayMusic_47FD60(Music::eChase_8, this, 0, 0);
    SetBrain(&FlyingGrox::Brain_4_ChasingEnemy_435BC0);
}

void FlyingGrox::ToSpottedEnemy_435E70()
{
    const s16 delay = RecordField(FlyingGroxRecord::kSpottedDelay);
    if (delay != 0)
    {
        Say_436A50(Word(kWordFreeze), 0);
        const u8 r = Math_NextRandom();
        mBrainTimer = Now() + (r & 7) + delay;
        SetBrain(&FlyingGrox::Brain_9_SpottedEnemy_435E40);
        return;
    }
    Grox_Voxcall_SFX_4C04F0(Word(kWordFreeze), 0, mVoicePitch, this);
    ToChase_435E10();
}

void FlyingGrox::ToAlerted_4357E0()
{
    Say_436A50(Word(kWordWhat), 0);
    SetBrain(&FlyingGrox::Brain_3_GetAlerted_435750);
    mBrainTimer = Now() + RecordField(FlyingGroxRecord::kListenTime);
}

void FlyingGrox::ToJexDead_436010()
{
    SetBrain(&FlyingGrox::Brain_11_JexDead_435FD0);
    mBrainTimer = Now() + kJexDeadTime;
}

void FlyingGrox::ToLaunchingGrenade_435F50()
{
    BaseZaduzGameObject* pTarget = ControlledLiving();
    if (pTarget && !vIsFacingMe(pTarget) && !IsTurning_436AE0())
    {
        if (FP_Equal(mPathSpeed, FixedPoint{}))
        {
            mFlyFlags |= kTurnRequested;
        }
        mFlyFlags ^= kForward;
    }
    SetBrain(&FlyingGrox::Brain_10_LaunchingGrenade_435F10);
}

void FlyingGrox::ToChantShake_436270()
{
    SFX_Play_46FA90(kPossessionSound, 0, FP(1));
    vSetMotion_43B1B0(kShakeMotion);
    SetBrain(&FlyingGrox::Brain_14_DePossession_436180);
    mBrainTimer = Now() + kChantShakeTime;
}

void FlyingGrox::ToPossesed_436130()
{
    Grox_Voxcall_SFX_4C04F0(Word(kWordHelp), 0, mVoicePitch, this);
    vSetMotion_43B1B0(kShakeMotion);
    SetBrain(&FlyingGrox::Brain_13_Possession_4360F0);
    mBrainTimer = Now() + kPossessionShakeTime;
}

void FlyingGrox::ToPlayerControlled_4360C0()
{
    vSetMotion_43B1B0(kHoverMotion);
    SetBrain(&FlyingGrox::Brain_12_Possessed_436040);
}

void FlyingGrox::PatrolDelay_435860()
{
    if (BrainIs(&FlyingGrox::Brain_4_ChasingEnemy_435BC0))
    {
        const u8 r = Math_NextRandom();
        mBrainTimer = Now() + (r & 7) + RecordField(FlyingGroxRecord::kGiveUpChaseDelay);
    }
    else
    {
        const s16 pauseMax = RecordField(FlyingGroxRecord::kPatrolPauseMax);
        const s16 pauseMin = RecordField(FlyingGroxRecord::kPatrolPauseMin);
        mBrainTimer = Now() + pauseMax;
        if (pauseMax > pauseMin)
        {
            const u8 r = Math_NextRandom();
            mBrainTimer += r % (pauseMax - pauseMin);
        }
    }
    SetBrain(&FlyingGrox::Brain_5_Idle_435820);
}

// ---- perception ----

s16 FlyingGrox::CanChase_436850(BaseZaduzGameObject* pTarget)
{
    Jex* pHero = Hero();
    if (!pTarget || !pHero)
    {
        return 0;
    }
    if (!gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0) || Resetting() ||
        Grox::IsJexEnteringDoor_4BB990(pTarget) || !FP_Equal(pHero->mSpriteScale, mSpriteScale) ||
        IsWallBetween_43A550(this, pTarget, &mSightLines) != 1)
    {
        return 0;
    }
    if (Event_Is_Event_In_Range_422C30(kEventJexOhm, mPosX, mPosY, mScale))
    {
        return 1;
    }
    return vIsFacingMe(pTarget) && !Unseen(pTarget) ? 1 : 0;
}

s16 FlyingGrox::CanHearJex_4369C0()
{
    Jex* pHero = Hero();
    if (!pHero)
    {
        return 0;
    }
    BaseGameObject* pHeroObj = pHero;
    if (Event_Is_Event_In_Range_422C30(kEventSuspiciousNoise, mPosX, mPosY, mScale) == pHeroObj)
    {
        return 1;
    }
    return Event_Is_Event_In_Range_422C30(kEventSpeaking, mPosX, mPosY, mScale) == pHeroObj ? 1 : 0;
}

s16 FlyingGrox::PatrolReaction()
{
    if (CanChase_436850(ControlledLiving()))
    {
        ToSpottedEnemy_435E70();
        return 1;
    }
    if (CanHearJex_4369C0() && !BrainIs(&FlyingGrox::Brain_3_GetAlerted_435750))
    {
        ToAlerted_4357E0();
        return 1;
    }
    if (Event_Is_Event_In_Range_422C30(kEventJexOhm, mPosX, mPosY, mScale))
    {
        ToPanicMoving_435A50();
        return 1;
    }
    Jex* pHero = Hero();
    if (pHero && pHero->mHealth < FixedPoint{} && FP_Abs(mPosX - pHero->mPosX) < FP(kDeadHeroRangeX) &&
        FP_Abs(mPosY - pHero->mPosY) < FP(kDeadHeroRangeY))
    {
        ToJexDead_436010();
        return 1;
    }
    return 0;
}

// ---- brains ----

void FlyingGrox::Brain_0_Inactive_4355B0()
{
    if (Now() >= mBrainTimer)
    {
        ToMoving_435720();
    }
}

void FlyingGrox::Brain_1_Death_4364E0()
{
    if (Now() >= mBrainTimer)
    {
        mFlags.Set(BaseGameObject::kDead);
        Event_Broadcast_422BC0(kEventTallekComfort, this);
    }
}

void FlyingGrox::Brain_2_Moving_4356D0()
{
    if (PatrolReaction())
    {
        return;
    }
    if (DecidePathAcceleration(1))
    {
        mFlyFlags ^= kForward;
        PatrolDelay_435860();
    }
}

void FlyingGrox::Brain_3_GetAlerted_435750()
{
    if (mCurrentMotion == kHoverMotion)
    {
        // With nobody to face the guard listens on without turning.
        BaseZaduzGameObject* pTarget = ControlledLiving();
        if (!pTarget || vIsFacingMe(pTarget))
        {
            if (!PatrolReaction() && Now() >= mBrainTimer)
            {
                ToMoving_435720();
            }
            return;
        }
        mFlyFlags |= kTurnRequested;
    }
    // The listening time stands still while the guard turns.
    mBrainTimer += 1;
}

void FlyingGrox::Brain_4_ChasingEnemy_435BC0()
{
    mFlyFlags &= ~kHasThrowSpot;

    if (Event_Get_422C00(kEventHeroDying) &&
        gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        ToJexDead_436010();
        return;
    }

    BaseZaduzGameObject* pTarget = ControlledLiving();
    const bool chaseOn =
        pTarget && !Resetting() && FP_Equal(pTarget->mSpriteScale, mSpriteScale) && !Unseen(pTarget) &&
        (IsWallBetween_43A550(this, pTarget, &mSightLines) == 1 ||
         (pTarget == Hero() && pTarget->mCurrentMotion == kJexLedgeAscendMotion) ||
         pTarget->Type() == MivoTypes::eMineCar_89);
    if (!chaseOn)
    {
        PatrolDelay_435860();
        return;
    }

    if (mCollisionLine && FindThrowSpotOnLine(&mCollisionLine->mRect, 1))
    {
        if (FP_Abs(mThrowSpotDistance - mLineDistance) < Scaled(mSpriteScale, kSpotReached))
        {
            ToLaunchingGrenade_435F50();
            return;
        }
        if (mThrowSpotDistance > mLineDistance)
        {
            mFlyFlags |= kForward;
        }
        else
        {
            mFlyFlags &= ~kForward;
        }
        mFlyFlags |= kHasThrowSpot;
        if (Now() > mNextGrenadeFrame && CanThrowGrenade_43A490() == 1 && vIsFacingMe(pTarget))
        {
            const u8 r = Math_NextRandom();
            if ((r & 15) == 0)
            {
                ToLaunchingGrenade_435F50();
                return;
            }
        }
    }
    else if (!FindThrowSpotOnNeighbourLines())
    {
        ChooseChaseDirection();
    }

    DecidePathAcceleration(0);
}

void FlyingGrox::Brain_5_Idle_435820()
{
    if (!PatrolReaction() && Now() >= mBrainTimer)
    {
        ToMoving_435720();
    }
}

void FlyingGrox::Brain_6_VoxcallToMoving_435940()
{
    if (mCurrentMotion != kSpeechMotion)
    {
        ToMoving_435720();
    }
}

void FlyingGrox::Brain_7_PanicMoving_435990()
{
    if (CanChase_436850(ControlledLiving()))
    {
        ToChase_435E10();
        return;
    }
    if (!Event_Is_Event_In_Range_422C30(kEventJexOhm, mPosX, mPosY, mScale))
    {
        ToMoving_435720();
        return;
    }
    if (Now() >= mBrainTimer)
    {
        ToPanicIdle_435B50();
        return;
    }
    if (DecidePathAcceleration(0))
    {
        mFlyFlags ^= kForward;
        ToPanicIdle_435B50();
    }
}

void FlyingGrox::Brain_8_PanicIdle_435AC0()
{
    if (CanChase_436850(ControlledLiving()))
    {
        ToChase_435E10();
    }
    else if (!Event_Is_Event_In_Range_422C30(kEventJexOhm, mPosX, mPosY, mScale))
    {
        ToMoving_435720();
    }
    else if (Now() >= mBrainTimer && mCurrentMotion != kSpeechMotion)
    {
        ToPanicMoving_435A50();
    }
}

void FlyingGrox::Brain_9_SpottedEnemy_435E40()
{
    if (Now() >= mBrainTimer)
    {
        ToChase_435E10();
    }
}

void FlyingGrox::Brain_10_LaunchingGrenade_435F10()
{
    BaseZaduzGameObject* pTarget = ControlledLiving();
    if (pTarget && vIsFacingMe(pTarget))
    {
        mFlyFlags |= kThrowRequested;
    }
    ToChase_435E10();
}

void FlyingGrox::Brain_11_JexDead_435FD0()
{
    if (mBrainTimer == Now() + kGloatBeforeTimer)
    {
        Say_436A50(Word(kWordGloat), 0);
    }
    if (mBrainTimer == Now())
    {
        Say_436A50(Word(kWordLaugh), 0);
    }
}

void FlyingGrox::Brain_12_Possessed_436040()
{
    if (this == sControlledCharacter_5C1B8C && mHealth > FixedPoint{})
    {
        MusicController::PlayMusic_47FD60(Music::ePossessed_9, this, 0, 0);
    }
    // The pad does not change within the frame.
    const bool chanting = Input_IsChanting_45F260() != 0;
    if (!(mFlyFlags & kChantHeld) && chanting)
    {
        ToChantShake_436270();
    }
    if (!chanting)
    {
        mFlyFlags &= ~kChantHeld;
    }
    HandlePlayerControls_439340();
}

void FlyingGrox::Brain_13_Possession_4360F0()
{
    if (mBrainTimer < Now())
    {
        Say_436A50(Word(kWordAnswer), kAnswerPitch);
        ToPlayerControlled_4360C0();
    }
}

void FlyingGrox::Brain_14_DePossession_436180()
{
    if (!Input_IsChanting_45F260())
    {
        ToPlayerControlled_4360C0();
        return;
    }
    if (mBrainTimer < Now())
    {
        BlowUp_436510();
        return;
    }
    if (Now() % kChantParticleEvery == 0)
    {
        const s16 r1 = Math_RandomRange_496AB0(-20, 20);
        const s16 r2 = Math_RandomRange_496AB0(-20, 10);
        const s32 side = FacesLeft() ? -10 : 10;
        New_TintChant_Particle_426BE0(mPosX + Scaled(mSpriteScale, r1 + side), mPosY + Scaled(mSpriteScale, r2),
                                      mSpriteScale, static_cast<Layer>(0));
    }
}

void FlyingGrox::Brain_15_FlyingGroxSpawn_4362C0()
{
    if (this == sControlledCharacter_5C1B8C && mHealth > FixedPoint{})
    {
        MusicController::PlayMusic_47FD60(Music::ePossessed_9, this, 0, 0);
    }
    const auto atPoint = [this] {
        return FP_Abs(mPosX - mLeverPointX) < FP(1) && FP_Abs(mPosY - mLeverPointY) < FP(1);
    };
    if (atPoint())
    {
        if (mCurrentMotion == kHoverMotion)
        {
            ToPlayerControlled_4360C0();
        }
        return;
    }
    mPosX = StepToward(mPosX, mLeverPointX);
    mPosY = StepToward(mPosY, mLeverPointY);
    if (atPoint())
    {
        vSetMotion_43B1B0(kLeverPullMotion);
    }
}

void FlyingGrox::Brain_17_FromCrawlingGrox_4355E0()
{
    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    if (RaycastCurrentPath(mPosX, mPosY, mPosX, mPosY - FP(kRiseProbe), &pLine, &hitX, &hitY, kFlightLineMask))
    {
        mPosX = hitX;
        mPosY = hitY;
        mCollisionLine = pLine;
        AttachToLine();
        mVelocityX = FixedPoint{};
        mVelocityY = FixedPoint{};
        mMoveDirX = FixedPoint{};
        mMoveDirY = FixedPoint{};
        PatrolDelay_435860();
        return;
    }
    mVelocityX = FixedPoint{};
    mVelocityY = FP_FromDouble(-4.5);
    mMoveDirX = FixedPoint{};
    mMoveDirY = FP_FromDouble(-0.5);
}

// ---- the chase along the lines ----

s16 FlyingGrox::FindThrowSpotOnLine(const PSX_RECT* pLine, s16 compute)
{
    BaseZaduzGameObject* pHero = ControlledLiving();
    if (!pLine || !pHero)
    {
        return 0;
    }
    const FixedPoint s = mSpriteScale;
    const FixedPoint heroX = pHero->mPosX;
    const FixedPoint heroY = pHero->mPosY;
    const HeroSpots hero(heroX, heroY, s);
    const LineSpots spots = hero.On(*pLine);

    if (spots.upright)
    {
        if (!spots.right)
        {
            return 0;
        }
        if (compute)
        {
            mThrowSpotDistance = FP_Abs(hero.UprightY() - mLineY1);
        }
        return 1;
    }

    const FixedPoint left = hero.Left();
    const FixedPoint right = hero.Right();
    bool rightUsable = spots.right;
    bool leftUsable = spots.left;
    if (!rightUsable && !leftUsable)
    {
        return 0;
    }
    if (!compute)
    {
        return 1;
    }

    // The spots on the guard's own line, and whether a floor lies just under one while the hero is
    // well below it.
    const FixedPoint m = Divide(mLineY2 - mLineY1, mLineX2 - mLineX1);
    const FixedPoint k = mLineY1 - m * mLineX1;
    const u32 floors = mScale == 1 ? kFullScaleFloors : kHalfScaleFloors;
    const auto floorUnder = [&](FixedPoint spotY) {
        if ((heroY - Scaled(s, kFloorTestAbove)) - spotY <= Scaled(s, kFloorTestDepth))
        {
            return false;
        }
        PathLine* pFloor = nullptr;
        FixedPoint hitX{};
        FixedPoint hitY{};
        return RayAmongSightLines(&mSightLines, heroX, spotY, heroX, spotY + Scaled(s, kFloorTestDepth), &pFloor,
                                  &hitX, &hitY, floors) != 0;
    };
    const FixedPoint yr = k + m * right;
    if (rightUsable && floorUnder(yr))
    {
        rightUsable = false;
    }
    const FixedPoint yl = k + m * left;
    if (leftUsable && floorUnder(yl))
    {
        leftUsable = false;
    }
    if (!rightUsable && !leftUsable)
    {
        return 0;
    }

    const s32 dr = PixelDistance(FP_GetExponent(right - mLineX1), FP_GetExponent(yr - mLineY1));
    const s32 dl = PixelDistance(FP_GetExponent(left - mLineX1), FP_GetExponent(yl - mLineY1));
    s32 chosen = rightUsable ? dr : dl;
    if (rightUsable && leftUsable && FP_Abs(FP(dl) - mLineDistance) < FP_Abs(FP(dr) - mLineDistance))
    {
        chosen = dl;
    }
    mThrowSpotDistance = FP(chosen);
    return 1;
}

namespace {

// Whether a line offers a spot, found by testing it; kept when it lies in slot at (-1 for a line
// outside the slots). Out of line: the searches mostly meet lines already tested.
[[gnu::noinline]] bool TestChainLine(const HeroSpots& hero, FlyingGrox::ChainSpots& spots, const PathLine* pLine,
                                     s32 at)
{
    const LineSpots on = hero.On(pLine->mRect);
    const bool offered = on.right || on.left;
    const u32 k = static_cast<u32>(at);
    if (k < static_cast<u32>(FlyingGrox::ChainSpots::kSlots))
    {
        const u64 bit = u64{1} << (k & 63);
        spots.known[k >> 6] |= bit;
        spots.offers[k >> 6] = offered ? spots.offers[k >> 6] | bit : spots.offers[k >> 6] & ~bit;
    }
    return offered;
}

// The links of the 64 slots of word w, found once while the lines stay as they are.
void KnowLinks(FlyingGrox::ChainSpots& spots, const Collisions& lines, s32 w)
{
    if ((spots.linkWords >> w) & 1)
    {
        return;
    }
    const s32 limit = lines.mSlotCount;
    u64 next = 0;
    u64 previous = 0;
    for (s32 k = w * 64, last = std::min(limit, w * 64 + 64); k < last; k++)
    {
        const PathLine& line = lines.mPathLines[k];
        const u64 bit = u64{1} << (k & 63);
        next |= line.mNext == k + 1 && k + 1 < limit ? bit : 0;
        previous |= line.mPrevious == k - 1 && k >= 1 ? bit : 0;
    }
    spots.nextLinked[w] = next;
    spots.previousLinked[w] = previous;
    spots.linkWords |= 1u << w;
}

// From slot at (below kSlots), the first slot of the walk's way where it must do more than pass on
// to the slot after (before): one not known to offer no spot, one that links elsewhere, the current
// line's, or one past kSlots. at itself when the walk must stop there.
template <bool forward>
s32 EndOfRun(FlyingGrox::ChainSpots& spots, const Collisions& lines, s32 at, s32 currentAt)
{
    s32 k = at;
    for (;;)
    {
        const s32 w = k >> 6;
        if (w >= FlyingGrox::ChainSpots::kWords)
        {
            return k;
        }
        KnowLinks(spots, lines, w);
        u64 passes = spots.known[w] & ~spots.offers[w] & (forward ? spots.nextLinked[w] : spots.previousLinked[w]);
        if (currentAt >> 6 == w)
        {
            passes &= ~(u64{1} << (currentAt & 63));
        }
        const s32 bit = k & 63;
        if (forward)
        {
            const s32 n = std::countr_zero(~(passes >> bit));
            if (n < 64 - bit)
            {
                return k + n;
            }
            k = (w + 1) * 64;
        }
        else
        {
            // The last slot never links backward: a run ends at slot 0 at the latest.
            const s32 n = std::countl_zero(~(passes << (63 - bit)));
            if (n <= bit)
            {
                return k - n;
            }
            k = w * 64 - 1;
        }
    }
}

// The walk along the chain from pFirst (forward along the next links, else the previous ones) to
// the first line with a spot, ending at the current line, at a link to no line, or after as many
// lines as the path holds; the lengths of the lines passed go to pDistance.
template <bool forward>
bool SearchChain(const HeroSpots& hero, FlyingGrox::ChainSpots& spots, Collisions& lines, const PathLine* pCurrent,
                 PathLine* pFirst, s32* pDistance)
{
    constexpr s32 step = forward ? 1 : -1;
    PathLine* const pSlots = lines.mPathLines;
    const s32 limit = lines.mSlotCount;
    const auto slotOf = [&](const PathLine* pLine) {
        return pLine >= pSlots && pLine < pSlots + limit ? static_cast<s32>(pLine - pSlots) : -1;
    };
    const s32 currentAt = slotOf(pCurrent);
    s32 passed = 0;
    PathLine* pLine = pFirst;
    // Where pLine lies among the slots: every line after the first is reached through a slot.
    s32 at = slotOf(pFirst);
    s32 visited = 0;
    while (pLine && pLine != pCurrent && visited < limit)
    {
        const u32 k = static_cast<u32>(at);
        if (k < static_cast<u32>(FlyingGrox::ChainSpots::kSlots))
        {
            // The lines passed on to the slot after (before) without a spot, at most as many as the
            // walk may still visit.
            const s32 end = EndOfRun<forward>(spots, lines, at, currentAt);
            const s32 run = std::min(forward ? end - at : at - end, limit - visited);
            if (run > 0)
            {
                for (s32 i = 0; i < run; i++, at += step)
                {
                    passed += pSlots[at].mLineLength;
                }
                visited += run;
                pLine = &pSlots[at];
                continue;
            }
        }
        const bool isKnown =
            k < static_cast<u32>(FlyingGrox::ChainSpots::kSlots) && ((spots.known[k >> 6] >> (k & 63)) & 1);
        if (isKnown ? ((spots.offers[k >> 6] >> (k & 63)) & 1) != 0 : TestChainLine(hero, spots, pLine, at))
        {
            *pDistance = passed;
            return true;
        }
        passed += pLine->mLineLength;
        const s16 link = forward ? pLine->mNext : pLine->mPrevious;
        at = link;
        pLine = lines.Get_Line_At_Idx_418070(link);
        visited++;
    }
    return false;
}

} // namespace

s32 FlyingGrox::FindThrowSpotOnNeighbourLines()
{
    PathLine* pCurrent = mCollisionLine;
    if (!pCurrent || !sCollisions_DArray_5C1128)
    {
        return 0;
    }
    // A chain is outside input: a loop that never comes back to this line ends after as many lines
    // as the path holds.
    BaseZaduzGameObject* pHero = ControlledLiving();
    if (!pHero)
    {
        return 0;
    }
    Collisions* const pLines = sCollisions_DArray_5C1128;
    const s32 limit = pLines->mSlotCount;
    const u32 generation = pLines->LinesGeneration();

    ChainSpots& spots = mChainSpots;
    const bool sameSpots = spots.kept && spots.from == pLines && spots.generation == generation &&
                           spots.heroX == pHero->mPosX && spots.heroY == pHero->mPosY && spots.scale == mSpriteScale &&
                           spots.slots == limit;
    if (spots.linksFrom != pLines || spots.linksGeneration != generation || spots.linksSlots != limit)
    {
        spots.linkWords = 0;
        spots.linksFrom = pLines;
        spots.linksGeneration = generation;
        spots.linksSlots = limit;
    }
    if (!sameSpots)
    {
        const s32 words = (std::min(limit, ChainSpots::kSlots) + 63) / 64;
        std::fill(spots.known, spots.known + words, u64{0});
        spots.from = pLines;
        spots.generation = generation;
        spots.heroX = pHero->mPosX;
        spots.heroY = pHero->mPosY;
        spots.scale = mSpriteScale;
        spots.slots = limit;
        spots.kept = true;
    }

    ChainSearchMemo& memo = mChainSearch;
    const bool same = memo.kept && sameSpots && memo.current == pCurrent && memo.next == mNextLine &&
                      memo.previous == mPreviousLine;
    if (!same)
    {
        const HeroSpots hero(pHero->mPosX, pHero->mPosY, mSpriteScale);
        s32 forwardDistance = kNotFound;
        memo.foundForward = SearchChain<true>(hero, spots, *pLines, pCurrent, mNextLine, &forwardDistance);
        s32 backwardDistance = kNotFound;
        memo.takenBackward = SearchChain<false>(hero, spots, *pLines, pCurrent, mPreviousLine, &backwardDistance) &&
                             backwardDistance < forwardDistance;
        memo.current = pCurrent;
        memo.next = mNextLine;
        memo.previous = mPreviousLine;
        memo.kept = true;
    }
    const bool foundForward = memo.foundForward;
    const bool takenBackward = memo.takenBackward;
    if (foundForward)
    {
        mFlyFlags |= kForward;
    }
    if (takenBackward)
    {
        mFlyFlags &= ~kForward;
    }
    return foundForward || takenBackward ? 1 : 0;
}

void FlyingGrox::ChooseChaseDirection()
{
    Jex* pHero = Hero();
    if (!pHero)
    {
        return;
    }
    const FixedPoint toHero = Math_Tan_496F70(mPosY - pHero->mPosY, pHero->mPosX - mPosX);
    if (AngleApart(mLineAngle, toHero) < AngleApart(mLineReverseAngle, toHero))
    {
        mFlyFlags |= kForward;
    }
    else
    {
        mFlyFlags &= ~kForward;
    }
}
