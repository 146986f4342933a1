/*
 * Runs a portal as a state machine that vUpdate_498280 advances: doves circle, gather at a point
 * and are replaced by two terminators that move apart until the portal is open. From there the
 * portal type decides whether the hero travels through it, receives a power, or sees it close
 * again. Other objects are held as ids and looked up again at each use, because they can vanish
 * between updates. One timer, mTimer, holds an absolute frame number and is reused by the timed
 * states, so whoever sets such a state sets the timer with it. Two states have no code of their
 * own and end only when a public method is called from outside.
 */
#include "Hero/BirdPortal.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/Dove.hpp"
#include "Effects/AbilityRing.hpp"
#include "Effects/Flash.hpp"
#include "Effects/OrbWhirlWind.hpp"
#include "Effects/Particle.hpp"
#include "Effects/ScreenClipper.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/ThrowableTotalIndicator.hpp"
#include "Hero/BirdPortalTerminator.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/ObjectFactoryFiles.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Psx/Primitives.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr SoundEffect kSfxDove = static_cast<SoundEffect>(13);
constexpr SoundEffect kSfxSparkle = static_cast<SoundEffect>(41);
constexpr SoundEffect kSfxClose = static_cast<SoundEffect>(52);
constexpr SoundEffect kSfxPortalLoop = static_cast<SoundEffect>(58);
constexpr SoundEffect kSfxOpen = static_cast<SoundEffect>(84);
constexpr u16 kSeqVortaalGranted = 32;

// The sparkles of open portals carry a type of their own, so that a closing portal finds them.
constexpr MivoTypes kSparkleType = static_cast<MivoTypes>(100);

constexpr s32 kTerminatorAnimResource = 313;
constexpr s32 kDoveAnimResource = 60;
constexpr s32 kSparkleAnimResource = 351;
constexpr s32 kSplineAnimResource = 355;
constexpr s32 kDestroyerPortalAnimResource = 117;

constexpr s16 kChantMotion = 112;
constexpr s32 kVortaalPowerFrames = 32000;
constexpr s32 kFloorLineMaskFull = 1;
constexpr s32 kFloorLineMaskHalf = 16;
constexpr u8 kBlendAdditive = 1;

constexpr s16 kFlashLayer = 40;
constexpr s16 kCounterLayerFull = 27;
constexpr s16 kCounterLayerHalf = 8;
constexpr s16 kClipperLayerFull = 29;
constexpr s16 kClipperLayerHalf = 10;
constexpr s16 kCoverClipperLayerFull = 31;
constexpr s16 kCoverClipperLayerHalf = 12;
// An entering hero is drawn between the two clippers: 29 < 30 < 31 at full size and 10 < 11 < 12
// at half size. Once the clippers are gone he gets 32 or 13, above both. Changing one of these
// numbers means checking the whole group.
constexpr s16 kHeroLayerEnteringFull = 30;
constexpr s16 kHeroLayerEnteringHalf = 11;
constexpr s16 kHeroLayerFull = 32;
constexpr s16 kHeroLayerHalf = 13;

constexpr s16 kScreenWidth = 640;
constexpr s16 kScreenHeight = 240;

// Object types whose nearness scares the doves off.
constexpr u16 kScaringTypes[] = {40, 69, 81, 96, 112, 125};

// Ids use -1 for "no object", which is answered without a lookup. The result can be null for other
// ids too, so callers test it each time.
BaseGameObject* FindObject(s32 id)
{
    return id == -1 ? nullptr : sObjectIds_5C1B70.Find_449CF0(id);
}

// Takes the id by reference and resets it even when the lookup finds nothing. A second call on the
// same field therefore does nothing, which lets several clean-up paths overlap.
void KillObject(s32& id)
{
    if (BaseGameObject* obj = FindObject(id))
    {
        obj->mFlags.Set(BaseGameObject::kDead);
    }
    id = -1;
}

// Gives null when the active hero is the object spJex_554D5C points at, as well as when there is
// none. Callers treat both cases alike and skip their work on the hero.
Jex* Hero()
{
    return sActiveHero_5C1B68 == spJex_554D5C ? nullptr : sActiveHero_5C1B68;
}

// An exact comparison is enough here because the portal's scale is only set to 0.5 or 1, in the
// constructor and in vExitPortal_499870.
bool FullSize(FixedPoint scale)
{
    return FP_Equal(scale, FP(1));
}

// Only tests the pointer and frees nothing. It passes 0 as third argument, unlike StepPortalOpen,
// which passes 1 and later calls FreeResource_49C330.
bool AnimLoaded(s32 resourceId)
{
    return ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(resourceId), 0,
                                                     0) != nullptr;
}

// Builds an additive particle that ignores shadow zone colouring, using a resource the caller has
// already found. Returns null if the allocation fails, so a caller that wants to adjust the
// particle must test the result.
Particle* MakeParticle(AnimId anim, u8** ppRes, FixedPoint x, FixedPoint y, FixedPoint scale)
{
    const FlatAnimRecord rec = AnimRec_Mivo(anim);
    Particle* particle = mivo_new<Particle>();
    if (!particle)
    {
        return nullptr;
    }
    particle->ctor_4CC4C0(x, y, rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes);
    particle->mVisualFlags &= ~BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour;
    particle->mAnimation.mBlendMode = kBlendAdditive;
    particle->mSpriteScale = scale;
    return particle;
}

} // namespace

