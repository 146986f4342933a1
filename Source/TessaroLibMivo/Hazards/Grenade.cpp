/*
 * Steps a grenade through its states once per vUpdate, from pick-up, drawn or creature-thrown to
 * the blast and removal. The constructor picks the starting state from who throws it and its
 * count, and vThrow shows it and may switch it to a flying state. Flight works by raycasts that
 * fill mCollisionLine, and MoveAlongLine then follows that line on the ground until it ends and
 * the grenade falls again. The fuse and the impact flag mExplosionRequested both lead to
 * BlowUp_4483C0, after which the hidden object waits for its explosion to finish before it dies.
 * The save methods write and read back this state so that a grenade can resume in mid-flight.
 */
#include "Hazards/Grenade.hpp"

#include "Core/ByteReader.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/Explosion.hpp"
#include "Effects/Gibs.hpp"
#include "Events/Events.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"

#include <algorithm>

namespace {

constexpr const char* kRecordName = "Grenade";

constexpr s32 kAnimId = 775;
constexpr s32 kAnimResourceId = 6005;

constexpr SoundEffect kBeepSound = static_cast<SoundEffect>(2);
constexpr SoundEffect kObjectHitSound = static_cast<SoundEffect>(24);
constexpr SoundEffect kBounceSound = static_cast<SoundEffect>(68);
constexpr s16 kDefaultVolume = 0;
constexpr s16 kLoudestBounce = 75;
constexpr s16 kBounceFade = 20;
constexpr s16 kQuietestBounce = 40;
// Floor bounces after this many are silent.
constexpr s16 kLastSoundingBounce = 4;

constexpr s16 kBeepEvery = 16;
// Keeps the low four bits of the random byte, a value from 0 to 15.
constexpr u8 kFuseJitterMask = 15;

// The half-scale masks are the full-scale ones shifted left by four bits, so each plane tests its
// own lines.
constexpr u32 kFloorMaskFull = 0x1;
constexpr u32 kFloorMaskHalf = 0x10;
constexpr u32 kWallMaskFull = 0x6;
constexpr u32 kWallMaskHalf = 0x60;

// A target whose rectangle the grenade enters within this of a side sends it back sideways.
constexpr s32 kSideHitMargin = 12;
constexpr s16 kCollisionDrop = 5;
constexpr s32 kExplosionHeight = 5;
constexpr s32 kGibsFallSpeed = 5;

// About 0.01 in 16.16 fixed point (655 / 65536).
constexpr FixedPoint kFriction = FP_FromRaw(0x28F);

FixedPoint Half(FixedPoint v)
{
    return FP_Divide(v, FP(2));
}

} // namespace

Grenade::~Grenade()
{
    RemoveFromInventoryOnDestroy(true);
}

// Init_448110 clears mCount, so the count is stored after it. A creature's grenade is decided
// first, whatever its count. Otherwise a count of 3 makes a pick-up that falls and waits, and a
// count of 0 makes a live grenade with 90 frames of fuse.
void Grenade::ctor_447F70(FixedPoint xpos, FixedPoint ypos, s16 count, s16 thrownByCreature, s16 kind24Mark,
                          BaseGameObject* pThrower)
{
    ConstructWithoutRecord();
    Init_448110(xpos, ypos);
    mCount = count;
    mThrownByCreature = thrownByCreature;
    if (thrownByCreature)
    {
        mState = GrenadeStates::eDoesNothing_8;
        // The inventory never counted it.
        mAccounted = 1;
    }
    else if (count > 0)
    {
        mState = GrenadeStates::eFallingToBeCollected_0;
    }
    else
    {
        mState = GrenadeStates::eCountingDown_3;
        mFuse = kThrownFuse;
    }
    mThrower = pThrower;
    mKind24Mark = kind24Mark;
}

void Grenade::Init_448110(FixedPoint xpos, FixedPoint ypos)
{
    SetType(MivoTypes::eGrenade_65);
    InitFlightAnimation(kAnimId, kAnimResourceId);

    mFlags.Clear(kInteractive);
    // Hidden until vThrow sets the render bit, so a grenade that is still held is not drawn.
    mAnimation.mAnimFlags &= ~(AnimationBase::eBit3_Render | AnimationBase::eBit15_SemiTrans);
    mAnimation.mBlendMode = 0;

    mExplosionId = -1;
    PlaceStill(xpos, ypos);
    mCount = 0;
    mBounceCount = 0;
    mExplosionRequested = 0;
}

