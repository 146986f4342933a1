/*
 * Runs a breakable lock and the orb it can release, each as a small state machine stepped once per
 * update. A punch accepted by the damage handler starts the breaking state; the update then hides
 * the sprite and moves on either to plain sparkling or through ring, flicker and grant to the
 * hero's power. Rings, flickers and orbs are held by object id and looked up again each update,
 * and a failed lookup is the signal that the effect has ended. The path record's state byte
 * carries the broken condition from one construction to the next, while the orb reports its
 * arrival only through a switch. After a load the first update has to finish the restore before
 * the states run, because the saved ring reference is not yet an object id.
 */
#include "Mechanisms/SlapLock.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/AbilityRing.hpp"
#include "Effects/OrbWhirlWind.hpp"
#include "Effects/Particle.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/PossessionFlicker.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Map/ObjectFactoryFiles.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/Door.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <cstring>
#include <string>

namespace {

constexpr s32 kAnimIdle = 826;
constexpr s32 kAnimBreaking = 827;
constexpr s32 kAnimShaking = 828;

constexpr s16 kHalfScaleLayer = 6;
constexpr s16 kFullScaleLayer = 25;

// Rings, the orb, the burst and the sparkles start this far above the lock's foot, in units of its
// scale.
constexpr s32 kCentreHeight = 40;

constexpr s32 kFirstShakeDelay = 25;
constexpr u8 kFirstShakeJitterMask = 7;
constexpr s32 kShakeDelay = 25;
constexpr s32 kRestoredBrokenDelay = 60;
constexpr s32 kRestoredSparkleDelay = 30;
constexpr s32 kSparkleDelay = 60;
constexpr s16 kSparkleJitter = 30;
constexpr s16 kSparkleXSpread = 2;
constexpr s16 kSparkleYSpread = 3;
constexpr s32 kSparkleAbove = 33;
constexpr s16 kOfferDelayMin = 1;
constexpr s16 kOfferDelayMax = 10;
constexpr s32 kOfferDelay = 55;
// The ring on an intact lock that gives the power shows every 64 frames.
constexpr u32 kOfferRingMask = 63;

constexpr s16 kJexPunchMotion = 62;

constexpr SoundEffect kSfxShake = static_cast<SoundEffect>(105);
constexpr SoundEffect kSfxBreak = static_cast<SoundEffect>(106);
constexpr SoundEffect kSfxGather = static_cast<SoundEffect>(107);
constexpr SoundEffect kSfxWhirl = static_cast<SoundEffect>(108);
constexpr s16 kWhirlVolume = 127;

constexpr u32 kBurstParticles = 15;
constexpr s16 kBurstSpeedShift = 11;

constexpr s32 kFlickerFrames = 8;
constexpr s16 kFlickerRed = 128;
constexpr s16 kFlickerGreen = 255;
constexpr s16 kFlickerBlue = 128;

// Long enough never to run out in play: the power is spent by using it.
constexpr s32 kPowerRingFrames = 200000;

constexpr s32 kGatherFrames = 70;
constexpr u32 kWhirlSoundEvery = 10;
constexpr u32 kWhirlHighSoundEvery = 20;

// Signed, so that the frame counter can be compared with and subtracted from the s32 timers
// without mixing signedness.
s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

// Gives null while the active hero pointer equals spJex_554D5C, so callers must test the result
// before they touch the hero.
Jex* Hero()
{
    return sActiveHero_5C1B68 == spJex_554D5C ? nullptr : sActiveHero_5C1B68;
}

BaseGameObject* FindById(s32 id)
{
    return sObjectIds_5C1B70.Find_449CF0(id);
}

} // namespace

// ---- The lock ---------------------------------------------------------------------------------

