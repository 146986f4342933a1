/*
 * Keeps a door leaf in one of four states and shows or hides it to match. The constructor settles
 * the first state from the record, the switches and the hero's arrival, then picks the art by that
 * state and places the leaf. Each update compares mStartClosed with the switch named by mSwitchId:
 * a rest state that disagrees starts an animation, whose last frame ends in the other rest state.
 * The open and close methods write mState directly, and the picture follows in an update. Hub
 * doors write their own switch first, so the same comparison moves them too.
 */
#include "Mechanisms/Door.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Game/GameRun.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/LevelChecks.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Mechanisms/MusicTrigger.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <algorithm>
#include <iterator>

namespace {

using Art = Door::Art;

// Named after the door files that hold them.
constexpr Art kArtPlain = {731, 732};
constexpr Art kArtD1 = {725, 726};
constexpr Art kArtD3 = {717, 718};
constexpr Art kArtD4 = {721, 722};
constexpr Art kArtD5 = {723, 724};
constexpr Art kArtD6 = {733, 734};
// Paths with this overlay use their own art whatever the level.
constexpr Art kArtD2 = {719, 720};
constexpr s16 kOverlayWithOwnArt = 108;

// Indexed by the level id; the credits (16) have no doors.
constexpr Art kArtByLevel[] = {
    kArtPlain, kArtPlain, kArtD6, kArtD6, kArtD6, kArtD1, kArtD3, kArtD6,
    kArtD4,    kArtD5,    kArtD5, kArtD6, kArtD1, kArtD3, kArtD4, kArtPlain,
};
static_assert(std::size(kArtByLevel) == 16);

constexpr s16 kHeroDoorEnterMotion = 114;
constexpr s16 kHeroDoorExitMotion = 115;

constexpr s16 kFullScaleLayer = 25;
constexpr s16 kHalfScaleLayer = 6;
constexpr u32 kFullScaleFloors = 15;
constexpr u32 kHalfScaleFloors = 240;
// From the floor hit, the leaf hangs this far (scaled) above it.
constexpr s32 kAboveFloor = 12;
// Without a floor, the leaf stands this far into the record.
constexpr s32 kNoFloorX = 12;
constexpr s32 kNoFloorY = 24;
// The art of levels 6 and 13 (off the overlay) and of 8 and 14 hangs lower.
constexpr s32 kDropLevels6And13 = 14;
constexpr s32 kDropLevels8And14 = 10;

// The frame the leaf opens backward from.
constexpr s16 kOpeningFrame = 3;

constexpr SoundEffect kSfxDoor = static_cast<SoundEffect>(57);
constexpr s32 kDoorSoundHighPitch = 900;
constexpr s32 kDoorSoundLowPitch = 0;
constexpr s16 kLoudVolume = 90;
constexpr s16 kQuietVolume = 60;

constexpr u16 kHubJingleSequence = 32;
constexpr s16 kHubJingleVolume = 127;
constexpr s16 kHubJingleMusicType = 5;

// The hub level's doors, which open and close by the bosses' levels visited.
constexpr s16 kHubLevel = 5;
constexpr s16 kDoorToFirstBoss = 30000;
constexpr s16 kDoorToSecondBoss = 30001;
constexpr s16 kDoorOfBossLights = 30002;
constexpr s16 kDoorToLastLevel = 30003;
constexpr s16 kDoorBackFromSecondBoss = 30004;
constexpr u16 kSwitchFirstBossLight = 255;
constexpr u16 kSwitchSecondBossLight = 254;
constexpr u16 kSwitchAllVisited = 250;
constexpr u16 kSwitchSecondVisited = 251;
constexpr u16 kSwitchThirdVisited = 253;

// The hub level's rules for its doors by the levels visited.
void ApplyHubLevelRules(s16 doorId, s16& startClosed)
{
    // startClosed is the constructor's local, so a change here ends up in mStartClosed and not in
    // the record. Switches set here already count when the constructor works out the first state.
    const bool first = sVisitedOssiworks_5C1C02 != 0;
    const bool second = sVisitedBarracks_5C1C04 != 0;
    const bool third = sVisitedParceloEnder_5C1C06 != 0;
    switch (doorId)
    {
        case kDoorToFirstBoss:
            if (first)
            {
                startClosed = 1;
            }
            break;
        case kDoorToSecondBoss:
        case kDoorBackFromSecondBoss:
            if (second)
            {
                startClosed = 1;
            }
            break;
        case kDoorOfBossLights:
            if (first)
            {
                SwitchStates_Set_465FF0(kSwitchFirstBossLight, 1);
            }
            if (second)
            {
                SwitchStates_Set_465FF0(kSwitchSecondBossLight, 1);
            }
            // This must come last: with the first and third visited, switch 255 is set to 1 above
            // and back to 0 here.
            if (third)
            {
                SwitchStates_Set_465FF0(kSwitchFirstBossLight, 0);
                SwitchStates_Set_465FF0(kSwitchSecondBossLight, 0);
            }
            break;
        case kDoorToLastLevel:
            if (first)
            {
                // With all three visited the door stands open while its switch is off. This also
                // overrides the 1 that closeOnExit may have put in startClosed.
                if (second && third)
                {
                    startClosed = 0;
                }
                SwitchStates_Set_465FF0(kSwitchAllVisited, 1);
            }
            if (second)
            {
                SwitchStates_Set_465FF0(kSwitchSecondVisited, 1);
            }
            if (third)
            {
                SwitchStates_Set_465FF0(kSwitchThirdVisited, 1);
            }
            break;
        default:
            break;
    }
}

s32 FrameTableOf(s32 animId)
{
    return AnimRec_Mivo(animId).mFrameTableOffset;
}

} // namespace

