/*
 * Moves a lift platform between the stop records of its path, with two ropes, a wheel and at times
 * a pulley. While the moving bit is set, each update either drifts to a target in Settle or looks
 * in SearchStops for a stop near the platform's line, then moves the sprite, its line and what
 * stands on it. Other objects set the speed through Move_435740 and read the outcome from the stop
 * flags. Stop records are written as the lift passes or rests, so they tell where it stands. Until
 * mBuilt is set, the update, drawing, screen change and destructor return at once.
 */
#include "Mechanisms/HeskLiftPoint.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/HeskEvents.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Core/HeskTypes.hpp"
#include "Effects/HeskRope.hpp"
#include "Effects/HeskShadowZone.hpp"
#include "Map/HeskCheckedRecord.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskPathLine.hpp"
#include "Map/HeskTlvTypes.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskScreenManager.hpp"
#include "Sound/HeskSfx.hpp"

namespace Hesk {

namespace {

constexpr FixedPoint kFullScale = FP_FromInteger(1);
constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);
constexpr s16 kFullScaleLayer = 25;
constexpr s16 kHalfScaleLayer = 6;
constexpr u8 kGrey = 128;
constexpr s16 kStopSoundVolume = 80;
constexpr s16 kStopSoundPitch = -2000;
constexpr s32 kDrawRange = 1024;
constexpr u32 kRunsBackwards = AnimationBase::eBit19_LoopBackwards;

// Lengths at the lift's scale, in whole pixels before scaling.
constexpr s32 kSettleStep = 2;
constexpr s32 kStopSearchDepth = 30;
// Limits, both excluded, on how far above or below the target may lie for the lift to rest at a
// stop: -25 to 30 at full scale, -12.5 to 15 at half.
constexpr s32 kWindowAbove = -25;
constexpr s32 kWindowBelow = 30;
constexpr s32 kRopeBelowLine = 25;
constexpr s32 kRightRopeX = 13;
constexpr s32 kLeftRopeX = -10;
constexpr s32 kRopeAbovePulley = -19;
constexpr s32 kWheelX = 3;
constexpr s32 kWheelY = -5;

// Rows by level number.
constexpr LiftPoint::LevelLook kLookA = {900, 907, 912, 0, 0};
constexpr LiftPoint::LevelLook kLookB = {901, 905, 910, 0, 0};
constexpr LiftPoint::LevelLook kLookC = {904, 906, 911, 0, 0};
constexpr LiftPoint::LevelLook kLookD = {902, 908, 913, 2, 1};
constexpr LiftPoint::LevelLook kLookE = {903, 909, 914, 2, 1};
constexpr LiftPoint::LevelLook kLevelLooks[16] = {
    kLookA, kLookB, kLookC, kLookA, kLookA, kLookA, kLookA, kLookC,
    kLookD, kLookE, kLookA, kLookA, kLookB, kLookB, kLookA, kLookE,
};

s32 WholeOf(FixedPoint value)
{
    return FP_GetExponent(value);
}

u8** AnimResourceOf(const FlatAnimRecord& record)
{
    return ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_Anim,
                                                     static_cast<u32>(record.mResourceId), 1, 0);
}

// A wheel or a pulley: an animation of the lift's own, drawn beside the platform. False when it
// could not be set up; the resource taken for it is given back then.
bool InitPartAnimation(Animation& anim, s32 animId, BaseGameObject* owner)
{
    const FlatAnimRecord record = AnimRec_Hesk(animId);
    u8** resource = AnimResourceOf(record);
    if (anim.Init_402D20(record.mFrameTableOffset, gObjList_animations_505564, owner, static_cast<u16>(record.mMaxW),
                         static_cast<u16>(record.mMaxH), resource, 1, 0, 0))
    {
        return true;
    }
    // Read before the clean-up, which may change the flags. When set, the animation gives the
    // resource back itself, and freeing it here as well would release one use twice.
    const bool tookResource = (anim.mFlags & AnimationBase::eBit17_FreeResource) != 0;
    anim.VCleanUp_403F40();
    if (!tookResource && resource)
    {
        ResourceManager::FreeResource_455550(resource);
    }
    return false;
}