void SlapLock::ctor_43DC80(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 scale = ReadRecordField<s16>(pTlv, SlapLockRecord::kScale);
    // The value is dropped; the read is here so that a record too short for this field fails at
    // construction and not at the punch that first uses it. The duration and the toggle switch
    // below are read for the same reason.
    ReadRecordField<s16>(pTlv, SlapLockRecord::kTargetDoorId);
    const u16 orbSwitchId = ReadRecordField<u16>(pTlv, SlapLockRecord::kOrbSwitchId);
    const s16 hasOrb = ReadRecordField<s16>(pTlv, SlapLockRecord::kHasOrb);
    const s16 giveInvisibility = ReadRecordField<s16>(pTlv, SlapLockRecord::kGiveInvisibility);
    ReadRecordField<u16>(pTlv, SlapLockRecord::kInvisibilityDuration);
    ReadRecordField<u16>(pTlv, SlapLockRecord::kToggleSwitchId);

    ctor_408240(0);
    SetType(MivoTypes::eSlapLock_61);
    // Set before the early return below, because the destructor passes it to TLV_Reset_4DB8E0 even
    // when the animation resource was missing.
    mTlvInfo = tlvInfo;
    mRingId = -1;
    mFlickerId = -1;
    if (scale == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
    }

    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, kAnimResourceId);
    if (!ppRes)
    {
        mFlags.Clear(kDrawable);
        mFlags.Set(kDead);
        return;
    }
    const FlatAnimRecord rec = AnimRec_Mivo(kAnimIdle);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    // This tests for any non-zero scale while the sprite size above tests for exactly 1, so a
    // record with 2 draws at full size on layer 6.
    mAnimation.mRenderLayer = scale ? kHalfScaleLayer : kFullScaleLayer;

    mState = eIntact_0;
    const u8 jitter = Math_NextRandom();
    // The mask keeps the three low bits, so the wait is 25 to 32 frames: a random 171 leaves 3 and
    // gives 28. Locks built on the same frame therefore need not shake together.
    mTimer = Now() + (jitter & kFirstShakeJitterMask) + kFirstShakeDelay;

    // The lock stands at the horizontal middle of its rectangle with its foot on the bottom edge.
    // The division is on integers: edges 100 and 125 give 112.
    mHomeX = FP_FromInteger((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
    mHomeY = FP_FromInteger(pTlv->mBottomRight.y);
    mPosX = mHomeX;
    mPosY = mHomeY;

    // An orb already on its way, or already arrived, is not released again.
    mHasOrb = hasOrb;
    for (s32 i = 0; gBaseGameObject_list_BB47C4 && i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            break;
        }
        // The whirlwind keeps its switch id as s16 and the record gives u16, so the cast is needed
        // for large ids: 40000 is held as -25536 and matches only once it is cast back.
        if (obj->Type() == MivoTypes::eSlapLockWhirlWind_60 && !obj->mFlags.Get(kDead) &&
            static_cast<u16>(static_cast<SlapLockWhirlWind*>(obj)->mSwitchId) == orbSwitchId)
        {
            mHasOrb = 0;
            break;
        }
    }
    // The whirlwind sets this switch when its orb is gone, so a set switch means the delivery is
    // over even though no whirlwind is left in the list to find.
    if (SwitchStates_Get_466020(orbSwitchId))
    {
        mHasOrb = 0;
    }

    // The lock was broken before: it starts hidden, skips the breaking animation and begins to
    // sparkle after 30 frames. If it gives the power, it waits 60 frames before it first looks for
    // a hero to take it. This is the constructor's only way into eBrokenPowerWaiting_4.
    if (pTlv->mTlvState)
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        mTimer = Now() + kRestoredBrokenDelay;
        mSparkleTimer = Now() + kRestoredSparkleDelay;
        mState = giveInvisibility == 1 ? eBrokenPowerWaiting_4 : eBroken_3;
    }
}

void SlapLock::dtor_43DF00()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

// Looked up at each use and not kept in a field, since an allocation or a resource load can move
// the heap that holds the records.
Path_TLV* SlapLock::Record() const
{
    return sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(static_cast<u32>(mTlvInfo))
                              : nullptr;
}

