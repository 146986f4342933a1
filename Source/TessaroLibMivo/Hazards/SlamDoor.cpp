/*
 * Keeps a door in step with a switch: each update compares the state the switch asks for with
 * kClosed and, when they differ, changes the animation, the collision walls and the flags
 * together. Shutting pushes out what stands in the doorway, and a closed door repeats such a sweep
 * on every update. The end of the opening or closing animation, not the switch change itself,
 * brings the slam sound, the hiding of an open door and the end of a vanishing one. A save keeps
 * only the reference to the path record; rebuilding runs the constructor, which takes the state
 * from the switch again.
 */
#include "Hazards/SlamDoor.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Map/Collisions.hpp"
#include "Map/LevelChecks.hpp"
#include "Map/Map.hpp"
#include "Map/ObjectFactoryFiles.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Psx/Primitives.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {

// The initialisers below follow this order, not rising ids: for the plain door 821 is opening, 820
// closed and 822 closing.
struct DoorAnims
{
    s32 opening;
    s32 closed;
    s32 closing;
};

constexpr DoorAnims kPlainAnims = {821, 820, 822};
constexpr DoorAnims kVaultAnims = {824, 823, 825};

const TintEntry kTintTable[] = {{-1, 102, 87, 118}};

constexpr s16 kFullScaleLayer = 25;
constexpr s16 kHalfScaleLayer = 6;

// The floor under the door is looked for this far below the record's top.
constexpr s32 kFloorSearchDepth = 24;
constexpr u32 kFullScaleFloorMask = 0x1;
constexpr u32 kHalfScaleFloorMask = 0x10;

// The walls' height at full size.
constexpr s32 kWallHeight = 80;
// A door hanging from the ceiling is drawn this far up (at full size), its box raised by kHangRaise.
constexpr s32 kHangingDrawOffset = -68;
constexpr s32 kHangRaise = -110;
// Used by the sweep that runs on every update while closed; the one made only at the moment of
// shutting takes the box without it.
constexpr s32 kHangBottomRaise = 20;
// A creature's box is taken this far in from its left as the door shuts on it.
constexpr s16 kCaughtLeftInset = 3;

// Wall line types: built shut, left then right, at full and half size; shutting in play swaps them.
constexpr s8 kWallTypeLeft = 2;
constexpr s8 kWallTypeRight = 1;
constexpr s8 kHalfWallTypeLeft = 6;
constexpr s8 kHalfWallTypeRight = 5;

constexpr SoundEffect kSfxSlam = static_cast<SoundEffect>(57);
constexpr s16 kSlamVolume = 100;
constexpr s32 kSlamHighPitch = 900;
constexpr s32 kSlamLowPitch = -100;

// The workers, by their two type ids.
constexpr MivoTypes kWorkerType = static_cast<MivoTypes>(81);

constexpr s16 kBoneBounceSpeed = -7;

// The level list must match the one in LevelFile, or the door would use the frame tables of one
// look with the file of the other.
const DoorAnims& LevelAnims()
{
    return CurrentLevelIn({2, 3, 4, 7, 11}) ? kVaultAnims : kPlainAnims;
}

FactoryFile LevelFile()
{
    return CurrentLevelIn({2, 3, 4, 7, 11}) ? FactoryFile::SlamDoorVault : FactoryFile::SlamDoorPlain;
}

// An open door loses its render bit once the opening animation is over, so for a door this also
// tells still opening from fully open.
bool Rendered(const BaseZaduzGameObject* obj)
{
    return (obj->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0;
}

} // namespace