void SetUpPart(Animation& anim, s16 layer, FixedPoint scale)
{
    anim.mFlags &= ~(AnimationBase::eBit15_SemiTrans | AnimationBase::eBit16_Blending | AnimationBase::eBit2_Animate);
    anim.mRed = kGrey;
    anim.mGreen = kGrey;
    anim.mBlue = kGrey;
    anim.mRenderMode = 0;
    anim.mRenderLayer = layer;
    anim.mSpriteScale = scale;
}

// Counts the lift's reference on the new rope; LetGoOf gives it back. When the allocation fails
// the result is null and the lift goes on without that rope, so uses of either rope test for null.
Rope* MakeRope(s32 x, s32 bottom, FixedPoint scale)
{
    Rope* rope = hesk_new<Rope>();
    if (!rope)
    {
        return nullptr;
    }
    rope->ctor_458520(static_cast<u16>(x), 0, static_cast<u16>(bottom), scale);
    ++rope->mRefCount;
    return rope;
}

void LetGoOf(Rope*& rope)
{
    if (rope)
    {
        --rope->mRefCount;
        rope->SetDead();
        rope = nullptr;
    }
}

} // namespace

Path_LiftPoint* LiftPointRecord(Path_TLV* tlv)
{
    return CheckedRecord<Path_LiftPoint>(tlv, "Path_LiftPoint");
}

const LiftPoint::LevelLook& LiftPoint::LookForLevel(s16 level)
{
    // Levels come from the level table, 0 to 15; anything else takes the first row.
    if (level < 0 || level >= static_cast<s16>(std::size(kLevelLooks)))
    {
        return kLevelLooks[0];
    }
    return kLevelLooks[level];
}

