#include "Hazards/Rock.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Effects/Shadow.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/Sound.hpp"

#include <algorithm>
#include <cstring>
#include <string>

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
constexpr FixedPoint kScaleThreshold = FP_FromRaw(0xC000);

constexpr u32 kFloorsAndCeilingsFull = 0x9;
constexpr u32 kFloorsAndCeilingsHalf = 0x90;
constexpr u32 kWallsFull = 0x6;
constexpr u32 kWallsHalf = 0x60;

FixedPoint Half(FixedPoint v)
{
    return FP_Divide(v, FP(2));
}

void PutS16(u8* pBuffer, std::size_t offset, s16 value)
{
    std::memcpy(pBuffer + offset, &value, sizeof(value));
}

void PutS32(u8* pBuffer, std::size_t offset, s32 value)
{
    std::memcpy(pBuffer + offset, &value, sizeof(value));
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
    ctor_408240(0);
    // No path record: the second id is the object's own, as the base gives it.
    mTlvInfo = mObjectId;
    SetType(MivoTypes::eRock_105);
    mAccounted = 0;
    if (!ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kAnimResourceId, 0, 0))
    {
        LoadRockTypes_49AB30(static_cast<LevelIds>(mLevelId), static_cast<u16>(mPathId));
    }
    const FlatAnimRecord rec = AnimRec_Mivo(kAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, kAnimResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);

    mFlags.Clear(kInteractive);
    mAnimation.mAnimFlags &= ~(AnimationBase::eBit3_Render | AnimationBase::eBit15_SemiTrans);

    mPosX = xpos;
    mPosY = ypos;
    mPrevX = xpos;
    mPrevY = ypos;
    mVelocityX = FP(0);
    mVelocityY = FP(0);
    mCount = count;
    mState = RockStates::eNone_0;
    mBounceCount = 0;

    LoadPalette();

    if (Shadow* shadow = mivo_new<Shadow>())
    {
        shadow->ctor_4AC990();
        mShadow = shadow;
    }
}

void Rock::LoadPalette()
{
    // Without an animation there is no palette slot; a 16-bit animation has no palette to load.
    if (mFlags.Get(kListAddFailed) || mAnimation.mPalDepth == 0)
    {
        return;
    }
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
    if (FP_Abs(mVelocityX) >= FP(1))
    {
        SlowDownRolling(kFriction);
    }
    else
    {
        const s32 column = SnapToXGrid_449930(mSpriteScale, FP_GetExponent(mPosX));
        if (FP_Abs(mPosX - FP(column)) <= FP(1))
        {
            mVelocityX = FP(0);
            BecomeCollectable();
            mState = RockStates::eOnGround_3;
            mAnimation.mAnimFlags &= ~AnimationBase::eBit8_Loop;
            mNextSparkleFrame = static_cast<s32>(sGnFrame_5C1B84);
            return;
        }
    }

    // A rock restored without a line has nothing to roll along: it falls.
    mCollisionLine = mCollisionLine ? mCollisionLine->MoveOnLine_418260(&mPosX, &mPosY, mVelocityX) : nullptr;
    if (!mCollisionLine)
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit8_Loop;
        mState = RockStates::eBouncing_4;
    }
}

void Rock::DropOutOfTheWorld()
{
    mVelocityY += kGravity;
    mPosX += mVelocityX;
    mPosY += mVelocityY;
    if (!InView(*this, mPosX, mPosY) && !InView(*this, mPosX, mPosY + FP(kDropViewDepth)))
    {
        mFlags.Set(kDead);
    }
}

// ---- Flight ---------------------------------------------------------------------------------

void Rock::PlayBounce(s16 volume)
{
    SFX_Play_46FA90(kBounceSound, std::max(kQuietestBounce, volume), FP(1));
    Event_Broadcast_422BC0(kEventNoise, this);
    Event_Broadcast_422BC0(kEventSuspiciousNoise, this);
}