void SlapLock::SetAnimation(s32 animId)
{
    // An animation that could not be set up has nothing to switch.
    if (mFlags.Get(kListAddFailed))
    {
        return;
    }
    mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(animId).mFrameTableOffset, nullptr);
}

// Y grows downwards, so the height is subtracted: a foot at 200 gives 160 at full scale and 180 at
// half scale.
FixedPoint SlapLock::CentreY() const
{
    return FP_Subtract(mPosY, Scaled(mSpriteScale, kCentreHeight));
}

void SlapLock::OfferRing()
{
    AbilityRing::Factory_482F80(mPosX, CentreY(), RingTypes::eInvisibilityAura_8, mSpriteScale);
}

void SlapLock::ShowRingIfOffering(s16 giveInvisibility)
{
    // The test uses the global frame counter and not a timer of the lock, so all intact locks that
    // offer the power pulse on the same frame.
    if (giveInvisibility == 1 && (sGnFrame_5C1B84 & kOfferRingMask) == 0)
    {
        OfferRing();
    }
}

// Makes one sparkle when the timer has run out and then sets the next time itself, so callers can
// simply call it on every update. The horizontal offset is centred on 1 and lies between -1 and 3;
// the vertical one lies between 30 and 36 above the foot, both in units of the lock's scale. The
// next sparkle is due 30 to 90 frames later.
void SlapLock::Sparkle()
{
    if (Now() <= mSparkleTimer)
    {
        return;
    }
    const s16 dx = Math_RandomRange_496AB0(-kSparkleXSpread, kSparkleXSpread);
    const s16 dy = Math_RandomRange_496AB0(-kSparkleYSpread, kSparkleYSpread);
    New_TintShiny_Particle_426C30(FP_Add(mPosX, Scaled(mSpriteScale, dx + 1)),
                                  FP_Add(mPosY, Scaled(mSpriteScale, dy - kSparkleAbove)), FP_FromDouble(0.3),
                                  static_cast<Layer>(mAnimation.mRenderLayer));
    const s16 jitter = Math_RandomRange_496AB0(-kSparkleJitter, kSparkleJitter);
    mSparkleTimer = Now() + jitter + kSparkleDelay;
}

