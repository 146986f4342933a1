/*
 * Moves a rock along one of two courses, which vThrow_49E460 picks by its count. A rock with a
 * count falls, bounces, rolls along its line to a grid column and rests there; one without flies,
 * bounces off lines and objects and finally drops out of the world. vUpdate_49E9F0 runs one state
 * a frame, and InTheAir_49E4B0 serves both courses, testing mState where they differ. The
 * constructor leaves the rock hidden in eNone_0, where nothing moves it until vThrow_49E460 or a
 * restored save gives it another state.
 */
#include "Hazards/Rock.hpp"

#include "Core/ByteReader.hpp"
#include "Core/MivoMemory.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <algorithm>

namespace {

constexpr const char* kRecordName = "Rock";

constexpr s32 kAnimId = 805;
constexpr s32 kAnimResourceId = 350;
constexpr s32 kPaletteResourceId = 350;

constexpr SoundEffect kObjectHitSound = static_cast<SoundEffect>(24);
constexpr SoundEffect kBounceSound = static_cast<SoundEffect>(26);
constexpr s16 kObjectHitVolume = 80;
constexpr s16 kBounceFade = 20;
constexpr s16 kQuietestBounce = 40;
// A floor bounce starts at 4 steps of the fade, a wall bounce at 80.
constexpr s16 kFloorBounceSteps = 4;
constexpr s16 kLoudestWallBounce = 80;

constexpr FixedPoint kGravity = FP_FromRaw(0x1028F);
constexpr FixedPoint kFriction = FP_FromRaw(0x28F);
// Faster than this a rock is lost: one out of a sack dies, a thrown one drops out of the world.
constexpr s32 kFastestFall = 30;
// A thrown rock landing slower than this has settled and drops through the floor.
constexpr s32 kSettleSpeed = 5;
// A rock out of a sack landing slower than this starts to roll.
constexpr s32 kRollSpeed = 1;
// A rock dropping out of the world is gone once this far below it is out of view too.
constexpr s32 kDropViewDepth = 240;
constexpr s16 kCollisionDrop = 5;

constexpr u32 kFloorsAndCeilingsFull = 0x9;
constexpr u32 kFloorsAndCeilingsHalf = 0x90;
constexpr u32 kWallsFull = 0x6;
constexpr u32 kWallsHalf = 0x60;

FixedPoint Half(FixedPoint v)
{
    return FP_Divide(v, FP(2));
}

bool InView(const Rock& rock, FixedPoint x, FixedPoint y)
{
    return gMap_5C3030.Is_Point_In_Current_Camera_4810D0(rock.mLevelId, rock.mPathId, x, y, 0) != 0;
}

} // namespace

Rock::~Rock()
{
    RemoveFromInventoryOnDestroy(true);
}

void Rock::ctor_49E150(FixedPoint xpos, FixedPoint ypos, s16 count)
{
    ConstructWithoutRecord();
    SetType(MivoTypes::eRock_105);
    InitFlightAnimation(kAnimId, kAnimResourceId);

    mFlags.Clear(kInteractive);
    mAnimation.mAnimFlags &= ~(AnimationBase::eBit3_Render | AnimationBase::eBit15_SemiTrans);

    PlaceStill(xpos, ypos);
    mCount = count;
    mState = RockStates::eNone_0;
    mBounceCount = 0;

    LoadPalette();

    AddShadow();
}

void Rock::LoadPalette()
{
    // Without an animation there is no palette slot; a 16-bit animation has no palette to load.
    if (mFlags.Get(kListAddFailed) || mAnimation.mPalDepth == 0)
    {
        return;
    }
    // The separate palette resource comes first. If it is not loaded, the colours come from the
    // animation's own resource, at the offset its frame header gives.
    if (u8** ppPal =
            ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Palt, kPaletteResourceId, 0, 0))
    {
        mAnimation.Load_Pal_40A530(ppPal, 0);
        return;
    }
    if (const FrameInfoHeader* info = mAnimation.Get_FrameHeader_40B730(-1))
    {
        mAnimation.Load_Pal_40A530(mAnimation.mAnimRes,
                                   static_cast<s32>(mAnimation.FrameHeaderOf(info)->mPaletteOffset));
    }
}

// ---- Slots ----------------------------------------------------------------------------------

void Rock::vThrow_49E460(FixedPoint xVelocity, FixedPoint yVelocity)
{
    mVelocityX = xVelocity;
    mVelocityY = yVelocity;
    mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    mState = mCount > 0 ? RockStates::eFallingOutOfRockSack_1 : RockStates::eBouncing_4;
}

bool Rock::vCanThrow_49E350()
{
    return mState == RockStates::eBouncing_4;
}