// ---- Slots ----------------------------------------------------------------------------------

void Grenade::vThrow_4482E0(FixedPoint xVelocity, FixedPoint yVelocity)
{
    mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    mVelocityX = xVelocity;
    mVelocityY = yVelocity;
    // A pick-up with a count above 0 matches neither branch and keeps eFallingToBeCollected_0, so
    // it drops and comes to rest without a burning fuse.
    if (mThrownByCreature)
    {
        mState = GrenadeStates::eFallingBlowUpOnGround_9;
    }
    else if (mCount == 0)
    {
        mState = GrenadeStates::eFalling_4;
    }
}

// A fuse of 90 with a random byte of 0x37 loses 7 frames and becomes 83.
void Grenade::vTimeToExplodeRandom_4480A0()
{
    const u8 jitter = Math_NextRandom();
    mFuse = static_cast<s16>(mFuse - (jitter & kFuseJitterMask));
}

void Grenade::vOnTrapDoorOpen_449390()
{
    // When there was no platform to leave, the state stays as it is.
    if (!LeavePlatformOnTrapDoorOpen())
    {
        return;
    }
    switch (mState)
    {
        case GrenadeStates::eWaitToBeCollected_1:
        case GrenadeStates::eDoesNothing_2:
            mState = GrenadeStates::eFallingToBeCollected_0;
            break;
        // The blast has already happened. Going to eFalling_4 would run the fuse of a spent
        // grenade again.
        case GrenadeStates::eWaitForExplodeEnd_6:
            break;
        default:
            mState = GrenadeStates::eFalling_4;
            break;
    }
}

// Drops the link to the explosion, so a grenade waiting for its end no longer follows that object.
void Grenade::vScreenChanged_449140()
{
    ScreenChanged_4DC0A0();
    mExplosionId = -1;
}

// The predicate passed on decides which platforms may carry it; a grenade accepts trap doors as
// well as lifts, while meat takes lifts only.
void Grenade::AddToPlatform_449210()
{
    AttachToPlatform(&BaseThrowable::RidesLiftsAndTrapDoors);
}

// ---- Update ---------------------------------------------------------------------------------

void Grenade::vUpdate_4489C0()
{
    // Looked up by id on each update instead of keeping a pointer, so an explosion that has been
    // destroyed cannot be reached through a stale address.
    BaseGameObject* pExplosion = sObjectIds_5C1B70.Find_449CF0(mExplosionId);

    if (Event_Get_422C00(kEventDeathReset))
    {
        // This only marks the object; the rest of the update still runs for this frame.
        mFlags.Set(kDead);
    }
    // Has to come before the switch, because the rolling states follow mCollisionLine.
    RestoreCollisionLineAfterLoad();

    switch (mState)
    {
        case GrenadeStates::eFallingToBeCollected_0:
            if (!InTheAir_4484F0(0))
            {
                BecomeCollectable();
                mState = GrenadeStates::eWaitToBeCollected_1;
            }
            break;

        case GrenadeStates::eWaitToBeCollected_1:
            // Rolling has two phases. At a speed of 1 or more friction slows it down; below 1
            // friction is no longer applied, and it creeps on until StopAtGridColumn lets it rest
            // on a grid column.
            if (FP_Abs(mVelocityX) >= FP(1))
            {
                SlowDownRolling(kFriction);
                MoveAlongLine(true);
                // The line becomes null when the grenade rolls past its end, and the pick-up then
                // falls as a pick-up again.
                if (!mCollisionLine)
                {
                    mAnimation.mAnimFlags |= AnimationBase::eBit8_Loop;
                    mState = GrenadeStates::eFallingToBeCollected_0;
                }
            }
            else
            {
                if (StopAtGridColumn())
                {
                    mState = GrenadeStates::eDoesNothing_2;
                }
                else
                {
                    MoveAlongLine(true);
                    if (!mCollisionLine)
                    {
                        // Off an edge at a crawl it falls as a live grenade.
                        mAnimation.mAnimFlags |= AnimationBase::eBit8_Loop;
                        mState = GrenadeStates::eFalling_4;
                    }
                }
            }
            break;

        case GrenadeStates::eDoesNothing_2:
        case GrenadeStates::eDoesNothing_8:
            break;

        case GrenadeStates::eCountingDown_3:
            // Not thrown yet: only the fuse runs, and it can go off in this state.
            TimeToBlowUp_448350();
            break;

        case GrenadeStates::eFalling_4:
            if (InTheAir_4484F0(0))
            {
                // When the fuse runs out here the state is already eWaitForExplodeEnd_6, and the
                // collision test is skipped so that a spent grenade strikes nothing. The frame of
                // landing takes the other branch and does not step the fuse.
                if (!TimeToBlowUp_448350())
                {
                    CollideWithObjects(kCollisionDrop,
                                       static_cast<TCollisionCallBack>(&Grenade::OnCollision_BounceOff_448F90));
                }
            }
            else
            {
                mState = GrenadeStates::eHitGround_5;
            }
            break;

        case GrenadeStates::eHitGround_5:
            // Halves the speed on each frame, so 2 becomes 1, then 0.5. Dividing the raw value
            // truncates towards zero, so both directions end at exactly 0.
            mVelocityX = FP_FromRaw(mVelocityX.fpValue / 2);
            MoveAlongLine(false);
            if (!mCollisionLine)
            {
                mAnimation.mAnimFlags |= AnimationBase::eBit8_Loop;
                mState = GrenadeStates::eFalling_4;
            }
            // Comes last so that a blast on this frame replaces the eFalling_4 set just above with
            // eWaitForExplodeEnd_6.
            TimeToBlowUp_448350();
            break;

        case GrenadeStates::eWaitForExplodeEnd_6:
            // Finished when the explosion is gone or marked dead, whichever is seen first.
            if (!pExplosion || pExplosion->mFlags.Get(kDead))
            {
                mState = GrenadeStates::eExploded_7;
                mExplosionId = -1;
            }
            break;

        case GrenadeStates::eExploded_7:
            mFlags.Set(kDead);
            break;

        case GrenadeStates::eFallingBlowUpOnGround_9:
            // The return value is not needed: landing and striking an object both report through
            // mExplosionRequested, so one check below covers either and the blast happens once.
            // The 1 given to BlowUp_4483C0 asks for the smaller blast, where a burnt-out fuse
            // passes 0.
            InTheAir_4484F0(1);
            CollideWithObjects(kCollisionDrop,
                               static_cast<TCollisionCallBack>(&Grenade::OnCollision_InstantExplode_4490D0));
            if (mExplosionRequested)
            {
                BlowUp_4483C0(1);
            }
            break;
    }
}