void Rock::InTheAir_49E4B0()
{
    if (mVelocityY > FP(kFastestFall))
    {
        // The step still moves it this frame.
        mFlags.Set(kDead);
    }

    mPrevX = mPosX;
    mPrevY = mPosY;
    mVelocityY += kGravity;
    mPosX += mVelocityX;
    mPosY += mVelocityY;

    FixedPoint hitX;
    FixedPoint hitY;
    const s16 floorVolume = static_cast<s16>((kFloorBounceSteps - mBounceCount) * kBounceFade);
    const u32 firstMask = mScale == 1 ? kFloorsAndCeilingsFull : kFloorsAndCeilingsHalf;
    if (RaycastCurrentPath(mPrevX, mPrevY, mPosX, mPosY, &mCollisionLine, &hitX, &hitY, firstMask))
    {
        switch (mCollisionLine->mLineType)
        {
            case 0:
            case 4:
            case 32:
            case 36:
                if (mVelocityY <= FP(0))
                {
                    break;
                }
                // Out of view the floor is not met this frame.
                if (!InView(*this, mPosX, mPosY))
                {
                    return;
                }
                if (mState == RockStates::eBouncing_4 && mVelocityY < FP(kSettleSpeed))
                {
                    mState = RockStates::eFallingOutOfWorld_5;
                    return;
                }
                if (mState == RockStates::eFallingOutOfRockSack_1 && mVelocityY < FP(kRollSpeed))
                {
                    mState = RockStates::eRolling_2;
                    // It rolls on at least at a crawl the way it was going.
                    if (mVelocityX >= FP(0) && mVelocityX < FP(1))
                    {
                        mVelocityX = FP(1);
                    }
                    else if (mVelocityX < FP(0) && mVelocityX > FP(-1))
                    {
                        mVelocityX = FP(-1);
                    }
                    mPosY = hitY;
                    return;
                }
                mPosY = hitY;
                mVelocityX = Half(mVelocityX);
                mVelocityY = -Half(mVelocityY);
                PlayBounce(floorVolume);
                ++mBounceCount;
                break;

            case 3:
            case 7:
                if (mVelocityY < FP(0))
                {
                    mPosY = hitY;
                    mVelocityY = -Half(mVelocityY);
                    PlayBounce(floorVolume);
                }
                break;

            default:
                break;
        }
    }

    const u32 wallMask = mScale == 1 ? kWallsFull : kWallsHalf;
    if (RaycastCurrentPath(mPrevX, mPrevY, mPosX, mPosY, &mCollisionLine, &hitX, &hitY, wallMask))
    {
        const u8 type = mCollisionLine->mLineType;
        const bool leftWall = (type == 1 || type == 5) && mVelocityX < FP(0);
        const bool rightWall = (type == 2 || type == 6) && mVelocityX > FP(0);
        if (leftWall || rightWall)
        {
            BounceOffWall(hitX, hitY);
        }
    }
}

void Rock::BounceOffWall(FixedPoint hitX, FixedPoint hitY)
{
    mVelocityX = -Half(mVelocityX);
    mPosX = hitX;
    mPosY = hitY;
    PlayBounce(static_cast<s16>(kLoudestWallBounce - kBounceFade * mBounceCount));
}

// ---- Object collisions ----------------------------------------------------------------------

s16 Rock::OnCollision_49EF10(BaseGameObject* pObj)
{
    auto* pTarget = dynamic_cast<BaseAnimatedWithPhysicsGameObject*>(pObj);
    if (!pTarget || !pObj->mFlags.Get(kHitByThrowables))
    {
        return 1;
    }
    PSX_RECT rect{};
    pTarget->vGetBoundingRect(&rect, 1);
    if (mPrevX < FP(rect.x) || mPrevX > FP(rect.w))
    {
        mPosX -= mVelocityX;
        mVelocityX = -Half(mVelocityX);
    }
    else
    {
        mPosY -= mVelocityY;
        mVelocityY = -Half(mVelocityY);
    }
    pTarget->vOnThrowableHit(this);
    SFX_Play_46FA90(kObjectHitSound, kObjectHitVolume, FP(1));
    return 0;
}

// ---- Saving ---------------------------------------------------------------------------------

s32 Rock::vGetSaveState_49F9A0(u8* pBuffer)
{
    WriteSaveStateHead(pBuffer, mCollisionLine, 0);
    PutS16(pBuffer, RockSave::kState, static_cast<s16>(mState));
    PutS16(pBuffer, RockSave::kBounceCount, mBounceCount);
    PutS32(pBuffer, RockSave::kPrevX, mPrevX.fpValue);
    PutS32(pBuffer, RockSave::kPrevY, mPrevY.fpValue);
    return kSaveStateSize;
}

s32 Rock::CreateFromSaveState(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    const ThrowableSaveStateHead head = ReadSaveStateHead(in, kSaveStateSize, kRecordName);
    in.Seek(RockSave::kState);
    const s16 state = in.S16();
    const s16 bounceCount = in.S16();
    const FixedPoint prevX = FP_FromRaw(in.S32());
    const FixedPoint prevY = FP_FromRaw(in.S32());
    if (state < static_cast<s16>(RockStates::eNone_0) || state > static_cast<s16>(RockStates::eFallingOutOfWorld_5))
    {
        Quicksave_RecordFault(kRecordName, "state", RockSave::kState, std::to_string(state), "not 0 to 5");
    }

    auto* pRock = mivo_new<Rock>();
    if (!pRock)
    {
        return kSaveStateSize;
    }
    pRock->ctor_49E150(head.mPosX, head.mPosY, head.mCount);
    pRock->RestoreFromSaveStateHead(head);
    pRock->mScale = head.mSpriteScale > kScaleThreshold ? 1 : 0;
    pRock->mNextSparkleFrame = static_cast<s32>(sGnFrame_5C1B84);
    pRock->mState = static_cast<RockStates>(state);
    pRock->mBounceCount = bounceCount;
    pRock->mPrevX = prevX;
    pRock->mPrevY = prevY;
    return kSaveStateSize;
}