bool Rock::vIsFalling_49E330()
{
    return mState == RockStates::eFallingOutOfWorld_5;
}

void Rock::vScreenChanged_49F030()
{
    ScreenChanged_4DC0A0();
}

// ---- Update ---------------------------------------------------------------------------------

void Rock::vUpdate_49E9F0()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
    // This has to precede the switch, because Roll works on mCollisionLine and a pointer cannot
    // survive in a save.
    RestoreCollisionLineAfterLoad();

    switch (mState)
    {
        case RockStates::eNone_0:
            break;

        case RockStates::eFallingOutOfRockSack_1:
            InTheAir_49E4B0();
            break;

        case RockStates::eRolling_2:
            Roll();
            break;

        case RockStates::eOnGround_3:
            SparkleWhileResting(&mNextSparkleFrame);
            break;

        case RockStates::eBouncing_4:
            InTheAir_49E4B0();
            CollideWithObjects(kCollisionDrop, static_cast<TCollisionCallBack>(&Rock::OnCollision_49EF10));
            // Tested after this frame's gravity, so a thrown rock that speeds up past the limit
            // changes state before the next InTheAir_49E4B0 could find it too fast and mark it
            // dead.
            if (mVelocityY > FP(kFastestFall))
            {
                mState = RockStates::eFallingOutOfWorld_5;
            }
            break;

        case RockStates::eFallingOutOfWorld_5:
            DropOutOfTheWorld();
            break;
    }
}

void Rock::Roll()
{
    // Friction stops below one pixel a frame. The rock then keeps what speed it has until it
    // reaches a grid column, instead of coming to rest between two.
    if (FP_Abs(mVelocityX) >= FP(1))
    {
        SlowDownRolling(kFriction);
    }
    else if (StopAtGridColumn())
    {
        mState = RockStates::eOnGround_3;
        mAnimation.mAnimFlags &= ~AnimationBase::eBit8_Loop;
        mNextSparkleFrame = static_cast<s32>(sGnFrame_5C1B84);
        return;
    }

    if (!RollAlongLine(mCollisionLine))
    {
        // Once its line ends, a rock from a sack goes on like a thrown one: it hits objects, and
        // when it settles it drops out of the world instead of resting.
        mState = RockStates::eBouncing_4;
    }
}

void Rock::DropOutOfTheWorld()
{
    // No lines are tested in this state, which is what lets the rock pass through the floor it
    // settled on.
    mVelocityY += kGravity;
    mPosX += mVelocityX;
    mPosY += mVelocityY;
    // The second point keeps a rock alive while it is above the view, since it may still fall into
    // it.
    if (!InView(*this, mPosX, mPosY) && !InView(*this, mPosX, mPosY + FP(kDropViewDepth)))
    {
        mFlags.Set(kDead);
    }
}

// ---- Flight ---------------------------------------------------------------------------------

void Rock::PlayBounce(s16 volume)
{
    // The lower limit takes over as bounces add up: floor volumes run 80, 60, 40, and a fourth
    // bounce, computed as 20, is raised to 40. Without it the value would turn negative from the
    // sixth.
    SFX_Play_46FA90(kBounceSound, std::max(kQuietestBounce, volume), FP(1));
    BroadcastNoise();
}