void SlamDoor::ctor_4AF700(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 startClosed = ReadRecordField<s16>(pTlv, SlamDoorRecord::kStartClosed);
    const s16 scale = ReadRecordField<s16>(pTlv, SlamDoorRecord::kScale);
    const s16 switchId = ReadRecordField<s16>(pTlv, SlamDoorRecord::kSwitchId);
    const s16 upsideDown = ReadRecordField<s16>(pTlv, SlamDoorRecord::kUpsideDown);
    const s16 vanish = ReadRecordField<s16>(pTlv, SlamDoorRecord::kVanishOnceOpened);

    ctor_408240(0);
    mTlvInfo = tlvInfo;
    mDoorTlvInfo = tlvInfo;
    mFlags.Set(kHitByThrowables);
    mSwitchId = switchId;
    mDoorFlags = 0;
    // Any nonzero value counts as starting closed, while the two settings below need exactly 1.
    if (startClosed == 0)
    {
        SetDoorFlags(kClosedWhileSwitchOn);
    }
    if (upsideDown == 1)
    {
        SetDoorFlags(kUpsideDown);
    }
    if (vanish == 1)
    {
        SetDoorFlags(kVanishOnceOpened);
    }

    // The closing animation serves for the set-up in either state; further down a closed door is
    // given its closed pose and an open one is hidden.
    const FlatAnimRecord rec = AnimRec_Mivo(LevelAnims().closing);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, kAnimResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    SetType(MivoTypes::eSlamDoor_122);

    // The door stands midway between the record's sides: 100 and 125 give x 112.
    mPosX = FP_FromInteger((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);
    SetHalfOrFullScale(scale == 1, kHalfScaleLayer, kFullScaleLayer);

    // Needs the scale set just above: the offset of -68 becomes -34 at half size.
    if (DoorFlag(kUpsideDown))
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit6_FlipY;
        mDrawOffsetY = static_cast<s16>(FP_GetExponent(FP_Multiply(mSpriteScale, FP_FromInteger(kHangingDrawOffset))));
    }

    // Has to follow the setting of mSwitchId and kClosedWhileSwitchOn, since WantsClosed reads
    // both.
    if (WantsClosed())
    {
        SetDoorFlags(kClosed);
    }

    SetTint_425600(kTintTable, static_cast<LevelIds>(gMap_5C3030.currentLevel));

    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    // Sets the door on the floor line that matches its scale. With no hit, or no collision data,
    // it stays at the record's top.
    if (sCollisions_DArray_5C1128 &&
        sCollisions_DArray_5C1128->Raycast_417A60(mPosX, mPosY, mPosX, FP_Add(mPosY, FP_FromInteger(kFloorSearchDepth)),
                                                  &line, &hitX, &hitY,
                                                  mScale == 1 ? kFullScaleFloorMask : kHalfScaleFloorMask) == 1)
    {
        mPosY = hitY;
    }

    // For an unflipped door the first wall goes half a grid block left of the centre. AddWalls
    // puts the second a whole block to the right of the first, so the pair straddles the door.
    const FixedPoint halfGrid = FP_Divide(ScaleToGridSize_4498B0(mSpriteScale), FP_FromInteger(2));
    const FixedPoint x = FP_FromInteger(FP_GetExponent(mPosX));
    const bool flipped = (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    mWallX = static_cast<s16>(FP_GetExponent(flipped ? FP_Add(x, halfGrid) : FP_Subtract(x, halfGrid)));
    // Taken after the floor search, so the walls reach down to the floor that was found.
    mWallBottom = static_cast<s16>(FP_GetExponent(mPosY));

    if (DoorFlag(kClosed))
    {
        AddWalls(false);
        mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(LevelAnims().closed).mFrameTableOffset, nullptr);
    }
    else
    {
        // Hidden from the start, so that vUpdate_4AFD50 does not take a door built open for one
        // that has just finished opening, and slam it or remove it.
        mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    }

    // The starting state makes no sound.
    SetDoorFlags(kStateSoundPlayed);
    mVisualFlags |= kPurpleLightTarget;
}

void SlamDoor::vdtor_4AFD20()
{
    // A door gone for good stays gone; any other comes back with its camera.
    if (!DoorFlag(kVanishOnceOpened) || DoorFlag(kClosed))
    {
        // kClosed is cleared as soon as a door starts to open, so a vanishing door removed halfway
        // through its opening already counts as gone and skips this call.
        Path::TLV_Reset_4DB8E0(static_cast<u32>(mDoorTlvInfo), -1, 0, 0);
    }
    // After a path change the walls are slots of the old path's set, which is gone.
    if (mLevelId == gMap_5C3030.currentLevel && mPathId == gMap_5C3030.currentPath)
    {
        RemoveWalls();
    }
}

