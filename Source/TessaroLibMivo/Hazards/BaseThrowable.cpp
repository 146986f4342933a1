#include "Hazards/BaseThrowable.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/AnimationBase.hpp"
#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/Particle.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/Bone.hpp"
#include "Hazards/Grenade.hpp"
#include "Hazards/Meat.hpp"
#include "Hazards/Rock.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Hazards/ThrowableKinds.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/PlatformBase.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Menus/QwCheat.hpp"
#include "Resources/ResourceManager.hpp"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>

namespace {

ThrowableMaker sMakerForTests = nullptr;

constexpr u32 kPlatformSearchMaskFull = 0x10F;
constexpr u32 kPlatformSearchMaskHalf = 0xF0;

// The saved line is searched this far above and below the restored item.
constexpr s32 kLineRefindSearch = 10;

constexpr s32 kSparkleHeight = 7;
constexpr FixedPoint kSparkleScale = FP_FromRaw(0x4CCC);
constexpr s16 kSparkleLayer = 36;
constexpr s32 kSparkleEvery = 60;
constexpr u8 kSparkleJitterMask = 15;

constexpr FixedPoint kScaleThreshold = FP_FromRaw(0xC000);

constexpr s32 kHalfScaleRaw = 0x8000;
constexpr s32 kFullScaleRaw = 0x10000;
constexpr s16 kNoLine = -1;
constexpr s16 kHighestLineType = 255;


void SetAnimFlag(AnimationBase& anim, u32 mask, bool on)
{
    if (on)
    {
        anim.mAnimFlags |= mask;
    }
    else
    {
        anim.mAnimFlags &= ~mask;
    }
}

[[noreturn]] void RecordFault(const char* record, const char* field, s32 offset, const std::string& value,
                              const char* expected)
{
    std::ostringstream text;
    text << record << " save record: " << field << " (offset " << offset << ") is " << value << ", " << expected;
    Sys_FatalError(text.str().c_str());
}

std::string Hex(s32 raw)
{
    std::ostringstream text;
    text << "0x" << std::hex << static_cast<u32>(raw);
    return text.str();
}

} // namespace

// ---- Slots ----------------------------------------------------------------------------------

s16 BaseThrowable::vGetCount_448080()
{
    return mCount;
}

void BaseThrowable::vToDead_4114B0()
{
    mFlags.Set(kDead);
    mAccounted = 1;
}

void BaseThrowable::vOnPickUpOrSlapped_4114D0()
{
    vToDead();
}

// ---- Making ---------------------------------------------------------------------------------

void BaseThrowable::ConstructWithoutRecord()
{
    ctor_408240(0);
    mTlvInfo = mObjectId;
    mAccounted = 0;
}

void BaseThrowable::PlaceStill(FixedPoint xpos, FixedPoint ypos)
{
    mPosX = xpos;
    mPosY = ypos;
    mPrevX = xpos;
    mPrevY = ypos;
    mVelocityX = FP(0);
    mVelocityY = FP(0);
}

void BaseThrowable::InitFlightAnimation(s32 animId, s32 resourceId)
{
    if (!ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, resourceId, 0, 0))
    {
        LoadRockTypes_49AB30(static_cast<LevelIds>(mLevelId), static_cast<u16>(mPathId));
    }
    const FlatAnimRecord rec = AnimRec_Mivo(animId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, resourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
}

s16 BaseThrowable::CountOfPickUp(bool atRest) const
{
    if (atRest && mCount == 0)
    {
        return 1;
    }
    return mCount;
}

// ---- Platforms ------------------------------------------------------------------------------

bool BaseThrowable::RidesLiftsOnly(MivoTypes type)
{
    return type == MivoTypes::eLiftPoint_78;
}

bool BaseThrowable::RidesLiftsAndTrapDoors(MivoTypes type)
{
    return type == MivoTypes::eLiftPoint_78 || type == MivoTypes::eTrapDoor_142;
}

void BaseThrowable::AttachToPlatform(PlatformTypeTest accepts)
{
    AttachToPlatformAround(accepts, kPlatformSearchMaskFull, kPlatformSearchMaskHalf);
}

bool BaseThrowable::LeavePlatformOnTrapDoorOpen()
{
    auto* platform = dynamic_cast<PlatformBase*>(sObjectIds_5C1B70.Find_449CF0(mPlatformId));
    if (!platform)
    {
        return false;
    }
    platform->vRemoveCount(this);
    mPlatformId = -1;
    return true;
}

// ---- Resting --------------------------------------------------------------------------------

void BaseThrowable::BecomeCollectable()
{
    SetPickUpRectangle();
    mFlags.Set(kInteractive);
}

