/*
 * Runs a bone as a state machine, one step per update. The constructor leaves it hidden and
 * waiting, and vThrow must follow to show it and pick its flight state. In the air the bone casts
 * rays from its previous position and bounces until it is slow enough to roll; it then rolls along
 * the line the flight left in mCollisionLine, rests at a grid column, and takes to the air again
 * if that line ends or its platform opens. Object hits come back through OnCollision_412140, and
 * the save functions carry the same state across a reload.
 */
#include "Hazards/Bone.hpp"

#include "Core/ByteReader.hpp"
#include "Core/MivoMemory.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Sound/GameSound.hpp"

#include <algorithm>

namespace {

constexpr const char* kRecordName = "Bone";

constexpr s32 kAnimId = 664;
constexpr s32 kAnimResourceId = 591;

constexpr SoundEffect kObjectHitSound = static_cast<SoundEffect>(24);
constexpr s16 kObjectHitVolume = 80;
constexpr SoundEffect kBounceSound = static_cast<SoundEffect>(26);
constexpr s16 kBounceFade = 20;
constexpr s16 kQuietestBounce = 40;
constexpr s16 kLoudBounces = 4;
constexpr s32 kLoudestVolume = 0x7FFF;

// A bone falling faster than this is lost.
constexpr FixedPoint kDeadlyFallSpeed = FP(30);

// Each half-size mask is the full-size one shifted left by four bits: 0x9 becomes 0x90 and 0x6
// becomes 0x60. Change them in pairs, or bones on the two planes will meet different kinds of
// line.
constexpr u32 kFloorsAndCeilingsMaskFull = 0x9;
constexpr u32 kFloorsAndCeilingsMaskHalf = 0x90;
constexpr u32 kWallMaskFull = 0x6;
constexpr u32 kWallMaskHalf = 0x60;

// A bounce leaves the bone this far above the floor, so that the next step's ray meets it again.
constexpr FixedPoint kAboveFloor = FP_FromRaw(0x1999);

constexpr s16 kCollisionDropFull = 5;
constexpr s32 kWallTestHeight = 5;

constexpr FixedPoint kFriction = FP_FromRaw(0x28F);

// What a bone sets off, and is destroyed by.
bool IsMineOrBomb(MivoTypes type)
{
    return type == MivoTypes::eMine_88 || type == MivoTypes::eUXB_143;
}

} // namespace

Bone::~Bone()
{
    // Passing true makes the accounting heed the infinite-throwables cheat: while it is on, a
    // destroyed bone takes nothing out of the inventory.
    RemoveFromInventoryOnDestroy(true);
}

void Bone::ctor_4112C0(FixedPoint xpos, FixedPoint ypos, s16 count)
{
    ConstructWithoutRecord();
    SetType(MivoTypes::eBone_11);

    InitFlightAnimation(kAnimId, kAnimResourceId);
    mAnimation.mAnimFlags &= ~AnimationBase::eBit15_SemiTrans;

    // This sets the previous position as well as the current one, so the first flight ray starts
    // here and not from a stale point.
    PlaceStill(xpos, ypos);
    mFlags.Clear(kInteractive);
    mHitFlags &= static_cast<s16>(~kHitObject);
    mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    // A first deadline only: made at frame 1000, the bone would expire at 1300. The resting state
    // is handed this field by pointer, and a restored bone overwrites it.
    mExpiryFrame = static_cast<s32>(sGnFrame_5C1B84) + kLifeOutOfView;
    mCount = count;
    mState = BoneStates::eWaitToBeThrown_0;
    mBounceCount = 0;

    AddShadow();
}

// ---- Slots ----------------------------------------------------------------------------------

void Bone::vThrow_411670(FixedPoint xVelocity, FixedPoint yVelocity)
{
    mVelocityX = xVelocity;
    mVelocityY = yVelocity;
    mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    // The count decides how the bone flies. With a count above 0 it comes out of a bag and strikes
    // nothing in the air; with 0 it is thrown, tests objects on each step and may be eaten.
    mState = mCount > 0 ? BoneStates::eOutOfBag_1 : BoneStates::eThrown_4;
}