// Reads the map record and places the portal, but makes no doves: the state set here leaves that
// to the first update. CreateFromSaveState_499C90 relies on this gap to change the state and the
// number of workers before anything is created.
void BirdPortal::ctor_497E00(Path_TLV* pTlv, s32 tlvInfo)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    mState = CreateDoves_0;
    SetType(MivoTypes::eBirdPortal_99);
    mTlvInfo = tlvInfo;
    mRecord = tlvInfo;
    mCounterId = -1;
    // Requested at construction because later states look these up while running. StepPortalOpen,
    // for one, makes no sparkle when its animation is not loaded.
    for (s32 resourceId : {kTerminatorAnimResource, kDoveAnimResource, kSparkleAnimResource, kSplineAnimResource})
    {
        Add_Resource_4DC130(ResourceManager::Resource_Anim, resourceId);
    }

    mEnterSide = ReadRecordField<s16>(pTlv, BirdPortalRecord::kEnterSide);
    mExitLevel = ReadRecordField<s16>(pTlv, BirdPortalRecord::kExitLevel);
    mExitPath = ReadRecordField<s16>(pTlv, BirdPortalRecord::kExitPath);
    mExitCamera = ReadRecordField<s16>(pTlv, BirdPortalRecord::kExitCamera);
    // A record value of 1 means half size; every other value gives full size.
    mSpriteScale = ReadRecordField<s16>(pTlv, BirdPortalRecord::kScale) == 1 ? FP_FromDouble(0.5) : FP(1);
    mMovieId = ReadRecordField<s16>(pTlv, BirdPortalRecord::kMovieId);
    mPortalType = static_cast<PortalType>(ReadRecordField<s16>(pTlv, BirdPortalRecord::kPortalType));
    mWorkersNeeded = ReadRecordField<s16>(pTlv, BirdPortalRecord::kWorkersNeeded);
    mDeleteSwitchId = ReadRecordField<s16>(pTlv, BirdPortalRecord::kDeleteSwitch);
    // The portal keeps its own level and path because the map's current ones can change while it
    // lives. vUpdate_498280 needs them for the sound direction and vScreenChanged_499B50 to tell a
    // camera change from leaving the path.
    mCurrentLevel = gMap_5C3030.currentLevel;
    mCurrentPath = gMap_5C3030.currentPath;

    mDovesExist = 0;
    mTimer = 0;
    mTerminatorId1 = -1;
    mTerminatorId2 = -1;
    mScreenClipperId1 = -1;
    mScreenClipperId2 = -1;
    mOrbWhirlWindId = -1;
    mSfxChannelMask = 0;

    const s16 x1 = pTlv->mTopLeft.x;
    const s16 y1 = pTlv->mTopLeft.y;
    const s16 x2 = pTlv->mBottomRight.x;
    const s16 y2 = pTlv->mBottomRight.y;
    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY = FP(y2);
    // Without a floor the portal stands on the record's bottom edge.
    if (sCollisions_DArray_5C1128)
    {
        // Floors for full-size and half-size objects are separate line types, so a half-size
        // portal must not land on a full-size floor. The ray runs diagonally, from the record's
        // top left corner to its bottom right.
        const u32 mask = FP_Greater(mSpriteScale, FP_FromDouble(0.5)) ? kFloorLineMaskFull : kFloorLineMaskHalf;
        if (!sCollisions_DArray_5C1128->Raycast_417A60(FP(x1), FP(y1), FP(x2), FP(y2), &line, &hitX, &hitY, mask))
        {
            hitY = FP(y2);
        }
    }
    mHitY = hitY;
    // The portal is centred between the record's sides and floats 55 scaled units above the floor.
    // With sides at 100 and 140 and a floor at 240, a full-size portal sits at 120, 185; at half
    // size its y is 212.5.
    mXPos = FP((x1 + x2) / 2);
    mYPos = FP_Subtract(mHitY, FP_Multiply(FP(55), mSpriteScale));
}

void BirdPortal::dtor_4980A0()
{
    KillTerminatorsAndClippers();
    // The id array is filled only when the doves are made, so the flag has to be tested before the
    // array is read. A portal restored in an open state reaches this point without ever having
    // filled it.
    if (mDovesExist && FindObject(mDoveIds[0]))
    {
        for (s32& id : mDoveIds)
        {
            KillObject(id);
        }
    }
    KillObject(mCounterId);
    StopLoopingSound();
    // The delete switch is read now rather than at construction, so a change made to it while the
    // portal existed still counts in the reset of the record.
    if (mRecord != -1)
    {
        Path::TLV_Reset_4DB8E0(static_cast<u32>(mRecord), -1, 0,
                               SwitchStates_Get_466020(static_cast<u16>(mDeleteSwitchId)) ? 1 : 0);
    }
}

// The type is compared before the static_cast, so an id that leads to some other object gives null
// instead of a wrongly typed pointer.
BirdPortalTerminator* BirdPortal::Terminator(s32 id) const
{
    BaseGameObject* obj = FindObject(id);
    return obj && obj->Type() == MivoTypes::eBirdPortalTerminator_74 ? static_cast<BirdPortalTerminator*>(obj)
                                                                      : nullptr;
}

ScreenClipper* BirdPortal::Clipper(s32 id) const
{
    BaseGameObject* obj = FindObject(id);
    return obj && obj->Type() == MivoTypes::eScreenClipper_114 ? static_cast<ScreenClipper*>(obj) : nullptr;
}

// Run both by vScreenChanged_499B50 and by the destructor. The second run finds the ids already at
// -1 and does nothing.
void BirdPortal::KillTerminatorsAndClippers()
{
    KillObject(mTerminatorId1);
    KillObject(mTerminatorId2);
    KillObject(mScreenClipperId1);
    KillObject(mScreenClipperId2);
}

// Sent on each update from the gathering of the doves until the portal is open, and no longer once
// it starts to close or to grant its power.
void BirdPortal::Broadcast()
{
    Event_Broadcast_422BC0(GetEvent_499A70(), this);
}

// The channel mask doubles as the "is playing" flag: non-zero means there is something to stop.
void BirdPortal::StartLoopingSound()
{
    mSfxChannelMask = SFX_Play_46FA90(kSfxPortalLoop, 0, mSpriteScale);
}

// Clearing the mask makes repeated stops harmless. It also allows vUpdate_498280 to start the loop
// again if the portal is still in one of its open states.
void BirdPortal::StopLoopingSound()
{
    if (mSfxChannelMask)
    {
        SND_Stop_Channels_Mask_4CA810(static_cast<u32>(mSfxChannelMask));
        mSfxChannelMask = 0;
    }
}

// Screen y grows downwards, so subtracting raises the upper end. Both ends move by the step, so
// the gap widens by twice that amount; an end that no longer exists is skipped.
void BirdPortal::MoveTerminatorsApart(FixedPoint step)
{
    if (BirdPortalTerminator* upper = Terminator(mTerminatorId1))
    {
        FP_SubtractAssign(upper->mPosY, step);
    }
    if (BirdPortalTerminator* lower = Terminator(mTerminatorId2))
    {
        FP_AddAssign(lower->mPosY, step);
    }
}

