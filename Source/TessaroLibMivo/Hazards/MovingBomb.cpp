/*
 * Runs a bomb as a state machine that vUpdate advances: a wait for a switch or an alarm, a loop of
 * rolling, braking, standing and leaving a stopper, then a fuse and the explosion. The order of
 * the states matters, because contact is tested only below eFuse_6 and the destructor treats
 * anything above eLeavingStopper_5 as spent. Contact and thrown items light the fuse through
 * BlowUp_470070, while the blasts that vTakeDamage_470990 recognises explode the bomb at once. All
 * bombs share one rolling sound, owned through gMovingBomb_5C300C.
 */
#include "Hazards/MovingBomb.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Explosion.hpp"
#include "Effects/Gibs.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/PlatformBase.hpp"
#include "Psx/Primitives.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

MovingBomb* gMovingBomb_5C300C = nullptr;

namespace {

// The stoppers' records; the factory builds nothing for them.
constexpr TlvTypes kStopperKind = TlvTypes::Null_53;

constexpr s16 kFullScaleLayer = 35;
constexpr s16 kHalfScaleLayer = 16;

const TintEntry kTintTable[] = {{6, 97, 97, 97}, {-1, 127, 127, 127}};

constexpr u16 kDisableJexBlow = 0x1;
constexpr s32 kJexBlowResourceId = 25;
constexpr s32 kExplosionResourceId = 301;
constexpr s32 kMetalResourceId = 365;
constexpr s32 kPalettes[] = {25, 576};

// The track is found this far right and down of the record's corner.
constexpr s32 kTrackSearch = 24;
constexpr u32 kTrackLineMask = 0x100;

constexpr SoundEffect kSfxBlast = static_cast<SoundEffect>(2);
constexpr s16 kBlastVolume = 100;
constexpr SoundEffect kSfxRolling = static_cast<SoundEffect>(48);
constexpr s16 kRollingVolume = 80;
constexpr s16 kStoppedVolume = 55;
constexpr s16 kFarRollingVolume = 12;
constexpr s32 kHearingDistance = 700;

constexpr s32 kGoneFrames = 4;
constexpr s32 kGibsFallSpeed = 5;

// The controlled character keeps a bomb that keeps near through camera changes within these.
constexpr s32 kKeepNearX = 750;
constexpr s32 kKeepNearY = 520;

// Half a pixel a frame at full size.
FixedPoint SpeedStep(FixedPoint scale)
{
    // At a sprite scale of 0.5 the step is 0.25, so a half-size bomb gains and loses speed at half
    // the rate.
    return FP_Multiply(FP_FromDouble(0.5), scale);
}

} // namespace

void MovingBomb::ctor_46FD40(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 topSpeed = ReadRecordField<u16>(pTlv, MovingBombRecord::kTopSpeed);
    const u16 switchId = ReadRecordField<u16>(pTlv, MovingBombRecord::kSwitchId);
    const u16 startMode = ReadRecordField<u16>(pTlv, MovingBombRecord::kStartMode);
    const u16 scale = ReadRecordField<u16>(pTlv, MovingBombRecord::kScale);
    const u16 disabled = ReadRecordField<u16>(pTlv, MovingBombRecord::kDisabledResources);
    const u16 startSpeed = ReadRecordField<u16>(pTlv, MovingBombRecord::kStartSpeed);
    const u16 keepNear = ReadRecordField<u16>(pTlv, MovingBombRecord::kKeepNear);

    ctor_408240(0);
    mFlags.Set(kHitByThrowables);
    SetType(MivoTypes::eTimedMine_10);

    const FlatAnimRecord rec = AnimRec_Mivo(kAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
    mAnimation.mBlendMode = 0;

    mState = eWaitingForSwitch_1;
    if (scale == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mAnimation.mRenderLayer = kHalfScaleLayer;
        mScale = 0;
    }
    else if (scale == 0)
    {
        mSpriteScale = FP_FromInteger(1);
        mAnimation.mRenderLayer = kFullScaleLayer;
        mScale = 1;
    }

    mPosX = FP_FromInteger(pTlv->mTopLeft.x);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);
    // The record counts in 1/256 pixel and the raw fixed-point value in 1/65536, hence the factor
    // of 256: a record value of 512 becomes 0x20000, two pixels a frame. Widening to s32 first
    // leaves room for the largest u16.
    mMaxSpeed = FP_FromRaw(static_cast<s32>(topSpeed) * 256);
    mVelocityX = FP_FromRaw(static_cast<s32>(startSpeed) * 256);
    mSwitchId = switchId;
    mTimer = sGnFrame_5C1B84;
    mTlvInfo = tlvInfo;
    mMinStopTime = 0;
    mMaxStopTime = 0;
    mKeepNear = keepNear;
    mSoundChannels = 0;

    // Hiding only stops the drawing. The contact test in vUpdate_4701E0 covers this state too, so
    // a hidden bomb can still be set off.
    if (startMode == 1)
    {
        mState = eWaitingForAlarm_0;
        mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    }

    SetTint_425600(kTintTable, static_cast<LevelIds>(gMap_5C3030.currentLevel));
    mDisabledResources = disabled;
    // The bit switches a resource off, so a clear bit means load it. The resources below are added
    // whatever the record says.
    if (!(mDisabledResources & kDisableJexBlow))
    {
        Add_Resource_4DC130(ResourceManager::Resource_Anim, kJexBlowResourceId);
    }
    Add_Resource_4DC130(ResourceManager::Resource_Anim, kExplosionResourceId);
    Add_Resource_4DC130(ResourceManager::Resource_Anim, kMetalResourceId);
    for (const s32 palette : kPalettes)
    {
        Add_Resource_4DC130(ResourceManager::Resource_Palt, palette);
    }

    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    // The ray runs diagonally, for example from a corner at (100, 200) to (124, 224), and on a hit
    // the bomb snaps onto the track. On a miss it stays at the corner, and FollowLine_470950 moves
    // it only if it has a line.
    if (RaycastCurrentPath(mPosX, mPosY, FP_Add(mPosX, FP_FromInteger(kTrackSearch)),
                           FP_Add(mPosY, FP_FromInteger(kTrackSearch)), &line, &hitX, &hitY, kTrackLineMask) == 1)
    {
        mPosX = hitX;
        mPosY = hitY;
        mCollisionLine = line;
    }

    AddShadow();
}

