/*
 * Moves a lift platform, its line and its riders between floors that are themselves path records.
 * Each update while kMoving is set first decides the velocity, in MoveFreely between floors or in
 * SettleOnFloor close to one, then adds it to the position, and then carries line and riders
 * along. Callers such as LiftMover steer through vMove_4626A0 and read the floor queries. The lift
 * writes its presence back into the floor records' state bytes, so position, flags, current stop
 * and those bytes have to agree. The save functions keep the lift's part of that and rebuild it
 * over a freshly constructed lift.
 */
#include "Mechanisms/LiftPoint.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/BitField8.hpp"
#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/Rope.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/LevelChecks.hpp"
#include "Map/Map.hpp"
#include "Map/ObjectFactoryFiles.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// Path_LiftPoint, after the 16-byte head.
constexpr s32 kRecordLiftId = 16;
constexpr s32 kRecordStartPoint = 18;
constexpr s32 kRecordStopType = 22;
constexpr s32 kRecordScale = 24;
constexpr s32 kRecordIgnoredByMovers = 26;

// Floor record state bytes.
constexpr u8 kFloorPassed = 1;
// Written into mTlvState of a floor's record: 3 where the lift stands, 1 once it has left. Bit 0x2
// is the difference between the two.
constexpr u8 kFloorHere = 3;
constexpr u8 kFloorPassedBit = 0x2;

constexpr s32 kPlatformResource = 1032;
constexpr s32 kWheelResource = 1001;
constexpr s32 kRopeResource = 1000;
constexpr s32 kHeroLiftResource = 53;

constexpr s16 kFullScaleLayer = 25;
constexpr s16 kHalfScaleLayer = 6;

// Below the line, the reach of the floor search; the near window around a floor.
constexpr s32 kFloorSearchDepth = 30;
constexpr s32 kNearAbove = 25;
constexpr s32 kNearBelow = 30;
constexpr s32 kSettleStep = 2;
// The hero's lift motions stay loaded while he is this near.
constexpr s32 kHeroNear = 375;

constexpr s32 kStopSound = 30;
constexpr s16 kStopSoundLowVolume = 80;
constexpr s32 kStopSoundLowPitch = -2000;

// The animations of a level: platform, wheel, pulley. Levels 15 and 16 have none.
constexpr s32 kPlainLift[3] = {711, 712, 713};
constexpr s32 kCinderLift[3] = {714, 715, 716};
constexpr s32 kNoLift[3] = {0, 0, 0};
constexpr const s32* kLiftAnimationsOfLevel[17] = {
    kPlainLift, kPlainLift,  kCinderLift, kCinderLift, kCinderLift, kPlainLift, kPlainLift, kCinderLift, kPlainLift,
    kPlainLift, kPlainLift,  kCinderLift, kPlainLift,  kPlainLift,  kPlainLift, kNoLift,    kNoLift,
};

constexpr TintEntry kLiftTints[] = {
    {1, 127, 127, 127},  {2, 127, 127, 127},  {3, 127, 127, 127},  {4, 127, 127, 127}, {5, 127, 127, 127},
    {6, 107, 107, 107},  {7, 127, 127, 127},  {8, 127, 127, 127},  {9, 127, 127, 127}, {10, 127, 127, 127},
    {11, 127, 127, 127}, {12, 127, 127, 127}, {13, 127, 127, 127}, {14, 127, 127, 127}, {-1, 127, 127, 127},
};

// LiftPoint_State: the lift's flags as the record keeps them.
constexpr u16 kSavedMoving = 0x1;
constexpr u16 kSavedTop = 0x2;
constexpr u16 kSavedMiddle = 0x4;
constexpr u16 kSavedBottom = 0x8;
constexpr u16 kSavedSettling = 0x10;
constexpr u16 kSavedPassingChanged = 0x20;
constexpr u16 kSavedKeepOnMiddle = 0x40;
constexpr u16 kSavedFlagBits = 0x7F;

// Pairs one bit of the record with one of mLiftFlags. Saving and loading both walk the same table,
// so a flag added there is handled in both directions. kSavedMoving is not in it because it
// belongs to mPlatformFlags.
struct SavedFlag
{
    u16 saved;
    u16 lift;
};
constexpr SavedFlag kSavedLiftFlags[] = {
    {kSavedTop, LiftPoint::kTopFloor},           {kSavedMiddle, LiftPoint::kMiddleFloor},
    {kSavedBottom, LiftPoint::kBottomFloor},     {kSavedSettling, LiftPoint::kSettling},
    {kSavedPassingChanged, LiftPoint::kPassingChangedFloor}, {kSavedKeepOnMiddle, LiftPoint::kKeepOnMiddleFloor},
};

