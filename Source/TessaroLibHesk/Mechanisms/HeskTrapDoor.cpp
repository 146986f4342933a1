/*
 * Runs the door as a four-state machine that ties a switch, a picture and a collision line
 * together. The constructor picks open or closed from the switch and registers the platform
 * through the base, and DropFloor undoes that at once for a door built open. VUpdate_4883E0 drops
 * the floor as the opening swing starts and calls LayFloor only once the closing swing has ended,
 * so the door has no line while it moves. LayFloor relies on the corners the constructor stores,
 * and mPlatformLine has to be null whenever there is no line.
 */
#include "Mechanisms/HeskTrapDoor.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/HeskEvents.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskSwitchStates.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskFactoryRecord.hpp"
#include "Map/HeskMap.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Sound/HeskSfx.hpp"

#include <iterator>

namespace Hesk {

namespace {

// The three looks of the doors, named after the files that hold them.
constexpr TrapDoorAnims kAnimsA = {867, 868, 869, 870};
constexpr TrapDoorAnims kAnimsC = {875, 876, 877, 878};
constexpr TrapDoorAnims kAnimsD = {871, 872, 873, 874};

// Indexed by the level number.
constexpr const TrapDoorAnims* kLevelAnims[] = {
    &kAnimsD, &kAnimsA, &kAnimsD, &kAnimsD, &kAnimsD, &kAnimsD, &kAnimsD, &kAnimsD,
    &kAnimsC, &kAnimsC, &kAnimsC, &kAnimsC, &kAnimsA, &kAnimsA, &kAnimsD, &kAnimsC,
};
static_assert(std::size(kLevelAnims) == 16);

constexpr SoundEffect kSfxSwing = 49;
constexpr s16 kSwingVolume = 70;
constexpr SoundEffect kSfxOpeningCreak = 97;
constexpr s16 kOpeningCreakVolume = 45;
constexpr SoundEffect kSfxOpeningBang = 93;
constexpr s16 kOpeningBangVolume = 90;
constexpr SoundEffect kSfxClosingCreak = 95;
constexpr s16 kClosingCreakVolume = 60;
constexpr SoundEffect kSfxClosingBang = 94;
constexpr s16 kClosingBangVolume = 90;

// The levels whose doors creak and bang as they swing.
bool CreakingDoors()
{
    // These are the same levels that kLevelAnims gives kAnimsA, so a change to one list probably
    // concerns the other.
    const s16 level = gMap_507BA8.mCurrentLevel;
    return level == 1 || level == 12 || level == 13;
}

s16 WholeOf(FixedPoint value)
{
    return static_cast<s16>(FP_GetExponent(value));
}

} // namespace

const TrapDoorAnims& TrapDoor::LevelAnims(s16 level)
{
    // Both bounds are tested before the table is indexed: level 8 yields kAnimsC, while -1 and 16
    // fall back to kAnimsD.
    return level >= 0 && level < static_cast<s16>(std::size(kLevelAnims)) ? *kLevelAnims[level] : kAnimsD;
}

TrapDoor* TrapDoor::ctor_488010(Path_TLV* tlv, Map* map, s32 tlvInfo)
{
    // Every field is read before anything is built.
    const FactoryRecord record(tlv, TlvItemInfoUnion{static_cast<u32>(tlvInfo)}, TrapDoorRecord::kLength);
    const s16 switchId = record.S16(TrapDoorRecord::kSwitchId);
    const s16 openValue = record.S16(TrapDoorRecord::kOpenValue);
    const s16 selfClosing = record.S16(TrapDoorRecord::kSelfClosing);
    const s16 scale = record.S16(TrapDoorRecord::kScale);
    const s16 direction = record.S16(TrapDoorRecord::kDirection);
    const s16 drawXOffset = record.S16(TrapDoorRecord::kDrawXOffset);

    ctor_401090();
    mTypeId = Types::eTrapDoor_98;
    mSwitchId = switchId;
    mOpenValue = openValue;

    const TrapDoorAnims& anims = LevelAnims(gMap_507BA8.mCurrentLevel);
    s32 firstAnim = anims.closed;
    mState = eClosed_0;
    // The starting state comes from the switch alone, so a door rebuilt while its switch holds the
    // open value appears open without swinging or sounding.
    if (SwitchStates_Get(static_cast<u16>(mSwitchId)) == mOpenValue)
    {
        mState = eOpen_2;
        firstAnim = anims.open;
    }

    mSelfClosing = selfClosing;
    if (scale == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mScaleKind = 0;
    }
    else
    {
        mSpriteScale = FP_FromInteger(1);
        mScaleKind = 1;
    }

    const FlatAnimRecord anim = AnimRec_Hesk(firstAnim);
    u8** animRes = ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_Anim, kAnimResourceId, 1, 0);
    AddDynamicCollision_4512C0(anim.mFrameTableOffset, anim.mMaxW, anim.mMaxH, animRes, tlv, map, tlvInfo);