void SlapLock::vUpdate_43DF90()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
        return;
    }
    Path_TLV* tlv = Record();
    if (!tlv)
    {
        // Without its record the lock knows neither its switches nor its power.
        mFlags.Set(kDead);
        return;
    }
    const u16 orbSwitchId = ReadRecordField<u16>(tlv, SlapLockRecord::kOrbSwitchId);
    const s16 giveInvisibility = ReadRecordField<s16>(tlv, SlapLockRecord::kGiveInvisibility);

    // Runs once, on the first update after a load. It cannot be done while the lock is being
    // created, because the ring it looks for may not have been rebuilt by then.
    if (mLivingFlags & kRestoredFromSave)
    {
        mLivingFlags &= static_cast<u16>(~kRestoredFromSave);
        // An orb in flight is not rebuilt by a load, so its switch is set here as if it had
        // arrived.
        if (tlv->mTlvState)
        {
            SwitchStates_Do_Operation_465F00(static_cast<s16>(orbSwitchId), SwitchOp::eSetTrue_0);
        }
        if (mRingId != -1)
        {
            // The saved identity names no object: a ring that did not come back is none.
            const s32 identity = mRingId;
            mRingId = -1;
            for (s32 i = 0; gBaseGameObject_list_BB47C4 && i < gBaseGameObject_list_BB47C4->Size(); ++i)
            {
                BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
                if (!obj)
                {
                    break;
                }
                // GiveInvisibilityPowerUp_43E910 stamps the lock's own mTlvInfo on the ring that
                // flies to the hero; that stamp is what tells it apart from the other rings in the
                // list.
                if (obj->Type() == MivoTypes::eAbilityRing_104 && obj->mTlvInfo == identity)
                {
                    mRingId = obj->mObjectId;
                    break;
                }
            }
        }
    }

    // Has to follow the restore step: before it mRingId may still hold a saved identity, the
    // lookup would not find the ring, and ePowerFlying_5 would take the flight as finished.
    const BaseGameObject* ring = FindById(mRingId);
    const BaseGameObject* flicker = FindById(mFlickerId);

    switch (mState)
    {
        case eIntact_0:
            ShowRingIfOffering(giveInvisibility);
            // Once mHasOrb is cleared the lock stays still, so the shaking shows the player that
            // an orb is inside.
            if (Now() > mTimer && mHasOrb)
            {
                SetAnimation(kAnimShaking);
                SFX_Play_46FA90(kSfxShake, 0, FP_FromInteger(1));
                mState = eShaking_1;
            }
            break;

        case eShaking_1:
            ShowRingIfOffering(giveInvisibility);
            if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
            {
                SetAnimation(kAnimIdle);
                const u8 delay = Math_NextRandom();
                // The random byte is not masked here, unlike in the constructor, so the pause is
                // 25 to 280 frames. The timer test is a strict greater-than, which puts the next
                // shake at least 26 frames away.
                mTimer = Now() + delay + kShakeDelay;
                mState = eIntact_0;
            }
            break;

        case eBreaking_2:
            if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
            {
                mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
                // Without a power to give, the sequence ends here and the sparkle timer starts
                // now. On the other branch the timer starts only after the grant, so nothing
                // sparkles while the ring is flying.
                if (giveInvisibility == 0)
                {
                    mSparkleTimer = Now() + kSparkleDelay;
                    mState = eBroken_3;
                }
                else
                {
                    mState = ePowerFlying_5;
                }
            }
            break;

        case eBroken_3:
            Sparkle();
            break;

        case eBrokenPowerWaiting_4:
            if (Now() > mTimer)
            {
                Jex* hero = Hero();
                // The null test must stay first, as the later terms read through the pointer. A
                // non-zero mPowerExpiryFrame means the hero already holds a power, which a new
                // grant would overwrite.
                const bool heroCannotTakeIt =
                    !hero ||
                    !gMap_5C3030.Is_Point_In_Current_Camera_4810D0(hero->mLevelId, hero->mPathId, hero->mPosX,
                                                                   hero->mPosY, 1) ||
                    hero->mPowerExpiryFrame != 0 || (hero->mLivingFlags & kInvisible);
                if (heroCannotTakeIt)
                {
                    OfferRing();
                    const s16 delay = Math_RandomRange_496AB0(kOfferDelayMin, kOfferDelayMax);
                    // The next try comes 55 frames plus a random 1 to 10 later, so the offering
                    // ring repeats after roughly one minute's sixtieth part at 60 frames a second.
                    mTimer = Now() + delay + kOfferDelay;
                }
                else
                {
                    // The ring made here is not the one looked up at the top of this update;
                    // ePowerFlying_5 sees it from the next update on.
                    GiveInvisibilityPowerUp_43E910();
                    mState = ePowerFlying_5;
                }
            }
            Sparkle();
            break;

        case ePowerFlying_5:
        {
            // The ring is still on its way. If none could be made, mRingId names no living ring
            // and the sequence moves on without a flight.
            if (ring)
            {
                break;
            }
            Jex* hero = Hero();
            // Without a hero there is nobody to flicker; the grant does nothing either.
            if (!hero || (hero->mLivingFlags & kInvisible))
            {
                mState = eGrant_7;
                break;
            }
            // If the allocation fails, mFlickerId stays at -1, the next update finds no flicker
            // and the power is granted all the same.
            if (auto* newFlicker = mivo_new<PossessionFlicker>())
            {
                newFlicker->ctor_4319E0(hero, kFlickerFrames, kFlickerRed, kFlickerGreen, kFlickerBlue);
                mFlickerId = newFlicker->mObjectId;
            }
            mState = eFlicker_6;
            break;
        }

        case eFlicker_6:
            if (flicker)
            {
                break;
            }
            // The grant happens in the same update that finds the flicker gone. eGrant_7 is a
            // state of its own for the case where the flicker is skipped.
            [[fallthrough]];

        case eGrant_7:
            GiveInvisibility_43E880();
            mSparkleTimer = Now() + kSparkleDelay;
            mState = eBroken_3;
            break;

        default:
            break;
    }
}