// Byte offsets within the 28-byte record, the last field being two bytes at 26. The loader uses
// kSavedX as its start and then reads in this order without seeking, so the fields have to stay
// adjacent.
constexpr std::size_t kSavedX = 4;
constexpr std::size_t kSavedY = 8;
constexpr std::size_t kSavedBuiltFrom = 12;
constexpr std::size_t kSavedCurrentStop = 16;
constexpr std::size_t kSavedFloorTarget = 20;
constexpr std::size_t kSavedStopType = 24;
constexpr std::size_t kSavedFlags = 26;

bool IsStopType(s16 stopType)
{
    return stopType == LiftPoint::kStopTop || stopType == LiftPoint::kStopBottom ||
           stopType == LiftPoint::kStopMiddle || stopType == LiftPoint::kStopNone;
}

// Halves the raw number, which keeps the fraction: 25 gives 12.5.
FixedPoint HalfOf(FixedPoint v)
{
    return FP_FromRaw(v.fpValue / 2);
}

// The record's lift id field, written where the lift stops; the record has been read to its end
// before, which the read here checks again.
void WriteRecordLiftId(Path_TLV* pTlv, u8 liftId)
{
    ReadRecordField<s16>(pTlv, kRecordLiftId);
    const s16 value = liftId;
    std::memcpy(reinterpret_cast<u8*>(pTlv) + kRecordLiftId, &value, sizeof(value));
}

// Without a path the result is 0xFFFFFFFF, which turns into -1 as an s32, the value
// mCurrentStopTlvInfo uses for no stop.
u32 InfoOf(Path_TLV* pTlv)
{
    return sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLVInfo_From_TLVPtr_4DB7C0(pTlv) : 0xFFFFFFFFu;
}

void PlayStopSounds()
{
    SFX_Play_46FA90(static_cast<SoundEffect>(kStopSound), 0, FP_FromInteger(1));
    SFX_Play_46FBA0(static_cast<SoundEffect>(kStopSound), kStopSoundLowVolume, kStopSoundLowPitch, FP_FromInteger(1));
}

bool AnimLoaded(s32 resourceId)
{
    return ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(resourceId), 0,
                                                     0) != nullptr;
}

void LoadIfMissing(FactoryFile file, s32 resourceId, bool& loaded)
{
    if (!AnimLoaded(resourceId))
    {
        ResourceManager::LoadResourceFile_49C170(FactoryFileName(file), nullptr);
        loaded = true;
    }
}

} // namespace

// ---- Construction and destruction ----------------------------------------------------------------

LiftPoint::LevelAnimations LiftPoint::AnimationsOfLevel(s16 level)
{
    const s32* row = level >= 0 && level < static_cast<s16>(std::size(kLiftAnimationsOfLevel))
                         ? kLiftAnimationsOfLevel[level]
                         : kNoLift;
    return LevelAnimations{row[0], row[1], row[2]};
}