void MovingBomb::dtor_4700C0()
{
    // The cast passes a null lookup on as null, so the count is given back only while the id still
    // leads to a platform.
    if (auto* platform = dynamic_cast<PlatformBase*>(sObjectIds_5C1B70.Find_449CF0(mPlatformId)))
    {
        platform->vRemoveCount(this);
        mPlatformId = -1;
    }
    // Only a bomb that went off stays gone.
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, mState > eLeavingStopper_5 ? 1 : 0);
    // Only the owner may stop the shared sound. Clearing the pointer lets another bomb claim it;
    // left set, it would dangle and keep every other bomb silent.
    if (gMovingBomb_5C300C == this)
    {
        if (mSoundChannels)
        {
            SND_Stop_Channels_Mask_4CA810(mSoundChannels);
            mSoundChannels = 0;
        }
        gMovingBomb_5C300C = nullptr;
    }
}

void MovingBomb::BlowUp_470070()
{
    mFlags.Clear(kHitByThrowables);
    mState = eFuse_6;
    mVelocityY = FP_FromInteger(0);
    // A fuse lit at frame 100 is due at 101, so when vUpdate_4701E0 lights it, the eFuse_6 case
    // later in that same update does not explode the bomb yet.
    mTimer = sGnFrame_5C1B84 + 1;
    SFX_Play_46FA90(kSfxBlast, kBlastVolume, mSpriteScale);
}

void MovingBomb::FollowLine_470950()
{
    if (mCollisionLine)
    {
        // The call moves the position through the pointers and returns the line to use next time.
        // If that is null, the check above ends the movement.
        mCollisionLine = mCollisionLine->MoveOnLine_418260(&mPosX, &mPosY, mVelocityX);
    }
}

s16 MovingBomb::HitObject_470830()
{
    PSX_RECT own{};
    vGetBoundingRect(&own, 1);
    const DynamicArrayT<BaseGameObject>* living = gBaseZaduzGameObjects_5C1B7C;
    for (s32 i = 0; living && i < living->Size(); ++i)
    {
        BaseGameObject* obj = living->ItemAt(i);
        // An empty slot ends the scan instead of being skipped, so entries behind a gap would not
        // be seen.
        if (!obj)
        {
            break;
        }
        if (obj == this)
        {
            continue;
        }
        auto* other = static_cast<BaseZaduzGameObject*>(obj);
        if (!(other->mLivingFlags & kCanSetOffExplosives) || !FP_Greater(other->mHealth, FP_FromInteger(0)))
        {
            continue;
        }
        PSX_RECT theirs{};
        other->vGetBoundingRect(&theirs, 1);
        // Overlap on its own is not enough: things on the other plane or on another path can share
        // the same coordinates, so scale and path have to match as well.
        if (BoundingRectsOverlap(own, theirs) && FP_Equal(other->mSpriteScale, mSpriteScale) &&
            other->mPathId == mPathId)
        {
            return 1;
        }
    }
    return 0;
}