// Called when the growing animation has reached its last frame, just before the ends begin to move
// apart. The same step serves the entrance and the exit.
void BirdPortal::OpenTerminators()
{
    const FlatAnimRecord rec = AnimRec_Mivo(AnimId::BirdPortal_TerminatorIdle_706);
    for (s32 id : {mTerminatorId1, mTerminatorId2})
    {
        if (BirdPortalTerminator* end = Terminator(id))
        {
            end->mAnimation.Set_Animation_Data_409C80(rec.mFrameTableOffset, nullptr);
        }
    }
}

// Every flash is full white; callers vary only the blend mode. If the allocation fails the flash
// is skipped and the closing sequence goes on.
void BirdPortal::MakeFlash(s32 abr)
{
    if (Flash* flash = mivo_new<Flash>())
    {
        flash->ctor_428570(static_cast<Layer>(kFlashLayer), 255, 255, 255, 1, static_cast<TPageAbr>(abr), 1);
    }
}

// One case runs per update, and a state set inside it takes effect on the next one. The two
// terminator pointers are fetched before the switch, so ends created by a case are first seen an
// update later. A portal that opens normally goes from 0 to 6, a closing one from 10 to 15, and
// one at its exit from 17 to 22.
void BirdPortal::vUpdate_498280()
{
    const CameraPos direction = gMap_5C3030.GetDirection_4811A0(mCurrentLevel, mCurrentPath, mXPos, mYPos);
    BirdPortalTerminator* upper = Terminator(mTerminatorId1);
    BirdPortalTerminator* lower = Terminator(mTerminatorId2);

    // Brings the loop back after vScreenChanged_499B50 or vStopAudio_499260 has silenced a portal
    // that is still open. This replay uses the portal's direction from the camera, while the first
    // start uses its scale.
    if (!mSfxChannelMask && mState >= ExpandTerminators_5 && mState <= CollapseTerminators_10)
    {
        mSfxChannelMask = SFX_Play_46FC20(kSfxPortalLoop, 45, direction, FP(1));
    }

    const s32 frame = static_cast<s32>(sGnFrame_5C1B84);
    switch (mState)
    {
        case CreateDoves_0:
            CreateDovesAndVortaalNumber_497B50();
            mState = IdleDoves_1;
            break;

        case IdleDoves_1:
            StepIdleDoves();
            break;

        case JoinDovesInCenter_2:
            Broadcast();
            if (frame > mTimer)
            {
                // The ends appear while the doves are still there. The doves are removed only
                // after the next wait, so the centre is not left empty between the two.
                CreateTerminators_497D10();
                mState = KillDoves_3;
                mTimer = frame + 5;
            }
            break;

        case KillDoves_3:
            Broadcast();
            if (frame > mTimer)
            {
                for (s32 id : mDoveIds)
                {
                    if (BaseGameObject* dove = FindObject(id))
                    {
                        dove->mFlags.Set(kDead);
                    }
                }
                mState = GrowTerminators_4;
            }
            break;

        case GrowTerminators_4:
            Broadcast();
            // Only the upper end paces this state. Both ends come from the same call with the same
            // arguments, so one stands for the pair.
            if (upper && (upper->mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame))
            {
                OpenTerminators();
                mTimer = frame + 12;
                mState = ExpandTerminators_5;
                StartLoopingSound();
                SFX_Play_46FBA0(kSfxOpen, 115, 300, mSpriteScale);
            }
            break;

        case ExpandTerminators_5:
            Broadcast();
            // The timer was set at frame N to N + 12 and the test below is strict, so with one
            // update per frame the ends move on frames N + 1 to N + 13. That is 13 steps of 3.5,
            // or 45.5 units each at full size; CreateFromSaveState_499C90 moves them 45 in one go
            // to match.
            MoveTerminatorsApart(Scaled(mSpriteScale, FP_FromDouble(3.5)));
            if (frame > mTimer)
            {
                mState = PortalOpen_6;
            }
            break;

        case PortalOpen_6:
            StepPortalOpen(direction);
            break;

        case GetVortaalDoves_7:
            StepGetVortaalDoves();
            break;

        case GrantVortaal_9:
            StepGrantVortaal();
            break;

        case CollapseTerminators_10:
            StepCollapseTerminators();
            break;

        case StopSound_11:
            if (frame > mTimer)
            {
                StopLoopingSound();
                mState = CreateFlash1_12;
            }
            break;

        // The three flashes have a state each so that they start on successive updates instead of
        // all at once.
        case CreateFlash1_12:
            MakeFlash(3);
            mState = CreateFlash2_13;
            break;

        case CreateFlash2_13:
            MakeFlash(0);
            mState = CreateFlash3_14;
            break;

        case CreateFlash3_14:
            MakeFlash(0);
            mState = KillPortal_15;
            mTimer = frame + 5;
            break;

        case KillPortal_15:
            if (frame > mTimer)
            {
                // A portal of this type has to outlive its closing, because the same object
                // reappears at the exit and lets the hero out. The other types are finished here.
                if (mPortalType == PortalType::Jex_0)
                {
                    mState = JexInsidePortal_16;
                }
                else
                {
                    mFlags.Set(kDead);
                }
            }
            break;

        case PortalExit_SetPosition_17:
            if (pScreenManager_5BB5F4)
            {
                // Rendering is enabled again and the whole screen is marked for redrawing before
                // the exit portal shows itself.
                pScreenManager_5BB5F4->mScreenFlags |= ScreenManager::kRenderEnabled;
                pScreenManager_5BB5F4->InvalidateRect_40EC90(0, 0, kScreenWidth, kScreenHeight,
                                                             static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
            }
            CreateTerminators_497D10();
            mState = PortalExit_CreateTerminators_18;
            StartLoopingSound();
            break;

        case PortalExit_CreateTerminators_18:
            if (upper && (upper->mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame))
            {
                OpenTerminators();
                mState = PortalExit_ExpandTerminators_19;
                mTimer = frame + 12;
            }
            break;

        case PortalExit_ExpandTerminators_19:
            MoveTerminatorsApart(Scaled(mSpriteScale, FP_FromDouble(3.5)));
            if (frame > mTimer)
            {
                // The portal now waits for vIncreaseTimerAndKillPortalClipper_499A20, which the
                // hero's side calls; until then the ends stay open.
                mState = JexExiting_20;
            }
            break;

        case KillPortalClipper_21:
            if (frame > mTimer)
            {
                const FlatAnimRecord rec = AnimRec_Mivo(AnimId::BirdPortal_TerminatorShrink_705);
                for (BirdPortalTerminator* end : {upper, lower})
                {
                    if (end)
                    {
                        end->mAnimation.Set_Animation_Data_409C80(rec.mFrameTableOffset, nullptr);
                    }
                }
                mState = FadeoutTerminators_22;
                mTimer = frame + 30;
                // The clippers go and the hero leaves his in-between layer in the same update, so
                // he is not left on the entering layer without the clippers around him.
                KillObject(mScreenClipperId1);
                KillObject(mScreenClipperId2);
                if (Jex* hero = Hero())
                {
                    hero->mAnimation.mRenderLayer = FullSize(mSpriteScale) ? kHeroLayerFull : kHeroLayerHalf;
                }
                StopLoopingSound();
            }
            break;

        // Also entered from StepPortalOpen when an open portal is abandoned. The ends fade on each
        // update until the timer runs out, and the destructor then removes them along with the
        // portal.
        case FadeoutTerminators_22:
            if (frame > mTimer)
            {
                mFlags.Set(kDead);
            }
            else
            {
                for (BirdPortalTerminator* end : {upper, lower})
                {
                    if (end)
                    {
                        end->Fadeout_497AC0();
                    }
                }
            }
            break;

        // Unused_8, JexInsidePortal_16 and JexExiting_20 wait for others.
        default:
            break;
    }

    // Comes after the switch so that it applies in every state, including those that merely wait.
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
}

// Waits for one of two outcomes: the chant gathers the doves, or something frightening scatters
// them. The chant is tested first and wins if both occur in the same update. mTimer starts at 0,
// so the first cooing is heard at once and the next 24 to 40 frames later.
void BirdPortal::StepIdleDoves()
{
    const s32 frame = static_cast<s32>(sGnFrame_5C1B84);
    if (frame >= mTimer)
    {
        SFX_Play_46FA90(kSfxDove, 35, mSpriteScale);
        mTimer = frame + Math_RandomRange_496AB0(24, 40);
    }

    if (Event_Get_422C00(kEventJexOhm))
    {
        KillObject(mCounterId);
        const FixedPoint joinY = FP_Add(mYPos, FP_Multiply(FP(20), mSpriteScale));
        for (s32 id : mDoveIds)
        {
            BaseGameObject* dove = FindObject(id);
            if (dove && dove->Type() == MivoTypes::eDove_35)
            {
                static_cast<Dove*>(dove)->AsJoin_41F940(mXPos, joinY);
            }
        }
        mState = JoinDovesInCenter_2;
        // From here the timer no longer spaces out the dove sounds but measures how long the doves
        // may take to gather.
        mTimer = frame + 15;
        Broadcast();
        SFX_Play_46FA90(kSfxDove, 70, mSpriteScale);
    }
    else if (IsScaredAway_4992A0() || Event_Get_422C00(kEventShooting))
    {
        for (s32 id : mDoveIds)
        {
            BaseGameObject* dove = FindObject(id);
            if (dove && dove->Type() == MivoTypes::eDove_35)
            {
                static_cast<Dove*>(dove)->FlyAway_420020(1);
            }
        }
        // Must be cleared before the portal dies: the destructor kills the doves while this flag
        // is set, and the ones just sent off would vanish in mid-flight.
        mDovesExist = 0;
        KillObject(mCounterId);
        SFX_Play_46FA90(kSfxDove, 70, mSpriteScale);
        mFlags.Set(kDead);
    }
}

// Keeps the portal open and decorates it. Type Jex_0 stays open until a public method changes the
// state, while the other types stay open only as long as the chant event is present.
void BirdPortal::StepPortalOpen(CameraPos direction)
{
    Broadcast();
    if (mPortalType == PortalType::Jex_0 || Event_Get_422C00(kEventJexOhm))
    {
        BirdPortalTerminator* upper = Terminator(mTerminatorId1);
        BirdPortalTerminator* lower = Terminator(mTerminatorId2);
        // Gives a sparkle on one update in eight on average. The rings further down follow the
        // frame counter instead and come at a fixed rhythm.
        if (Math_NextRandom() % 8 == 0)
        {
            u8** ppRes = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                                   kSparkleAnimResource, 1, 0);
            if (ppRes)
            {
                if (lower)
                {
                    const FixedPoint y = FP_Add(lower->mPosY, FP_Multiply(FP(10), mSpriteScale));
                    if (Particle* sparkle =
                            MakeParticle(AnimId::BirdPortal_Sparkle_658, ppRes, lower->mPosX, y, mSpriteScale))
                    {
                        sparkle->SetType(kSparkleType);
                        // On odd frames the animation runs backwards, so it has to be set to its
                        // end first. The sparkles then do not all move the same way.
                        if (sGnFrame_5C1B84 % 2)
                        {
                            sparkle->mAnimation.mAnimFlags |= AnimationBase::eBit19_LoopBackwards;
                            sparkle->mAnimation.SetFrame_409D50(
                                static_cast<s16>(sparkle->mAnimation.Get_Frame_Count_40AC70()));
                        }
                    }
                }
                if (direction == CameraPos::eCamCurrent_0)
                {
                    SFX_Play_46FBA0(kSfxSparkle, 50, 2400, mSpriteScale);
                }
                // Reached whenever the lookup succeeded, even if the lower end is gone or no
                // particle could be made, so each lookup is matched by one release.
                ResourceManager::FreeResource_49C330(ppRes);
            }
        }

        if (sGnFrame_5C1B84 % 8 == 0)
        {
            for (BirdPortalTerminator* end : {upper, lower})
            {
                if (end)
                {
                    AbilityRing::Factory_482F80(end->mPosX, end->mPosY, RingTypes::ePortal_6, mSpriteScale);
                }
            }
        }
    }
    else
    {
        // The call either starts the granting of the power or picks the collapse, and leaves the
        // state alone when there is no hero. Unless the power is being granted, the result is
        // replaced below by a 30-frame fade, so a broken-off chant lets the portal fade instead of
        // snapping shut with flashes.
        vGiveVortaal_499680(0);
        if (mState != GetVortaalDoves_7)
        {
            mState = FadeoutTerminators_22;
            mTimer = static_cast<s32>(sGnFrame_5C1B84) + 30;
        }
    }
}