void LiftPoint::ctor_461030(Path_TLV* pTlv, s32 tlvInfo)
{
    ctor_408240(5);
    mTlvInfo = tlvInfo;
    SetType(MivoTypes::eLiftPoint_78);

    // The lift starts at the floor whose record built it, so that floor is marked as occupied and
    // becomes the current stop.
    pTlv->mTlvState = kFloorHere;
    mCurrentStopTlvInfo = tlvInfo;

    const LevelAnimations anims = AnimationsOfLevel(gMap_5C3030.currentLevel);
    u8** ppPlatform = Add_Resource_4DC130(ResourceManager::Resource_Anim, kPlatformResource);
    const bool halfScale = ReadRecordField<s16>(pTlv, kRecordScale) != 0;
    if (halfScale)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mScale = 0;
    }
    else
    {
        mSpriteScale = FP_FromInteger(1);
        mScale = 1;
    }

    const FlatAnimRecord platform = AnimRec_Mivo(anims.platform);
    AddDynamicCollision_4971C0(platform.mFrameTableOffset, platform.mMaxW, platform.mMaxH, ppPlatform, pTlv,
                               &gMap_5C3030, tlvInfo);
    SetLayerAndLineOfScale(kFullScaleLayer, kHalfScaleLayer);
    SetTint_425600(kLiftTints, static_cast<LevelIds>(gMap_5C3030.currentLevel));

    // On the grid, with the line left over the record.
    const FixedPoint unsnapped = mPosX;
    MapFollowMe_408D10(1);
    // Snapping moves the lift but must not move the line. If x goes from 100 to 108, shift is 8
    // and an offset of -20 becomes -28: the line still starts at 80.
    const s16 shift = static_cast<s16>(FP_GetExponent(FP_Subtract(mPosX, unsnapped)));
    mPlatformLineX1Offset = static_cast<s16>(mPlatformLineX1Offset - shift);
    mPlatformLineX2Offset = static_cast<s16>(mPlatformLineX2Offset - shift);
    mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;

    u8** ppWheel = Add_Resource_4DC130(ResourceManager::Resource_Anim, kWheelResource);
    if (!InitCompanionAnimation(mWheelAnimation, anims.wheel, ppWheel, halfScale ? kHalfScaleLayer : kFullScaleLayer))
    {
        // Dead, not flagged as a failed list entry: it is in the drawable and platform lists, which
        // its destruction must leave.
        LOG_ERROR("Lift " << mObjectId << " has no wheel");
        mFlags.Set(kDead);
        return;
    }

    TakeHeroLiftAnimations();
    mPlatformFlags &= static_cast<u16>(~kMoving);
    mLiftFlags &= static_cast<u16>(~(kTopFloor | kMiddleFloor | kBottomFloor | kSettling));
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};

    CreateRopes();

    mLiftPointId = static_cast<u8>(ReadRecordField<s16>(pTlv, kRecordLiftId));
    // The record's stop type gives the starting floor flag, so the floor queries answer at once,
    // before the first move. An unknown type leaves no floor flag set, as if the lift hung between
    // floors.
    switch (ReadRecordField<s16>(pTlv, kRecordStopType))
    {
        case kStopTop:
            mLiftPointStopType = kStopTop;
            mLiftFlags |= kTopFloor;
            break;
        case kStopBottom:
            mLiftPointStopType = kStopBottom;
            mLiftFlags |= kBottomFloor;
            break;
        case kStopMiddle:
            mLiftPointStopType = kStopMiddle;
            mLiftFlags |= kMiddleFloor;
            break;
        default:
            mLiftPointStopType = kStopNone;
            break;
    }

    mLiftFlags &= static_cast<u16>(~kKeepOnMiddleFloor);
    mLiftFlags |= kPassingChangedFloor;
}

void LiftPoint::dtor_4624E0()
{
    // Ropes are separate objects and would outlive the lift. The type is checked as well as the
    // id, and the ids are set to -1 so nothing looks for these ropes again.
    for (s32* id : {&mRope1Id, &mRope2Id})
    {
        BaseGameObject* rope = *id == -1 ? nullptr : sObjectIds_5C1B70.Find_449CF0(*id);
        if (rope && rope->Type() == MivoTypes::eRope_108)
        {
            rope->mFlags.Set(kDead);
        }
        *id = -1;
    }

    Path::TLV_Reset_4DB8E0(static_cast<u32>(mPlatformTlvInfo), -1, 0, 0);

    // The lift's place means nothing in another path's records.
    if (sPath_dword_BB47C0 && mLevelId == gMap_5C3030.currentLevel && mPathId == gMap_5C3030.currentPath)
    {
        const s32 x = FP_GetExponent(mPosX);
        const FixedPoint lineY = LineY();
        // The lift may have ended at another floor than the one it was built from, so the flags of
        // the floor under its line are cleared too, in addition to the reset above.
        if (Path_TLV* floor = sPath_dword_BB47C0->TLV_Get_At_4DB4B0(
                static_cast<s16>(x), static_cast<s16>(FP_GetExponent(lineY)), static_cast<s16>(x),
                static_cast<s16>(FP_GetExponent(FP_Add(lineY, FloorSearchDepth()))), TlvTypes::LiftPoint_7))
        {
            BitField8::Clear(floor->mFlags, Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp);
        }
    }

    mWheelAnimation.vCleanUp_40C630();
    if (mLiftFlags & kHasPulley)
    {
        mPulleyAnimation.vCleanUp_40C630();
    }
    ReleaseHeroLiftAnimations();
}

void LiftPoint::TakeHeroLiftAnimations()
{
    // The pointer doubles as the mark of a held resource. Repeated calls take it once, and
    // ReleaseHeroLiftAnimations gives it back once, whatever the order of camera changes.
    if (!mLiftResources)
    {
        mLiftResources =
            ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kHeroLiftResource, 1, 0);
    }
}

void LiftPoint::ReleaseHeroLiftAnimations()
{
    if (mLiftResources)
    {
        ResourceManager::FreeResource_49C330(mLiftResources);
        mLiftResources = nullptr;
    }
}