void MovingBomb::Accelerate()
{
    // The limit is tested before the step, so the speed can end slightly above it: with a maximum
    // of 2.25 at full size, 2.0 becomes 2.5 and then stays there.
    if (FP_Less(mVelocityX, mMaxSpeed))
    {
        mVelocityX = FP_Add(mVelocityX, SpeedStep(mSpriteScale));
    }
}

Path_TLV* MovingBomb::StopperHere() const
{
    if (!sPath_dword_BB47C0)
    {
        return nullptr;
    }
    const s16 x = static_cast<s16>(FP_GetExponent(mPosX));
    const s16 y = static_cast<s16>(FP_GetExponent(mPosY));
    // Both corners of the search box are the same point, so a stopper counts only while the bomb's
    // own position lies in it, not when its sprite merely touches it.
    return sPath_dword_BB47C0->TLV_Get_At_4DB4B0(x, y, x, y, kStopperKind);
}

void MovingBomb::Hide()
{
    mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
}

void MovingBomb::Explode()
{
    // With the health at zero, vTakeDamage_470990 turns away later blows, so a blast that reaches
    // the bomb now cannot explode it a second time.
    mHealth = FP_FromInteger(0);
    if (Explosion* explosion = mivo_new<Explosion>())
    {
        explosion->ctor_4A1200(mPosX, mPosY, mSpriteScale, 0);
    }
    if (Gibs* gibs = mivo_new<Gibs>())
    {
        gibs->ctor_40FB40(GibType::eMetal_5, mPosX, mPosY, FP_FromInteger(0), FP_FromInteger(kGibsFallSpeed),
                          mSpriteScale, 0);
    }
    mState = eGone_7;
    Hide();
    // The bomb stays in the game, hidden, until this frame: one that explodes at frame 200 is
    // marked dead by the first update at 204 or later.
    mTimer = sGnFrame_5C1B84 + kGoneFrames;
}

void MovingBomb::PlayRollingSound()
{
    // Whoever holds the pointer keeps it until destroyed, so a nearer bomb does not take the sound
    // over.
    if (gMovingBomb_5C300C && gMovingBomb_5C300C != this)
    {
        return;
    }
    const s16 frame = mAnimation.mCurrentFrame;
    // The sound starts afresh only on these two animation frames. On the others the bomb just
    // claims ownership, which can happen before it has played anything.
    if (frame != 0 && frame != 7)
    {
        gMovingBomb_5C300C = this;
        return;
    }
    // The old channels must be stopped before the mask is overwritten, since the mask is the only
    // handle kept for stopping them.
    if (mSoundChannels)
    {
        SND_Stop_Channels_Mask_4CA810(mSoundChannels);
        mSoundChannels = 0;
    }
    const Jex* hero = sActiveHero_5C1B68;
    // Leaving here skips the claim at the end, so a bomb that does not own the sound yet leaves it
    // free for another.
    if (!IsObjNearby_4253B0(FP_FromInteger(kHearingDistance), const_cast<Jex*>(hero)))
    {
        return;
    }
    const FixedPoint dy = FP_Abs(FP_Subtract(hero->mPosY, mPosY));
    // Within 700 vertically the volume is 80, or 55 while standing at a stopper. Farther off, a
    // standing bomb is silent and any other plays at 12.
    if (FP_LessEqual(dy, FP_FromInteger(kHearingDistance)))
    {
        const s16 volume = mState == eStopped_4 ? kStoppedVolume : kRollingVolume;
        mSoundChannels = static_cast<u32>(SFX_Play_46FA90(kSfxRolling, volume, mSpriteScale));
    }
    else if (mState != eStopped_4)
    {
        mSoundChannels = static_cast<u32>(SFX_Play_46FA90(kSfxRolling, kFarRollingVolume, mSpriteScale));
    }
    gMovingBomb_5C300C = this;
}