    mRecordX1 = FP_FromInteger(tlv->mTopLeft.x);
    mRecordY1 = FP_FromInteger(tlv->mTopLeft.y);
    SetAnimation(firstAnim);
    if (direction == 1)
    {
        mAnimation.mFlags |= AnimationBase::eBit5_FlipX;
    }

    // The offsets are relative to the door's position, so this must follow the call that places
    // it. With corners at x 100 and 160 and mPosX at 130 they are -30 and 30.
    mLineOffsetLeft = WholeOf(FP_FromInteger(tlv->mTopLeft.x) - mPosX);
    mLineOffsetRight = WholeOf(FP_FromInteger(tlv->mBottomRight.x) - mPosX);
    mDrawXOffset = drawXOffset;

    if (mState == eOpen_2)
    {
        // Built open: no floor.
        DropFloor();
    }

    // LayFloor and VGetBoundingRect_4887B0 work from these copies long after construction.
    mX1 = tlv->mTopLeft.x;
    mY1 = tlv->mTopLeft.y;
    mX2 = tlv->mBottomRight.x;
    mY2 = tlv->mBottomRight.y;
    mPlatformKind = kKindTrapDoor;
    return this;
}

void TrapDoor::dtor_4882A0()
{
    gMap_507BA8.TLV_Reset_446870(static_cast<u32>(mPlatformTlvInfo), -1, 0, 0);
}

void TrapDoor::SetAnimation(s32 animId)
{
    mAnimation.Set_Animation_Data_402A40(AnimRec_Hesk(animId).mFrameTableOffset, nullptr);
}

s8 TrapDoor::ClosedValue() const
{
    // The result never equals the open value: 0 gives 1, and 1 or any other value gives 0. A door
    // that has just closed would otherwise match its open value and swing open again.
    return mOpenValue == 0 ? 1 : 0;
}

void TrapDoor::DropFloor()
{
    DynamicArrayT<BaseGameObject>* objects = gBaseGameObject_list_9F2DF0;
    for (s32 i = 0; objects && i < objects->Size(); ++i)
    {
        BaseGameObject* obj = objects->ItemAt(i);
        if (!obj)
        {
            break;
        }
        // The flag has to be tested before the cast, because the list also holds objects that are
        // not BaseZaduzGameObject and have no mPlatform to read.
        if (!obj->mFlags.Get(kIsZaduzObject))
        {
            continue;
        }
        auto* rider = static_cast<BaseZaduzGameObject*>(obj);
        if (rider->mPlatform != this)
        {
            continue;
        }
        // Riders are told while the line still exists. Their line pointers are cleared before the
        // slot is, so none is left pointing at a rectangle that another platform may take over.
        rider->VOnTrapDoorOpen();
        if (mPlatformLine && rider->mCurrentLine == mPlatformLine)
        {
            rider->mCurrentLine = nullptr;
        }
    }

    if (mPlatformLine)
    {
        Rect_Clear_40C920(&mPlatformLine->mRect);
        // LayFloor lays a line only when this is null, so the reset is what allows the floor to
        // return.
        mPlatformLine = nullptr;
    }
    if (ObjListPlatforms_50766C)
    {
        ObjListPlatforms_50766C->Remove_Item(this);
    }
}

void TrapDoor::LayFloor()
{
    // With no free slot the door closes without a line and mPlatformLine stays null, which
    // DropFloor accepts.
    if (!mPlatformLine && sCollisions_DArray_504C6C && sCollisions_DArray_504C6C->HasFreeDynamicSlot())
    {
        // mY1 is passed for both ends, which makes the floor level; mY2 plays no part in it.
        mPlatformLine = sCollisions_DArray_504C6C->Add_Dynamic_Collision_Line_40C8A0(mX1, mY1, mX2, mY1,
                                                                                    eLineTypes{kFullScaleLineType});
    }
    if (ObjListPlatforms_50766C && !ObjListPlatforms_50766C->Push_Back(this))
    {
        mFlags.Set(kListAddFailed);
    }
}