void LiftPoint::ctor_434710(Path_LiftPoint* tlv, Map* map, s32 tlvInfo)
{
    ctor_401090();
    mTypeId = Types::eLiftPoint_51;
    tlv->mTlvState = kStateStandsHere;

    const LevelLook& look = LookForLevel(gMap_507BA8.mCurrentLevel);
    const FlatAnimRecord platform = AnimRec_Hesk(look.platformAnim);
    u8** platformRes = AnimResourceOf(platform);
    const bool halfScale = tlv->mScale == kRecordHalfScale;
    mSpriteScale = halfScale ? kHalfScale : kFullScale;
    mScaleKind = halfScale ? 0 : 1;

    AddDynamicCollision_4512C0(platform.mFrameTableOffset, platform.mMaxW, platform.mMaxH, platformRes, tlv, map,
                               tlvInfo);

    if (mSpriteScale == kFullScale)
    {
        mAnimation.mRenderLayer = kFullScaleLayer;
    }
    else
    {
        mAnimation.mRenderLayer = kHalfScaleLayer;
        if (mPlatformLine)
        {
            mPlatformLine->mLineType = kHalfScaleLineType;
        }
    }

    // The sprite goes onto the grid; the line stays where the record put it.
    const FixedPoint oldX = mPosX;
    MapFollowMe_401D30(1);
    // Taking the snap distance off both offsets keeps position plus offset unchanged: a sprite
    // moved 5 to the right with offsets -30 and 30 gets -35 and 25.
    const s16 moved = static_cast<s16>(WholeOf(mPosX - oldX));
    mLineOffsetLeft = static_cast<s16>(mLineOffsetLeft - moved);
    mLineOffsetRight = static_cast<s16>(mLineOffsetRight - moved);

    mAnimation.mFlags |= AnimationBase::eBit15_SemiTrans;

    if (!InitPartAnimation(mWheel, look.wheelAnim, this))
    {
        // Nothing of a lift without its wheel works: it goes at once.
        mFlags.Set(kListAddFailed);
        SetDead();
        return;
    }
    // Set once the wheel exists, because dtor_4355E0 cleans the wheel up whenever this is true.
    mBuilt = true;

    SetUpPart(mWheel, halfScale ? kHalfScaleLayer : kFullScaleLayer, mSpriteScale);
    mStopFlags &= static_cast<u16>(~(kSettling | kAtBottom | kAtMiddle | kAtTop));
    mMovingWord &= static_cast<u16>(~kMovingBit);
    mHeldResource = ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_Anim,
                                                              static_cast<u32>(kHeldResourceId), 1, 0);
    mSpeedX = {};
    mPlatformKind = kKindLift;
    mSpeedY = {};
    mStopType = kStopNone;

    // Rope places scale with the lift but the level's adjustment does not: at x 100 and half scale
    // the right rope belongs at 106.5 plus the adjustment, cut to a whole pixel.
    const s32 ropeBottom = WholeOf(mPosY + Scaled(mSpriteScale, kRopeBelowLine));
    mRightRope = MakeRope(WholeOf(mPosX + Scaled(mSpriteScale, kRightRopeX) + FP(look.rightRopeAdjust)), ropeBottom,
                          mSpriteScale);
    mLeftRope = MakeRope(WholeOf(mPosX + Scaled(mSpriteScale, kLeftRopeX) + FP(look.leftRopeAdjust)), ropeBottom,
                         mSpriteScale);

    const u16 bottom = static_cast<u16>(WholeOf(FP(LineY1()) + Scaled(mSpriteScale, kRopeBelowLine)));
    const FixedPoint o = RopeOffset();
    if (mLeftRope)
    {
        mLeftRope->mBottom = bottom;
        mLeftRope->mPosY =
            FP_Floor(mPosY + o + Scaled(mSpriteScale, kRopeBelowLine) + FP(SegmentHeightOf(mLeftRope)));
    }
    if (mRightRope)
    {
        // As the set-up has it; the first update puts the rope where the update does.
        mRightRope->mBottom = bottom;
        mRightRope->mPosY =
            FP_Floor(mPosY + o - Scaled(mSpriteScale, kRopeBelowLine) + FP(SegmentHeightOf(mRightRope)));
    }

    mStopFlags &= static_cast<u16>(~kHasPulley);
    // Comes after the ropes are made, since a pulley found here also sets their tops.
    CreatePulleyIfExists_435AE0(0, 0);

    mLiftId = tlv->mLiftId;
    mStopType = tlv->mLiftPointStopType;
    switch (mStopType)
    {
        case kStopTop:
            mStopFlags |= kAtTop;
            break;
        case kStopBottom:
            mStopFlags |= kAtBottom;
            break;
        case kStopMiddle:
            mStopFlags |= kAtMiddle;
            break;
        default:
            break;
    }
    mStopFlags &= static_cast<u16>(~kStopAtNextMiddle);
    // A new lift counts as standing at a start point, so IsStoppedAtLiftMoverFloor does not report
    // a middle stop until SearchStops clears the mark.
    mStopFlags |= kStopIsStartPoint;
}

void LiftPoint::dtor_4355E0()
{
    if (!mBuilt)
    {
        return;
    }
    mBuilt = false;
    LetGoOf(mLeftRope);
    LetGoOf(mRightRope);

    gMap_507BA8.TLV_Reset_446870(static_cast<u32>(mPlatformTlvInfo), -1, 0, 0);
    const s16 x = static_cast<s16>(WholeOf(mPosX));
    const s32 lineY = LineY1();
    // The lift may have come to rest away from the record it was made from. Clearing both flags on
    // the stop under its line lets that record be made into an object again.
    if (Path_TLV* stop = gMap_507BA8.TLV_Get_At_446260(
            x, static_cast<s16>(lineY), x, static_cast<s16>(WholeOf(FP(lineY) + Scaled(mSpriteScale, kStopSearchDepth))),
            TlvTypes::LiftPoint_8))
    {
        BitField8_TlvFlags::Clear(stop->mFlags, Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp);
    }

    mWheel.VCleanUp_403F40();
    if (mStopFlags & kHasPulley)
    {
        mPulley.VCleanUp_403F40();
    }
    if (mHeldResource)
    {
        ResourceManager::FreeResource_455550(mHeldResource);
        mHeldResource = nullptr;
    }
}