// Sends doves from the portal to the hero one at a time, 4 to 12 frames apart. At kDoveCount the
// whirlwind is set spinning, one more dove follows, and the next update moves on to the grant with
// a wait of 20 frames.
void BirdPortal::StepGetVortaalDoves()
{
    KillTerminators_499220();
    const s32 frame = static_cast<s32>(sGnFrame_5C1B84);
    if (mDovesSent >= kDoveCount + 1)
    {
        mState = GrantVortaal_9;
        mTimer = frame + 20;
        return;
    }
    if (frame < mTimer)
    {
        return;
    }

    // The doves emerge 16 scaled units to the side given by mEnterSide: right for 1, left
    // otherwise. At half size that is 8 pixels, with a vertical spread of 16 either way instead of
    // 32.
    const s32 side = FP_GetExponent(FP_Multiply(FP(mEnterSide == 1 ? 16 : -16), mSpriteScale));
    const s16 spread = static_cast<s16>(FP_GetExponent(FP_Multiply(FP(32), mSpriteScale)));
    mTimer = frame + Math_RandomRange_496AB0(4, 12);

    Jex* hero = sActiveHero_5C1B68;
    const FlatAnimRecord rec = AnimRec_Mivo(AnimId::Dove_Flying_754);
    if (Dove* dove = mivo_new<Dove>())
    {
        const FixedPoint y = FP_Add(mYPos, FP(Math_RandomRange_496AB0(static_cast<s16>(-spread), spread)));
        dove->ctor_41F660(rec.mFrameTableOffset, rec.mMaxW, static_cast<s16>(rec.mMaxH), rec.mResourceId,
                          FP_Add(mXPos, FP(side)), y, mSpriteScale);
        SFX_Play_46FA90(kSfxDove, 70, mSpriteScale);
        if (hero)
        {
            dove->AsJoin_41F940(hero->mPosX, FP_Add(hero->mPosY, FP(Math_RandomRange_496AB0(-36, 4))));
        }
    }
    // Counted even if no dove could be allocated; otherwise a shortage of memory would hold the
    // portal in this state.
    mDovesSent++;

    // The equality makes this happen for a single dove. The whirlwind is missing if it could not
    // be created, and the dynamic_cast then yields null and is skipped.
    if (mDovesSent == kDoveCount)
    {
        auto* whirlWind = dynamic_cast<OrbWhirlWind*>(FindObject(mOrbWhirlWindId));
        if (whirlWind && hero)
        {
            whirlWind->ToSpin_4E3FD0(hero->mPosX,
                                     FP_Subtract(hero->mPosY, FP_Multiply(FP(38), hero->mSpriteScale)),
                                     hero->mSpriteScale, hero);
        }
        // The id is dropped without killing the object: the whirlwind carries on without the
        // portal.
        mOrbWhirlWindId = -1;
    }
}

