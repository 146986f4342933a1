#include "Hazards/Bone.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Effects/Shadow.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/Sound.hpp"

#include <algorithm>
#include <cstring>
#include <string>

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

constexpr u32 kFloorsAndCeilingsMaskFull = 0x9;
constexpr u32 kFloorsAndCeilingsMaskHalf = 0x90;
constexpr u32 kWallMaskFull = 0x6;
constexpr u32 kWallMaskHalf = 0x60;

// A bounce leaves the bone this far above the floor, so that the next step's ray meets it again.
constexpr FixedPoint kAboveFloor = FP_FromRaw(0x1999);

constexpr s16 kCollisionDropFull = 5;
constexpr s32 kWallTestHeight = 5;

constexpr FixedPoint kFriction = FP_FromRaw(0x28F);
constexpr FixedPoint kScaleThreshold = FP_FromRaw(0xC000);

bool RidesLiftsAndTrapDoors(MivoTypes type)
{
    return type == MivoTypes::eLiftPoint_78 || type == MivoTypes::eTrapDoor_142;
}

bool IsFloor(u8 type)
{
    return type == 0 || type == 4 || type == 32 || type == 36;
}

bool IsCeiling(u8 type)
{
    return type == 3 || type == 7;
}

bool IsWall(u8 type)
{
    return type == 1 || type == 2 || type == 5 || type == 6;
}

// What a bone sets off, and is destroyed by.
bool IsMineOrBomb(MivoTypes type)
{
    return type == MivoTypes::eMine_88 || type == MivoTypes::eUXB_143;
}

void PutS16(u8* pBuffer, std::size_t offset, s16 value)
{
    std::memcpy(pBuffer + offset, &value, sizeof(value));
}

void PutS32(u8* pBuffer, std::size_t offset, s32 value)
{
    std::memcpy(pBuffer + offset, &value, sizeof(value));
}

} // namespace

Bone::~Bone()
{
    RemoveFromInventoryOnDestroy(true);
}

void Bone::ctor_4112C0(FixedPoint xpos, FixedPoint ypos, s16 count)
{
    ctor_408240(0);
    // No path record: the second id is the object's own, as the base gives it.
    mTlvInfo = mObjectId;
    mAccounted = 0;
    SetType(MivoTypes::eBone_11);

    if (!ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kAnimResourceId, 0, 0))
    {
        LoadRockTypes_49AB30(static_cast<LevelIds>(mLevelId), static_cast<u16>(mPathId));
    }
    const FlatAnimRecord rec = AnimRec_Mivo(kAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, kAnimResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    mAnimation.mAnimFlags &= ~AnimationBase::eBit15_SemiTrans;

    mPosX = xpos;
    mPosY = ypos;
    mPrevX = xpos;
    mPrevY = ypos;
    mVelocityX = FP(0);
    mVelocityY = FP(0);
    mFlags.Clear(kInteractive);
    mHitFlags &= static_cast<s16>(~kHitObject);
    mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    mExpiryFrame = static_cast<s32>(sGnFrame_5C1B84) + kLifeOutOfView;
    mCount = count;
    mState = BoneStates::eWaitToBeThrown_0;
    mBounceCount = 0;

    if (Shadow* shadow = mivo_new<Shadow>())
    {
        shadow->ctor_4AC990();
        mShadow = shadow;
    }
}

// ---- Slots ----------------------------------------------------------------------------------

void Bone::vThrow_411670(FixedPoint xVelocity, FixedPoint yVelocity)
{
    mVelocityX = xVelocity;
    mVelocityY = yVelocity;
    mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    mState = mCount > 0 ? BoneStates::eOutOfBag_1 : BoneStates::eThrown_4;
}

bool Bone::vCanThrow_411530()
{
    return mState != BoneStates::eWaitToBeThrown_0 && mState != BoneStates::eOutOfBag_1;
}

bool Bone::vIsFalling_411510()
{
    return mState == BoneStates::eFalling_5;
}

bool Bone::vCanBeEaten_411560()
{
    return mState == BoneStates::eThrown_4;
}

s16 Bone::vGetCount_412500()
{
    if (mState == BoneStates::eWaitForPickUp_3 && mCount == 0)
    {
        return 1;
    }
    return mCount;
}