void MovingBomb::vUpdate_4701E0()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    // The state test keeps a lit or spent bomb from starting its fuse again while something still
    // touches it.
    if (mState < eFuse_6 && HitObject_470830() && !(mLivingFlags & kElectrocuted))
    {
        BlowUp_470070();
    }

    PlayRollingSound();

    const u32 now = sGnFrame_5C1B84;
    switch (mState)
    {
        case eWaitingForAlarm_0:
            if (Event_Get_422C00(kEventAlarm))
            {
                mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
                mState = eRolling_2;
            }
            break;

        case eWaitingForSwitch_1:
            if (SwitchStates_Get_466020(mSwitchId))
            {
                mState = eRolling_2;
            }
            break;

        case eRolling_2:
            Accelerate();
            FollowLine_470950();
            if (Path_TLV* stopper = StopperHere())
            {
                // The wait limits are copied now because the random wait is drawn only once
                // braking has ended.
                mPathRecord = stopper;
                mMinStopTime = ReadRecordField<u16>(stopper, MovingBombStopperRecord::kShortestWait);
                mMaxStopTime = ReadRecordField<u16>(stopper, MovingBombStopperRecord::kLongestWait);
                mState = eBraking_3;
            }
            break;

        case eBraking_3:
            mVelocityX = FP_Subtract(mVelocityX, SpeedStep(mSpriteScale));
            // Zero does not count as stopped yet. At full size a speed of 1.0 goes to 0.5, 0 and
            // then -0.5, where the state changes. FollowLine_470950 still takes that small
            // backward step, and the next start accelerates from -0.5.
            if (FP_Less(mVelocityX, FP_FromInteger(0)))
            {
                mState = eStopped_4;
                const s16 wait = Math_RandomRange_496AB0(static_cast<s16>(mMinStopTime), static_cast<s16>(mMaxStopTime));
                // With the counter at 1000 and a draw of 30, the bomb stands until frame 1030.
                mTimer = now + static_cast<u32>(static_cast<s32>(wait));
            }
            FollowLine_470950();
            break;

        case eStopped_4:
            if (now >= mTimer)
            {
                mState = eLeavingStopper_5;
            }
            break;

        case eLeavingStopper_5:
            Accelerate();
            FollowLine_470950();
            // The bomb starts off while still on the stopper, so it needs a state that ignores it.
            // Going straight back to eRolling_2 would find the same stopper and brake again.
            mPathRecord = StopperHere();
            if (!mPathRecord)
            {
                mState = eRolling_2;
            }
            break;

        case eFuse_6:
            if (now >= mTimer)
            {
                // The blast sound plays twice for a bomb set off by contact or a thrown item: once
                // when the fuse is lit and again here.
                SFX_Play_46FA90(kSfxBlast, kBlastVolume, mSpriteScale);
                Explode();
            }
            break;

        case eGone_7:
            if (now >= mTimer)
            {
                mFlags.Set(kDead);
            }
            break;

        default:
            break;
    }
}

void MovingBomb::vRender_4707D0(PrimHeader** ppOt)
{
    if (mAnimation.mAnimFlags & AnimationBase::eBit3_Render)
    {
        Render_424B90(ppOt);
    }
}

void MovingBomb::vScreenChanged_470B90()
{
    ScreenChanged_4DC0A0();
    if (!mKeepNear)
    {
        mFlags.Set(kDead);
        return;
    }
    const auto* controlled = dynamic_cast<const BaseAnimatedWithPhysicsGameObject*>(sControlledCharacter_5C1B8C);
    // Without a controlled character the bomb goes as if it were too far away. The axes are tested
    // separately, and a distance of exactly 750 across or 520 down still keeps it.
    if (!controlled || FP_Greater(FP_Abs(FP_Subtract(controlled->mPosX, mPosX)), FP_FromInteger(kKeepNearX)) ||
        FP_Greater(FP_Abs(FP_Subtract(controlled->mPosY, mPosY)), FP_FromInteger(kKeepNearY)))
    {
        mFlags.Set(kDead);
    }
}

void MovingBomb::vOnThrowableHit_470800(BaseGameObject* /*pFrom*/)
{
    if (!(mLivingFlags & kElectrocuted))
    {
        BlowUp_470070();
    }
}

s16 MovingBomb::vTakeDamage_470990(BaseGameObject* pFrom)
{
    if (mFlags.Get(kDead) || FP_LessEqual(mHealth, FP_FromInteger(0)))
    {
        return 1;
    }
    // A blow without a sender is read as eNone_0 and so ends in the default case, which leaves the
    // bomb as it was.
    switch (pFrom ? pFrom->Type() : MivoTypes::eNone_0)
    {
        case MivoTypes::eAbilityRing_104:
        case MivoTypes::eExplosion_109:
        case MivoTypes::eVortaal_121:
            Explode();
            return 0;
        case MivoTypes::eElectrocute_150:
            // It vanishes without going off.
            mState = eGone_7;
            return 0;
        default:
            return 1;
    }
}
