/*
 * Runs a piece of meat through its states, from hidden in the hand through flight and sliding to a
 * pick-up that waits at rest. vThrow chooses between a pick-up, which falls past objects, and a
 * thrown piece, which bounces off them. InTheAir_4697E0 finds the line it lands on and stores it
 * in mLine, which Slide then follows until the piece stops or runs off the end. The save methods
 * keep the state, the motion and the expiry frame.
 */
#include "Hazards/Meat.hpp"

#include "Core/ByteReader.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Sound/GameSound.hpp"


namespace {

constexpr const char* kRecordName = "Meat";

constexpr s32 kAnimId = 788;
constexpr s32 kAnimResourceId = 2023;

constexpr SoundEffect kMeatSound = static_cast<SoundEffect>(36);
constexpr s16 kDefaultVolume = 0;
constexpr s32 kMeatSoundPitch = -650;

// Gravity stops adding once the piece falls this fast.
constexpr FixedPoint kFallSpeedLimit = FP(18);

// Floors, walls and ceilings of the piece's plane.
constexpr u32 kLinesMaskFull = 0xF;
// The full-scale bits shifted left by four, for the other plane.
constexpr u32 kLinesMaskHalf = 0xF0;

constexpr s16 kCollisionDrop = 5;

// About 0.01 in 16.16 fixed point; kStopSpeed below is 0.5.
constexpr FixedPoint kFriction = FP_FromRaw(0x28F);
// Below this a sliding piece stops where it is.
constexpr FixedPoint kStopSpeed = FP_FromRaw(0x8000);

// Meat passes through everything that blows up.
bool IsExplosive(MivoTypes type)
{
    return type == MivoTypes::eMine_88 || type == MivoTypes::eUXB_143 || type == MivoTypes::eTimedMine_10;
}

} // namespace

Meat::~Meat()
{
    // The meat counts itself out whatever the infinite-throwables cheat says.
    RemoveFromInventoryOnDestroy(false);
}

// The piece stays hidden and idle until vThrow. The count is kept for that call, which uses it to
// tell a pick-up from a thrown piece.
void Meat::ctor_4694A0(FixedPoint xpos, FixedPoint ypos, s16 count)
{
    ConstructWithoutRecord();
    SetType(MivoTypes::eMeat_84);

    InitFlightAnimation(kAnimId, kAnimResourceId);
    mAnimation.mAnimFlags &= ~AnimationBase::eBit15_SemiTrans;

    PlaceStill(xpos, ypos);
    mNextSparkleFrame = 0;
    mFlags.Clear(kInteractive);
    mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    // An absolute frame number, counted from creation, not a number of frames left.
    mExpiryFrame = static_cast<s32>(sGnFrame_5C1B84) + kLifeOutOfView;
    mLine = nullptr;
    mCount = count;
    mState = MeatStates::eWaitToBeThrown_0;

    AddShadow();
}

// ---- Slots ----------------------------------------------------------------------------------

void Meat::vThrow_469790(FixedPoint xVelocity, FixedPoint yVelocity)
{
    mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    mVelocityX = xVelocity;
    mVelocityY = yVelocity;
    // A count of 2 gives a pick-up and 0 gives a thrown piece. Both fly alike, but only eThrown_2
    // tests for objects and for falling below the map.
    mState = mCount > 0 ? MeatStates::eOutOfSack_1 : MeatStates::eThrown_2;
}

bool Meat::vCanThrow_469680()
{
    // Also true for a piece that slid off its line, since Slide puts it back into eThrown_2.
    return mState == MeatStates::eThrown_2;
}

bool Meat::vIsFalling_469660()
{
    return mState == MeatStates::eFalling_5;
}

bool Meat::vCanEatMe_4696A0()
{
    // Everything but a piece still in the hand can be eaten, even one in mid-air.
    return mState != MeatStates::eWaitToBeThrown_0;
}

s16 Meat::vGetCount_46A350()
{
    return CountOfPickUp(mState == MeatStates::eWaitForPickUp_4);
}