// The state test lets a lock break once: the first accepted punch moves it to eBreaking_2, and
// each later state turns damage away. All refusals come before the first side effect, so a refused
// hit leaves hero, switches and record as they were.
s16 SlapLock::vTakeDamage_43E5D0(BaseGameObject* pFrom)
{
    Path_TLV* tlv = Record();
    Jex* hero = (pFrom && pFrom->Type() == MivoTypes::eJex_69) ? dynamic_cast<Jex*>(pFrom) : nullptr;
    if (!tlv || !hero || hero->mCurrentMotion != kJexPunchMotion || (mState != eIntact_0 && mState != eShaking_1) ||
        mFlags.Get(kDead))
    {
        return 0;
    }
    // All fields are copied out before anything is created, because the objects made below may
    // move the record and leave tlv pointing at its old place.
    const s16 targetDoorId = ReadRecordField<s16>(tlv, SlapLockRecord::kTargetDoorId);
    const u16 orbSwitchId = ReadRecordField<u16>(tlv, SlapLockRecord::kOrbSwitchId);
    const s16 giveInvisibility = ReadRecordField<s16>(tlv, SlapLockRecord::kGiveInvisibility);
    const u16 toggleSwitchId = ReadRecordField<u16>(tlv, SlapLockRecord::kToggleSwitchId);

    hero->ToKnockback_44E700(1, 0);

    if (mHasOrb == 1)
    {
        // Cleared before the whirlwind is made, so the orb counts as released even when the
        // allocation fails.
        mHasOrb = 0;
        if (auto* whirlWind = mivo_new<SlapLockWhirlWind>())
        {
            whirlWind->ctor_43D7E0(targetDoorId, static_cast<s16>(orbSwitchId), mPosX, CentreY(), mSpriteScale);
        }
    }
    // The ring starts flying while the lock is still breaking. ePowerFlying_5 is entered only when
    // that animation ends, and goes straight on if the ring has landed by then.
    if (giveInvisibility == 1)
    {
        GiveInvisibilityPowerUp_43E910();
    }

    mState = eBreaking_2;
    SwitchStates_Do_Operation_465F00(static_cast<s16>(toggleSwitchId), SwitchOp::eToggle_2);
    SFX_Play_46FA90(kSfxBreak, 0, mSpriteScale);
    Event_Broadcast_422BC0(kEventLoudNoise, this);
    if (auto* burst = mivo_new<ParticleBurst>())
    {
        burst->ctor_41CF50(mPosX, CentreY(), kBurstParticles, mSpriteScale, BurstType::eGreenSparks_5,
                           kBurstSpeedShift);
    }
    SetAnimation(kAnimBreaking);
    // What was made since may have moved the heap: the record is looked up again.
    if (Path_TLV* now = Record())
    {
        now->mTlvState = 1;
    }
    return 1;
}

// Makes two rings: the one spreading from the lock runs by itself, and only the one flying to the
// hero is tracked in mRingId. Without a hero the first still shows. The power itself is not given
// here but by GiveInvisibility_43E880 once the ring and the flicker are over.
void SlapLock::GiveInvisibilityPowerUp_43E910()
{
    AbilityRing::Factory_482F80(mPosX, CentreY(), RingTypes::eInvisibilityRelease_9, mSpriteScale);
    Jex* hero = Hero();
    if (!hero)
    {
        return;
    }
    PSX_RECT rect{};
    hero->vGetBoundingRect(&rect, 1);
    // The rectangle's w and h are used as its right and bottom edges, not as sizes: x 100 and w
    // 140 give a centre of 120.
    AbilityRing* ring = AbilityRing::Factory_482F80(FP_FromInteger((rect.x + rect.w) / 2),
                                                    FP_FromInteger((rect.y + rect.h) / 2),
                                                    RingTypes::eInvisibilityGive_10, hero->mSpriteScale);
    if (ring)
    {
        // Marks the ring as this lock's, so that the save can name it by a value that still means
        // something after a load, which an object id does not.
        ring->mTlvInfo = mTlvInfo;
        mRingId = ring->mObjectId;
        ring->VSetTarget(hero);
    }
}