// Sets the moving bit when either speed has a non-zero whole part; 0.5 alone does not wake a
// resting lift. A zero speed leaves the bit as it is, so a running lift told to halt still
// searches and can settle at a stop within the window. Settle and ArriveAt clear the bit
// afterwards.
void LiftPoint::Move_435740(FixedPoint xSpeed, FixedPoint ySpeed, s32 /*unused*/)
{
    mSpeedX = xSpeed;
    mSpeedY = ySpeed;
    if (WholeOf(xSpeed) != 0 || WholeOf(ySpeed) != 0)
    {
        mMovingWord |= kMovingBit;
    }
}

// The floor flag alone is not enough: it is set when settling begins, while the platform can still
// be some pixels off.
bool LiftPoint::IsStoppedAtTop() const
{
    return (mStopFlags & kAtTop) && !(mStopFlags & kSettling);
}

bool LiftPoint::IsStoppedAtBottom() const
{
    return (mStopFlags & kAtBottom) && !(mStopFlags & kSettling);
}

bool LiftPoint::IsStoppedAtMiddle() const
{
    return (mStopFlags & kAtMiddle) && !(mStopFlags & kSettling);
}

bool LiftPoint::IsStoppedAtAnyFloor() const
{
    return IsStoppedAtBottom() || IsStoppedAtTop() || IsStoppedAtMiddle();
}

// A middle stop marked as a start point does not count, so a motor in kRunning keeps sending its
// speed there. Top and bottom count with or without the mark.
bool LiftPoint::IsStoppedAtLiftMoverFloor() const
{
    return (IsStoppedAtMiddle() && !(mStopFlags & kStopIsStartPoint)) || IsStoppedAtBottom() || IsStoppedAtTop();
}

void LiftPoint::CreatePulleyIfExists_435AE0(s16 cameraXOffset, s16 cameraYOffset)
{
    // Offsets past the path's grid find no cell, so the walk never leaves it.
    for (Path_TLV* tlv = gMap_507BA8.Get_First_TLV_For_Offsetted_Camera_4463B0(cameraXOffset, cameraYOffset); tlv;
         tlv = Path_TLV::Next_446460(tlv))
    {
        // Overwritten by each record walked, so these two mean something only while kHasPulley is
        // set.
        mPulleyX = tlv->mTopLeft.x;
        mPulleyY = tlv->mTopLeft.y;
        if (tlv->mTlvType == static_cast<s16>(TlvTypes::Pulley_35) && LineX1() <= tlv->mTopLeft.x &&
            tlv->mTopLeft.x <= LineX2())
        {
            // The middle between the ropes replaces the record's x: (13 - 10) / 2 is 1.5, so a
            // lift at x 100 has its pulley at 101, or at 100 at half scale.
            const FixedPoint between = Scaled(mSpriteScale, kRightRopeX) + Scaled(mSpriteScale, kLeftRopeX);
            mPulleyX = static_cast<s16>(WholeOf(FP_Floor(mPosX) + FP_FromRaw(between.fpValue / 2)));
            if (InitPartAnimation(mPulley, LookForLevel(gMap_507BA8.mCurrentLevel).pulleyAnim, this))
            {
                SetUpPart(mPulley, mAnimation.mRenderLayer, mSpriteScale);
                mStopFlags |= kHasPulley;
                SetRopeTops(WholeOf(FP(mPulleyY) + Scaled(mPulley.mSpriteScale, kRopeAbovePulley)));
            }
            return;
        }
        // Marks a record of impossible length as last in its chain before the loop asks for the
        // next one; otherwise the step would follow that length.
        Path_TLV::CheckLength(tlv);
    }
}

