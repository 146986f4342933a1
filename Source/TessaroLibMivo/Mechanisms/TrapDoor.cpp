/*
 * Runs a floor hatch as a cycle of four states: closed, opening, open and closing. The floor
 * consists of a collision line and an entry in the platform list; both go as soon as the door
 * starts to open and come back only when it has finished closing. The switch is read only in the
 * two resting states, and closing ends by writing to it. A door restored from a save is first
 * built from its path record like any other, and its saved timer and state are then laid over the
 * result.
 */
#include "Mechanisms/TrapDoor.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Map/Collisions.hpp"
#include "Map/LevelChecks.hpp"
#include "Map/Map.hpp"
#include "Map/ObjectFactoryFiles.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <cstring>
#include <iterator>
#include <string>

namespace {

struct DoorAnims
{
    s32 open;
    s32 closed;
    s32 opening;
    s32 closing;
};

// The order is that of the struct, not of the numbers: the plain door rests open on 861 and closed
// on 859, opens with 862 and closes with 860.
constexpr DoorAnims kPlainAnims = {861, 859, 862, 860};
constexpr DoorAnims kVaultAnims = {865, 863, 866, 864};
constexpr DoorAnims kNoAnims = {0, 0, 0, 0};

// Indexed by the level id.
constexpr DoorAnims kLevelAnims[] = {
    kPlainAnims, kPlainAnims, kPlainAnims, kVaultAnims, kVaultAnims, kPlainAnims,
    kPlainAnims, kVaultAnims, kPlainAnims, kPlainAnims, kPlainAnims, kVaultAnims,
    kPlainAnims, kPlainAnims, kPlainAnims, kNoAnims,    kNoAnims,
};
static_assert(std::size(kLevelAnims) == 17);

// All entries hold the same tint, so the level makes no difference to the colour.
const TintEntry kTintTable[] = {
    {1, 127, 127, 127},  {2, 127, 127, 127},  {3, 127, 127, 127},  {4, 127, 127, 127},  {5, 127, 127, 127},
    {6, 127, 127, 127},  {7, 127, 127, 127},  {8, 127, 127, 127},  {9, 127, 127, 127},  {10, 127, 127, 127},
    {11, 127, 127, 127}, {12, 127, 127, 127}, {13, 127, 127, 127}, {14, 127, 127, 127}, {-1, 127, 127, 127},
};

constexpr s16 kFullScaleLayer = 26;
constexpr s16 kHalfScaleLayer = 7;

constexpr SoundEffect kSfxOpeningCreak = static_cast<SoundEffect>(80);
constexpr SoundEffect kSfxOpeningSwing = static_cast<SoundEffect>(76);
constexpr SoundEffect kSfxFullyOpen = static_cast<SoundEffect>(43);
constexpr SoundEffect kSfxClosingCreak = static_cast<SoundEffect>(78);
constexpr SoundEffect kSfxClosingSwing = static_cast<SoundEffect>(77);
constexpr SoundEffect kSfxFullyClosed = static_cast<SoundEffect>(42);

const DoorAnims& LevelAnims()
{
    const s16 level = gMap_5C3030.currentLevel;
    // A level id outside the table gets the same zero ids as levels 15 and 16, so the table is not
    // read out of bounds.
    return level >= 0 && level < static_cast<s16>(std::size(kLevelAnims)) ? kLevelAnims[level] : kNoAnims;
}

// Only the levels whose doors are of wood creak as they swing.
bool SwingSoundsHeard()
{
    return CurrentLevelIn({1, 5, 6, 8, 9, 10, 12, 13, 14});
}

// Must name the same levels that have kVaultAnims in kLevelAnims (3, 4, 7 and 11): this list picks
// the file a restored door loads, and that table picks the animations it plays.
bool VaultLevel()
{
    return CurrentLevelIn({3, 4, 7, 11});
}

bool InPlatformList(const BaseGameObject* obj)
{
    if (!ObjList_5C1B78)
    {
        return false;
    }
    for (s32 i = 0; i < ObjList_5C1B78->Size(); ++i)
    {
        if (ObjList_5C1B78->ItemAt(i) == obj)
        {
            return true;
        }
    }
    return false;
}

} // namespace