void Meat::vOnTrapDoorOpen_46A2E0()
{
    if (!LeavePlatformOnTrapDoorOpen())
    {
        return;
    }
    // Only a piece that was lying on something starts to fall. It does so as eOutOfSack_1, which
    // does not collide with objects; one already in the air keeps its state.
    if (mState == MeatStates::eSliding_3 || mState == MeatStates::eWaitForPickUp_4)
    {
        mState = MeatStates::eOutOfSack_1;
    }
}

void Meat::vScreenChanged_46A130()
{
    ScreenChanged_4DC0A0();
}

void Meat::AddToPlatform_46A170()
{
    AttachToPlatform(&BaseThrowable::RidesLiftsOnly);
}

// ---- Update ---------------------------------------------------------------------------------

void Meat::vUpdate_469BA0()
{
    // A camera swap freezes the piece: it neither moves nor ages.
    if (sNum_CamSwappers_5C1B66 != 0)
    {
        return;
    }
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    switch (mState)
    {
        case MeatStates::eWaitToBeThrown_0:
            break;

        case MeatStates::eOutOfSack_1:
            InTheAir_4697E0();
            break;

        case MeatStates::eThrown_2:
        {
            // Flight comes first, so the collision test uses the new position. It still runs on
            // the frame in which the piece lands and becomes eSliding_3.
            InTheAir_4697E0();
            CollideWithObjects(kCollisionDrop, static_cast<TCollisionCallBack>(&Meat::OnCollision_469FF0));
            DieBelowTheMap();
            break;
        }

        case MeatStates::eSliding_3:
            Slide();
            break;

        case MeatStates::eWaitForPickUp_4:
            RestUntilLongOutOfView(&mExpiryFrame, kLifeOutOfView, &mNextSparkleFrame);
            break;

        case MeatStates::eFalling_5:
            FallUntilOutOfView();
            break;
    }
}

void Meat::Slide()
{
    // Below a speed of 1 the animation stops looping, and below 0.5 the piece stops. Landing sets
    // the sideways speed to 0, so a piece that has just landed normally comes to rest on its first
    // Slide.
    if (FP_Abs(mVelocityX) < FP(1))
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit8_Loop;
    }
    if (FP_Abs(mVelocityX) < kStopSpeed)
    {
        mVelocityX = FP(0);
        BecomeCollectable();
        mState = MeatStates::eWaitForPickUp_4;
        return;
    }

    SlowDownRolling(kFriction);
    // Past the end of the line it flies again as a thrown piece, so it can strike objects on the
    // way down.
    if (!RollAlongLine(mLine))
    {
        mState = MeatStates::eThrown_2;
    }
}

// ---- Flight ---------------------------------------------------------------------------------

void Meat::PlayLandingSound()
{
    SFX_Play_46FBA0(kMeatSound, kDefaultVolume, kMeatSoundPitch, FP(1));
    BroadcastNoise();
}

void Meat::InTheAir_4697E0()
{
    // The limit is tested before gravity is added, so a fall at 17.5 still becomes 18.5 and then
    // stays there.
    StepFlight(mVelocityY < kFallSpeedLimit ? FP(1) : FP(0));

    FixedPoint hitX;
    FixedPoint hitY;
    const u32 mask = mScale == 1 ? kLinesMaskFull : kLinesMaskHalf;
    if (!RaycastCurrentPath(mPrevX, mPrevY, mPosX, mPosY, &mLine, &hitX, &hitY, mask))
    {
        return;
    }

    const u8 type = mLine->mLineType;
    if (IsFloorLine(type))
    {
        // A rising piece passes up through a floor; only a falling one lands on it.
        if (mVelocityY > FP(0))
        {
            // Lands on the nearest grid column by the whole part of the hit, not exactly where it
            // struck, and stops dead.
            mPosX = FP(SnapToXGrid_449930(mSpriteScale, FP_GetExponent(hitX)));
            mPosY = hitY;
            mState = MeatStates::eSliding_3;
            mVelocityX = FP(0);
            mVelocityY = FP(0);
            PlayLandingSound();
            AddToPlatform_46A170();
        }
    }
    else if (IsWallLine(type))
    {
        if (MovesIntoWall(type))
        {
            mPosX = hitX;
            mPosY = hitY;
            // Keeps a quarter of the speed in the other direction, so 4 becomes -1. A rising piece
            // also loses its climb and drops from there.
            mVelocityX = -(mVelocityX / FP(4));
            PlayLandingSound();
            if (mVelocityY < FP(0))
            {
                mVelocityY = FP(0);
            }
        }
        // A wall is nothing to slide along or to save as the line underneath, so the raycast's
        // result is dropped.
        mLine = nullptr;
    }
    else if (IsCeilingLine(type))
    {
        if (mVelocityY < FP(0))
        {
            mPosX = hitX;
            // Placed one unit under the ceiling, so that the next ray does not start on the line
            // itself.
            mPosY = hitY + FP(1);
            mVelocityY = FP(0);
            PlayLandingSound();
        }
    }
}