void LiftPoint::VUpdate_434D10()
{
    if (!mBuilt)
    {
        return;
    }
    if (mMovingWord & kMovingBit)
    {
        if (mStopFlags & kSettling)
        {
            Settle();
        }
        else
        {
            SearchStops();
        }
        mPosX += mSpeedX;
        mPosY += mSpeedY;
        if (mPlatformLine)
        {
            SyncCollisionLinePosition_451540();
        }
        KeepThingsOnPlatform_451690(mSpeedX);
    }

    UpdateRopes();
    UpdateWheelAndPulley();

    if ((mWheel.mFlags & AnimationBase::eBit2_Animate) && mWheel.mCurrentFrame == 1)
    {
        SFX_Play_43AD70(kSoundWheel, 0, this);
    }

    // With riders aboard the lift is not ended here, even off its path; the test is repeated each
    // update until the count is down to zero.
    const bool offPath = mLevelId != gMap_507BA8.mCurrentLevel || mPathNumber != gMap_507BA8.mCurrentPath;
    if ((offPath || Event_Get_417250(kEventDeathReset)) && mRiderCount <= 0)
    {
        SetDead();
    }
}

void LiftPoint::Settle()
{
    // VUpdate applies the speed set here. At full scale a gap of 5 shrinks to 3 and then 1, which
    // is below the step of 2, so the lift is put exactly on the target; more full steps would
    // swing it back and forth.
    const FixedPoint d = mTargetY - mPosY;
    const FixedPoint step = Scaled(mSpriteScale, kSettleStep);
    if (FP_Abs(d) >= step)
    {
        mSpeedY = d >= FixedPoint{} ? step : -step;
        return;
    }
    mPosY = mTargetY;
    mSpeedY = {};
    mMovingWord &= static_cast<u16>(~kMovingBit);
    mStopFlags &= static_cast<u16>(~kSettling);
    PlayStopSound();
    Event_Broadcast_417220(kEventNoise, this);
    Event_Broadcast_417220(kEventSuspiciousNoise, this);
}