void BaseThrowable::SparkleWhileResting(s32* pNextSparkleFrame)
{
    const s32 now = static_cast<s32>(sGnFrame_5C1B84);
    if (*pNextSparkleFrame >= now || sObjectIds_5C1B70.Find_449CF0(mPlatformId))
    {
        return;
    }
    New_TintShiny_Particle_426C30(mPosX + mSpriteScale, mPosY - Scaled(mSpriteScale, kSparkleHeight), kSparkleScale,
                                  static_cast<Layer>(kSparkleLayer));
    const u8 jitter = Math_NextRandom();
    *pNextSparkleFrame = now + kSparkleEvery + (jitter & kSparkleJitterMask);
}

// ---- Rolling and collisions -----------------------------------------------------------------

void BaseThrowable::SlowDownRolling(FixedPoint friction)
{
    if (mVelocityX <= FP(0))
    {
        mVelocityX += friction;
    }
    else
    {
        mVelocityX -= friction;
    }
}

void BaseThrowable::RollAtLeastAtACrawl()
{
    if (mVelocityX >= FP(0) && mVelocityX < FP(1))
    {
        mVelocityX = FP(1);
    }
    else if (mVelocityX < FP(0) && mVelocityX > FP(-1))
    {
        mVelocityX = FP(-1);
    }
}

bool BaseThrowable::RollAlongLine(PathLine*& line)
{
    // An item restored from a save without a line has nothing to roll along: it falls.
    line = line ? line->MoveOnLine_418260(&mPosX, &mPosY, mVelocityX) : nullptr;
    if (!line)
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit8_Loop;
        return false;
    }
    return true;
}

bool BaseThrowable::StopAtGridColumn()
{
    const s32 column = SnapToXGrid_449930(mSpriteScale, FP_GetExponent(mPosX));
    if (FP_Abs(mPosX - FP(column)) > FP(1))
    {
        return false;
    }
    mVelocityX = FP(0);
    BecomeCollectable();
    return true;
}

void BaseThrowable::CollideWithObjects(s16 drop, TCollisionCallBack callback)
{
    PSX_RECT rect{};
    vGetBoundingRect(&rect, 1);
    const PSX_Point topLeft{rect.x, static_cast<s16>(rect.y + drop)};
    const PSX_Point bottomRight{rect.w, static_cast<s16>(rect.h + drop)};
    vOnCollisionWith(topLeft, bottomRight, gBaseGameObject_list_BB47C4, 1, callback);
}

BaseAnimatedWithPhysicsGameObject* BaseThrowable::TargetOfThrowable(BaseGameObject* pObj)
{
    auto* pTarget = dynamic_cast<BaseAnimatedWithPhysicsGameObject*>(pObj);
    if (!pTarget || !pObj->mFlags.Get(kHitByThrowables))
    {
        return nullptr;
    }
    return pTarget;
}

void BaseThrowable::BounceBackFrom(BaseAnimatedWithPhysicsGameObject& target, FixedPoint prevX)
{
    PSX_RECT rect{};
    target.vGetBoundingRect(&rect, 1);
    if (prevX < FP(rect.x) || prevX > FP(rect.w))
    {
        mPosX -= mVelocityX;
        mVelocityX = -(mVelocityX / FP(2));
    }
    else
    {
        mPosY -= mVelocityY;
        mVelocityY = -(mVelocityY / FP(2));
    }
}

// ---- Lines and flight -----------------------------------------------------------------------

void BaseThrowable::StepFlight(FixedPoint gravity)
{
    mPrevX = mPosX;
    mPrevY = mPosY;
    mVelocityY += gravity;
    mPosX += mVelocityX;
    mPosY += mVelocityY;
}

void BaseThrowable::ReflectOffWall(FixedPoint hitX, FixedPoint hitY)
{
    mVelocityX = -(mVelocityX / FP(2));
    mPosX = hitX;
    mPosY = hitY;
}

bool BaseThrowable::IsFloorLine(u8 type)
{
    return type == 0 || type == 4 || type == PlatformBase::kFullScaleLineType ||
           type == PlatformBase::kHalfScaleLineType;
}

bool BaseThrowable::IsCeilingLine(u8 type)
{
    return type == 3 || type == 7;
}

bool BaseThrowable::IsWallLine(u8 type)
{
    return type == 1 || type == 2 || type == 5 || type == 6;
}

bool BaseThrowable::MovesIntoWall(u8 type) const
{
    const bool leftWall = (type == 1 || type == 5) && mVelocityX < FP(0);
    const bool rightWall = (type == 2 || type == 6) && mVelocityX > FP(0);
    return leftWall || rightWall;
}