// ---- Object collisions ----------------------------------------------------------------------

s16 Meat::OnCollision_469FF0(BaseGameObject* pObj)
{
    // Returns 1 for what it passes through and 0 after a bounce. mPrevX tells BounceBackFrom which
    // side the piece came from.
    auto* pTarget = TargetOfThrowable(pObj);
    if (!pTarget || IsExplosive(pObj->Type()))
    {
        return 1;
    }
    BounceBackFrom(*pTarget, mPrevX);
    pTarget->vOnThrowableHit(this);
    SFX_Play_46FBA0(kMeatSound, kDefaultVolume, kMeatSoundPitch, FP(1));
    return 0;
}

// ---- Saving ---------------------------------------------------------------------------------

s32 Meat::vGetSaveState_46AC40(u8* pBuffer)
{
    // The 0 says that meat adds no class flags of its own to the head.
    WriteSaveStateHead(pBuffer, mLine, 0);
    PutSaveS16(pBuffer, MeatSave::kState, static_cast<s16>(mState));
    PutSaveS32(pBuffer, MeatSave::kPrevX, mPrevX.fpValue);
    PutSaveS32(pBuffer, MeatSave::kPrevY, mPrevY.fpValue);
    PutSaveS32(pBuffer, MeatSave::kExpiryFrame, mExpiryFrame);
    return kSaveStateSize;
}

s32 Meat::CreateFromSaveState_46A9E0(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    const ThrowableSaveStateHead head = ReadSaveStateHead(in, kSaveStateSize, kRecordName);
    in.Seek(MeatSave::kState);
    const s16 state = in.S16();
    // The previous position has its own offset, so the reader seeks to it; the expiry frame
    // follows it directly.
    in.Seek(MeatSave::kPrevX);
    const FixedPoint prevX = FP_FromRaw(in.S32());
    const FixedPoint prevY = FP_FromRaw(in.S32());
    const s32 expiryFrame = in.S32();
    // Checked before anything is allocated, with eFalling_5 as the highest state accepted.
    CheckSavedState(state, static_cast<s16>(MeatStates::eFalling_5), MeatSave::kState, kRecordName);

    auto* pMeat = mivo_new<Meat>();
    if (!pMeat)
    {
        return kSaveStateSize;
    }
    pMeat->ctor_4694A0(head.mPosX, head.mPosY, head.mCount);
    pMeat->RestoreFromSaveStateHead(head);
    // Not part of the record, so the sparkle starts afresh from the current frame.
    pMeat->mNextSparkleFrame = static_cast<s32>(sGnFrame_5C1B84);
    // Set after the constructor, which would otherwise leave the piece in eWaitToBeThrown_0 with a
    // fresh lifetime.
    pMeat->mState = static_cast<MeatStates>(state);
    pMeat->mPrevX = prevX;
    pMeat->mPrevY = prevY;
    pMeat->mExpiryFrame = expiryFrame;
    return kSaveStateSize;
}