// A switch value other than 0 or 1 means open under either setting.
bool SlamDoor::WantsClosed() const
{
    const s32 value = SwitchStates_Get_466020(static_cast<u16>(mSwitchId));
    return DoorFlag(kClosedWhileSwitchOn) ? value == 1 : value == 0;
}

void SlamDoor::AddWalls(bool closedInPlay)
{
    // Without collision data the door is still drawn and still sweeps its doorway, but has no
    // walls.
    if (!sCollisions_DArray_5C1128)
    {
        return;
    }
    // A door shut again in the frame it opened lays fresh walls; the old ones must not leak slots.
    RemoveWalls();
    const bool fullScale = FP_Equal(mSpriteScale, FP_FromInteger(1));
    s8 left = fullScale ? kWallTypeLeft : kHalfWallTypeLeft;
    s8 right = fullScale ? kWallTypeRight : kHalfWallTypeRight;
    if (closedInPlay)
    {
        std::swap(left, right);
    }
    const s16 grid = static_cast<s16>(FP_GetExponent(ScaleToGridSize_4498B0(mSpriteScale)));
    // The walls are 80 high at full size and 40 at half: with the bottom at 400 the top is 320 or
    // 360.
    const s16 top =
        static_cast<s16>(FP_GetExponent(FP_Subtract(FP_FromInteger(mWallBottom),
                                                    FP_Multiply(FP_FromInteger(kWallHeight), mSpriteScale))));
    mWallA = sCollisions_DArray_5C1128->Add_Dynamic_Collision_Line_417FA0(mWallX, top, mWallX, mWallBottom, left);
    mWallB = sCollisions_DArray_5C1128->Add_Dynamic_Collision_Line_417FA0(
        static_cast<s16>(mWallX + grid), top, static_cast<s16>(mWallX + grid), mWallBottom, right);
}

// The lines belong to the collision set, so they are emptied here and not deleted. Dropping the
// pointers makes a second call do nothing, which AddWalls and the destructor rely on.
void SlamDoor::RemoveWalls()
{
    if (mWallA)
    {
        Rect_Clear_418040(&mWallA->mRect);
        mWallA = nullptr;
    }
    if (mWallB)
    {
        Rect_Clear_418040(&mWallB->mRect);
        mWallB = nullptr;
    }
}

// rect.h is the bottom edge, not a height, so it gets the same raise as the top. At full size a
// hanging box from 200 to 280 becomes 90 to 170, and an extraBottom of -20 ends it at 150. A
// standing door ignores extraBottom.
PSX_RECT SlamDoor::DoorRect(s16 extraBottom)
{
    PSX_RECT rect{};
    vGetBoundingRect(&rect, 1);
    if (DoorFlag(kUpsideDown))
    {
        const s16 raise = static_cast<s16>(FP_GetExponent(FP_Multiply(FP_FromInteger(kHangRaise), mSpriteScale)));
        rect.y = static_cast<s16>(rect.y + raise);
        rect.h = static_cast<s16>(rect.h + raise + extraBottom);
    }
    return rect;
}

// One sound is played twice at once, at pitch 900 and at -100. The scale passed is 1 even for a
// half-size door.
void SlamDoor::PlaySlam()
{
    SFX_Play_46FBA0(kSfxSlam, kSlamVolume, kSlamHighPitch, FP_FromInteger(1));
    SFX_Play_46FBA0(kSfxSlam, kSlamVolume, kSlamLowPitch, FP_FromInteger(1));
}