void TrapDoor::ctor_4DD570(Path_TLV* pTlv, Map* pMap, s32 tlvInfo)
{
    // Every field is read before anything is built: a record too short for one is fatal.
    const u16 switchId = ReadRecordField<u16>(pTlv, TrapDoorRecord::kSwitchId);
    const s16 openValue = ReadRecordField<s16>(pTlv, TrapDoorRecord::kOpenValue);
    const s16 selfClosing = ReadRecordField<s16>(pTlv, TrapDoorRecord::kSelfClosing);
    const s16 scale = ReadRecordField<s16>(pTlv, TrapDoorRecord::kScale);
    const s16 direction = ReadRecordField<s16>(pTlv, TrapDoorRecord::kDirection);
    const s16 drawXOffset = ReadRecordField<s16>(pTlv, TrapDoorRecord::kDrawXOffset);
    const s16 stayOpenTime = ReadRecordField<s16>(pTlv, TrapDoorRecord::kStayOpenTime);

    ctor_408240(0);
    SetType(MivoTypes::eTrapDoor_142);
    mTlvInfo = tlvInfo;
    mPlatformFlags &= ~kMoving;
    mTimer = stayOpenTime;

    mSwitchId = switchId;
    mOpenValue = openValue;
    const DoorAnims& anims = LevelAnims();
    s32 firstAnim = anims.closed;
    // The switch alone decides how a new door starts, so a door built again agrees with whatever
    // was last written to the switch.
    if (SwitchStates_Get_466020(mSwitchId) == mOpenValue)
    {
        mState = eOpen_2;
        firstAnim = anims.open;
    }
    else
    {
        mState = eClosed_0;
    }

    mSelfClosing = selfClosing;
    // Only 1 means half size; any other value gives a full-size door. Note that mScale runs the
    // other way from the record: 0 is half, 1 is full.
    if (scale == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mScale = 0;
    }
    else
    {
        mSpriteScale = FP_FromInteger(1);
        mScale = 1;
    }

    const FlatAnimRecord rec = AnimRec_Mivo(firstAnim);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, kAnimResourceId);
    AddDynamicCollision_4971C0(rec.mFrameTableOffset, rec.mMaxW, static_cast<u16>(rec.mMaxH), ppRes, pTlv, pMap,
                               tlvInfo);

    SetLayerAndLineOfScale(kFullScaleLayer, kHalfScaleLayer);

    SetTint_425600(kTintTable, static_cast<LevelIds>(gMap_5C3030.currentLevel));
    mSoundX = FP_FromInteger(pTlv->mTopLeft.x);
    mSoundY = FP_FromInteger(pTlv->mTopLeft.y);
    SetAnimation(firstAnim);
    if (direction == 1)
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }

    mDrawXOffset = drawXOffset;
    if (mState == eOpen_2)
    {
        // Built open: no floor.
        Open_4DD960();
    }

    mX1 = pTlv->mTopLeft.x;
    mY1 = pTlv->mTopLeft.y;
    mX2 = pTlv->mBottomRight.x;
    mY2 = pTlv->mBottomRight.y;
    mVisualFlags |= kPurpleLightTarget;
    mStayOpenTime = stayOpenTime;
}

void TrapDoor::dtor_4DD8D0()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

void TrapDoor::SetAnimation(s32 animId)
{
    mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(animId).mFrameTableOffset, nullptr);
}

// Differs from the open value in every case: 0 gives 1, and anything else gives 0. A door that has
// just closed therefore does not find its switch asking it to open.
s8 TrapDoor::ClosedValue() const
{
    return mOpenValue == 0 ? 1 : 0;
}