void BirdPortal::StepGrantVortaal()
{
    const s32 frame = static_cast<s32>(sGnFrame_5C1B84);
    if (frame < mTimer)
    {
        return;
    }
    // Set before the hero is looked up, so the portal closes even if there is nobody to receive
    // the power.
    mState = CollapseTerminators_10;
    Jex* hero = Hero();
    if (!hero)
    {
        return;
    }
    hero->Get_Vortaal_Resources_45AA20();
    // Stored as the frame on which the power ends, not as a duration. Granted at frame 1000 it
    // ends at 33000, and a second grant replaces the old end instead of adding to it.
    hero->mPowerExpiryFrame = frame + kVortaalPowerFrames;
    hero->mHasVortaalPower = 1;
    hero->mHasInvisibilityPower = 0;
    // Ends the chant that vGiveVortaal_499680 switched to state 1, but only if the hero is still
    // in that motion.
    if (hero->mCurrentMotion == kChantMotion)
    {
        hero->ChangeChantState_45BB90(0);
    }
}

// Reverses the opening at the same speed. Ends opened by 13 steps are 91 units apart at full size
// and close by 7 per update, so the thirteenth update finds them level and the closing flash
// follows.
void BirdPortal::StepCollapseTerminators()
{
    KillTerminators_499220();
    BirdPortalTerminator* upper = Terminator(mTerminatorId1);
    BirdPortalTerminator* lower = Terminator(mTerminatorId2);
    const FixedPoint step = Scaled(mSpriteScale, FP_FromDouble(3.5));
    if (upper)
    {
        FP_AddAssign(upper->mPosY, step);
    }
    if (lower)
    {
        FP_SubtractAssign(lower->mPosY, step);
    }
    // Ends that are gone have met.
    if (upper && lower && FP_GetExponent(upper->mPosY) < FP_GetExponent(lower->mPosY))
    {
        return;
    }

    const FlatAnimRecord rec = AnimRec_Mivo(AnimId::BirdPortal_Flash_659);
    if (u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId))
    {
        // The flash appears where the ends met. Without a lower end the portal's own centre serves
        // instead.
        const FixedPoint x = lower ? lower->mPosX : mXPos;
        const FixedPoint y = lower ? lower->mPosY : mYPos;
        MakeParticle(AnimId::BirdPortal_Flash_659, ppRes, x, y, mSpriteScale);
    }
    mState = StopSound_11;
    mTimer = static_cast<s32>(sGnFrame_5C1B84) + 5;
    KillObject(mTerminatorId1);
    KillObject(mTerminatorId2);
    SFX_Play_46FBA0(kSfxClose, 100, -1800, mSpriteScale);
}