bool Bone::vCanThrow_411530()
{
    // False before the throw and during flight out of a bag; the other four states answer true.
    return mState != BoneStates::eWaitToBeThrown_0 && mState != BoneStates::eOutOfBag_1;
}

bool Bone::vIsFalling_411510()
{
    return mState == BoneStates::eFalling_5;
}

bool Bone::vCanBeEaten_411560()
{
    // Flight out of a bag does not qualify. A bone that rolls off the end of its line does,
    // because Roll puts it in this state whatever its count.
    return mState == BoneStates::eThrown_4;
}

s16 Bone::vGetCount_412500()
{
    return CountOfPickUp(mState == BoneStates::eWaitForPickUp_3);
}

void Bone::vOnTrapDoorOpen_412490()
{
    if (!LeavePlatformOnTrapDoorOpen())
    {
        return;
    }
    // Only a bone lying or rolling on the platform starts to fall. One already in the air keeps
    // its state, and so its object tests.
    if (mState == BoneStates::eRolling_2 || mState == BoneStates::eWaitForPickUp_3)
    {
        mState = BoneStates::eOutOfBag_1;
    }
}

void Bone::vScreenChanged_4122D0()
{
    ScreenChanged_4DC0A0();
}

void Bone::AddToPlatform_412310()
{
    AttachToPlatform(&BaseThrowable::RidesLiftsAndTrapDoors);
}

// ---- Update ---------------------------------------------------------------------------------

void Bone::vUpdate_411BC0()
{
    // The flag does not cut the update short: the step of the current state still runs once more.
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    switch (mState)
    {
        case BoneStates::eWaitToBeThrown_0:
            break;

        case BoneStates::eOutOfBag_1:
            InTheAir_4116C0();
            break;

        case BoneStates::eRolling_2:
            Roll();
            break;

        case BoneStates::eWaitForPickUp_3:
            RestUntilLongOutOfView(&mExpiryFrame, kLifeOutOfView, &mNextSparkleFrame);
            break;

        case BoneStates::eThrown_4:
        {
            // The move comes first, so objects are tested at the new position while mPrevX still
            // holds the old one, from which OnCollision_412140 judges the side of the hit.
            InTheAir_4116C0();
            TestObjectCollisions();
            DieBelowTheMap();
            break;
        }

        case BoneStates::eFalling_5:
            FallUntilOutOfView();
            break;
    }
}

void Bone::Roll()
{
    // Objects and walls come before the move, so a bone turned back by either already rolls the
    // new way in this update. A wall turns it at full speed here, while in flight it loses half.
    TestObjectCollisions();
    if (WallHit_408750(FP(kWallTestHeight), mVelocityX))
    {
        mVelocityX = -mVelocityX;
    }

    // Friction applies only from a speed of 1 upwards. Below that the bone keeps its last crawl
    // until a grid column is near enough, so friction cannot halt it between columns.
    if (FP_Abs(mVelocityX) >= FP(1))
    {
        // Friction is per unit of the bone's size: a half-size bone slows twice as fast.
        SlowDownRolling(kFriction / mSpriteScale);
    }
    else if (StopAtGridColumn())
    {
        mState = BoneStates::eWaitForPickUp_3;
        mAnimation.mAnimFlags &= ~AnimationBase::eBit8_Loop;
        mNextSparkleFrame = static_cast<s32>(sGnFrame_5C1B84);
        AddToPlatform_412310();
        // Leaving here skips RollAlongLine, which would move the bone off the column it has just
        // stopped at.
        return;
    }

    if (!RollAlongLine(mCollisionLine))
    {
        mState = BoneStates::eThrown_4;
    }
}