// ---- Line ----------------------------------------------------------------------------------------

FixedPoint LiftPoint::LineY() const
{
    // The collision line decides while there is one; otherwise the same place is worked out from
    // position and offset, cut to a whole number as the line's own coordinates are.
    if (mPlatformCollisionLine)
    {
        return FP_FromInteger(mPlatformCollisionLine->mRect.y);
    }
    return FP_FromInteger(FP_GetExponent(FP_Add(mPosY, FP_FromInteger(mPlatformLineY1Offset))));
}

FixedPoint LiftPoint::LineX1() const
{
    if (mPlatformCollisionLine)
    {
        return FP_FromInteger(mPlatformCollisionLine->mRect.x);
    }
    return FP_FromInteger(FP_GetExponent(FP_Add(FP_FromInteger(mPlatformLineX1Offset), mPosX)));
}

FixedPoint LiftPoint::LineX2() const
{
    if (mPlatformCollisionLine)
    {
        // w is the line's right end here, an x coordinate and not a width.
        return FP_FromInteger(mPlatformCollisionLine->mRect.w);
    }
    return FP_FromInteger(FP_GetExponent(FP_Add(FP_FromInteger(mPlatformLineX2Offset), mPosX)));
}

FixedPoint LiftPoint::FloorSearchDepth() const
{
    return Scaled(mSpriteScale, kFloorSearchDepth);
}

// ---- Queries and commands ------------------------------------------------------------------------

void LiftPoint::vMove_4626A0(FixedPoint xSpeed, FixedPoint ySpeed, s32 /*unused*/)
{
    // Speeds are given for full scale: -4 becomes -2 on a half-scale lift. A call with zero speeds
    // does not clear kMoving. The lift keeps updating at rest, and this lets MoveFreely draw it
    // onto a nearby floor; settling or vStayOnFloor_461A00 clears the flag.
    mVelocityX = FP_Multiply(xSpeed, mSpriteScale);
    mVelocityY = FP_Multiply(ySpeed, mSpriteScale);
    if (FP_GetExponent(xSpeed) != 0 || FP_GetExponent(ySpeed) != 0)
    {
        mPlatformFlags |= kMoving;
    }
}

s16 LiftPoint::vOnTopFloor_461890()
{
    // The floor flag is set as soon as settling begins, so kSettling is tested as well: the floor
    // does not count until the lift has finished lining up with it.
    return (mLiftFlags & kTopFloor) && !(mLiftFlags & kSettling) ? 1 : 0;
}

s16 LiftPoint::vOnMiddleFloor_4618C0()
{
    return (mLiftFlags & kMiddleFloor) && !(mLiftFlags & kSettling) ? 1 : 0;
}

s16 LiftPoint::vOnBottomFloor_4618F0()
{
    return (mLiftFlags & kBottomFloor) && !(mLiftFlags & kSettling) ? 1 : 0;
}

s16 LiftPoint::vOnAnyFloor_461920()
{
    return vOnBottomFloor_4618F0() || vOnTopFloor_461890() || vOnMiddleFloor_4618C0() ? 1 : 0;
}

s16 LiftPoint::vOnAFloorLiftMoverCanUse_461960()
{
    // Differs from vOnAnyFloor_461920 in one case: a middle floor whose record tells movers to
    // ignore it answers 0 here, so LiftMover keeps sending its speed there.
    return (vOnMiddleFloor_4618C0() && !(mLiftFlags & kMiddleFloorIgnoredByMovers)) || vOnBottomFloor_4618F0() ||
                   vOnTopFloor_461890()
               ? 1
               : 0;
}

s16 LiftPoint::vMovingToFloorLevel_4619B0()
{
    return (mLiftFlags & kSettling) ? 1 : 0;
}

void LiftPoint::vKeepOnMiddleFloor_461870()
{
    // Stays set until MoveFreely uses it at a middle floor within reach, which then holds the lift
    // and clears the request.
    mLiftFlags |= kKeepOnMiddleFloor;
}

void LiftPoint::sub_461000(Path_TLV* pTlv)
{
    BitField8::Clear(pTlv->mFlags, Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp);
    pTlv->mTlvState |= kFloorPassedBit;
}