void Bone::vOnTrapDoorOpen_412490()
{
    if (!LeavePlatformOnTrapDoorOpen())
    {
        return;
    }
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
    AttachToPlatform(&RidesLiftsAndTrapDoors);
}

// ---- Update ---------------------------------------------------------------------------------

void Bone::vUpdate_411BC0()
{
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
            if (gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
            {
                mExpiryFrame = static_cast<s32>(sGnFrame_5C1B84) + kLifeOutOfView;
            }
            SparkleWhileResting(&mNextSparkleFrame);
            if (mExpiryFrame < static_cast<s32>(sGnFrame_5C1B84))
            {
                mFlags.Set(kDead);
            }
            break;

        case BoneStates::eThrown_4:
        {
            InTheAir_4116C0();
            TestObjectCollisions();
            PSX_Point mapSize{};
            gMap_5C3030.Get_map_size_480640(&mapSize);
            if (mPosY > FP(mapSize.y))
            {
                mFlags.Set(kDead);
            }
            break;
        }

        case BoneStates::eFalling_5:
            mVelocityY += FP(1);
            mPosX += mVelocityX;
            mPosY += mVelocityY;
            if (!gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
            {
                mFlags.Set(kDead);
            }
            break;
    }
}

void Bone::Roll()
{
    TestObjectCollisions();
    if (WallHit_408750(FP(kWallTestHeight), mVelocityX))
    {
        mVelocityX = -mVelocityX;
    }

    if (FP_Abs(mVelocityX) >= FP(1))
    {
        // Friction is per unit of the bone's size: a half-size bone slows twice as fast.
        const FixedPoint friction = kFriction / mSpriteScale;
        if (mVelocityX <= FP(0))
        {
            mVelocityX += friction;
        }
        else
        {
            mVelocityX -= friction;
        }
    }
    else
    {
        const s32 column = SnapToXGrid_449930(mSpriteScale, FP_GetExponent(mPosX));
        if (FP_Abs(mPosX - FP(column)) <= FP(1))
        {
            mVelocityX = FP(0);
            BecomeCollectable();
            mState = BoneStates::eWaitForPickUp_3;
            mAnimation.mAnimFlags &= ~AnimationBase::eBit8_Loop;
            mNextSparkleFrame = static_cast<s32>(sGnFrame_5C1B84);
            AddToPlatform_412310();
            return;
        }
    }

    // A bone restored from a save has no line to roll on: it falls.
    mCollisionLine = mCollisionLine ? mCollisionLine->MoveOnLine_418260(&mPosX, &mPosY, mVelocityX) : nullptr;
    if (!mCollisionLine)
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit8_Loop;
        mState = BoneStates::eThrown_4;
    }
}

void Bone::TestObjectCollisions()
{
    PSX_RECT rect{};
    vGetBoundingRect(&rect, 1);
    const s16 drop = mScale == 1 ? kCollisionDropFull : 0;
    const PSX_Point topLeft{rect.x, static_cast<s16>(rect.y + drop)};
    const PSX_Point bottomRight{rect.w, static_cast<s16>(rect.h + drop)};
    vOnCollisionWith(topLeft, bottomRight, gBaseGameObject_list_BB47C4, 1,
                     static_cast<TCollisionCallBack>(&Bone::OnCollision_412140));
}

// ---- Flight ---------------------------------------------------------------------------------

void Bone::PlayBounce()
{
    // Worked out wide: a restored bounce count far past the game's own cannot wrap the volume.
    const s32 volume = std::max<s32>(kQuietestBounce, (kLoudBounces - static_cast<s32>(mBounceCount)) * kBounceFade);
    SFX_Play_46FA90(kBounceSound, static_cast<s16>(std::min<s32>(volume, kLoudestVolume)), FP(1));
    Event_Broadcast_422BC0(kEventNoise, this);
    Event_Broadcast_422BC0(kEventSuspiciousNoise, this);
}