void BirdPortal::CreateDovesAndVortaalNumber_497B50()
{
    const FlatAnimRecord rec = AnimRec_Mivo(AnimId::Dove_Flying_754);
    const FixedPoint circleY = FP_Add(mYPos, FP_Multiply(FP(30), mSpriteScale));
    for (s32 i = 0; i < kDoveCount; ++i)
    {
        // Written before the allocation, so a dove that could not be made leaves a valid "no
        // object" entry that the later loops skip.
        mDoveIds[i] = -1;
        Dove* dove = mivo_new<Dove>();
        if (!dove)
        {
            continue;
        }
        dove->ctor_41F660(rec.mFrameTableOffset, rec.mMaxW, static_cast<s16>(rec.mMaxH), rec.mResourceId, mXPos,
                          mYPos, mSpriteScale);
        mDoveIds[i] = dove->mObjectId;
        mDovesExist = 1;
        // The angle is a byte with 256 steps to the circle: the doves start at 0, 42, 84 and so
        // on, and six of them would span 252, nearly a full turn.
        const u8 angle = static_cast<u8>(i * 42);
        if (mPortalType == PortalType::Jex_0)
        {
            dove->AsAlmostACircle_41FA20(mXPos, circleY, angle);
        }
        else
        {
            dove->AsACircle_41F980(mXPos, circleY, angle);
        }
        dove->mSpriteScale = mSpriteScale;
    }

    // Only this type depends on a number of workers, so only it shows a counter. After a restore
    // the number has already been reduced by the time this runs, and the counter starts from what
    // is still needed.
    if (mPortalType == PortalType::Vortaal_2)
    {
        const s16 layer = FP_Equal(mSpriteScale, FP_FromDouble(0.5)) ? kCounterLayerHalf : kCounterLayerFull;
        if (auto* counter = mivo_new<ThrowableTotalIndicator>())
        {
            counter->ctor_431CB0(mXPos, FP_Add(mYPos, FP(10)), static_cast<Layer>(layer), mSpriteScale,
                                 mWorkersNeeded, 0);
            mCounterId = counter->mObjectId;
        }
    }
}

// Both ends start at the same point, the portal's centre, and separate only when
// MoveTerminatorsApart runs. An end that cannot be allocated leaves its id at -1.
void BirdPortal::CreateTerminators_497D10()
{
    for (s32* id : {&mTerminatorId1, &mTerminatorId2})
    {
        *id = -1;
        if (auto* end = mivo_new<BirdPortalTerminator>())
        {
            end->ctor_497960(mXPos, mYPos, mSpriteScale, mPortalType);
            *id = end->mObjectId;
        }
    }
}

// Removes sparkles, not the two ends. It goes by type alone through the list of all objects, so
// the sparkles of any other portal are marked dead as well.
void BirdPortal::KillTerminators_499220()
{
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            break;
        }
        if (obj->Type() == kSparkleType)
        {
            obj->mFlags.Set(kDead);
        }
    }
}

// The first portal in the object list announces itself as the open one and any later portal uses
// the other event, so listeners can tell two portals apart. With portals A and B in that order, A
// sends kEventPortalOpen and B sends kEventOtherPortalOpen.
s32 BirdPortal::GetEvent_499A70()
{
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            break;
        }
        if (obj->Type() == MivoTypes::eBirdPortal_99)
        {
            return obj == this ? kEventPortalOpen : kEventOtherPortalOpen;
        }
    }
    return kEventPortalOpen;
}

// A creature counts only on the same path, at the same scale and close by. Sideways the limit is
// 75 scaled units, rounded down to 37 at half size; vertically it is 30 from the floor at either
// size.
s16 BirdPortal::IsScaredAway_4992A0()
{
    if (!gBaseZaduzGameObjects_5C1B7C)
    {
        return 0;
    }
    const FixedPoint reach = FP_Floor(FP_Multiply(FP(75), mSpriteScale));
    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); i++)
    {
        BaseGameObject* obj = gBaseZaduzGameObjects_5C1B7C->ItemAt(i);
        if (!obj)
        {
            break;
        }
        bool scares = false;
        for (u16 type : kScaringTypes)
        {
            scares = scares || obj->mTypeId == type;
        }
        if (!scares)
        {
            continue;
        }
        // The cast happens only after the type has matched, so a type added to kScaringTypes must
        // derive from this class.
        auto* living = static_cast<BaseAnimatedWithPhysicsGameObject*>(obj);
        if (living->mPathId == mCurrentPath && FP_Less(FP_Abs(FP_Subtract(living->mPosX, mXPos)), reach) &&
            FP_Less(FP_Abs(FP_Subtract(living->mPosY, mHitY)), FP(30)) &&
            FP_Equal(living->mSpriteScale, mSpriteScale))
        {
            return 1;
        }
    }
    return 0;
}

// Before the doves gather, and once the hero has come out, any screen change ends the portal. In
// between it survives camera changes within its own path, and a surviving portal loses only its
// looping sound, which vUpdate_498280 starts again where the state calls for it.
void BirdPortal::vScreenChanged_499B50()
{
    bool dies = false;
    if (mState <= IdleDoves_1 || mState >= KillPortalClipper_21)
    {
        dies = true;
    }
    else if (gMap_5C3030.nextLevel != mCurrentLevel || gMap_5C3030.nextPath != mCurrentPath)
    {
        // The portal the hero is inside goes with him to its exit.
        dies = !(mState == JexInsidePortal_16 && mPortalType == PortalType::Jex_0 &&
                 gMap_5C3030.nextLevel == mExitLevel && gMap_5C3030.nextPath == mExitPath);
    }

    if (dies)
    {
        mFlags.Set(kDead);
        // Done at once instead of being left to the destructor, so the ends and clippers are
        // marked dead in the same call as the portal.
        KillTerminatorsAndClippers();
    }
    else
    {
        StopLoopingSound();
    }
}

void BirdPortal::vStopAudio_499260()
{
    StopLoopingSound();
}

// Saves little more than the state and a reference to the map record, since the rest can be read
// from that record again. Workers are stored as the number already rescued: if the record asks for
// 5 and 3 are still needed, 2 is written.
s32 BirdPortal::vGetSaveState_499F50(u8* pBuffer)
{
    s16 recordNeeds = 0;
    if (sPath_dword_BB47C0)
    {
        const Path_TLV* tlv = sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(static_cast<u32>(mRecord));
        if (tlv && tlv->mTlvType == TlvTypes::BirdPortal_28)
        {
            recordNeeds = ReadRecordField<s16>(tlv, BirdPortalRecord::kWorkersNeeded);
        }
    }
    BirdPortal_State state = {};
    state.mType = static_cast<s16>(MivoTypes::eBirdPortal_99);
    state.mState = static_cast<u8>(mState);
    state.mRescued = static_cast<u8>(recordNeeds - mWorkersNeeded);
    state.mTlvInfo = static_cast<u32>(mRecord);
    std::memcpy(pBuffer, &state, sizeof(state));
    return static_cast<s32>(sizeof(BirdPortal_State));
}