void SlapLock::GiveInvisibility_43E880()
{
    Jex* hero = Hero();
    Path_TLV* tlv = Record();
    if (!hero || !tlv)
    {
        return;
    }
    hero->mInvisibilityDuration =
        static_cast<s16>(ReadRecordField<u16>(tlv, SlapLockRecord::kInvisibilityDuration));
    // The hero holds one of the two powers at a time, so giving this one takes the other away.
    hero->mHasVortaalPower = 0;
    hero->mHasInvisibilityPower = 1;
    // Being non-zero, this also keeps locks in eBrokenPowerWaiting_4 from giving the hero the
    // power again while he still has it.
    hero->mPowerExpiryFrame = Now() + kPowerRingFrames;
}

void SlapLock::vScreenChanged_43E840()
{
    // The ring or the flicker would have gone with the camera: the power is not lost with them.
    if (mState == ePowerFlying_5 || mState == eFlicker_6)
    {
        GiveInvisibility_43E880();
    }
    mFlags.Set(kDead);
}

s32 SlapLock::vGetSaveState_43EB30(u8* pBuffer)
{
    const u16 type = static_cast<u16>(MivoTypes::eSlapLock_61);
    const u16 visible = (mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0;
    const Path_TLV* tlv = Record();
    const u8 recordState = tlv ? tlv->mTlvState : 0;
    s32 ringIdentity = -1;
    if (mLivingFlags & kRestoredFromSave)
    {
        // Not turned into an object id yet.
        ringIdentity = mRingId;
    }
    else if (const BaseGameObject* ring = FindById(mRingId); ring && !ring->mFlags.Get(kDead))
    {
        ringIdentity = ring->mTlvInfo;
    }

    // Clearing the whole record first gives the padding byte a fixed value, so equal states
    // produce equal bytes.
    std::memset(pBuffer, 0, kSaveStateSize);
    std::memcpy(pBuffer + SlapLockSave::kType, &type, sizeof(type));
    std::memcpy(pBuffer + SlapLockSave::kVisible, &visible, sizeof(visible));
    std::memcpy(pBuffer + SlapLockSave::kTlvInfo, &mTlvInfo, sizeof(mTlvInfo));
    pBuffer[SlapLockSave::kRecordState] = recordState;
    std::memcpy(pBuffer + SlapLockSave::kState, &mState, sizeof(mState));
    std::memcpy(pBuffer + SlapLockSave::kTimer, &mTimer, sizeof(mTimer));
    std::memcpy(pBuffer + SlapLockSave::kRingIdentity, &ringIdentity, sizeof(ringIdentity));
    std::memcpy(pBuffer + SlapLockSave::kSparkleTimer, &mSparkleTimer, sizeof(mSparkleTimer));
    return kSaveStateSize;
}

s32 SlapLock::CreateFromSaveState_43EA00(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(kSaveStateSize))
    {
        Quicksave_RecordFault("SlapLock", "length", 0, std::to_string(in.Remaining()) + " bytes", "needs 24");
    }
    in.Seek(SlapLockSave::kVisible);
    const u16 visible = in.U16();
    const u32 tlvInfo = in.U32();
    const u8 recordState = in.U8();
    // The reads so far end at offset 9; this steps over the padding byte to the state at 10, after
    // which the timer, ring identity and sparkle timer follow without gaps.
    in.Seek(SlapLockSave::kState);
    const s16 state = in.S16();
    const s32 timer = in.S32();
    const s32 ringIdentity = in.S32();
    const s32 sparkleTimer = in.S32();
    if (state < eIntact_0 || state > eGrant_7)
    {
        Quicksave_RecordFault("SlapLock", "state", SlapLockSave::kState, std::to_string(state), "not 0 to 7");
    }

    Path_TLV* tlv = Quicksave_RecordFromReference(tlvInfo, TlvTypes::SlapLock_98, "SlapLock", "record (offset 4)");
    if (!tlv)
    {
        return kSaveStateSize;
    }
    // The constructor marks the lock dead when its animation is not loaded, so the file has to be
    // in memory before the lock is built.
    if (!ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kAnimResourceId, 0, 0))
    {
        ResourceManager::LoadResourceFile_49C170(FactoryFileName(FactoryFile::SlapLock), nullptr);
        // A load may compact the heap and move the record.
        tlv = sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(tlvInfo);
        if (!tlv)
        {
            return kSaveStateSize;
        }
    }

    auto* lock = mivo_new<SlapLock>();
    if (!lock)
    {
        return kSaveStateSize;
    }
    lock->ctor_43DC80(tlv, static_cast<s32>(tlvInfo));
    // The constructor chose the visibility from the path record's current state byte, which may
    // differ from the one at the time of saving; the saved flag overrides that choice either way.
    if (visible)
    {
        lock->mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    }
    else
    {
        lock->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    }
    lock->mTlvInfo = static_cast<s32>(tlvInfo);
    // Written after the constructor has run, as are the state and the timers below, since the
    // constructor sets its own values for them and would overwrite anything restored earlier.
    tlv->mTlvState = recordState;
    lock->mState = state;
    lock->mTimer = timer;
    lock->mRingId = ringIdentity;
    lock->mSparkleTimer = sparkleTimer;
    // Tells vUpdate_43DF90 and vGetSaveState_43EB30 that mRingId holds an identity and not an
    // object id. Without it a save made before the first update would look the identity up as an
    // id and lose the ring.
    lock->mLivingFlags |= kRestoredFromSave;
    return kSaveStateSize;
}