void LiftPoint::vStayOnFloor_461A00(s16 alreadyThere, Path_TLV* pFloor)
{
    // The jump and the sounds belong to an arrival. A lift pushed again against a floor it already
    // holds skips both, but still has its moving flag and vertical speed cleared.
    if (!alreadyThere)
    {
        // Puts the line, not the lift's origin, on the record's top: top 240 with a line offset of
        // -10 gives y 250.
        mPosY = FP_FromInteger(pFloor->mTopLeft.y - mPlatformLineY1Offset);
        PlayStopSounds();
    }
    mPlatformFlags &= static_cast<u16>(~kMoving);
    pFloor->mTlvState = kFloorHere;
    mCurrentStopTlvInfo = static_cast<s32>(InfoOf(pFloor));
    WriteRecordLiftId(pFloor, mLiftPointId);
    mVelocityY = FixedPoint{};
    Event_Broadcast_422BC0(kEventNoise, this);
    Event_Broadcast_422BC0(kEventSuspiciousNoise, this);
}

// ---- Update --------------------------------------------------------------------------------------

void LiftPoint::vUpdate_461AE0()
{
    if (mPlatformFlags & kMoving)
    {
        if (mLiftFlags & kSettling)
        {
            SettleOnFloor();
        }
        else
        {
            MoveFreely();
        }

        mPosX = FP_Add(mPosX, mVelocityX);
        mPosY = FP_Add(mPosY, mVelocityY);
        if (mPlatformCollisionLine)
        {
            // The line moves before the riders, because MoveObjectsOnLift_497600 stands them on
            // LineY, which reads it.
            SyncCollisionLinePosition_4974E0();
        }
        MoveObjectsOnLift_497600(mVelocityX);
    }

    UpdateRopesWheelAndPulley();

    // A lift still carrying someone stays through a death and off the current path.
    const bool offPath = mLevelId != gMap_5C3030.currentLevel || mPathId != gMap_5C3030.currentPath;
    if ((offPath || Event_Get_422C00(kEventDeathReset)) && mCount <= 0)
    {
        mFlags.Set(kDead);
    }
}

// Closes the gap to mFloorLevelY by a fixed step and ends exactly on it. With d of 5 at full scale
// the velocity is 2 for two updates, leaving 1; that is less than a step, so the position is set,
// and the moving and settling flags are cleared.
void LiftPoint::SettleOnFloor()
{
    const FixedPoint d = FP_Subtract(mFloorLevelY, mPosY);
    const FixedPoint step = Scaled(mSpriteScale, kSettleStep);
    if (FP_GreaterEqual(FP_Abs(d), step))
    {
        mVelocityY = FP_GreaterEqual(d, FixedPoint{}) ? step : FP_Negate(step);
        return;
    }
    mPosY = mFloorLevelY;
    mVelocityY = FixedPoint{};
    mPlatformFlags &= static_cast<u16>(~kMoving);
    mLiftFlags &= static_cast<u16>(~kSettling);
    PlayStopSounds();
    Event_Broadcast_422BC0(kEventNoise, this);
    Event_Broadcast_422BC0(kEventSuspiciousNoise, this);
}

void LiftPoint::MarkFloorHere(Path_TLV* pFloor)
{
    pFloor->mTlvState = kFloorHere;
    mCurrentStopTlvInfo = static_cast<s32>(InfoOf(pFloor));
    WriteRecordLiftId(pFloor, mLiftPointId);
}

void LiftPoint::MarkFloorLeft(Path_TLV* pFloor)
{
    pFloor->mTlvState = kFloorPassed;
    mCurrentStopTlvInfo = -1;
}