// Comparing the line before and after the move catches both running off the end (null) and passing
// on to a neighbouring line. In either case the platform's own line is no longer underneath.
// vOnTrapDoorOpen may change mState, and a caller that then finds the line null sets the state
// itself afterwards.
void Grenade::MoveAlongLine(bool leavePlatformOffItsLine)
{
    PathLine* const before = mCollisionLine;
    // A grenade restored without a line has nothing to move along: it falls.
    mCollisionLine = before ? before->MoveOnLine_418260(&mPosX, &mPosY, mVelocityX) : nullptr;
    if (leavePlatformOffItsLine && mPlatformId != -1 && mCollisionLine != before)
    {
        vOnTrapDoorOpen();
    }
}

// ---- Fuse and blast -------------------------------------------------------------------------

bool Grenade::TimeToBlowUp_448350()
{
    // The count drops before the test, so a fuse of 90 beeps at 80, 64, 48, 32, 16 and 0, the last
    // one together with the blast.
    mFuse = static_cast<s16>(mFuse - 1);
    if (mFuse % kBeepEvery == 0)
    {
        SFX_Play_46FA90(kBeepSound, kDefaultVolume, FP(1));
    }
    if (mFuse != 0)
    {
        return false;
    }
    BlowUp_4483C0(0);
    return true;
}

// The grenade outlives its blast: it is hidden and remembers the explosion's id so that vUpdate
// can tell when it is over. If either effect cannot be allocated it is left out, and the state
// still moves on.
void Grenade::BlowUp_4483C0(s16 bSmall)
{
    if (auto* pExplosion = mivo_new<Explosion>())
    {
        pExplosion->ctor_4A1200(mPosX, mPosY - Scaled(mSpriteScale, kExplosionHeight), mSpriteScale, bSmall);
        mExplosionId = pExplosion->mObjectId;
    }
    mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    mState = GrenadeStates::eWaitForExplodeEnd_6;
    if (auto* pGibs = mivo_new<Gibs>())
    {
        pGibs->ctor_40FB40(GibType::eMetal_5, mPosX, mPosY, FP(0), FP(kGibsFallSpeed), mSpriteScale, bSmall);
    }
}