void Bone::InTheAir_4116C0()
{
    if (mVelocityY > kDeadlyFallSpeed)
    {
        mFlags.Set(kDead);
    }

    mPrevX = mPosX;
    mPrevY = mPosY;
    mVelocityY += FP(1);
    mPosX += mVelocityX;
    mPosY += mVelocityY;

    FixedPoint hitX;
    FixedPoint hitY;
    const u32 floorMask = mScale == 1 ? kFloorsAndCeilingsMaskFull : kFloorsAndCeilingsMaskHalf;
    if (RaycastCurrentPath(mPrevX, mPrevY, mPosX, mPosY, &mCollisionLine, &hitX, &hitY, floorMask))
    {
        const u8 type = mCollisionLine->mLineType;
        if (IsFloor(type) && mVelocityY > FP(0))
        {
            if (mVelocityY < FP(1))
            {
                mState = BoneStates::eRolling_2;
                mPosY = FP(mCollisionLine->mRect.y);
                mVelocityY = FP(0);
                // It rolls off at a walk at least, the way it was going.
                if (mVelocityX >= FP(0) && mVelocityX < FP(1))
                {
                    mVelocityX = FP(1);
                }
                else if (mVelocityX < FP(0) && mVelocityX > FP(-1))
                {
                    mVelocityX = FP(-1);
                }
                return;
            }
            mPosY = hitY - kAboveFloor;
            mVelocityY = -(mVelocityY / FP(2));
            mVelocityX = mVelocityX / FP(2);
            PlayBounce();
            ++mBounceCount;
        }
        else if (IsCeiling(type) && mVelocityY < FP(0))
        {
            mPosY = hitY;
            mVelocityY = -(mVelocityY / FP(2));
            PlayBounce();
        }
    }

    const u32 wallMask = mScale == 1 ? kWallMaskFull : kWallMaskHalf;
    if (RaycastCurrentPath(mPrevX, mPrevY, mPosX, mPosY, &mCollisionLine, &hitX, &hitY, wallMask))
    {
        const u8 type = mCollisionLine->mLineType;
        if (IsWall(type))
        {
            const bool leftWall = (type == 1 || type == 5) && mVelocityX < FP(0);
            const bool rightWall = (type == 2 || type == 6) && mVelocityX > FP(0);
            if (leftWall || rightWall)
            {
                mVelocityX = -(mVelocityX / FP(2));
                mPosX = hitX;
                mPosY = hitY;
                PlayBounce();
            }
            mCollisionLine = nullptr;
        }
    }
}

// ---- Object collisions ----------------------------------------------------------------------

s16 Bone::OnCollision_412140(BaseGameObject* pObj)
{
    auto* pTarget = dynamic_cast<BaseAnimatedWithPhysicsGameObject*>(pObj);
    if (!pTarget || !pObj->mFlags.Get(kHitByThrowables))
    {
        return 1;
    }
    const bool mineOrBomb = IsMineOrBomb(pObj->Type());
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
    if (mPrevX < FP(rect.x) || mPrevX > FP(rect.w))
    {
        mPosX -= mVelocityX;
        mVelocityX = -(mVelocityX / FP(2));
    }
    else if (mVelocityY > FP(0))
    {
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
    PutS16(pBuffer, BoneSave::kState, static_cast<s16>(mState));
    PutS16(pBuffer, BoneSave::kBounceCount, mBounceCount);
    PutS32(pBuffer, BoneSave::kPrevX, mPrevX.fpValue);
    PutS32(pBuffer, BoneSave::kPrevY, mPrevY.fpValue);
    PutS32(pBuffer, BoneSave::kExpiryFrame, mExpiryFrame);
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
    if (state < static_cast<s16>(BoneStates::eWaitToBeThrown_0) || state > static_cast<s16>(BoneStates::eFalling_5))
    {
        Quicksave_RecordFault(kRecordName, "state", BoneSave::kState, std::to_string(state), "not 0 to 5");
    }

    auto* pBone = mivo_new<Bone>();
    if (!pBone)
    {
        return kSaveStateSize;
    }
    pBone->ctor_4112C0(head.mPosX, head.mPosY, head.mCount);
    pBone->RestoreFromSaveStateHead(head);
    pBone->mScale = head.mSpriteScale > kScaleThreshold ? 1 : 0;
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