const Door::Art* Door::ArtOfCurrentLevel()
{
    // The overlay comes before the level, so it supplies art even for a level beyond the table.
    // Without it, level 16 gives null, which the constructor and vUpdate_41EBE0 both test for.
    if (gMap_5C3030.overlayId == kOverlayWithOwnArt)
    {
        return &kArtD2;
    }
    const s16 level = gMap_5C3030.currentLevel;
    if (level < 0 || level >= static_cast<s16>(std::size(kArtByLevel)))
    {
        return nullptr;
    }
    return &kArtByLevel[level];
}

bool Door::HeroWalksThroughADoor(s16* pTargetDoorId)
{
    const Jex* hero = sActiveHero_5C1B68;
    if (!hero || (hero->mCurrentMotion != kHeroDoorEnterMotion && hero->mCurrentMotion != kHeroDoorExitMotion))
    {
        return false;
    }
    if (pTargetDoorId)
    {
        *pTargetDoorId = hero->mDestination[Jex::kTargetDoorIdEntry];
    }
    return true;
}

// The order matters: the start value decides the state, the state picks the art, and the scale
// must be set before the leaf is placed by it.
void Door::ctor_41E250(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 scale = ReadRecordField<s16>(pTlv, DoorRecord::kScale);
    const s16 doorId = ReadRecordField<s16>(pTlv, DoorRecord::kDoorId);
    const u16 switchId = ReadRecordField<u16>(pTlv, DoorRecord::kSwitchId);
    const s16 doorType = ReadRecordField<s16>(pTlv, DoorRecord::kDoorType);
    s16 startClosed = ReadRecordField<s16>(pTlv, DoorRecord::kStartClosed);
    s16 hubIds[kHubSwitchCount] = {};
    for (s32 i = 0; i < kHubSwitchCount; ++i)
    {
        // Kept as s16 and cast back to u16 in AllHubSwitchesOn, so high ids survive: 40000 is held
        // as -25536 and reads as 40000 again.
        hubIds[i] = static_cast<s16>(ReadRecordField<u16>(pTlv, DoorRecord::kHubSwitchIds + 2 * i));
    }
    const s16 leafX = ReadRecordField<s16>(pTlv, DoorRecord::kLeafXOffset);
    const s16 leafY = ReadRecordField<s16>(pTlv, DoorRecord::kLeafYOffset);
    const s16 closeOnExit = ReadRecordField<s16>(pTlv, DoorRecord::kCloseOnExit);

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eDoor_33);
    mTlvInfo = tlvInfo;
    mDoorType = doorType;
    // A door that closed behind the hero stays closed.
    if (closeOnExit == 1 && pTlv->mTlvState != 0)
    {
        // The byte is 1 after vClose_41EB50. A start value of 1 shuts the door while its switch is
        // off; an on switch still opens it.
        startClosed = 1;
    }
    // Switch 1 always reads on; a door naming it follows switch 0, which never does.
    mSwitchId = switchId == 1 ? 0 : switchId;
    mDoorId = doorId;

    if (CurrentLevelIn({kHubLevel}))
    {
        ApplyHubLevelRules(mDoorId, startClosed);
    }
    mStartClosed = startClosed;

    if (mDoorType == eHubDoor_3)
    {
        // The ids must be in place before AllHubSwitchesOn reads them, and the switch must be
        // written before SwitchAsksClosed reads it below.
        std::copy(std::begin(hubIds), std::end(hubIds), std::begin(mHubSwitchIds));
        SwitchStates_Do_Operation_465F00(static_cast<s16>(mSwitchId),
                                         AllHubSwitchesOn() ? SwitchOp::eSetTrue_0 : SwitchOp::eSetFalse_1);
    }

    mState = SwitchAsksClosed() ? eClosed_1 : eOpen_0;
    s16 heroTarget = 0;
    // The door the hero is coming out of starts open even if its switch asks for closed. Once he
    // has finished, vUpdate_41EBE0 closes it by the switch.
    if (HeroWalksThroughADoor(&heroTarget) && mState == eClosed_1 && mDoorId == heroTarget)
    {
        mState = eOpen_0;
    }

    if (mDoorType == eHubDoorWithJingle_2)
    {
        // Type 2 leaves its switch alone here, unlike type 3. A change from off to on then happens
        // in FollowHubSwitches, which can answer it with the jingle.
        std::copy(std::begin(hubIds), std::end(hubIds), std::begin(mHubSwitchIds));
    }

    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, kArtResourceId);
    const Art* art = ArtOfCurrentLevel();
    // The null tests come first, since art is dereferenced in the last one. mTlvInfo is already
    // set, so the destructor has its record reference even for a door that dies here.
    if (!ppRes || !art || FrameTableOf(art->openClose) == 0)
    {
        // No art for this door here: nothing to show.
        mFlags.Clear(kDrawable);
        mFlags.Set(kDead);
        return;
    }

    const FlatAnimRecord first = AnimRec_Mivo(mState == eOpen_0 ? art->openClose : art->closed);
    Animation_Init_424E10(first.mFrameTableOffset, first.mMaxW, first.mMaxH, ppRes, 1, 1);
    SetHalfOrFullScale(scale == 1, kHalfScaleLayer, kFullScaleLayer);

    const s32 x1 = pTlv->mTopLeft.x;
    const s32 y1 = pTlv->mTopLeft.y;
    const FixedPoint middleX = FP_FromInteger((x1 + pTlv->mBottomRight.x) / 2);
    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    if (sCollisions_DArray_5C1128 &&
        sCollisions_DArray_5C1128->Raycast_417A60(middleX, FP_FromInteger(y1), middleX,
                                                  FP_FromInteger(pTlv->mBottomRight.y), &line, &hitX, &hitY,
                                                  mScale == 1 ? kFullScaleFloors : kHalfScaleFloors))
    {
        // At a sprite scale of 0.5 a floor at y 240 puts the leaf at 240 - 6 = 234; at a scale of
        // 1 it is 228.
        mPosY = FP_Subtract(hitY, FP_Multiply(FP_FromInteger(kAboveFloor), mSpriteScale));
        mPosX = FP_FromInteger(SnapToXGrid_449930(mSpriteScale, FP_GetExponent(hitX)));
    }
    else
    {
        mPosX = FP_FromInteger(x1 + kNoFloorX);
        mPosY = FP_FromInteger(y1 + kNoFloorY);
    }
    mPosX = FP_Add(mPosX, FP_FromInteger(leafX));
    mPosY = FP_Add(mPosY, FP_FromInteger(leafY));
    // At a sprite scale of 0.5 the drop of 14 becomes 7. Overlay 108 cancels this drop but not the
    // one for levels 8 and 14.
    if (CurrentLevelIn({6, 13}) && gMap_5C3030.overlayId != kOverlayWithOwnArt)
    {
        mPosY = FP_Add(mPosY, FP_Multiply(FP_FromInteger(kDropLevels6And13), mSpriteScale));
    }
    else if (CurrentLevelIn({8, 14}))
    {
        mPosY = FP_Add(mPosY, FP_Multiply(FP_FromInteger(kDropLevels8And14), mSpriteScale));
    }

    if (mState == eOpen_0)
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    }
    mAnimation.mAnimFlags &= ~AnimationBase::eBit2_Animate;
    mVisualFlags |= kPurpleLightTarget;
}