// ---- Flight ---------------------------------------------------------------------------------

void Grenade::PlayBounce()
{
    // The volume falls with the floor bounces so far: 75 at count 0, 55 at 1, then 40, since 35
    // and below are raised to the minimum. Wall bounces use the same count but do not advance it.
    const s16 volume = std::max<s16>(kQuietestBounce, static_cast<s16>(kLoudestBounce - kBounceFade * mBounceCount));
    SFX_Play_46FA90(kBounceSound, volume, FP(1));
    BroadcastNoise();
    Event_Broadcast_422BC0(kEventSpeaking, this);
}

// Moves first, then tests for a death drop, a floor and a wall in that order. The rays run from
// the previous position to the new one, so a fast grenade does not skip over a thin line. The
// result is 0 only when it meets a floor while falling slower than 1.
s16 Grenade::InTheAir_4484F0(s16 bExplodeOnLanding)
{
    StepFlight(FP(1));

    // Walks all map items at this point; handing the last one back in asks for the next.
    for (Path_TLV* tlv = sPath_dword_BB47C0->TLV_Get_At_4DB290(nullptr, mPosX, mPosY, mPosX, mPosY); tlv;
         tlv = sPath_dword_BB47C0->TLV_Get_At_4DB290(tlv, mPosX, mPosY, mPosX, mPosY))
    {
        if (tlv->mTlvType == TlvTypes::DeathDrop_4)
        {
            mFlags.Set(kDead);
            return 1;
        }
    }

    FixedPoint hitX;
    FixedPoint hitY;
    const u32 floorMask = mScale == 1 ? kFloorMaskFull : kFloorMaskHalf;
    if (RaycastCurrentPath(mPrevX, mPrevY, mPosX, mPosY, &mCollisionLine, &hitX, &hitY, floorMask))
    {
        // Not falling, so the floor was met from below: the upward speed is halved and turned
        // down, -4 becoming 2.
        if (mVelocityY <= FP(0))
        {
            mPosX = hitX;
            mPosY = hitY;
            mVelocityY = -Half(mVelocityY);
            PlayBounce();
        }
        else if (mVelocityY < FP(1))
        {
            // Too slow to bounce again, so it settles here. The platform is joined only if the
            // grenade is not already riding one.
            if (mPlatformId == -1)
            {
                AddToPlatform_449210();
            }
            return 0;
        }
        else
        {
            mPosX = hitX;
            mPosY = hitY;
            // A proper bounce keeps half of both speeds: falling at 6 and moving sideways at 2
            // becomes rising at 3 and moving at 1.
            mVelocityY = -Half(mVelocityY);
            mVelocityX = Half(mVelocityX);
            if (bExplodeOnLanding)
            {
                mExplosionRequested = 1;
                // Leaves before the wall test; vUpdate sets off the blast.
                return 1;
            }
            // Counts 0 to 4 sound, five bounces in all, and the counter then stays at 5. Later
            // bounces still change the speeds.
            if (mBounceCount <= kLastSoundingBounce)
            {
                PlayBounce();
                ++mBounceCount;
            }
        }
    }

    const u32 wallMask = mScale == 1 ? kWallMaskFull : kWallMaskHalf;
    if (RaycastCurrentPath(mPrevX, mPrevY, mPosX, mPosY, &mCollisionLine, &hitX, &hitY, wallMask))
    {
        // A wall that the grenade is already moving away from does not turn it back.
        if (MovesIntoWall(mCollisionLine->mLineType))
        {
            ReflectOffWall(hitX, hitY);
            PlayBounce();
        }
    }
    return 1;
}

// ---- Object collisions ----------------------------------------------------------------------

s16 Grenade::OnCollision_BounceOff_448F90(BaseGameObject* pObj)
{
    // Returns 1 for an object it ignores and 0 once it has bounced. Things on the other plane
    // differ in sprite scale and are ignored.
    auto* pTarget = TargetOfThrowable(pObj);
    if (!pTarget || pTarget->mSpriteScale != mSpriteScale)
    {
        return 1;
    }
    PSX_RECT rect{};
    pTarget->vGetBoundingRect(&rect, 1);
    // rect.w is used as the right edge, not a width. For a target from 100 to 150, a previous x of
    // 105 or 140 bounces sideways, and 125 bounces vertically. Only the axis that bounces is put
    // back to its previous position.
    if (mPrevX < FP(rect.x + kSideHitMargin) || mPrevX > FP(rect.w - kSideHitMargin))
    {
        mPosX = mPrevX;
        mVelocityX = -Half(mVelocityX);
    }
    else
    {
        mPosY = mPrevY;
        mVelocityY = -Half(mVelocityY);
    }
    pTarget->vOnThrowableHit(this);
    SFX_Play_46FA90(kObjectHitSound, kDefaultVolume, FP(1));
    return 0;
}