// Looks for a floor below the line, refreshes what the lift knows about it, and then decides by
// the floor's kind and the velocity whether to hold there, begin settling or mark the floor as
// left. It runs in each moving update without kSettling, also at zero speed.
void LiftPoint::MoveFreely()
{
    mLiftPointStopType = kStopNone;
    const FixedPoint lineY = LineY();

    Path_TLV* floor = nullptr;
    if (sPath_dword_BB47C0)
    {
        do
        {
            // Passing the last hit back in continues the search after it, which skips records of
            // other types lying in the same place.
            floor = sPath_dword_BB47C0->TLV_Get_At_4DB290(floor, mPosX, lineY, mPosX,
                                                          FP_Add(lineY, FloorSearchDepth()));
        } while (floor && floor->mTlvType != TlvTypes::LiftPoint_7);
    }

    // The record's kind picks the branch; the lift keeps only the kinds it knows, so what it saves
    // it can load again.
    s16 floorStop = kStopNone;
    if (floor)
    {
        floorStop = ReadRecordField<s16>(floor, kRecordStopType);
        mLiftPointStopType = IsStopType(floorStop) ? floorStop : kStopNone;
        if (ReadRecordField<s16>(floor, kRecordIgnoredByMovers) == 1)
        {
            mLiftFlags |= kMiddleFloorIgnoredByMovers;
        }
        else
        {
            mLiftFlags &= static_cast<u16>(~kMiddleFloorIgnoredByMovers);
        }
        // Must come before sub_461000, which alters the state byte being compared.
        if (floor->mTlvState != static_cast<u8>(ReadRecordField<s16>(floor, kRecordStartPoint)))
        {
            mLiftFlags |= kPassingChangedFloor;
        }
        else
        {
            mLiftFlags &= static_cast<u16>(~kPassingChangedFloor);
        }
        sub_461000(floor);
        // The lift position at which the line lies on the record's top; SettleOnFloor aims at it
        // in later updates.
        mFloorLevelY = FP_FromInteger(floor->mTopLeft.y - mPlatformLineY1Offset);
    }
    else
    {
        mLiftFlags &= static_cast<u16>(~kPassingChangedFloor);
        mFloorLevelY = FixedPoint{};
    }

    // Positive d means the floor is below the lift's level. At full scale near covers d above -25
    // and below 30, both ends excluded.
    const FixedPoint d = FP_Subtract(mFloorLevelY, mPosY);
    const bool near = FP_Greater(d, FP_Negate(Scaled(mSpriteScale, kNearAbove))) &&
                      FP_Less(d, Scaled(mSpriteScale, kNearBelow));
    const FixedPoint zero{};

    // Starts the slow approach. The floor is marked as occupied at once, but the floor queries
    // answer 0 until SettleOnFloor clears kSettling.
    const auto settleHere = [&](u16 floorFlag) {
        mPlatformFlags |= kMoving;
        mLiftFlags |= kSettling;
        MarkFloorHere(floor);
        mLiftFlags |= floorFlag;
    };

    switch (floorStop)
    {
        case kStopTop:
            if (FP_Less(mVelocityY, zero))
            {
                if (FP_LessEqual(FP_Add(mVelocityY, lineY), FP_FromInteger(floor->mTopLeft.y)))
                {
                    vStayOnFloor_461A00((mLiftFlags & kTopFloor) ? 1 : 0, floor);
                    mLiftFlags |= kTopFloor;
                }
            }
            else if (FP_NotEqual(mVelocityY, zero) || !near)
            {
                MarkFloorLeft(floor);
                mLiftFlags &= static_cast<u16>(~kTopFloor);
            }
            else
            {
                settleHere(kTopFloor);
            }
            break;

        case kStopBottom:
            if (FP_Greater(mVelocityY, zero))
            {
                if (FP_GreaterEqual(FP_Add(mVelocityY, lineY), FP_FromInteger(floor->mTopLeft.y)))
                {
                    vStayOnFloor_461A00((mLiftFlags & kBottomFloor) ? 1 : 0, floor);
                    mLiftFlags |= kBottomFloor;
                }
            }
            else if (FP_NotEqual(mVelocityY, zero) || !near)
            {
                MarkFloorLeft(floor);
                mLiftFlags &= static_cast<u16>(~kBottomFloor);
            }
            else
            {
                settleHere(kBottomFloor);
            }
            break;

        case kStopMiddle:
            if (!near)
            {
                MarkFloorLeft(floor);
                break;
            }
            if (mLiftFlags & kKeepOnMiddleFloor)
            {
                // This zeroes the speed, so the test below also holds and starts settling in the
                // same pass. The next update then finds the gap already closed, or goes on closing
                // it, before the flags are cleared.
                vStayOnFloor_461A00((mLiftFlags & kMiddleFloor) ? 1 : 0, floor);
                mLiftFlags &= static_cast<u16>(~kKeepOnMiddleFloor);
            }
            if (FP_Equal(mVelocityY, zero))
            {
                mPlatformFlags |= kMoving;
                mLiftFlags |= kSettling;
            }
            // Reached also by a lift that is just passing with its speed unchanged; a middle floor
            // counts as occupied while it is near.
            MarkFloorHere(floor);
            mLiftFlags |= kMiddleFloor;
            break;

        case kStopNone:
            if (floor)
            {
                MarkFloorLeft(floor);
            }
            // No floor in reach, or one whose record names no stop: the lift is on no floor, which
            // LiftMover takes as having left.
            mLiftFlags &= static_cast<u16>(~(kTopFloor | kMiddleFloor | kBottomFloor));
            break;

        default:
            break;
    }
}