void BaseThrowable::BroadcastNoise()
{
    Event_Broadcast_422BC0(kEventNoise, this);
    Event_Broadcast_422BC0(kEventSuspiciousNoise, this);
}

void BaseThrowable::DieBelowTheMap()
{
    PSX_Point mapSize{};
    gMap_5C3030.Get_map_size_480640(&mapSize);
    if (mPosY > FP(mapSize.y))
    {
        mFlags.Set(kDead);
    }
}

void BaseThrowable::FallUntilOutOfView()
{
    mVelocityY += FP(1);
    mPosX += mVelocityX;
    mPosY += mVelocityY;
    if (!gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        mFlags.Set(kDead);
    }
}

void BaseThrowable::RestUntilLongOutOfView(s32* pExpiryFrame, s32 lifeOutOfView, s32* pNextSparkleFrame)
{
    if (gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        *pExpiryFrame = static_cast<s32>(sGnFrame_5C1B84) + lifeOutOfView;
    }
    SparkleWhileResting(pNextSparkleFrame);
    if (*pExpiryFrame < static_cast<s32>(sGnFrame_5C1B84))
    {
        mFlags.Set(kDead);
    }
}

// ---- Saving ---------------------------------------------------------------------------------

void BaseThrowable::RestoreCollisionLineAfterLoad()
{
    if (!(mLivingFlags & kRestoredFromSave))
    {
        return;
    }
    mLivingFlags &= static_cast<u16>(~kRestoredFromSave);

    if (mSavedLineType == kNoLine)
    {
        mCollisionLine = nullptr;
    }
    else
    {
        PathLine* line = nullptr;
        FixedPoint hitX;
        FixedPoint hitY;
        const FixedPoint search = FP(kLineRefindSearch);
        const u32 mask = 1u << (static_cast<u32>(mSavedLineType) % 32);
        if (RaycastCurrentPath(mPosX, mPosY - search, mPosX, mPosY + search, &line, &hitX, &hitY, mask))
        {
            mPosX = hitX;
            mPosY = hitY;
        }
        mCollisionLine = line;
    }
    mSavedLineType = 0;
}

void BaseThrowable::WriteSaveStateHead(u8* pBuffer, const PathLine* line, u16 classFlags) const
{
    ThrowableSaveStateHead head;
    std::memcpy(&head, pBuffer, sizeof(head));
    head.mType = static_cast<s16>(mTypeId);
    head.mSecondId = mTlvInfo;
    head.mPosX = mPosX;
    head.mPosY = mPosY;
    head.mVelocityX = mVelocityX;
    head.mVelocityY = mVelocityY;
    head.mSpriteScale = mSpriteScale;
    head.mPathId = mPathId;
    head.mLevelId = mLevelId;
    u16 flags = classFlags;
    if (mAnimation.mAnimFlags & AnimationBase::eBit3_Render)
    {
        flags |= ThrowableSaveStateHead::kAnimRender;
    }
    if (mFlags.Get(kDrawable))
    {
        flags |= ThrowableSaveStateHead::kDrawable;
    }
    if (mAnimation.mAnimFlags & AnimationBase::eBit8_Loop)
    {
        flags |= ThrowableSaveStateHead::kAnimLoop;
    }
    if (mFlags.Get(kInteractive))
    {
        flags |= ThrowableSaveStateHead::kInteractive;
    }
    head.mFlags = flags;
    head.mPlatformId = mPlatformId;
    head.mLineType = line ? static_cast<s16>(line->mLineType) : kNoLine;
    head.mCount = mCount;
    std::memcpy(pBuffer, &head, sizeof(head));
}

ThrowableSaveStateHead BaseThrowable::ReadSaveStateHead(ByteReader& in, std::size_t recordSize, const char* recordName)
{
    const std::size_t needed = std::max<std::size_t>(recordSize, kSaveStateHeadSize);
    if (!in.Has(needed))
    {
        RecordFault(recordName, "length", 0, std::to_string(in.Remaining()) + " bytes",
                    ("needs " + std::to_string(needed)).c_str());
    }
    ThrowableSaveStateHead head{};
    head.mType = in.S16();
    in.Skip(2);
    head.mSecondId = in.S32();
    head.mPosX = FP_FromRaw(in.S32());
    head.mPosY = FP_FromRaw(in.S32());
    head.mVelocityX = FP_FromRaw(in.S32());
    head.mVelocityY = FP_FromRaw(in.S32());
    head.mSpriteScale = FP_FromRaw(in.S32());
    head.mPathId = in.S16();
    head.mLevelId = in.S16();
    head.mFlags = in.U16();
    in.Skip(2);
    head.mPlatformId = in.S32();
    head.mLineType = in.S16();
    head.mCount = in.S16();

    if (head.mSpriteScale.fpValue != kHalfScaleRaw && head.mSpriteScale.fpValue != kFullScaleRaw)
    {
        RecordFault(recordName, "sprite scale", 24, Hex(head.mSpriteScale.fpValue), "not 0.5 or 1.0");
    }
    if (head.mLineType < kNoLine || head.mLineType > kHighestLineType)
    {
        RecordFault(recordName, "line type", 40, std::to_string(head.mLineType), "not -1 or a line type");
    }
    return head;
}