void TrapDoor::vUpdate_4DDA90()
{
    // The door is only marked here; the state machine below still runs for this update.
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    const CameraPos direction = gMap_5C3030.GetDirection_4811A0(mLevelId, mPathId, mSoundX, mSoundY);
    const FixedPoint soundScale = FP_FromInteger(1);
    const DoorAnims& anims = LevelAnims();

    switch (mState)
    {
        case eClosed_0:
            if (SwitchStates_Get_466020(mSwitchId) == mOpenValue)
            {
                // The floor goes at the start of the swing, not at its end, so riders lose their
                // footing while the door is still moving.
                Open_4DD960();
                mState = eOpening_1;
                SetAnimation(anims.opening);
                if (SwingSoundsHeard())
                {
                    SFX_Play_46FC20(kSfxOpeningCreak, 45, direction, soundScale);
                    SFX_Play_46FC20(kSfxOpeningSwing, 90, direction, soundScale);
                }
            }
            break;

        case eOpening_1:
            if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
            {
                SFX_Play_46FC20(kSfxFullyOpen, 70, direction, soundScale);
                mState = eOpen_2;
                // The time open counts from the end of the swing. A switch that changed during the
                // swing is noticed only in the open state.
                mTimer = mStayOpenTime;
            }
            break;

        case eOpen_2:
        {
            const s32 left = mTimer;
            // A restored timer may be at its lowest; the countdown wraps as a 32-bit counter does.
            mTimer = static_cast<s32>(static_cast<u32>(left) - 1u);
            const bool wanted = SwitchStates_Get_466020(mSwitchId) == mOpenValue;
            // The count is tested as it was before the decrement: a stay-open time of 2 is seen as
            // 2, 1 and 0, so the door closes on its third update in the open state. Without self
            // closing the timer still runs down, but only the switch can close the door.
            if (!wanted || (mSelfClosing == 1 && left <= 0))
            {
                SetAnimation(anims.closing);
                mState = eClosing_3;
                if (SwingSoundsHeard())
                {
                    SFX_Play_46FC20(kSfxClosingCreak, 60, direction, soundScale);
                    SFX_Play_46FC20(kSfxClosingSwing, 90, direction, soundScale);
                }
            }
            break;
        }

        case eClosing_3:
            if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
            {
                SFX_Play_46FC20(kSfxFullyClosed, 70, direction, soundScale);
                // The floor returns only once the door has swung shut; until then nobody can stand
                // on it.
                Add_To_Collisions_Array_4DDA20();
                mState = eClosed_0;
                // Needed above all after self closing, when the switch may still hold the open
                // value and would open the door again on the next update. It also overwrites an
                // open value set during the closing swing, which is not read.
                SwitchStates_Set_465FF0(mSwitchId, ClosedValue());
            }
            break;

        default:
            break;
    }
}

// The riders are dealt with first, because finding those on the door's line needs the pointer that
// is cleared further down. A second call does no harm to the floor: the line is tested for null
// before it is cleared.
void TrapDoor::Open_4DD960()
{
    for (s32 i = 0; gBaseGameObject_list_BB47C4 && i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            break;
        }
        // This flag is what makes the cast below valid, since the list holds objects of other
        // kinds too.
        if (!obj->mFlags.Get(kIsZaduzObject))
        {
            continue;
        }
        auto* rider = static_cast<BaseZaduzGameObject*>(obj);
        // Riders are recognised by the object id they store, so those on other platforms are
        // passed over.
        if (rider->mPlatformId != mObjectId)
        {
            continue;
        }
        rider->vOnTrapDoorOpen();
        // Even a rider that ignores the news must not stand on a line that is about to go.
        if (mPlatformCollisionLine && rider->mCollisionLine == mPlatformCollisionLine)
        {
            rider->mCollisionLine = nullptr;
        }
    }

    if (mPlatformCollisionLine)
    {
        Rect_Clear_418040(&mPlatformCollisionLine->mRect);
        mPlatformCollisionLine = nullptr;
    }
    if (ObjList_5C1B78)
    {
        ObjList_5C1B78->Remove_Item_40CB60(this);
    }
}

void TrapDoor::Add_To_Collisions_Array_4DDA20()
{
    // A door restored open while its switch had it closed kept the floor it was built with; a second
    // line would leak a dynamic slot and a second list entry would outlive the door.
    if (!mPlatformCollisionLine && sCollisions_DArray_5C1128)
    {
        const u8 type = FP_Equal(mSpriteScale, FP_FromInteger(1)) ? kFullScaleLineType : kHalfScaleLineType;
        // Both ends use mY1, which makes the floor a level line along the top edge; mY2 plays no
        // part. The line type follows the sprite scale, so a half-size door lays a half-scale
        // line.
        mPlatformCollisionLine = sCollisions_DArray_5C1128->Add_Dynamic_Collision_Line_417FA0(
            mX1, mY1, mX2, mY1, static_cast<s8>(type));
    }
    if (ObjList_5C1B78 && !InPlatformList(this))
    {
        ObjList_5C1B78->Push_Back(this);
    }
}