void LiftPoint::MoveObjectsOnLift_497600(FixedPoint xVelocity)
{
    if (!gBaseZaduzGameObjects_5C1B7C)
    {
        return;
    }
    const FixedPoint lineY = LineY();
    const FixedPoint grid = ScaleToGridSize_4498B0(mSpriteScale);
    // Held in locals: the riders' writes below could alias them, which would reload both for every
    // object of the list.
    DynamicArrayT<BaseGameObject>* const living = gBaseZaduzGameObjects_5C1B7C;
    const s32 liftId = mObjectId;
    for (s32 i = 0; i < living->Size(); ++i)
    {
        auto* obj = static_cast<BaseZaduzGameObject*>(living->ItemAt(i));
        if (!obj)
        {
            break;
        }
        if (obj->mPlatformId != liftId)
        {
            continue;
        }
        if (obj == sControlledCharacter_5C1B8C)
        {
            // The camera follows a rider carried off the screen.
            const FixedPoint ownVelocityY = obj->mVelocityY;
            // The camera call is made with the lift's vertical speed in the rider, which is put
            // back afterwards so the rider's own motion is unchanged.
            obj->mVelocityY = mVelocityY;
            obj->SetActiveCameraDelayedFromDir_408C40();
            obj->mVelocityY = ownVelocityY;
        }
        obj->mPosX = FP_Add(obj->mPosX, xVelocity);
        // y is set to the line rather than moved by the velocity, so rounding cannot raise a rider
        // off the platform or sink it.
        obj->mPosY = lineY;
        if (obj->mFlags.Get(kInteractive))
        {
            // The rectangle has to follow the rider: with a grid of 25 and a rider at 100, 200 it
            // spans x 87.5 to 112.5 and y 175 to 200.
            obj->mInteractionRectX1 = FP_Subtract(obj->mPosX, HalfOf(grid));
            obj->mInteractionRectY1 = FP_Subtract(obj->mPosY, grid);
            obj->mInteractionRectX2 = FP_Add(obj->mPosX, HalfOf(grid));
            obj->mInteractionRectY2 = obj->mPosY;
        }
    }
}

// ---- Camera changes and saves --------------------------------------------------------------------

void LiftPoint::vScreenChanged_463020()
{
    if (sActiveHero_5C1B68)
    {
        if (std::abs(FP_GetExponent(FP_Subtract(mPosX, sActiveHero_5C1B68->mPosX))) <= kHeroNear)
        {
            TakeHeroLiftAnimations();
        }
        else
        {
            ReleaseHeroLiftAnimations();
        }
    }
    if (gMap_5C3030.nextLevel != gMap_5C3030.currentLevel || gMap_5C3030.nextPath != gMap_5C3030.currentPath)
    {
        mFlags.Set(kDead);
    }
}

s32 LiftPoint::vGetSaveState_4637D0(u8* pSaveBuffer)
{
    u16 flags = 0;
    if (mPlatformFlags & kMoving)
    {
        flags |= kSavedMoving;
    }
    for (const SavedFlag& f : kSavedLiftFlags)
    {
        if (mLiftFlags & f.lift)
        {
            flags |= f.saved;
        }
    }
    const auto put = [pSaveBuffer](std::size_t at, const auto value) {
        std::memcpy(pSaveBuffer + at, &value, sizeof(value));
    };
    // Bytes 2 and 3 keep what the buffer held.
    put(0, static_cast<s16>(MivoTypes::eLiftPoint_78));
    put(kSavedX, mPosX.fpValue);
    put(kSavedY, mPosY.fpValue);
    put(kSavedBuiltFrom, mPlatformTlvInfo);
    put(kSavedCurrentStop, mCurrentStopTlvInfo);
    put(kSavedFloorTarget, mFloorLevelY.fpValue);
    put(kSavedStopType, mLiftPointStopType);
    put(kSavedFlags, flags);
    return kSaveStateSize;
}