void LiftPoint::SearchStops()
{
    mStopType = kStopNone;
    const FixedPoint lineY = FP(LineY1());

    Path_TLV* found = nullptr;
    for (Path_TLV* tlv = gMap_507BA8.TLV_Get_At_446060(nullptr, mPosX, lineY, mPosX,
                                                       lineY + Scaled(mSpriteScale, kStopSearchDepth));
         tlv; tlv = gMap_507BA8.TLV_Get_At_446060(tlv, mPosX, lineY, mPosX, lineY + Scaled(mSpriteScale, kStopSearchDepth)))
    {
        if (tlv->mTlvType == static_cast<s16>(TlvTypes::LiftPoint_8))
        {
            found = tlv;
            break;
        }
    }
    Path_LiftPoint* stop = found ? LiftPointRecord(found) : nullptr;

    if (stop)
    {
        mStopType = stop->mLiftPointStopType;
        if (stop->mIsStartPoint == 1)
        {
            mStopFlags |= kStopIsStartPoint;
        }
        else
        {
            mStopFlags &= static_cast<u16>(~kStopIsStartPoint);
        }
        BitField8_TlvFlags::Clear(stop->mFlags, Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp);
        stop->mTlvState |= kStatePassed;
        // The y at which the platform's line lies on the stop's top edge: a top of 300 and a line
        // offset of 10 give 290.
        mTargetY = FP(stop->mTopLeft.y - mLineOffsetTop);
    }
    else
    {
        mStopFlags &= static_cast<u16>(~kStopIsStartPoint);
        mTargetY = {};
        // The top, bottom and middle cases below use stop without a test and rely on kStopNone
        // being set when no record was found.
        mStopType = kStopNone;
    }

    const FixedPoint d = mTargetY - mPosY;
    const FixedPoint low = Scaled(mSpriteScale, kWindowAbove);
    const FixedPoint high = Scaled(mSpriteScale, kWindowBelow);
    const bool outsideWindow = d <= low || d >= high;
    // For a lift without speed: this only starts the drift to mTargetY, which Settle carries out
    // from the next update. The stop takes on this lift's id.
    const auto restHere = [&](u16 atFlag) {
        mStopFlags |= kSettling;
        mMovingWord |= kMovingBit;
        stop->mTlvState = kStateStandsHere;
        stop->mLiftId = mLiftId;
        mStopFlags |= atFlag;
    };

    switch (mStopType)
    {
        case kStopTop:
            if (mSpeedY >= FixedPoint{})
            {
                if (mSpeedY != FixedPoint{} || outsideWindow)
                {
                    stop->mTlvState = kStatePassed;
                    mStopFlags &= static_cast<u16>(~kAtTop);
                }
                else
                {
                    restHere(kAtTop);
                }
            }
            else if (lineY + mSpeedY <= FP(stop->mTopLeft.y))
            {
                ArriveAt(stop, (mStopFlags & kAtTop) != 0);
                mStopFlags |= kAtTop;
            }
            break;

        case kStopBottom:
            if (mSpeedY <= FixedPoint{})
            {
                if (mSpeedY != FixedPoint{} || outsideWindow)
                {
                    stop->mTlvState = kStatePassed;
                    mStopFlags &= static_cast<u16>(~kAtBottom);
                }
                else
                {
                    restHere(kAtBottom);
                }
            }
            else if (lineY + mSpeedY >= FP(stop->mTopLeft.y))
            {
                ArriveAt(stop, (mStopFlags & kAtBottom) != 0);
                mStopFlags |= kAtBottom;
            }
            break;

        case kStopMiddle:
            if (outsideWindow)
            {
                stop->mTlvState = kStatePassed;
                break;
            }
            // A lift with speed halts at a middle stop only on request, and the first stop that
            // honours the request uses it up.
            if (mStopFlags & kStopAtNextMiddle)
            {
                ArriveAt(stop, (mStopFlags & kAtMiddle) != 0);
                mStopFlags &= static_cast<u16>(~kStopAtNextMiddle);
            }
            // Also true after ArriveAt, which zeroes the speed: the moving bit it cleared is set
            // again, and Settle finishes the stop on the next update.
            if (mSpeedY == FixedPoint{})
            {
                mMovingWord |= kMovingBit;
                mStopFlags |= kSettling;
            }
            stop->mTlvState = kStateStandsHere;
            stop->mLiftId = mLiftId;
            mStopFlags |= kAtMiddle;
            break;

        case kStopNone:
            if (stop)
            {
                stop->mTlvState = kStatePassed;
            }
            // With no stop to hold the lift the floor flags go; LiftMover reads this as the lift
            // having left.
            mStopFlags &= static_cast<u16>(~(kAtTop | kAtMiddle | kAtBottom));
            break;

        default:
            break;
    }
}

// Ends the run in one step instead of drifting. A lift already flagged at this stop is neither
// placed nor heard again, though the noise events go out each time. The speed becomes zero before
// VUpdate adds it, so the exact position stays. The top and bottom cases set their floor flag
// after the call, since alreadyThere is taken from its old value.
void LiftPoint::ArriveAt(Path_LiftPoint* stop, bool alreadyThere)
{
    if (!alreadyThere)
    {
        mPosY = FP(stop->mTopLeft.y - mLineOffsetTop);
        PlayStopSound();
    }
    mMovingWord &= static_cast<u16>(~kMovingBit);
    stop->mTlvState = kStateStandsHere;
    stop->mLiftId = mLiftId;
    mSpeedY = {};
    Event_Broadcast_417220(kEventNoise, this);
    Event_Broadcast_417220(kEventSuspiciousNoise, this);
}

void LiftPoint::PlayStopSound()
{
    SFX_Play_43AD70(kSoundStop, 0, this);
    SFX_Play_43AE60(kSoundStop, kStopSoundVolume, kStopSoundPitch, this);
}