void BaseThrowable::RestoreFromSaveStateHead(const ThrowableSaveStateHead& head)
{
    mTlvInfo = head.mSecondId;
    mPosX = head.mPosX;
    mPosY = head.mPosY;
    mSpriteScale = head.mSpriteScale;
    SetPickUpRectangle();
    mVelocityX = head.mVelocityX;
    mVelocityY = head.mVelocityY;
    mPathId = head.mPathId;
    mLevelId = head.mLevelId;
    SetAnimFlag(mAnimation, AnimationBase::eBit8_Loop, (head.mFlags & ThrowableSaveStateHead::kAnimLoop) != 0);
    SetAnimFlag(mAnimation, AnimationBase::eBit3_Render, (head.mFlags & ThrowableSaveStateHead::kAnimRender) != 0);
    mFlags.Set(kDrawable, (head.mFlags & ThrowableSaveStateHead::kDrawable) != 0);
    mFlags.Set(kInteractive, (head.mFlags & ThrowableSaveStateHead::kInteractive) != 0);
    mLivingFlags |= kRestoredFromSave;
    mSavedLineType = head.mLineType;
    mCount = head.mCount;
    mScale = head.mSpriteScale > kScaleThreshold ? 1 : 0;
}

void BaseThrowable::CheckSavedState(s16 state, s16 lastState, std::size_t offset, const char* recordName)
{
    if (state < 0 || state > lastState)
    {
        Quicksave_RecordFault(recordName, "state", offset, std::to_string(state),
                              ("not 0 to " + std::to_string(lastState)).c_str());
    }
}

void BaseThrowable::PutSaveS16(u8* pBuffer, std::size_t offset, s16 value)
{
    std::memcpy(pBuffer + offset, &value, sizeof(value));
}

void BaseThrowable::PutSaveS32(u8* pBuffer, std::size_t offset, s32 value)
{
    std::memcpy(pBuffer + offset, &value, sizeof(value));
}

// ---- Inventory ------------------------------------------------------------------------------

void BaseThrowable::RemoveFromInventoryOnDestroy(bool heedInfiniteCheat)
{
    if (mAccounted || (heedInfiniteCheat && gInfiniteGrenades_5C1BDE) || !gpThrowableArray_5D1E2C)
    {
        return;
    }
    gpThrowableArray_5D1E2C->Remove_49AA00(mCount > 0 ? mCount : 1);
}

// ---- Factory --------------------------------------------------------------------------------

void Make_Throwable_SetMakerForTests(ThrowableMaker maker)
{
    sMakerForTests = maker;
}

BaseThrowable* Make_Throwable_49AF30(FixedPoint xpos, FixedPoint ypos, s16 count)
{
    if (sMakerForTests)
    {
        return sMakerForTests(xpos, ypos, count);
    }
    const s16 kind = ThrowableKindOfOverlay(gMap_5C3030.overlayId);
    switch (kind)
    {
        case ThrowableKind::kBone:
            if (auto* bone = mivo_new<Bone>())
            {
                bone->ctor_4112C0(xpos, ypos, count);
                return bone;
            }
            return nullptr;
        case ThrowableKind::kMarkedGrenade:
        case ThrowableKind::kGrenade:
            if (auto* grenade = mivo_new<Grenade>())
            {
                const s16 marked = kind == ThrowableKind::kMarkedGrenade ? 1 : 0;
                grenade->ctor_447F70(xpos, ypos, count, 0, marked, nullptr);
                return grenade;
            }
            return nullptr;
        case ThrowableKind::kMeat:
            if (auto* meat = mivo_new<Meat>())
            {
                meat->ctor_4694A0(xpos, ypos, count);
                return meat;
            }
            return nullptr;
        case ThrowableKind::kRock:
            if (auto* rock = mivo_new<Rock>())
            {
                rock->ctor_49E150(xpos, ypos, count);
                return rock;
            }
            return nullptr;
        default:
            return nullptr;
    }
}