// ---- The orb's whirlwind ---------------------------------------------------------------------

void SlapLockWhirlWind::ctor_43D7E0(s16 targetDoorId, s16 switchId, FixedPoint xpos, FixedPoint ypos,
                                    FixedPoint scale)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eSlapLockWhirlWind_60);
    mSourceX = xpos;
    mSourceY = ypos;
    mSourceScale = scale;
    mSwitchId = switchId;
    mOrbId = -1;

    // Every cell of the path, row by row; of several doors with the id the last one found counts.
    bool found = false;
    Path* path = sPath_dword_BB47C0;
    for (s32 cellY = 0; path && cellY < path->cellsDown; ++cellY)
    {
        for (s32 cellX = 0; cellX < path->cellsAcross; ++cellX)
        {
            // The lookup takes cells relative to the current camera: with the camera at cell (3,
            // 1), cell (0, 0) of the path is asked for as (-3, -1).
            const s16 dx = static_cast<s16>(cellX - gMap_5C3030.camCellX);
            const s16 dy = static_cast<s16>(cellY - gMap_5C3030.camCellY);
            for (Path_TLV* tlv = path->Get_First_TLV_For_Offsetted_Camera_4DB610(dx, dy); tlv;
                 tlv = Path::Next_TLV_4DB6A0(tlv))
            {
                if (tlv->mTlvType != TlvTypes::Door_5 ||
                    ReadRecordField<s16>(tlv, DoorRecord::kDoorId) != targetDoorId)
                {
                    continue;
                }
                const FixedPoint doorScale =
                    ReadRecordField<s16>(tlv, DoorRecord::kScale) ? FP_FromDouble(0.5) : FP_FromInteger(1);
                mDestinationX = FP_FromInteger((tlv->mTopLeft.x + tlv->mBottomRight.x) / 2);
                // The orb aims above the middle of the door's rectangle, by 40 units of the door's
                // scale and not the lock's: edges 100 and 160 give 130, which becomes 110 for a
                // half-size door.
                mDestinationY = FP_Subtract(FP_FromInteger((tlv->mTopLeft.y + tlv->mBottomRight.y) / 2),
                                            Scaled(doorScale, kCentreHeight));
                mDestinationScale = doorScale;
                found = true;
            }
        }
    }

    if (!found)
    {
        mFlags.Set(kDead);
        return;
    }
    // If no orb can be made, mOrbId stays at -1: the 70 gathering frames still pass, and the first
    // flying update then sets the switch, so whatever depends on it is not left waiting.
    if (auto* orb = mivo_new<OrbWhirlWind>())
    {
        orb->ctor_4E3C90(mSourceX, mSourceY, mSourceScale, 1);
        mOrbId = orb->mObjectId;
    }
    mState = eGathering_0;
    mTimer = Now() + kGatherFrames;
}