s32 LiftPoint::CreateFromSaveState_4630F0(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(kSaveStateSize))
    {
        Quicksave_RecordFault("Lift", "length", 0, std::to_string(static_cast<s32>(bytesLeft)), "needs 28 bytes");
    }
    in.Skip(kSavedX);
    const s32 xRaw = in.S32();
    const s32 yRaw = in.S32();
    const u32 builtFrom = in.U32();
    const s32 currentStop = in.S32();
    const s32 floorTargetRaw = in.S32();
    const s16 stopType = in.S16();
    const u16 flags = in.U16();

    // Checked before construction, against the same constants the lift itself uses; MoveFreely
    // keeps mLiftPointStopType within these four kinds.
    if (!IsStopType(stopType))
    {
        Quicksave_RecordFault("Lift", "stop type", kSavedStopType, std::to_string(stopType), "not 0, 1, 2 or 4");
    }
    if (flags & ~kSavedFlagBits)
    {
        Quicksave_RecordFault("Lift", "flags", kSavedFlags, std::to_string(flags), "has bits other than 1 to 64");
    }

    Path_TLV* tlv = Quicksave_RecordFromReference(builtFrom, TlvTypes::LiftPoint_7, "Lift", "record (offset 12)");
    if (!tlv)
    {
        return kSaveStateSize;
    }
    if (currentStop != -1)
    {
        // Checked before anything is built, so a fault leaves no half-made lift behind.
        Quicksave_RecordFromReference(static_cast<u32>(currentStop), TlvTypes::LiftPoint_7, "Lift",
                                      "current stop (offset 16)");
    }

    bool loaded = false;
    LoadIfMissing(FactoryFile::JexLift, kHeroLiftResource, loaded);
    const s16 level = gMap_5C3030.currentLevel;
    const bool noLiftsOfItsOwn = CurrentLevelIn({0, 15, 16});
    const LiftFactoryFiles files =
        noLiftsOfItsOwn ? LiftFactoryFiles{FactoryFile::RopeA, FactoryFile::LiftL6} : LiftFilesOfLevel(level);
    LoadIfMissing(files.rope, kRopeResource, loaded);
    LoadIfMissing(files.lift, kPlatformResource, loaded);
    if (loaded)
    {
        // A load may compact the heap and move the record.
        tlv = sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(builtFrom);
        if (!tlv)
        {
            return kSaveStateSize;
        }
    }

    auto* lift = mivo_new<LiftPoint>();
    if (!lift)
    {
        return kSaveStateSize;
    }
    lift->ctor_461030(tlv, static_cast<s32>(builtFrom));

    // From here the saved values replace what the constructor took from the record. The velocity
    // is not saved and stays zero, so a lift saved in motion waits for vMove_4626A0 or settles.
    lift->mPosX = FP_FromRaw(xRaw);
    lift->mPosY = FP_FromRaw(yRaw);
    if (lift->mPlatformCollisionLine)
    {
        // LineY below reads the collision line, so the line has to be at the restored position
        // first.
        lift->SyncCollisionLinePosition_4974E0();
    }
    const FixedPoint lineY = lift->LineY();
    for (const s32 id : {lift->mRope1Id, lift->mRope2Id})
    {
        if (Rope* rope = lift->FindRope(id))
        {
            // Rope ends follow the restored line: at half scale a line at 200 gives 212.5, cut to
            // 212. With a pulley at 50 and full scale, the top is 31.
            rope->mBottom = static_cast<s16>(FP_GetExponent(FP_Add(lineY, Scaled(lift->mSpriteScale, 25))));
            if (lift->mLiftFlags & kHasPulley)
            {
                rope->mTop = static_cast<s16>(
                    FP_GetExponent(FP_Subtract(FP_FromInteger(lift->mPulleyYPos), Scaled(lift->mSpriteScale, 19))));
            }
        }
    }

    lift->mPlatformTlvInfo = static_cast<s32>(builtFrom);
    lift->mCurrentStopTlvInfo = currentStop;
    lift->mFloorLevelY = FP_FromRaw(floorTargetRaw);
    lift->mLiftPointStopType = stopType;
    if (flags & kSavedMoving)
    {
        lift->mPlatformFlags |= kMoving;
    }
    else
    {
        lift->mPlatformFlags &= static_cast<u16>(~kMoving);
    }
    // Flags missing from the record are cleared as well, because the constructor has already set
    // some, such as kPassingChangedFloor and the starting floor's flag.
    for (const SavedFlag& f : kSavedLiftFlags)
    {
        if (flags & f.saved)
        {
            lift->mLiftFlags |= f.lift;
        }
        else
        {
            lift->mLiftFlags &= static_cast<u16>(~f.lift);
        }
    }

    // The constructor marked the record it was given as occupied. If the lift was saved elsewhere
    // that mark becomes 1 and the real stop gets 3; with a current stop of -1 no floor is marked
    // as occupied here.
    if (builtFrom != static_cast<u32>(currentStop))
    {
        tlv->mTlvState = kFloorPassed;
        if (currentStop != -1)
        {
            if (Path_TLV* stop = sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(static_cast<u32>(currentStop)))
            {
                stop->mTlvState = kFloorHere;
            }
        }
    }
    return kSaveStateSize;
}