void LiftPoint::UpdateRopes()
{
    const u16 bottom = static_cast<u16>(WholeOf(FP(LineY1()) + Scaled(mSpriteScale, kRopeBelowLine)));
    for (Rope* rope : {mLeftRope, mRightRope})
    {
        if (rope)
        {
            rope->mBottom = bottom;
        }
    }
    if (mStopFlags & kHasPulley)
    {
        SetRopeTops(WholeOf(FP(mPulleyY) + Scaled(mSpriteScale, kRopeAbovePulley)));
    }
    // The offset is added for the left rope and taken off for the right, so the two shift opposite
    // ways as the lift moves.
    const FixedPoint o = RopeOffset();
    const FixedPoint below = Scaled(mSpriteScale, kRopeBelowLine);
    if (mLeftRope)
    {
        mLeftRope->mPosY = FP_Floor((mPosY + o) + (below + FP(SegmentHeightOf(mLeftRope))));
    }
    if (mRightRope)
    {
        mRightRope->mPosY = FP_Floor((mPosY + below) + (FP(SegmentHeightOf(mRightRope)) - o));
    }
}

// Wheel and pulley turn opposite ways: going down, the wheel runs forwards and the pulley
// backwards. Both are switched on first and off again at zero speed, which leaves the direction as
// it was.
void LiftPoint::UpdateWheelAndPulley()
{
    const bool pulley = (mStopFlags & kHasPulley) != 0;
    mWheel.mFlags |= AnimationBase::eBit2_Animate;
    if (pulley)
    {
        mPulley.mFlags |= AnimationBase::eBit2_Animate;
    }
    if (mSpeedY == FixedPoint{})
    {
        mWheel.mFlags &= ~AnimationBase::eBit2_Animate;
        if (pulley)
        {
            mPulley.mFlags &= ~AnimationBase::eBit2_Animate;
        }
    }
    else if (mSpeedY > FixedPoint{})
    {
        mWheel.mFlags &= ~kRunsBackwards;
        if (pulley)
        {
            mPulley.mFlags |= kRunsBackwards;
        }
    }
    else
    {
        mWheel.mFlags |= kRunsBackwards;
        if (pulley)
        {
            mPulley.mFlags &= ~kRunsBackwards;
        }
    }
}

void LiftPoint::VRender_435780(PrimHeader** ppOt)
{
    if (!mBuilt || mLevelId != gMap_507BA8.mCurrentLevel || mPathNumber != gMap_507BA8.mCurrentPath ||
        !pScreenManager_4FF7C8 || !pScreenManager_4FF7C8->mCamPos)
    {
        return;
    }
    PSX_Point cell{};
    gMap_507BA8.GetCurrentCamCoords_444890(&cell);
    if (mPosX < FP(cell.x) || mPosX > FP(cell.x + kDrawRange))
    {
        return;
    }

    VRender_417DA0(ppOt);

    ScreenManager& screen = *pScreenManager_4FF7C8;
    const FP_Point camera = *screen.mCamPos;

    PSX_RECT box{};
    VGetBoundingRect(&box, 1);
    s16 r = mTintRed;
    s16 g = mTintGreen;
    s16 b = mTintBlue;
    // The colour is taken at half height: the halved sum reads box.h as the bottom edge, so 100
    // and 140 give 120.
    ShadowZone::ShadowZones_Calculate_Colour_435FF0(WholeOf(mPosX), (box.y + box.h) / 2, mScaleKind, &r, &g, &b);
    mWheel.mRed = static_cast<u8>(r);
    mWheel.mGreen = static_cast<u8>(g);
    mWheel.mBlue = static_cast<u8>(b);
    mWheel.VRender_403AE0(
        WholeOf(mPosX + Scaled(mSpriteScale, kWheelX) + FP(screen.mCamXOff) - camera.x),
        WholeOf(mPosY + Scaled(mSpriteScale, kWheelY) + FP(screen.mCamYOff) - camera.y), ppOt, 0, 0);
    PSX_RECT drawn{};
    mWheel.Get_Frame_Rect_402B50(&drawn);
    screen.InvalidateRect_406CC0(drawn.x, drawn.y, drawn.w, drawn.h);

    // The pulley may hang in another camera than the platform, so it is tested by its own point.
    if ((mStopFlags & kHasPulley) &&
        gMap_507BA8.Is_Point_In_Current_Camera_4449C0(mLevelId, mPathNumber, FP(mPulleyX), FP(mPulleyY), 0))
    {
        r = mTintRed;
        g = mTintGreen;
        b = mTintBlue;
        ShadowZone::ShadowZones_Calculate_Colour_435FF0(mPulleyX, mPulleyY, mScaleKind, &r, &g, &b);
        mPulley.mRed = static_cast<u8>(r);
        mPulley.mGreen = static_cast<u8>(g);
        mPulley.mBlue = static_cast<u8>(b);
        mPulley.VRender_403AE0(WholeOf(FP(mPulleyX + screen.mCamXOff) - camera.x),
                               WholeOf(FP(mPulleyY + screen.mCamYOff) - camera.y), ppOt, 0, 0);
        mPulley.Get_Frame_Rect_402B50(&drawn);
        screen.InvalidateRect_406CC0(drawn.x, drawn.y, drawn.w, drawn.h);
    }
}