// Rebuilds the portal from its map record and then sets one of three starting points: circling
// doves, fully open, or about to grant the power. A portal saved while its ends were growing comes
// back open, and one saved while flashing shut starts over with doves. Every return gives the full
// record size, even when no portal is made.
s32 BirdPortal::CreateFromSaveState_499C90(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    BirdPortal_State state = {};
    state.mType = in.S16();
    state.mState = in.U8();
    state.mRescued = in.U8();
    state.mTlvInfo = in.U32();
    if (!in.Ok())
    {
        Sys_FatalError(("Bird portal save record: " + std::to_string(bytesLeft) + " bytes are left, it needs " +
                        std::to_string(sizeof(BirdPortal_State)))
                           .c_str());
    }
    Path_TLV* tlv = Quicksave_RecordFromReference(state.mTlvInfo, TlvTypes::BirdPortal_28, "Bird portal",
                                                  "record reference (offset 4)");
    if (!tlv)
    {
        return static_cast<s32>(sizeof(BirdPortal_State));
    }
    if (state.mState == Unused_8)
    {
        Sys_FatalError("PortalStates::Unused_8 never expected to be used");
    }

    // Read before loading: a load may compact the heap and move the record.
    const bool destroyerPortal =
        ReadRecordField<s16>(tlv, BirdPortalRecord::kPortalType) == static_cast<s16>(PortalType::Vortaal_2);
    bool loaded = false;
    // The files are loaded before the portal is built, because its constructor and its later
    // states expect these animations to be available.
    if (!AnimLoaded(kSparkleAnimResource))
    {
        ResourceManager::LoadResourceFile_49C170(FactoryFileName(FactoryFile::Portal), nullptr);
        loaded = true;
    }
    if (destroyerPortal)
    {
        if (!AnimLoaded(kSplineAnimResource))
        {
            ResourceManager::LoadResourceFile_49C170(FactoryFileName(FactoryFile::Spline), nullptr);
            loaded = true;
        }
        if (!AnimLoaded(kDestroyerPortalAnimResource))
        {
            ResourceManager::LoadResourceFile_49C170(FactoryFileName(FactoryFile::DestroyerPortal), nullptr);
            loaded = true;
        }
    }
    if (loaded)
    {
        tlv = sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(state.mTlvInfo);
        if (!tlv)
        {
            return static_cast<s32>(sizeof(BirdPortal_State));
        }
    }

    auto* portal = mivo_new<BirdPortal>();
    if (!portal)
    {
        return static_cast<s32>(sizeof(BirdPortal_State));
    }
    portal->ctor_497E00(tlv, static_cast<s32>(state.mTlvInfo));
    portal->SetUpdateDelay(1);
    // Must happen before the first update, which hands this number to the counter.
    portal->mWorkersNeeded = static_cast<s16>(portal->mWorkersNeeded - state.mRescued);

    const s32 frame = static_cast<s32>(sGnFrame_5C1B84);
    switch (state.mState)
    {
        case JoinDovesInCenter_2:
        case KillDoves_3:
        case GrowTerminators_4:
        case ExpandTerminators_5:
        case PortalOpen_6:
        case GetVortaalDoves_7:
        case GrantVortaal_9:
            // The doves are skipped and the ends are placed directly at their open distance, as if
            // the opening had already been played.
            portal->CreateTerminators_497D10();
            portal->MoveTerminatorsApart(FP_Multiply(FP(45), portal->mSpriteScale));
            // The flight of the doves is not resumed. The power is granted after a fresh wait of
            // 20 frames, whichever of the two states was saved.
            if (state.mState == GetVortaalDoves_7 || state.mState == GrantVortaal_9)
            {
                portal->mState = GrantVortaal_9;
                portal->mTimer = frame + 20;
            }
            else
            {
                portal->mState = PortalOpen_6;
            }
            break;
        default:
            portal->mState = CreateDoves_0;
            break;
    }
    return static_cast<s32>(sizeof(BirdPortal_State));
}

// Makes the pair of clippers that hide the hero as he passes through. It can be called repeatedly:
// with a pair in place it reports success and creates nothing. With bOnlyWhenOpen set it refuses
// until the portal is fully open.
s16 BirdPortal::vPortalClipper_499430(s16 bOnlyWhenOpen)
{
    if (bOnlyWhenOpen && mState != PortalOpen_6)
    {
        return 0;
    }
    if (mScreenClipperId1 != -1)
    {
        return 1;
    }

    const FixedPoint cameraX = pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset
                                   ? pScreenManager_5BB5F4->mCameraOffset->x
                                   : gMap_5C3030.cameraWorldX;
    const s16 sx = ScaleX_PsxToPc16(static_cast<s16>(FP_GetExponent(FP_Subtract(mXPos, cameraX))), 11);
    const bool full = FullSize(mSpriteScale);

    // The first clipper covers one side of the portal line: the left for enter side 1, the right
    // otherwise. With the portal at screen x 400 that is 0 to 400 or 400 to 640, over the full
    // height.
    const PSX_Point top = mEnterSide == 1 ? PSX_Point{0, 0} : PSX_Point{sx, 0};
    const PSX_Point bottom = mEnterSide == 1 ? PSX_Point{sx, kScreenHeight} : PSX_Point{kScreenWidth, kScreenHeight};
    if (auto* behind = mivo_new<ScreenClipper>())
    {
        behind->ctor_416D60(top, bottom, static_cast<Layer>(full ? kClipperLayerFull : kClipperLayerHalf));
        mScreenClipperId1 = behind->mObjectId;
    }
    // This one spans the whole screen on the layer just above the entering hero, so what is drawn
    // above him is not cut off at the portal line.
    if (auto* cover = mivo_new<ScreenClipper>())
    {
        cover->ctor_416D60(PSX_Point{0, 0}, PSX_Point{kScreenWidth, kScreenHeight},
                           static_cast<Layer>(full ? kCoverClipperLayerFull : kCoverClipperLayerHalf));
        mScreenClipperId2 = cover->mObjectId;
    }
    return 1;
}