s16 Grenade::OnCollision_InstantExplode_4490D0(BaseGameObject* pObj)
{
    // The flight starts close to the thrower, who would otherwise set the grenade off at once.
    if (pObj == mThrower)
    {
        return 1;
    }
    auto* pTarget = TargetOfThrowable(pObj);
    if (!pTarget || pTarget->mSpriteScale != mSpriteScale)
    {
        return 1;
    }
    // Only raises the flag. vUpdate makes the explosion and gibs after CollideWithObjects has
    // returned, not in the middle of its pass.
    mExplosionRequested = 1;
    return 0;
}

// ---- Saving ---------------------------------------------------------------------------------

s32 Grenade::GetSaveState_4496B0(u8* pBuffer)
{
    // Three yes-or-no fields share the head's flags word; any nonzero value is read back as 1.
    u16 classFlags = 0;
    if (mKind24Mark)
    {
        classFlags |= GrenadeSave::kKind24Mark;
    }
    if (mExplosionRequested)
    {
        classFlags |= GrenadeSave::kExplosionRequested;
    }
    if (mThrownByCreature)
    {
        classFlags |= GrenadeSave::kThrownByCreature;
    }
    WriteSaveStateHead(pBuffer, mCollisionLine, classFlags);
    // These fields must match the order and offsets that CreateFromSaveState_449410 reads. The
    // fuse ends at byte 50 and the previous position starts at 52, and the record ends at 60.
    PutSaveS16(pBuffer, GrenadeSave::kState, static_cast<s16>(mState));
    PutSaveS16(pBuffer, GrenadeSave::kBounceCount, mBounceCount);
    PutSaveS16(pBuffer, GrenadeSave::kFuse, mFuse);
    PutSaveS32(pBuffer, GrenadeSave::kPrevX, mPrevX.fpValue);
    PutSaveS32(pBuffer, GrenadeSave::kPrevY, mPrevY.fpValue);
    return kSaveStateSize;
}

// Reads and checks the whole record before making the object, so a bad state is caught before a
// grenade exists. The record's size is returned even when allocation fails, so the caller's
// position in the data does not depend on it.
s32 Grenade::CreateFromSaveState_449410(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    const ThrowableSaveStateHead head = ReadSaveStateHead(in, kSaveStateSize, kRecordName);
    in.Seek(GrenadeSave::kState);
    const s16 state = in.S16();
    const s16 bounceCount = in.S16();
    const s16 fuse = in.S16();
    // Skips the two unused bytes after the fuse.
    in.Seek(GrenadeSave::kPrevX);
    const FixedPoint prevX = FP_FromRaw(in.S32());
    const FixedPoint prevY = FP_FromRaw(in.S32());
    CheckSavedState(state, static_cast<s16>(GrenadeStates::eFallingBlowUpOnGround_9), GrenadeSave::kState,
                    kRecordName);

    auto* pGrenade = mivo_new<Grenade>();
    if (!pGrenade)
    {
        return kSaveStateSize;
    }
    // The constructor derives state and fuse from the count, so the saved values must be set after
    // it; otherwise a live grenade would get its full 90 frames back.
    pGrenade->ctor_447F70(head.mPosX, head.mPosY, head.mCount, 0, 0, nullptr);
    pGrenade->RestoreFromSaveStateHead(head);
    pGrenade->mState = static_cast<GrenadeStates>(state);
    pGrenade->mBounceCount = bounceCount;
    pGrenade->mPrevX = prevX;
    pGrenade->mPrevY = prevY;
    pGrenade->mFuse = fuse;
    pGrenade->mKind24Mark = (head.mFlags & GrenadeSave::kKind24Mark) ? 1 : 0;
    pGrenade->mExplosionRequested = (head.mFlags & GrenadeSave::kExplosionRequested) ? 1 : 0;
    pGrenade->mThrownByCreature = (head.mFlags & GrenadeSave::kThrownByCreature) ? 1 : 0;
    // A creature's grenade never came out of the inventory, so it must not go back into it.
    pGrenade->mAccounted = pGrenade->mThrownByCreature;
    return kSaveStateSize;
}