void Bone::TestObjectCollisions()
{
    const s16 drop = mScale == 1 ? kCollisionDropFull : 0;
    CollideWithObjects(drop, static_cast<TCollisionCallBack>(&Bone::OnCollision_412140));
}

// ---- Flight ---------------------------------------------------------------------------------

void Bone::PlayBounce()
{
    // Worked out wide: a restored bounce count far past the game's own cannot wrap the volume.
    const s32 volume = std::max<s32>(kQuietestBounce, (kLoudBounces - static_cast<s32>(mBounceCount)) * kBounceFade);
    // Each floor bounce is quieter: counts 0, 1 and 2 give 80, 60 and 40, and from 3 on the floor
    // of 40 holds. The upper clamp keeps the cast to s16 in range.
    SFX_Play_46FA90(kBounceSound, static_cast<s16>(std::min<s32>(volume, kLoudestVolume)), FP(1));
    BroadcastNoise();
}

void Bone::InTheAir_4116C0()
{
    if (mVelocityY > kDeadlyFallSpeed)
    {
        mFlags.Set(kDead);
    }

    StepFlight(FP(1));

    FixedPoint hitX;
    FixedPoint hitY;
    const u32 floorMask = mScale == 1 ? kFloorsAndCeilingsMaskFull : kFloorsAndCeilingsMaskHalf;
    // The ray covers the whole step, from the old position to the new, so a fast bone cannot skip
    // over a line between two frames.
    if (RaycastCurrentPath(mPrevX, mPrevY, mPosX, mPosY, &mCollisionLine, &hitX, &hitY, floorMask))
    {
        const u8 type = mCollisionLine->mLineType;
        if (IsFloorLine(type) && mVelocityY > FP(0))
        {
            // Slow enough to stop bouncing. A landing at 1.5 sends the bone up at 0.75; gravity of
            // 1 makes that 0.25 downwards on the next step, and if the ray then meets the floor,
            // it rolls.
            if (mVelocityY < FP(1))
            {
                mState = BoneStates::eRolling_2;
                mPosY = FP(mCollisionLine->mRect.y);
                mVelocityY = FP(0);
                RollAtLeastAtACrawl();
                // The wall ray below writes to mCollisionLine too, so going on could lose the
                // floor line that Roll needs.
                return;
            }
            mPosY = hitY - kAboveFloor;
            mVelocityY = -(mVelocityY / FP(2));
            mVelocityX = mVelocityX / FP(2);
            PlayBounce();
            // Counted after the sound, so the first landing plays at full volume. Ceilings and
            // walls do not count.
            ++mBounceCount;
        }
        else if (IsCeilingLine(type) && mVelocityY < FP(0))
        {
            mPosY = hitY;
            mVelocityY = -(mVelocityY / FP(2));
            PlayBounce();
        }
    }

    const u32 wallMask = mScale == 1 ? kWallMaskFull : kWallMaskHalf;
    // This ray ends at the position as the floor or ceiling has just corrected it, not where the
    // step first led.
    if (RaycastCurrentPath(mPrevX, mPrevY, mPosX, mPosY, &mCollisionLine, &hitX, &hitY, wallMask))
    {
        const u8 type = mCollisionLine->mLineType;
        if (IsWallLine(type))
        {
            if (MovesIntoWall(type))
            {
                ReflectOffWall(hitX, hitY);
                PlayBounce();
            }
            // A wall is no line to roll along, so it is forgotten even when the bone was moving
            // away from it.
            mCollisionLine = nullptr;
        }
    }
}

// ---- Object collisions ----------------------------------------------------------------------