void Rock::InTheAir_49E4B0()
{
    if (mVelocityY > FP(kFastestFall))
    {
        // The step still moves it this frame.
        mFlags.Set(kDead);
    }

    // The step must come first: the rays below run from the previous position to the new one, so a
    // fast rock cannot skip over a line.
    StepFlight(kGravity);

    FixedPoint hitX;
    FixedPoint hitY;
    const s16 floorVolume = static_cast<s16>((kFloorBounceSteps - mBounceCount) * kBounceFade);
    const u32 firstMask = mScale == 1 ? kFloorsAndCeilingsFull : kFloorsAndCeilingsHalf;
    if (RaycastCurrentPath(mPrevX, mPrevY, mPosX, mPosY, &mCollisionLine, &hitX, &hitY, firstMask))
    {
        const u8 type = mCollisionLine->mLineType;
        // The direction matters as much as the line: a rock on its way up passes floor lines, and
        // one on its way down passes ceilings.
        if (IsFloorLine(type) && mVelocityY > FP(0))
        {
            // Out of view the floor is not met this frame.
            if (!InView(*this, mPosX, mPosY))
            {
                return;
            }
            if (mState == RockStates::eBouncing_4 && mVelocityY < FP(kSettleSpeed))
            {
                // The position is left where the step put it, not moved back to the floor, and the
                // return skips the wall test.
                mState = RockStates::eFallingOutOfWorld_5;
                return;
            }
            if (mState == RockStates::eFallingOutOfRockSack_1 && mVelocityY < FP(kRollSpeed))
            {
                mState = RockStates::eRolling_2;
                // Roll ends at a grid column, which a rock with no sideways speed would never
                // reach.
                RollAtLeastAtACrawl();
                mPosY = hitY;
                return;
            }
            mPosY = hitY;
            // Both speeds are halved: landing at 12 down and 4 across leaves 6 up and 2 across, so
            // each bounce brings the rock nearer to the settling or rolling speed.
            mVelocityX = Half(mVelocityX);
            mVelocityY = -Half(mVelocityY);
            PlayBounce(floorVolume);
            ++mBounceCount;
        }
        else if (IsCeilingLine(type) && mVelocityY < FP(0))
        {
            mPosY = hitY;
            // A ceiling keeps the sideways speed and does not add to mBounceCount, so it does not
            // make later bounces quieter.
            mVelocityY = -Half(mVelocityY);
            PlayBounce(floorVolume);
        }
    }

    const u32 wallMask = mScale == 1 ? kWallsFull : kWallsHalf;
    // This ray ends at the position the floor or ceiling may just have corrected, and a hit
    // replaces the line stored in mCollisionLine.
    if (RaycastCurrentPath(mPrevX, mPrevY, mPosX, mPosY, &mCollisionLine, &hitX, &hitY, wallMask))
    {
        if (MovesIntoWall(mCollisionLine->mLineType))
        {
            BounceOffWall(hitX, hitY);
        }
    }
}

void Rock::BounceOffWall(FixedPoint hitX, FixedPoint hitY)
{
    ReflectOffWall(hitX, hitY);
    // Wall bounces fade with the number of floor bounces but do not raise it: after two of those
    // the volume is 80 - 40 = 40.
    PlayBounce(static_cast<s16>(kLoudestWallBounce - kBounceFade * mBounceCount));
}

// ---- Object collisions ----------------------------------------------------------------------

s16 Rock::OnCollision_49EF10(BaseGameObject* pObj)
{
    auto* pTarget = TargetOfThrowable(pObj);
    if (!pTarget)
    {
        return 1;
    }
    BounceBackFrom(*pTarget, mPrevX);
    pTarget->vOnThrowableHit(this);
    SFX_Play_46FA90(kObjectHitSound, kObjectHitVolume, FP(1));
    return 0;
}

// ---- Saving ---------------------------------------------------------------------------------

s32 Rock::vGetSaveState_49F9A0(u8* pBuffer)
{
    // The rock's own fields start at offset 44, and their 2 + 2 + 4 + 4 bytes end the record at
    // 56, which is kSaveStateSize.
    WriteSaveStateHead(pBuffer, mCollisionLine, 0);
    PutSaveS16(pBuffer, RockSave::kState, static_cast<s16>(mState));
    PutSaveS16(pBuffer, RockSave::kBounceCount, mBounceCount);
    PutSaveS32(pBuffer, RockSave::kPrevX, mPrevX.fpValue);
    PutSaveS32(pBuffer, RockSave::kPrevY, mPrevY.fpValue);
    return kSaveStateSize;
}

s32 Rock::CreateFromSaveState(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    const ThrowableSaveStateHead head = ReadSaveStateHead(in, kSaveStateSize, kRecordName);
    // The reads below run on from here, so their order has to match the offsets in RockSave.
    in.Seek(RockSave::kState);
    const s16 state = in.S16();
    const s16 bounceCount = in.S16();
    const FixedPoint prevX = FP_FromRaw(in.S32());
    const FixedPoint prevY = FP_FromRaw(in.S32());
    // The raw number is checked before anything is allocated and before it is cast to RockStates.
    CheckSavedState(state, static_cast<s16>(RockStates::eFallingOutOfWorld_5), RockSave::kState, kRecordName);

    auto* pRock = mivo_new<Rock>();
    if (!pRock)
    {
        return kSaveStateSize;
    }
    // The constructor resets the state and the bounce count, so the saved values can only be put
    // in after it.
    pRock->ctor_49E150(head.mPosX, head.mPosY, head.mCount);
    pRock->RestoreFromSaveStateHead(head);
    // The sparkle time is not in the record, so it starts again from the current frame.
    pRock->mNextSparkleFrame = static_cast<s32>(sGnFrame_5C1B84);
    pRock->mState = static_cast<RockStates>(state);
    pRock->mBounceCount = bounceCount;
    pRock->mPrevX = prevX;
    pRock->mPrevY = prevY;
    return kSaveStateSize;
}