void LiftPoint::VScreenChanged_435CC0()
{
    if (!mBuilt)
    {
        return;
    }
    // The pulley may hang in the camera above, which the set-up did not search; the offset of -1
    // looks there at each screen change until one is found.
    if (!(mStopFlags & kHasPulley))
    {
        CreatePulleyIfExists_435AE0(0, -1);
    }
    // Unlike the test in VUpdate_434D10, a coming change of level or path ends the lift with
    // riders aboard too.
    if (gMap_507BA8.mNextLevel != gMap_507BA8.mCurrentLevel || gMap_507BA8.mNextPath != gMap_507BA8.mCurrentPath)
    {
        SetDead();
    }
}

s32 LiftPoint::LineY1() const
{
    return mPlatformLine ? mPlatformLine->mRect.y : WholeOf(mPosY + FP(mLineOffsetTop));
}

s32 LiftPoint::LineX1() const
{
    return mPlatformLine ? mPlatformLine->mRect.x : WholeOf(mPosX + FP(mLineOffsetLeft));
}

s32 LiftPoint::LineX2() const
{
    // The line's rectangle holds its right end in w, not a width.
    return mPlatformLine ? mPlatformLine->mRect.w : WholeOf(mPosX + FP(mLineOffsetRight));
}

s16 LiftPoint::SegmentHeightOf(const Rope* rope) const
{
    if (rope)
    {
        return rope->mSegmentHeight;
    }
    // Gives RopeOffset a period when no left rope could be made.
    return mSpriteScale == kFullScale ? Rope::kFullScaleSegment : Rope::kHalfScaleSegment;
}

// Multiplies y by 1.5 (0x18000) and the scale, then uses the whole number as raw bits: y 200 at
// full scale gives 300, which is 300/65536 of a pixel. The remainder keeps the result below one
// segment of the left rope.
FixedPoint LiftPoint::RopeOffset() const
{
    // A fraction of a pixel: the whole part of the scaled y, taken as a raw value.
    const s32 whole = WholeOf(FP_Multiply(FP_Multiply(mPosY, FP_FromRaw(0x18000)), mSpriteScale));
    const s32 period = SegmentHeightOf(mLeftRope) * 65536;
    return FP_FromRaw(whole % period);
}

void LiftPoint::SetRopeTops(s32 top)
{
    for (Rope* rope : {mLeftRope, mRightRope})
    {
        if (rope)
        {
            rope->mTop = static_cast<s16>(top);
        }
    }
}

} // namespace Hesk