s16 Bone::OnCollision_412140(BaseGameObject* pObj)
{
    auto* pTarget = TargetOfThrowable(pObj);
    if (!pTarget)
    {
        return 1;
    }
    const bool mineOrBomb = IsMineOrBomb(pObj->Type());
    // After the first hit only mines and bombs still count. Answering 1 lets the search go on to
    // the next object; 0 ends it.
    if (!mineOrBomb && (mHitFlags & kHitObject))
    {
        return 1;
    }
    // An orb on the other plane from the one the player is on is not there for the bone.
    if (pObj->Type() == MivoTypes::eSecurityOrb_83)
    {
        const auto* controlled = dynamic_cast<const BaseAnimatedWithPhysicsGameObject*>(sControlledCharacter_5C1B8C);
        if (controlled && controlled->mScale != pTarget->mScale)
        {
            return 1;
        }
    }

    PSX_RECT rect{};
    pTarget->vGetBoundingRect(&rect, 1);
    // A bone that was outside the target's sides is turned back. With sides at 100 and 150,
    // previous x 90 and vx 12, the step to 102 is undone and vx becomes -6.
    if (mPrevX < FP(rect.x) || mPrevX > FP(rect.w))
    {
        mPosX -= mVelocityX;
        mVelocityX = -(mVelocityX / FP(2));
    }
    else if (mVelocityY > FP(0))
    {
        // Coming down from above, it bounces up: vy 8 becomes -4 and the bone rises by 4 at once.
        // A bone moving up inside the sides keeps its course, but still counts as a hit.
        mVelocityY = -(mVelocityY / FP(2));
        mPosY += mVelocityY;
    }
    pTarget->vOnThrowableHit(this);
    mHitFlags |= kHitObject;
    SFX_Play_46FA90(kObjectHitSound, kObjectHitVolume, FP(1));
    if (mineOrBomb)
    {
        mFlags.Set(kDead);
    }
    return 0;
}

// ---- Saving ---------------------------------------------------------------------------------

s32 Bone::vGetSaveState_412ED0(u8* pBuffer)
{
    WriteSaveStateHead(pBuffer, mCollisionLine, (mHitFlags & kHitObject) ? BoneSave::kHitObject : 0);
    PutSaveS16(pBuffer, BoneSave::kState, static_cast<s16>(mState));
    PutSaveS16(pBuffer, BoneSave::kBounceCount, mBounceCount);
    PutSaveS32(pBuffer, BoneSave::kPrevX, mPrevX.fpValue);
    PutSaveS32(pBuffer, BoneSave::kPrevY, mPrevY.fpValue);
    PutSaveS32(pBuffer, BoneSave::kExpiryFrame, mExpiryFrame);
    return kSaveStateSize;
}

s32 Bone::CreateFromSaveState_412C10(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    const ThrowableSaveStateHead head = ReadSaveStateHead(in, kSaveStateSize, kRecordName);
    in.Seek(BoneSave::kState);
    const s16 state = in.S16();
    const s16 bounceCount = in.S16();
    const FixedPoint prevX = FP_FromRaw(in.S32());
    const FixedPoint prevY = FP_FromRaw(in.S32());
    const s32 expiryFrame = in.S32();
    // The state is checked before anything is allocated, so a bad record never leaves a half-built
    // bone in the world.
    CheckSavedState(state, static_cast<s16>(BoneStates::eFalling_5), BoneSave::kState, kRecordName);

    auto* pBone = mivo_new<Bone>();
    if (!pBone)
    {
        return kSaveStateSize;
    }
    // The constructor resets the state, bounce count, previous position and deadline, so the saved
    // values must be written after it.
    pBone->ctor_4112C0(head.mPosX, head.mPosY, head.mCount);
    pBone->RestoreFromSaveStateHead(head);
    pBone->mNextSparkleFrame = static_cast<s32>(sGnFrame_5C1B84);
    pBone->mState = static_cast<BoneStates>(state);
    pBone->mBounceCount = bounceCount;
    pBone->mPrevX = prevX;
    pBone->mPrevY = prevY;
    pBone->mExpiryFrame = expiryFrame;
    if (head.mFlags & BoneSave::kHitObject)
    {
        pBone->mHitFlags |= kHitObject;
    }
    return kSaveStateSize;
}
