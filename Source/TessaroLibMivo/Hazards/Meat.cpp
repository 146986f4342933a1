#include "Hazards/Meat.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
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

#include <cstring>
#include <string>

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
constexpr u32 kLinesMaskHalf = 0xF0;

constexpr s16 kCollisionDrop = 5;

constexpr FixedPoint kFriction = FP_FromRaw(0x28F);
// Below this a sliding piece stops where it is.
constexpr FixedPoint kStopSpeed = FP_FromRaw(0x8000);
constexpr FixedPoint kScaleThreshold = FP_FromRaw(0xC000);

bool RidesLiftsOnly(MivoTypes type)
{
    return type == MivoTypes::eLiftPoint_78;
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

// Meat passes through everything that blows up.
bool IsExplosive(MivoTypes type)
{
    return type == MivoTypes::eMine_88 || type == MivoTypes::eUXB_143 || type == MivoTypes::eTimedMine_10;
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

Meat::~Meat()
{
    // The meat counts itself out whatever the infinite-throwables cheat says.
    RemoveFromInventoryOnDestroy(false);
}

void Meat::ctor_4694A0(FixedPoint xpos, FixedPoint ypos, s16 count)
{
    ctor_408240(0);
    // No path record: the second id is the object's own, as the base gives it.
    mTlvInfo = mObjectId;
    mAccounted = 0;
    SetType(MivoTypes::eMeat_84);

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
    mNextSparkleFrame = 0;
    mFlags.Clear(kInteractive);
    mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    mExpiryFrame = static_cast<s32>(sGnFrame_5C1B84) + kLifeOutOfView;
    mLine = nullptr;
    mCount = count;
    mState = MeatStates::eWaitToBeThrown_0;

    if (Shadow* shadow = mivo_new<Shadow>())
    {
        shadow->ctor_4AC990();
        mShadow = shadow;
    }
}

// ---- Slots ----------------------------------------------------------------------------------

void Meat::vThrow_469790(FixedPoint xVelocity, FixedPoint yVelocity)
{
    mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    mVelocityX = xVelocity;
    mVelocityY = yVelocity;
    mState = mCount > 0 ? MeatStates::eOutOfSack_1 : MeatStates::eThrown_2;
}

bool Meat::vCanThrow_469680()
{
    return mState == MeatStates::eThrown_2;
}

bool Meat::vIsFalling_469660()
{
    return mState == MeatStates::eFalling_5;
}

bool Meat::vCanEatMe_4696A0()
{
    return mState != MeatStates::eWaitToBeThrown_0;
}

s16 Meat::vGetCount_46A350()
{
    if (mState == MeatStates::eWaitForPickUp_4 && mCount == 0)
    {
        return 1;
    }
    return mCount;
}

void Meat::vOnTrapDoorOpen_46A2E0()
{
    if (!LeavePlatformOnTrapDoorOpen())
    {
        return;
    }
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
    AttachToPlatform(&RidesLiftsOnly);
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
            InTheAir_4697E0();
            PSX_RECT rect{};
            vGetBoundingRect(&rect, 1);
            const PSX_Point topLeft{rect.x, static_cast<s16>(rect.y + kCollisionDrop)};
            const PSX_Point bottomRight{rect.w, static_cast<s16>(rect.h + kCollisionDrop)};
            vOnCollisionWith(topLeft, bottomRight, gBaseGameObject_list_BB47C4, 1,
                             static_cast<TCollisionCallBack>(&Meat::OnCollision_469FF0));
            PSX_Point mapSize{};
            gMap_5C3030.Get_map_size_480640(&mapSize);
            if (mPosY > FP(mapSize.y))
            {
                mFlags.Set(kDead);
            }
            break;
        }

        case MeatStates::eSliding_3:
            Slide();
            break;

        case MeatStates::eWaitForPickUp_4:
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

        case MeatStates::eFalling_5:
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

void Meat::Slide()
{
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

    if (mVelocityX <= FP(0))
    {
        mVelocityX += kFriction;
    }
    else
    {
        mVelocityX -= kFriction;
    }
    // A piece restored from a save has no line to slide on: it falls.
    mLine = mLine ? mLine->MoveOnLine_418260(&mPosX, &mPosY, mVelocityX) : nullptr;
    if (!mLine)
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit8_Loop;
        mState = MeatStates::eThrown_2;
    }
}

// ---- Flight ---------------------------------------------------------------------------------

void Meat::PlayLandingSound()
{
    SFX_Play_46FBA0(kMeatSound, kDefaultVolume, kMeatSoundPitch, FP(1));
    Event_Broadcast_422BC0(kEventNoise, this);
    Event_Broadcast_422BC0(kEventSuspiciousNoise, this);
}

void Meat::InTheAir_4697E0()
{
    mPrevX = mPosX;
    mPrevY = mPosY;
    if (mVelocityY < kFallSpeedLimit)
    {
        mVelocityY += FP(1);
    }
    mPosX += mVelocityX;
    mPosY += mVelocityY;

    FixedPoint hitX;
    FixedPoint hitY;
    const u32 mask = mScale == 1 ? kLinesMaskFull : kLinesMaskHalf;
    if (!RaycastCurrentPath(mPrevX, mPrevY, mPosX, mPosY, &mLine, &hitX, &hitY, mask))
    {
        return;
    }

    const u8 type = mLine->mLineType;
    if (IsFloor(type))
    {
        if (mVelocityY > FP(0))
        {
            mPosX = FP(SnapToXGrid_449930(mSpriteScale, FP_GetExponent(hitX)));
            mPosY = hitY;
            mState = MeatStates::eSliding_3;
            mVelocityX = FP(0);
            mVelocityY = FP(0);
            PlayLandingSound();
            AddToPlatform_46A170();
        }
    }
    else if (IsWall(type))
    {
        const bool leftWall = (type == 1 || type == 5) && mVelocityX < FP(0);
        const bool rightWall = (type == 2 || type == 6) && mVelocityX > FP(0);
        if (leftWall || rightWall)
        {
            mPosX = hitX;
            mPosY = hitY;
            mVelocityX = -(mVelocityX / FP(4));
            PlayLandingSound();
            if (mVelocityY < FP(0))
            {
                mVelocityY = FP(0);
            }
        }
        mLine = nullptr;
    }
    else if (IsCeiling(type))
    {
        if (mVelocityY < FP(0))
        {
            mPosX = hitX;
            mPosY = hitY + FP(1);
            mVelocityY = FP(0);
            PlayLandingSound();
        }
    }
}

// ---- Object collisions ----------------------------------------------------------------------

s16 Meat::OnCollision_469FF0(BaseGameObject* pObj)
{
    auto* pTarget = dynamic_cast<BaseAnimatedWithPhysicsGameObject*>(pObj);
    if (!pTarget || !pObj->mFlags.Get(kHitByThrowables) || IsExplosive(pObj->Type()))
    {
        return 1;
    }
    PSX_RECT rect{};
    pTarget->vGetBoundingRect(&rect, 1);
    if (mPrevX < FP(rect.x) || mPrevX > FP(rect.w))
    {
        mPosX -= mVelocityX;
        mVelocityX = -(mVelocityX / FP(2));
    }
    else
    {
        mPosY -= mVelocityY;
        mVelocityY = -(mVelocityY / FP(2));
    }
    pTarget->vOnThrowableHit(this);
    SFX_Play_46FBA0(kMeatSound, kDefaultVolume, kMeatSoundPitch, FP(1));
    return 0;
}

// ---- Saving ---------------------------------------------------------------------------------

s32 Meat::vGetSaveState_46AC40(u8* pBuffer)
{
    WriteSaveStateHead(pBuffer, mLine, 0);
    PutS16(pBuffer, MeatSave::kState, static_cast<s16>(mState));
    PutS32(pBuffer, MeatSave::kPrevX, mPrevX.fpValue);
    PutS32(pBuffer, MeatSave::kPrevY, mPrevY.fpValue);
    PutS32(pBuffer, MeatSave::kExpiryFrame, mExpiryFrame);
    return kSaveStateSize;
}

s32 Meat::CreateFromSaveState_46A9E0(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    const ThrowableSaveStateHead head = ReadSaveStateHead(in, kSaveStateSize, kRecordName);
    in.Seek(MeatSave::kState);
    const s16 state = in.S16();
    in.Seek(MeatSave::kPrevX);
    const FixedPoint prevX = FP_FromRaw(in.S32());
    const FixedPoint prevY = FP_FromRaw(in.S32());
    const s32 expiryFrame = in.S32();
    if (state < static_cast<s16>(MeatStates::eWaitToBeThrown_0) || state > static_cast<s16>(MeatStates::eFalling_5))
    {
        Quicksave_RecordFault(kRecordName, "state", MeatSave::kState, std::to_string(state), "not 0 to 5");
    }

    auto* pMeat = mivo_new<Meat>();
    if (!pMeat)
    {
        return kSaveStateSize;
    }
    pMeat->ctor_4694A0(head.mPosX, head.mPosY, head.mCount);
    pMeat->RestoreFromSaveStateHead(head);
    // The plane follows the size, so that a background piece lands on background lines.
    pMeat->mScale = head.mSpriteScale > kScaleThreshold ? 1 : 0;
    pMeat->mNextSparkleFrame = static_cast<s32>(sGnFrame_5C1B84);
    pMeat->mState = static_cast<MeatStates>(state);
    pMeat->mPrevX = prevX;
    pMeat->mPrevY = prevY;
    pMeat->mExpiryFrame = expiryFrame;
    return kSaveStateSize;
}