void Door::dtor_41EA00()
{
    // Passes -1 where the drill passes its state byte: the 1 that vClose_41EB50 wrote must outlast
    // this object for the next constructor to find it.
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

void Door::vScreenChange_41F080()
{
    mFlags.Set(kDead);
}

s32 Door::vIsOpen_41EB00() const
{
    return mState == eOpen_0 ? 1 : 0;
}

void Door::vClose_41EB50()
{
    if (mState == eClosed_1)
    {
        return;
    }
    // Without this, a door with start value 0 and its switch off would open again as soon as it
    // had closed, because SwitchAsksOpen would hold.
    mStartClosed = 1;
    mState = eClosing_3;
    if (sPath_dword_BB47C0)
    {
        if (Path_TLV* tlv = sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(static_cast<u32>(mTlvInfo)))
        {
            tlv->mTlvState = 1;
        }
    }
}

void Door::vOpen_41EB20()
{
    if (mState != eOpen_0)
    {
        mState = eOpening_2;
    }
}

void Door::vSetOpen_41EBA0()
{
    // Sets the state alone, with no sound or animation; the next update that reaches the state
    // switch hides the leaf.
    mState = eOpen_0;
}

void Door::vSetClosed_41EBC0()
{
    mState = eClosed_1;
}

void Door::PlaySound_41EA90()
{
    const FixedPoint full = FP_FromInteger(1);
    const s16 volume = (mDoorType == ePlain_0 && FP_Equal(mSpriteScale, full)) ? kLoudVolume : kQuietVolume;
    SFX_Play_46FBA0(kSfxDoor, volume, kDoorSoundHighPitch, full);
    SFX_Play_46FBA0(kSfxDoor, volume, kDoorSoundLowPitch, full);
}

// True with start value 0 and the switch on, or with 1 and the switch off. SwitchAsksOpen is its
// opposite for those two values; for any other start value both are false, so the switch moves
// nothing.
bool Door::SwitchAsksClosed() const
{
    const bool on = SwitchStates_Get_466020(mSwitchId) != 0;
    return (mStartClosed == 0 && on) || (mStartClosed == 1 && !on);
}

bool Door::SwitchAsksOpen() const
{
    const bool on = SwitchStates_Get_466020(mSwitchId) != 0;
    return (mStartClosed == 1 && on) || (mStartClosed == 0 && !on);
}

bool Door::AllHubSwitchesOn() const
{
    for (const s16 id : mHubSwitchIds)
    {
        // One id that reads off decides for the whole door, so a spare slot has to name a switch
        // that reads on, such as 1.
        if (SwitchStates_Get_466020(static_cast<u16>(id)) == 0)
        {
            return false;
        }
    }
    return true;
}

void Door::FollowHubSwitches()
{
    if (!AllHubSwitchesOn())
    {
        SwitchStates_Do_Operation_465F00(static_cast<s16>(mSwitchId), SwitchOp::eSetFalse_1);
        return;
    }
    // Read before the write below, or the change from off to on could not be seen. If a hub switch
    // goes off and on again, the jingle plays again.
    const bool wasOff = SwitchStates_Get_466020(mSwitchId) == 0;
    SwitchStates_Do_Operation_465F00(static_cast<s16>(mSwitchId), SwitchOp::eSetTrue_0);
    // The jingle marks the switch going on: a switch that cannot change (0, or past the table)
    // never does, and would otherwise start the jingle and a trigger every frame.
    const bool turnedOn = wasOff && SwitchStates_Get_466020(mSwitchId) != 0;
    if (mDoorType == eHubDoorWithJingle_2 && turnedOn)
    {
        SND_SEQ_Play_4CAB10(kHubJingleSequence, 1, kHubJingleVolume, kHubJingleVolume);
        if (auto* trigger = mivo_new<MusicTrigger>())
        {
            trigger->ctor_47FF10(kHubJingleMusicType, 0, 0, 0);
        }
    }
}

void Door::SetOpenCloseAnimation(const Art& art)
{
    mAnimation.Set_Animation_Data_409C80(FrameTableOf(art.openClose), nullptr);
}

void Door::Show(bool animating)
{
    mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    if (animating)
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate;
    }
}