void BirdPortal::vKillPortalClipper_499610()
{
    BaseGameObject* first = FindObject(mScreenClipperId1);
    BaseGameObject* second = FindObject(mScreenClipperId2);
    // Clearing the ids allows vPortalClipper_499430 to make a new pair, since it takes a first id
    // other than -1 to mean that one exists.
    mScreenClipperId1 = -1;
    mScreenClipperId2 = -1;
    if (first)
    {
        first->mFlags.Set(kDead);
        if (second)
        {
            second->mFlags.Set(kDead);
        }
    }
}

// The number may fall below zero when more are saved than needed, which is why the test in
// vGiveVortaal_499680 is "zero or less".
void BirdPortal::vQelSaved_499A50()
{
    mWorkersNeeded--;
}

// True only when fully open; the growing and widening ends before that do not count.
s32 BirdPortal::vActivePortal_499830()
{
    return mState == PortalOpen_6;
}

// Closes the portal or begins the grant, which needs the right type and no workers left to save.
// Without a hero nothing changes, not even the state, so callers cannot assume that the portal has
// left PortalOpen_6.
void BirdPortal::vGiveVortaal_499680(s16 bPlaySound)
{
    Jex* hero = Hero();
    if (!hero)
    {
        return;
    }
    const bool chanting = hero->mCurrentMotion == kChantMotion;
    if (mPortalType == PortalType::Vortaal_2 && mWorkersNeeded <= 0)
    {
        SND_SEQ_Play_4CAB10(kSeqVortaalGranted, 1, 127, 127);
        mState = GetVortaalDoves_7;
        // Delays the first dove by 12 frames. The count of doves sent has to be reset with it,
        // because the constructor does not set it and StepGetVortaalDoves ends by it.
        mTimer = static_cast<s32>(sGnFrame_5C1B84) + 12;
        mDovesSent = 0;
        if (auto* whirlWind = mivo_new<OrbWhirlWind>())
        {
            whirlWind->ctor_4E3C90(hero->mPosX, FP_Subtract(hero->mPosY, FP_Multiply(FP(38), hero->mSpriteScale)),
                                   hero->mSpriteScale, 0);
            mOrbWhirlWindId = whirlWind->mObjectId;
        }
        if (chanting)
        {
            hero->ChangeChantState_45BB90(1);
        }
    }
    else
    {
        mState = CollapseTerminators_10;
        if (mPortalType != PortalType::Jex_0 && chanting)
        {
            hero->ChangeChantState_45BB90(0);
        }
    }
    if (bPlaySound)
    {
        SFX_Play_46FBA0(kSfxClose, 70, -1600, mSpriteScale);
    }
}

s32 BirdPortal::vJexInsidePortal_499850()
{
    return mState == JexInsidePortal_16;
}

// Moves this same portal object to the exit record of the camera now shown, then starts the exit
// states. The map change must be complete before the call, because level, path and record are all
// taken from the current map.
void BirdPortal::vExitPortal_499870()
{
    mCurrentLevel = gMap_5C3030.currentLevel;
    mCurrentPath = gMap_5C3030.currentPath;

    Path_TLV* exit =
        sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::PortalExit_29, 0)
                           : nullptr;
    // Only the remembered level and path have changed at this point; position, scale and state
    // stay as they were, and the exit sequence does not start.
    if (!exit)
    {
        LOG_WARNING("Bird portal exit object not found!");
        return;
    }

    const s16 x1 = exit->mTopLeft.x;
    const s16 y1 = exit->mTopLeft.y;
    const s16 x2 = exit->mBottomRight.x;
    const s16 y2 = exit->mBottomRight.y;
    const s16 enterSide = ReadRecordField<s16>(exit, BirdPortalExitRecord::kEnterSide);
    const bool halfSize = ReadRecordField<s16>(exit, BirdPortalExitRecord::kScale) == 1;

    PathLine* line = nullptr;
    FixedPoint hitX = FP(x1);
    FixedPoint hitY = FP(y2);
    // Without a floor under it the exit's bottom edge is the floor.
    if (!sCollisions_DArray_5C1128 ||
        !sCollisions_DArray_5C1128->Raycast_417A60(FP(x1), FP(y1), FP(x2), FP(y2), &line, &hitX, &hitY, 0xFFFFFFFFu))
    {
        hitX = FP(x1);
        hitY = FP(y2);
    }
    mExitX = hitX;
    mExitY = hitY;
    mExitX = FP((x1 + x2) / 2);
    mXPos = mExitX;
    mYPos = FP_Subtract(mExitY, FP(55));
    mEnterSide = enterSide;

    Jex* hero = Hero();
    mSpriteScale = halfSize ? FP_FromDouble(0.5) : FP(1);
    if (hero)
    {
        // The hero takes on the exit's size, which may differ from that of the entrance, and is
        // placed on the layer between the clippers until KillPortalClipper_21 restores the normal
        // one.
        hero->mAnimation.mRenderLayer = halfSize ? kHeroLayerEnteringHalf : kHeroLayerEnteringFull;
        hero->mScale = halfSize ? 0 : 1;
        hero->mSpriteScale = mSpriteScale;
        hero->mLevelId = gMap_5C3030.currentLevel;
        hero->mPathId = gMap_5C3030.currentPath;
    }
    mState = PortalExit_SetPosition_17;
}

s32 BirdPortal::vPortalExit_JexExitting_499A00()
{
    return mState == JexExiting_20;
}

// Lets the portal leave its wait at JexExiting_20. State and timer are set together, as the next
// state removes the clippers only when the timer has passed.
void BirdPortal::vIncreaseTimerAndKillPortalClipper_499A20()
{
    mState = kStateKillPortalClipper;
    mTimer = static_cast<s32>(sGnFrame_5C1B84) + kExitToClipperFrames;
}

// Hands over the destination read from the record. The movie number is written only when it is
// above zero, so without a movie the caller's value stays as it was; the effect is written in both
// cases.
void BirdPortal::vGetMapChange_499AE0(LevelIds* pLevel, u16* pPath, u16* pCamera, CameraSwapEffects* pEffect,
                                      u16* pMovieId)
{
    *pLevel = static_cast<LevelIds>(mExitLevel);
    *pPath = static_cast<u16>(mExitPath);
    *pCamera = static_cast<u16>(mExitCamera);
    if (mMovieId > 0)
    {
        *pMovieId = static_cast<u16>(mMovieId);
        *pEffect = CameraSwapEffects::ePlay1FMV_5;
    }
    else
    {
        *pEffect = CameraSwapEffects::eInstantChange_0;
    }
}