void TrapDoor::VUpdate_4883E0()
{
    if (Event_Get_417250(kEventDeathReset))
    {
        // There is no return here, so the state machine below still runs in the frame that marks
        // the door dead.
        SetDead();
    }

    const CameraPos direction = gMap_507BA8.GetDirection_444A40(mLevelId, mPathNumber, mRecordX1, mRecordY1);
    const TrapDoorAnims& anims = LevelAnims(gMap_507BA8.mCurrentLevel);

    switch (mState)
    {
        case eClosed_0:
            if (SwitchStates_Get(static_cast<u16>(mSwitchId)) == mOpenValue)
            {
                // The floor goes before the first frame of the swing, not at its end, so riders
                // fall as soon as the switch matches.
                DropFloor();
                mState = eOpening_1;
                SetAnimation(anims.opening);
                SFX_Play_43AED0(kSfxSwing, kSwingVolume, direction);
                if (CreakingDoors())
                {
                    SFX_Play_43AED0(kSfxOpeningCreak, kOpeningCreakVolume, direction);
                    SFX_Play_43AED0(kSfxOpeningBang, kOpeningBangVolume, direction);
                }
            }
            break;

        case eOpening_1:
            // The switch is not read during the swing. If it changes back now, the door still
            // opens fully and reacts in the next state.
            if (mAnimation.mFlags & AnimationBase::eBit18_IsLastFrame)
            {
                mState = eOpen_2;
                mOpenTimer = kOpenFrames;
            }
            break;

        case eOpen_2:
        {
            // A door that is never told to close counts down for ever; the count wraps as a 32-bit
            // counter does.
            mOpenTimer = static_cast<s32>(static_cast<u32>(mOpenTimer) - 1u);
            // The switch is compared with the switch the open value names; for 0 and 1 that is the
            // value itself, since those switches always read 0 and 1.
            const bool stillOpen =
                SwitchStates_Get(static_cast<u16>(mSwitchId)) == SwitchStates_Get(static_cast<u16>(mOpenValue));
            // A self-closing door closes when the count reaches 0 even if the switch still holds:
            // set to 20, it reads 19 after the first open update and 0 after the twentieth. For
            // other doors the count has no effect and only the switch decides.
            if ((mSelfClosing != 1 || mOpenTimer > 0) && stillOpen)
            {
                break;
            }
            SetAnimation(anims.closing);
            mState = eClosing_3;
            SFX_Play_43AED0(kSfxSwing, kSwingVolume, direction);
            if (CreakingDoors())
            {
                SFX_Play_43AED0(kSfxClosingCreak, kClosingCreakVolume, direction);
                SFX_Play_43AED0(kSfxClosingBang, kClosingBangVolume, direction);
            }
            break;
        }

        case eClosing_3:
            if (mAnimation.mFlags & AnimationBase::eBit18_IsLastFrame)
            {
                LayFloor();
                mState = eClosed_0;
                // Writing the closed value matters most after a timed close, when the switch still
                // holds the open value and would reopen the door on the next update. It also
                // overrides anything written to the switch during the closing swing.
                SwitchStates_Set(static_cast<u16>(mSwitchId), ClosedValue());
            }
            break;

        default:
            break;
    }
}

void TrapDoor::VRender_4886F0(PrimHeader** ot)
{
    const FixedPoint offset = FP_FromInteger(mDrawXOffset);
    // The shift lasts only for the draw call; leaving it in would move the door a little further
    // each frame.
    mPosX += offset;
    VRender_417DA0(ot);
    mPosX -= offset;
}

void TrapDoor::VScreenChanged_488740()
{
    // A camera change within the same path keeps the door and its state; only a new level or path
    // ends it.
    if (gMap_507BA8.mNextLevel == gMap_507BA8.mCurrentLevel && gMap_507BA8.mNextPath == gMap_507BA8.mCurrentPath)
    {
        return;
    }
    SetDead();
    // A self-closing door resets its switch on leaving, so it is built closed next time unless
    // something sets the switch again. Other doors leave the switch alone and come back in the
    // state it dictates.
    if (mSelfClosing == 1)
    {
        SwitchStates_Set(static_cast<u16>(mSwitchId), ClosedValue());
    }
}

PSX_RECT* TrapDoor::VGetBoundingRect_4887B0(PSX_RECT* out, s32 /*pointIndex*/)
{
    out->x = mX1;
    out->y = mY1;
    // The w and h fields receive the right and bottom coordinates, not a width and height, so
    // callers must not add them to x and y.
    out->w = mX2;
    out->h = mY2;
    return out;
}

} // namespace Hesk