void Door::vUpdate_41EBE0()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    s16 heroTarget = 0;
    if (HeroWalksThroughADoor(&heroTarget))
    {
        if (mState == eClosed_1 && mDoorId == heroTarget)
        {
            mState = eOpen_0;
            mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        }
        // While the hero walks through a door, each door's update ends here: switches are not
        // followed and states stand still, apart from the door opened above.
        return;
    }

    // From now on the id matches no target of 0 or more, so a door is held open for the hero only
    // on his arrival.
    mDoorId = -1;
    if (mDoorType == eHubDoorWithJingle_2 || mDoorType == eHubDoor_3)
    {
        // Runs before the state switch, so the door answers its new switch value in this same
        // update.
        FollowHubSwitches();
    }

    const Art* art = ArtOfCurrentLevel();
    if (!art)
    {
        return;
    }
    switch (mState)
    {
        case eOpen_0:
            mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
            if (SwitchAsksClosed())
            {
                mState = eClosing_3;
                SetOpenCloseAnimation(*art);
                mAnimation.mAnimFlags &= ~AnimationBase::eBit19_LoopBackwards;
                Show(false);
            }
            break;

        case eClosed_1:
            Show(true);
            if (SwitchAsksOpen())
            {
                mState = eOpening_2;
                SetOpenCloseAnimation(*art);
                // Opening plays the closing frames in reverse. The frame is set after the data, so
                // that it applies to the new animation.
                mAnimation.SetFrame_409D50(kOpeningFrame);
                mAnimation.mAnimFlags |= AnimationBase::eBit19_LoopBackwards;
                Show(false);
                PlaySound_41EA90();
            }
            break;

        case eOpening_2:
            Show(true);
            if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
            {
                mState = eOpen_0;
            }
            break;

        case eClosing_3:
            Show(true);
            if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
            {
                mState = eClosed_1;
                PlaySound_41EA90();
            }
            break;

        default:
            break;
    }
}