void SlapLockWhirlWind::vUpdate_43DA90()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
        return;
    }

    auto* orb = dynamic_cast<OrbWhirlWind*>(FindById(mOrbId));
    switch (mState)
    {
        case eGathering_0:
            if (sGnFrame_5C1B84 % kWhirlSoundEvery == 0)
            {
                // Sounds fall on every tenth frame and alternate: frames 0, 20 and 40 play
                // kSfxWhirl, frames 10, 30 and 50 play kSfxGather.
                const SoundEffect sound = sGnFrame_5C1B84 % kWhirlHighSoundEvery == 0 ? kSfxWhirl : kSfxGather;
                SFX_Play_46FA90(sound, 0, FP_FromInteger(1));
            }
            if (Now() > mTimer)
            {
                if (orb)
                {
                    orb->ToSpin_4E3FD0(mDestinationX, mDestinationY, mDestinationScale, nullptr);
                }
                mState = eFlying_1;
            }
            break;

        case eFlying_1:
            if (sGnFrame_5C1B84 % kWhirlSoundEvery == 0)
            {
                // mTimer is left as it was when the gathering ended, so this counts the frames of
                // flight. The sound grows quieter and its pitch value rises: 40 frames give volume
                // 107 and pitch 160.
                const s32 flown = Now() - mTimer;
                SFX_Play_46FBA0(kSfxWhirl, static_cast<s16>(kWhirlVolume - flown / 2), flown * 4, FP_FromInteger(1));
            }
            // An orb that can no longer be found and one only marked dead both count as arrived.
            // The switch is set in the same update that ends this object, so it is set once.
            if (!orb || orb->mFlags.Get(kDead))
            {
                SwitchStates_Do_Operation_465F00(mSwitchId, SwitchOp::eSetTrue_0);
                mFlags.Set(kDead);
            }
            break;

        default:
            break;
    }
}

s32 SlapLockWhirlWind::vGetSaveState_43DC50(u8* pBuffer)
{
    const u16 type = static_cast<u16>(MivoTypes::eSlapLockWhirlWind_60);
    // The state, timer and positions are left out because loading does not resume the flight; the
    // switch id is all that the restore needs.
    std::memcpy(pBuffer + SlapLockWhirlWindSave::kType, &type, sizeof(type));
    std::memcpy(pBuffer + SlapLockWhirlWindSave::kSwitchId, &mSwitchId, sizeof(mSwitchId));
    return kSaveStateSize;
}

s32 SlapLockWhirlWind::CreateFromSaveState_43DC20(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(kSaveStateSize))
    {
        Quicksave_RecordFault("SlapLockWhirlWind", "length", 0, std::to_string(in.Remaining()) + " bytes",
                              "needs 4");
    }
    in.Seek(SlapLockWhirlWindSave::kSwitchId);
    SwitchStates_Do_Operation_465F00(in.S16(), SwitchOp::eSetTrue_0);
    return kSaveStateSize;
}