void TrapDoor::vRender_4DDDD0(PrimHeader** ppOt)
{
    const FixedPoint offset = FP_FromInteger(mDrawXOffset);
    // The offset is for drawing only and is taken off again straight after, so that it does not
    // add up from frame to frame or shift the position other code sees.
    mPosX = FP_Add(mPosX, offset);
    Render_424B90(ppOt);
    mPosX = FP_Subtract(mPosX, offset);
}

void TrapDoor::vScreenChanged_4DDE40()
{
    // A change of camera within the same path leaves the door alive, and it goes on swinging or
    // counting.
    if (gMap_5C3030.nextLevel != gMap_5C3030.currentLevel || gMap_5C3030.nextPath != gMap_5C3030.currentPath)
    {
        mFlags.Set(kDead);
        // A self-closing door may be left before its time is up. Writing the closed value now
        // means that it is not built open next time because of a switch it would have reset
        // itself.
        if (mSelfClosing == 1)
        {
            SwitchStates_Set_465FF0(mSwitchId, ClosedValue());
        }
    }
}

PSX_RECT* TrapDoor::vGetBoundingRect_4DD870(PSX_RECT* pRect, s32 /*pointIdx*/)
{
    pRect->x = mX1;
    pRect->y = mY1;
    // The width and height fields carry the right and bottom coordinates, not sizes: a record from
    // (100, 50) to (150, 70) gives w = 150 and h = 70.
    pRect->w = mX2;
    pRect->h = mY2;
    return pRect;
}

// The four values fill the 12 bytes without a gap: 2 for the type, 2 for the state, 4 for the
// timer and 4 for the record reference. Switch, scale and times are not saved, as the constructor
// reads them from the path record again.
s32 TrapDoor::vGetSaveState_4DE050(u8* pBuffer)
{
    const s16 type = static_cast<s16>(MivoTypes::eTrapDoor_142);
    std::memcpy(pBuffer + TrapDoorSave::kType, &type, sizeof(type));
    std::memcpy(pBuffer + TrapDoorSave::kState, &mState, sizeof(mState));
    std::memcpy(pBuffer + TrapDoorSave::kTimer, &mTimer, sizeof(mTimer));
    std::memcpy(pBuffer + TrapDoorSave::kTlvInfo, &mTlvInfo, sizeof(mTlvInfo));
    return kSaveStateSize;
}

s32 TrapDoor::CreateFromSaveState_4DDED0(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(kSaveStateSize))
    {
        Quicksave_RecordFault("Trap door", "length", 0, std::to_string(in.Remaining()) + " bytes", "needs 12");
    }
    // Skips the type. The reads that follow advance through the record, so their order must match
    // the saved layout: state at 2, timer at 4, reference at 8.
    in.Seek(TrapDoorSave::kState);
    const s16 state = in.S16();
    const s32 timer = in.S32();
    const u32 tlvInfo = in.U32();
    if (state < eClosed_0 || state > eClosing_3)
    {
        Quicksave_RecordFault("Trap door", "state", TrapDoorSave::kState, std::to_string(state), "not 0 to 3");
    }

    Path_TLV* tlv = Quicksave_RecordFromReference(tlvInfo, TlvTypes::TrapDoor_30, "Trap door", "record (offset 8)");
    if (!tlv)
    {
        return kSaveStateSize;
    }
    // The art has to be in memory before the constructor asks for it.
    if (!ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kAnimResourceId, 0, 0))
    {
        ResourceManager::LoadResourceFile_49C170(
            FactoryFileName(VaultLevel() ? FactoryFile::TrapDoorVault : FactoryFile::TrapDoorPlain), nullptr);
        // A load may compact the heap and move the record.
        tlv = sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(tlvInfo);
        if (!tlv)
        {
            return kSaveStateSize;
        }
    }

    auto* door = mivo_new<TrapDoor>();
    if (!door)
    {
        return kSaveStateSize;
    }
    door->ctor_4DD570(tlv, &gMap_5C3030, static_cast<s32>(tlvInfo));
    // Has to follow the constructor, which sets both fields itself from the record and the switch
    // and would overwrite the saved values.
    door->mTimer = timer;
    door->mState = state;
    if (state == eOpening_1 || state == eClosing_3)
    {
        // Caught swinging: no floor.
        door->Open_4DD960();
    }
    // The full record size is returned even when no door could be built, as on the early exits
    // above.
    return kSaveStateSize;
}