void SlamDoor::vUpdate_4AFD50()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    // Both are read before anything below changes the animation, so the steps that wait for its
    // end judge the one that was playing and not one set in this same update.
    const bool wantsClosed = WantsClosed();
    const bool lastFrame = (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame) != 0;

    // The opening has run out. Clearing the render bit makes this test fail on later updates, so
    // the slam comes once per opening.
    if (!DoorFlag(kClosed) && lastFrame && Rendered(this))
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        if (DoorFlag(kVanishOnceOpened))
        {
            mFlags.Set(kDead);
        }
        PlaySlam();
        SetDoorFlags(kStateSoundPlayed);
    }

    // The closing has run out. The animation may rest on its last frame for many updates, and
    // kStateSoundPlayed limits the slam to the first of them.
    if (DoorFlag(kClosed) && lastFrame && !DoorFlag(kStateSoundPlayed))
    {
        SetDoorFlags(kStateSoundPlayed);
        PlaySlam();
    }

    // Does not wait for a running animation: a door told to open while still closing turns at
    // once.
    if (wantsClosed != DoorFlag(kClosed))
    {
        // Lets the end of the new animation sound; if the flag stayed set, the door would shut in
        // silence.
        ClearDoorFlags(kStateSoundPlayed);
        ToggleDoorFlags(kClosed);
        if (DoorFlag(kClosed))
        {
            mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
            mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(LevelAnims().closing).mFrameTableOffset, nullptr);
            AddWalls(true);

            // At the moment of shutting, touching the door's box is enough to be caught, even for
            // a creature whose own position lies outside the doorway.
            const PSX_RECT door = DoorRect(0);
            const DynamicArrayT<BaseGameObject>* living = gBaseZaduzGameObjects_5C1B7C;
            for (s32 i = 0; living && i < living->Size(); ++i)
            {
                BaseGameObject* obj = living->ItemAt(i);
                if (!obj)
                {
                    break;
                }
                // The cast is unchecked, so the list must hold nothing but BaseZaduzGameObject
                // objects.
                auto* creature = static_cast<BaseZaduzGameObject*>(obj);
                if (!Rendered(creature) || creature->Type() == MivoTypes::eSlamDoor_122)
                {
                    continue;
                }
                PSX_RECT box{};
                creature->vGetBoundingRect(&box, 1);
                // Only the left edge moves in. A creature to the right of the door whose box
                // reaches 2 units into it is therefore not caught.
                box.x = static_cast<s16>(box.x + kCaughtLeftInset);
                if (BoundingRectsOverlap(box, door) && FP_Equal(creature->mSpriteScale, mSpriteScale))
                {
                    ClearInsideSlamDoor_4B0530(creature, door.x, door.w);
                }
            }
        }
        else
        {
            mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(LevelAnims().opening).mFrameTableOffset, nullptr);
            // The way is free as soon as the opening starts, while the door is still drawn.
            RemoveWalls();
        }
    }

    // Runs in the shutting update too, after the sweep above, and later catches whatever gets in.
    // Unlike that sweep it wants the creature's own x inside the door, and it leaves grenades
    // alone.
    if (DoorFlag(kClosed))
    {
        // Negative, so it lifts the bottom edge: -20 at full size, -10 at half.
        const s16 lower = static_cast<s16>(-FP_GetExponent(FP_Multiply(FP_FromInteger(kHangBottomRaise), mSpriteScale)));
        const PSX_RECT door = DoorRect(lower);
        const bool fullScaleDoor = FP_Equal(mSpriteScale, FP_FromInteger(1));
        const DynamicArrayT<BaseGameObject>* living = gBaseZaduzGameObjects_5C1B7C;
        for (s32 i = 0; living && i < living->Size(); ++i)
        {
            BaseGameObject* obj = living->ItemAt(i);
            if (!obj)
            {
                break;
            }
            auto* creature = static_cast<BaseZaduzGameObject*>(obj);
            const MivoTypes type = creature->Type();
            if (!Rendered(creature) || type == MivoTypes::eSlamDoor_122 || type == MivoTypes::eGrenade_65)
            {
                continue;
            }
            const s32 x = FP_GetExponent(creature->mPosX);
            // door.w is the right edge. With edges 100 and 125 the positions 101 to 124 are
            // inside, so a creature pushed onto or past an edge is left alone.
            if (x <= door.x || x >= door.w)
            {
                continue;
            }
            PSX_RECT box{};
            creature->vGetBoundingRect(&box, 1);
            const bool sameScale = FP_Equal(creature->mSpriteScale, mSpriteScale);
            // Scales must match, except that a full-size door catches this one type at any scale.
            const bool dogUnderFullDoor = type == MivoTypes::eDurg_126 && fullScaleDoor;
            if (BoundingRectsOverlap(box, door) && (sameScale || dogUnderFullDoor))
            {
                ClearInsideSlamDoor_4B0530(creature, door.x, door.w);
            }
        }
    }

    // Thrown things hit the door only while it is seen.
    if (Rendered(this))
    {
        mFlags.Set(kHitByThrowables);
    }
    else
    {
        mFlags.Clear(kHitByThrowables);
    }
}

// Goes by the creature's position, not its box. With edges 100 and 125, x 110 is 10 from the left
// and 15 from the right and moves left; x 113 moves right, by one unit more than half a block. One
// push need not clear the door: a creature still inside is pushed again by the next sweep.
void SlamDoor::ClearInsideSlamDoor_4B0530(BaseZaduzGameObject* pObj, s16 left, s16 right)
{
    const FixedPoint half = FP_Multiply(ScaleToGridSize_4498B0(mSpriteScale), FP_FromDouble(0.5));
    const s32 x = FP_GetExponent(pObj->mPosX);
    if (x - left < right - x)
    {
        pObj->mPosX = FP_Subtract(pObj->mPosX, half);
    }
    else
    {
        pObj->mPosX = FP_Add(FP_Add(pObj->mPosX, half), FP_FromInteger(1));
    }

    const MivoTypes type = pObj->Type();
    if (type == kWorkerType || type == MivoTypes::eTallek_110 || type == MivoTypes::eJex_69)
    {
        // These types are hurt on each call, so being caught again hurts again; the others are
        // only moved.
        pObj->vTakeDamage(this);
    }
    if (type == MivoTypes::eBone_11)
    {
        // Negative is upwards. The sideways speed is mirrored, so 4 to the right becomes 4 to the
        // left.
        pObj->mVelocityY = FP_FromInteger(kBoneBounceSpeed);
        pObj->mVelocityX = FP_Negate(pObj->mVelocityX);
    }
}

// The buffer needs room for 8 bytes but no alignment, as the fields are copied bytewise. Flags and
// walls are not written, because the constructor works them out from the path record and the
// switch.
s32 SlamDoor::vGetSaveState_4C09D0(u8* pBuffer)
{
    const s16 type = static_cast<s16>(MivoTypes::eSlamDoor_122);
    std::memcpy(pBuffer + SlamDoorSave::kType, &type, sizeof(type));
    std::memcpy(pBuffer + SlamDoorSave::kTlvInfo, &mDoorTlvInfo, sizeof(mDoorTlvInfo));
    return kSaveStateSize;
}

// The switches must be restored before this call, since the constructor reads them. One restored
// later would make the door move, and then slam, during play.
s32 SlamDoor::CreateFromSaveState_4C08B0(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(kSaveStateSize))
    {
        Quicksave_RecordFault("Slam door", "length", 0, std::to_string(in.Remaining()) + " bytes", "needs 8");
    }
    in.Seek(SlamDoorSave::kTlvInfo);
    const u32 tlvInfo = in.U32();

    // Doors die with their path, so a saved door always stands on the current one.
    Path_TLV* tlv =
        Quicksave_RecordFromReference(tlvInfo, TlvTypes::SlamDoor_85, "Slam door", "door record (offset 4)");
    if (!tlv)
    {
        char reference[16];
        std::snprintf(reference, sizeof(reference), "0x%08X", static_cast<unsigned>(tlvInfo));
        Quicksave_RecordFault("Slam door", "door record", SlamDoorSave::kTlvInfo, reference,
                              "names no record of the current path");
    }
    // The constructor takes this animation by its id, so the file is brought in first when it is
    // absent.
    if (!ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kAnimResourceId, 0, 0))
    {
        ResourceManager::LoadResourceFile_49C170(FactoryFileName(LevelFile()), nullptr);
        // A load may compact the heap and move the record.
        tlv = sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(tlvInfo);
        if (!tlv)
        {
            return kSaveStateSize;
        }
    }

    if (auto* door = mivo_new<SlamDoor>())
    {
        door->ctor_4AF700(tlv, static_cast<s32>(tlvInfo));
    }
    // The full size is returned even if the allocation failed, so the caller can step to the next
    // record.
    return kSaveStateSize;
}
