// What hurts a worker, decided by the attacker's type; slaps, the hurt voice, mines under a knocked
// worker, the healing possession, the death drop and the portal it faces.
#include "Creatures/Tallek/Tallek.hpp"

#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Effects/Blood.hpp"
#include "Effects/Gibs.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/Bullet.hpp"
#include "Hero/BirdPortal.hpp"
#include "Hero/Jex.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Math/Math.hpp"
#include "Psx/Primitives.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr s16 kKnockForwardMotion = 45;
constexpr s16 kRunJumpMidMotion = 36;
constexpr s16 kPunchMotion = 38;
constexpr s16 kHeroPunchMotion = 62;
constexpr s16 kHeroSorryMotion = 63;

constexpr u16 kChiselBrain = 1;
constexpr u16 kScrubBrain = 2;
constexpr u16 kListeningBrain = 4;
constexpr u16 kShrivelDeathBrain = 5;
constexpr u16 kFallAndSmackDeathBrain = 7;
constexpr u16 kSickBrain = 9;
constexpr u16 kChiselReturnSubState = 8;
constexpr u16 kScrubReturnSubState = 7;
constexpr s16 kFollowingReturnSubState = 4;
constexpr s16 kIdleReturnSubState = 7;

// HitByOther looks in this resource slot to choose between the chisel brain and the scrub brain.
constexpr s16 kChiselSlot = 2;

// Both delays are in frames and are added to Now() to give mBrainTimer its deadline.
constexpr s32 kDeathBrainDelay = 90;
constexpr s32 kHurtDelay = 30;

constexpr s16 kVoiceHurt = 9;
constexpr s16 kVoiceHurtToo = 16;
constexpr s16 kVoiceZapped = 15;
constexpr s32 kDeathPitch = 1000;
constexpr s16 kOffCameraVolume = 80;
constexpr s32 kPitchStep = 200;

constexpr s16 kEnvDeathThud = 7;
constexpr s32 kEnvOwnPitch = 32767;

constexpr SoundEffect kGasCrushSound = static_cast<SoundEffect>(81);
constexpr s32 kGasCrushPitch = 128;
constexpr SoundEffect kGibsSound = static_cast<SoundEffect>(64);
constexpr SoundEffect kSplatSound = static_cast<SoundEffect>(47);

constexpr s32 kBloodUp = 30;
constexpr s32 kBloodSide = 24;
constexpr s16 kBloodDrops = 50;
// Where a tortured worker shelters a sick one, above its feet.
constexpr s32 kShelterUp = 50;

// Raw 16.16 steps: 13 slaps, 5 bites.
constexpr FixedPoint kSlapHurt = FP_FromRaw(5046);
constexpr FixedPoint kBiteHurt = FP_FromRaw(13171);
// From a health of 1, which is 65536 raw, sixteen of these leave 2624 and the seventeenth kills.
constexpr FixedPoint kBeatenHurt = FP_FromRaw(3932);

// An object type the damage rows name that has no object of its own here.
constexpr MivoTypes kBlastType86 = static_cast<MivoTypes>(86);

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

// Zero counts as dead, and so does a negative value, which subtracting a hit can leave behind.
bool Alive(FixedPoint health)
{
    return FP_Greater(health, FixedPoint{});
}

// The motion of an attacker that has motions; -1 for one without.
s16 MotionOf(BaseGameObject* pObj)
{
    auto* pLiving = dynamic_cast<BaseZaduzGameObject*>(pObj);
    return pLiving ? pLiving->mCurrentMotion : -1;
}

void SprayBlood(FixedPoint x, FixedPoint y, s32 side, FixedPoint scale)
{
    // If no memory can be had the spray is left out and the damage goes on as usual.
    if (auto* pBlood = mivo_new<Blood>())
    {
        pBlood->ctor_40F0B0(x, y, FP(side), FixedPoint{}, scale, kBloodDrops);
    }
}

} // namespace

// Holds only in the sick brain with a tortured worker found above. BlastHit asks this before it
// blows a worker apart.
bool Tallek::ShelteredWhileSick()
{
    return mBrainIndex == kSickBrain &&
           FindObjectOfType_425180(MivoTypes::eTorturedTallek_141, mPosX, FP_Subtract(mPosY, FP(kShelterUp)));
}

// Shared end of CrushKill and of a deadly slap. It does not broadcast the death, so a caller has
// to do that itself. The motion is set before vUpdateAnimRes_474D80 so that the update works with
// the new one.
void Tallek::KilledAndKnocked()
{
    mBrainFlags &= static_cast<u16>(~kPersistsOffscreen);
    mHealth = FixedPoint{};
    mBrainIndex = kShrivelDeathBrain;
    mCurrentMotion = kKnockForwardMotion;
    mNextMotion = -1;
    mBrainTimer = Now() + kDeathBrainDelay;
    vUpdateAnimRes_474D80();
}

// Returns 0 when the attacker had no effect here, such as null, an ability ring, a Z shot that
// missed or a crushing object meeting a dead worker. Several rows return 1 even for a dead worker,
// so 1 does not prove that health was lost.
s16 Tallek::vTakeDamage_476270(BaseGameObject* pFrom)
{
    if (!pFrom)
    {
        return 0;
    }

    if (pFrom->Type() == kBlastType86)
    {
        return BlastHit();
    }

    const bool alive = Alive(mHealth);
    switch (pFrom->Type())
    {
        case MivoTypes::eBullet_15:
        {
            // No check for life is made here, because ShotByBullet marks the hit even on a dead
            // worker and then checks for itself.
            auto* pBullet = dynamic_cast<Bullet*>(pFrom);
            return pBullet ? ShotByBullet(pBullet) : 0;
        }

        case MivoTypes::eGasCountDown_23:
        case MivoTypes::eFallingItem_48:
        case MivoTypes::eMineCar_89:
        case MivoTypes::eSpindrel_96:
        case MivoTypes::eVorn_112:
            return alive ? CrushKill(pFrom) : 0;

        case MivoTypes::eDrill_30:
        case MivoTypes::eBaseBomb_46:
        case MivoTypes::eExplosion_109:
            return BlastHit();

        case MivoTypes::eElectricWall_39:
            // The others hear of a death, but the worker is not hurt.
            Tallek_SFX_457EC0(kVoiceZapped, 0, 0, this);
            Event_Broadcast_422BC0(kEventTallekDied, this);
            return 1;

        case MivoTypes::eWurmel_50:
            if (alive)
            {
                BittenByBeast(pFrom);
            }
            return 1;

        case MivoTypes::eJex_69:
        {
            const s16 motion = MotionOf(pFrom);
            // The hero's motion decides the meaning of the contact: 62 is a slap, 63 only queues
            // the sorry action, and any other motion changes nothing.
            if (motion == kHeroPunchMotion && alive)
            {
                SetPal_4772D0(eCalm_0);
                TakeASlap_476090(pFrom);
            }
            else if (motion == kHeroSorryMotion)
            {
                mPendingAction = eSorry_8;
            }
            return 1;
        }

        case MivoTypes::eAbilityRing_104:
            return 0;

        case MivoTypes::eTallek_110:
            // Another worker hurts only while in its punch motion; merely touching has no effect.
            if (MotionOf(pFrom) == kPunchMotion && alive)
            {
                SetPal_4772D0(eCalm_0);
                TakeASlap_476090(pFrom);
            }
            return 1;

        case MivoTypes::eVortaal_121:
        case MivoTypes::eElectrocute_150:
            // Death is immediate: kDead is set at once, with no death brain, knock motion or gibs.
            if (alive)
            {
                mHealth = FixedPoint{};
                Event_Broadcast_422BC0(kEventTallekDied, this);
                SetPal_4772D0(eCalm_0);
                mFlags.Set(kDead);
            }
            return 1;

        case MivoTypes::eSlamDoor_122:
            // The door knocks the worker back without taking health in this row, and a worker in
            // the middle of a running jump is passed over.
            if (alive && mCurrentMotion != kRunJumpMidMotion)
            {
                ToKnockback_473190();
                vUpdateAnimRes_474D80();
            }
            return 1;

        case MivoTypes::eDurg_126:
            if (alive)
            {
                mBrainFlags &= static_cast<u16>(~kPersistsOffscreen);
                mHealth = FixedPoint{};
                mBrainIndex = kShrivelDeathBrain;
                mBrainTimer = Now() + kDeathBrainDelay;
                mCurrentMotion = kKnockForwardMotion;
                Event_Broadcast_422BC0(kEventTallekDied, this);
                vUpdateAnimRes_474D80();
                SetPal_4772D0(eCalm_0);
            }
            return 1;

        default:
            // Attackers without a row of their own end here, including a guard, whether possessed
            // or not.
            if (alive)
            {
                HitByOther(pFrom);
            }
            return 1;
    }
}

s16 Tallek::ShotByBullet(Bullet* pBullet)
{
    // Set before the check for life, so a dead worker carries the mark too; only a Z shot that
    // misses clears it again.
    mLivingFlags |= kHitPending;
    if (!Alive(mHealth))
    {
        return 1;
    }

    switch (pBullet->mBulletType)
    {
        case BulletType::eLevelShot_0:
        case BulletType::eLevelShotPlayerSide_2:
            break;

        case BulletType::eZShotControlled_1:
        case BulletType::eZShot_3:
        {
            PSX_RECT rect{};
            vGetBoundingRect(&rect, 1);
            // rect.h is the bottom edge of the box, not its height, so the cover and camera tests
            // are made at the worker's feet.
            const FixedPoint bottom = FP(rect.h);
            if (Bullet_InZCover(mPosX, bottom, rect) ||
                !gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, bottom, 0))
            {
                // A worker in cover or off camera is treated as missed: the mark is taken back,
                // health is put at 1 and 0 is returned.
                mLivingFlags &= static_cast<u16>(~kHitPending);
                mHealth = FP(1);
                return 0;
            }
            break;
        }

        default:
            // Other bullet types kill without the blood spray below.
            return CrushKill(pBullet);
    }

    // The blood flies the way the bullet travels: a distance of zero or less gives -24, a positive
    // one 24. It starts 30 scaled units above the feet, so 15 at half scale.
    const s32 side = FP_LessEqual(pBullet->mXDistance, FixedPoint{}) ? -kBloodSide : kBloodSide;
    SprayBlood(mPosX, FP_Subtract(mPosY, FP_Multiply(FP(kBloodUp), mSpriteScale)), side, mSpriteScale);
    SetPal_4772D0(eCalm_0);
    return CrushKill(pBullet);
}

s16 Tallek::CrushKill(BaseGameObject* pFrom)
{
    if (!Alive(mHealth))
    {
        return 0;
    }
    // Health is zeroed before the broadcast, so whoever reacts to the event finds the worker
    // already dead.
    KilledAndKnocked();
    Event_Broadcast_422BC0(kEventTallekDied, this);
    if (pFrom->Type() == MivoTypes::eGasCountDown_23)
    {
        SFX_Play_46FBA0(kGasCrushSound, 127, kGasCrushPitch, FP(1));
    }
    else
    {
        const s16 pitch = Math_RandomRange_496AB0(-127, 127);
        Tallek_SFX_457EC0(kVoiceHurt, 0, pitch, this);
    }
    SetPal_4772D0(eCalm_0);
    return 1;
}

s16 Tallek::BlastHit()
{
    // A dead or sheltered worker is left as it is, yet the blast still reports 1.
    if (Alive(mHealth) && !ShelteredWhileSick())
    {
        BlownToGibs();
    }
    return 1;
}

void Tallek::BlownToGibs()
{
    mHealth = FixedPoint{};
    // The blind flag selects the second colouring, so the gibs are of the matching kind.
    const GibType kind = (mBrainFlags & kBlind) ? GibType::eTallekSecondColouring_4 : GibType::eTallek_3;
    for (s32 i = 0; i < 2; i++)
    {
        if (auto* pGibs = mivo_new<Gibs>())
        {
            pGibs->ctor_40FB40(kind, mPosX, mPosY, FixedPoint{}, FixedPoint{}, mSpriteScale, 0);
        }
    }
    // The gibs replace the body, so the worker is marked dead at once and no death brain is
    // started.
    mFlags.Set(kDead);
    SetPal_4772D0(eCalm_0);
    Event_Broadcast_422BC0(kEventTallekDied, sActiveHero_5C1B68);
}

void Tallek::BittenByBeast(BaseGameObject* pFrom)
{
    // The bite comes off first, because HurtSound_475DB0 works out its pitch from the health that
    // is left.
    mHealth = FP_Subtract(mHealth, kBiteHurt);
    if (Alive(mHealth))
    {
        HurtSound_475DB0();
        return;
    }

    mHealth = FixedPoint{};
    Tallek_SFX_457EC0(kVoiceHurtToo, 0, kDeathPitch, this);
    mBrainFlags &= static_cast<u16>(~kPersistsOffscreen);
    mBrainIndex = kShrivelDeathBrain;
    mBrainTimer = Now() + kDeathBrainDelay;
    mCurrentMotion = kKnockbackMotion;
    mNextMotion = -1;
    Event_Broadcast_422BC0(kEventTallekDied, this);
    SetPal_4772D0(eCalm_0);

    PSX_RECT rect{};
    vGetBoundingRect(&rect, 1);
    auto* pBeast = dynamic_cast<BaseAnimatedWithPhysicsGameObject*>(pFrom);
    // An attacker that cannot be cast to a physics object counts as being on the left, which sends
    // the blood right; otherwise the blood flies away from the beast.
    const bool beastToTheRight = pBeast && FP_Less(mPosX, pBeast->mPosX);
    // The spray starts halfway between the top and bottom edges: with y at 200 and h at 260 that
    // is 230.
    SprayBlood(mPosX, FP((rect.y + rect.h) / 2), beastToTheRight ? -kBloodSide : kBloodSide, mSpriteScale);

    mCurrentMotion = kKnockForwardMotion;
    vUpdateAnimRes_474D80();
    SFX_Play_46FA90(kGibsSound, 127, FP(1));
    SFX_Play_46FA90(kSplatSound, 90, FP(1));
}

void Tallek::HitByOther(BaseGameObject* pFrom)
{
    HurtSound_475DB0();
    mCurrentMotion = kKnockForwardMotion;
    mNextMotion = -1;
    mBrainTimer = Now() + kHurtDelay;
    vUpdateAnimRes_474D80();

    // The worker is sent back to its trade at a set sub state, with a 30-frame timer. This comes
    // before the beating below, which may replace the brain with the death brain.
    if (mResources.ItemAt(kChiselSlot))
    {
        mBrainIndex = kChiselBrain;
        mBrainSubState = kChiselReturnSubState;
    }
    else
    {
        mBrainIndex = kScrubBrain;
        mBrainSubState = kScrubReturnSubState;
    }
    mDrawOffsetX = mSavedXOffset;
    // The knocked worker stops counting as alerted, which lowers the limit StableDelay_477570 uses
    // for the others.
    RemoveAlerted();

    // A possessed guard beating the worker.
    if (pFrom == sControlledCharacter_5C1B8C)
    {
        // Only the character under the player's control takes health in this method; any other
        // attacker just knocks the worker down.
        mHealth = FP_Subtract(mHealth, kBeatenHurt);
        if (Alive(mHealth))
        {
            Event_Broadcast_422BC0(kEventTallekAbuse, this);
        }
        else
        {
            mBrainFlags &= static_cast<u16>(~kPersistsOffscreen);
            // Overrides the chisel or scrub brain chosen above and stretches the timer from 30 to
            // 90 frames. The knock motion is already running, so it is not set again.
            mBrainIndex = kShrivelDeathBrain;
            mBrainTimer = Now() + kDeathBrainDelay;
            Event_Broadcast_422BC0(kEventTallekDied, this);
        }
    }
    SetPal_4772D0(eCalm_0);
}

void Tallek::TakeASlap_476090(BaseGameObject* pSlapper)
{
    // A sick worker loses no health to slaps. For others starting at a health of 1, twelve slaps
    // leave 4984 raw and the thirteenth takes it to -62, which is death.
    if (mEmotion != eSick_7)
    {
        mHealth = FP_Subtract(mHealth, kSlapHurt);
    }

    if (Alive(mHealth))
    {
        HurtSound_475DB0();
        mDrawOffsetX = mSavedXOffset;
        // The response is looked up by the emotion held before the slap; the new emotion is stored
        // last, since the choice of return sub state below also needs the old one.
        mResponseEntry = ResponseTo_471730(static_cast<Qel_Emotion>(mEmotion), eSlapped_7);
        mBrainTimer = Now() + kHurtDelay;
        mPendingAction = eNone_17;
        // A next sub state of 0 means there is no reply to play, so the current brain, following
        // flag and alerted count stay as they are.
        if (mResponseEntry->mNextSubState != 0)
        {
            AddAlerted();
            // Only a follower that is cheerful or laughing goes on following after the slap; any
            // other returns to the idle sub state and loses the flag.
            if ((mBrainFlags & kFollowing) && (mEmotion == eCheerful_5 || mEmotion == eLaughing_6))
            {
                mReturnSubState = kFollowingReturnSubState;
            }
            else
            {
                mReturnSubState = kIdleReturnSubState;
                mBrainFlags &= static_cast<u16>(~kFollowing);
            }
            mBrainIndex = kListeningBrain;
            mBrainSubState = static_cast<u16>(mResponseEntry->mNextSubState);
        }
        // Sadness outlasts another worker's slap.
        if (mEmotion != eSad_3 || pSlapper == sActiveHero_5C1B68)
        {
            // A sad worker slapped by a fellow worker keeps its sadness, while a slap from the
            // hero can still change it.
            mEmotion = mResponseEntry->mNewEmotion;
        }
        return;
    }

    Tallek_SFX_457EC0(kVoiceHurt, 0, kDeathPitch, this);
    Environment_SFX_457A40(kEnvDeathThud, 0, kEnvOwnPitch, this);
    // The death is broadcast in the hero's name, whoever gave the slap, and before
    // KilledAndKnocked clears the health.
    Event_Broadcast_422BC0(kEventTallekDied, sActiveHero_5C1B68);
    KilledAndKnocked();
}

void Tallek::HurtSound_475DB0()
{
    const s16 r = Math_RandomRange_496AB0(0, 127);
    // Counts the whole steps of 0.15 lost from a health of 1, so the voice rises with the wounds.
    // At 0.5 that is 3, giving a pitch between 600 and 800; unhurt it is 0 to 200.
    const s32 b = FP_GetExponent(FP_Divide(FP_Subtract(FP(1), mHealth), FP_FromDouble(0.15)));
    const bool inCamera = gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0) != 0;
    const s16 pitch =
        Math_RandomRange_496AB0(static_cast<s16>(b * kPitchStep), static_cast<s16>(b * kPitchStep + kPitchStep));
    Tallek_SFX_457EC0(r < 64 ? kVoiceHurt : kVoiceHurtToo, inCamera ? 0 : kOffCameraVolume, pitch, this);
}

// Passes the worker's fall on to the mines and UXBs its box overlaps by damaging them with the
// worker as the source. The search does not stop at the first, so one fall can set off several.
void Tallek::CheckKnockedOntoABomb_4723C0()
{
    if (!gBaseZaduzGameObjects_5C1B7C)
    {
        return;
    }
    PSX_RECT ownRect{};
    vGetBoundingRect(&ownRect, 1);
    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); i++)
    {
        auto* pObj = static_cast<BaseZaduzGameObject*>(gBaseZaduzGameObjects_5C1B7C->ItemAt(i));
        if (!pObj)
        {
            break;
        }
        if (pObj->Type() != MivoTypes::eMine_88 && pObj->Type() != MivoTypes::eUXB_143)
        {
            continue;
        }
        PSX_RECT bombRect{};
        pObj->vGetBoundingRect(&bombRect, 1);
        if (BoundingRectsOverlap(ownRect, bombRect))
        {
            pObj->vTakeDamage(this);
        }
    }
}

void Tallek::vPossessed_4774F0()
{
    // Control returns to the hero first, whether or not there is anything to heal.
    sControlledCharacter_5C1B8C = sActiveHero_5C1B68;
    // Goes by the emotion, where ShelteredWhileSick goes by the brain. A sick worker with a
    // tortured one above it stays sick.
    if (mEmotion != eSick_7 ||
        FindObjectOfType_425180(MivoTypes::eTorturedTallek_141, mPosX, FP_Subtract(mPosY, FP(kShelterUp))))
    {
        return;
    }
    mEmotion = eCalm_0;
    // Only an entry already in use is replaced, so that it fits the calm emotion; a worker without
    // one is given none.
    if (mResponseEntry)
    {
        mResponseEntry = ResponseTo_471730(eCalm_0, eHello_0);
    }
}

void Tallek::vOnTlvCollision_476EA0(Path_TLV* pTlv)
{
    // Steps through the records at the worker's position, each lookup going on from the last
    // record; the walk ends when none is left or the path is gone.
    for (; pTlv; pTlv = sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_Get_At_4DB290(pTlv, mPosX, mPosY, mPosX, mPosY)
                                           : nullptr)
    {
        // A dead worker is passed over, so the fall is started and its death broadcast just once.
        if (pTlv->mTlvType == TlvTypes::DeathDrop_4 && Alive(mHealth))
        {
            mBrainIndex = kFallAndSmackDeathBrain;
            // The fall brain has to start from its first step, whatever sub state the previous
            // brain had reached.
            mBrainSubState = 0;
            mHealth = FixedPoint{};
            Event_Broadcast_422BC0(kEventTallekDied, this);
            return;
        }
    }
}

s16 Tallek::FacingTarget_473140(BirdPortal* pPortal)
{
    if (!pPortal)
    {
        return 0;
    }
    // Standing exactly at the portal's x counts as facing it, whichever way the sprite is turned.
    if (FP_Equal(pPortal->mXPos, mPosX))
    {
        return 1;
    }
    // The flip flag means facing left. For a worker at 400, a portal at 500 gives 1 unflipped and
    // 0 flipped, and a portal at 300 gives the reverse.
    const bool facesLeft = (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    if (FP_Greater(pPortal->mXPos, mPosX))
    {
        return facesLeft ? 0 : 1;
    }
    return facesLeft ? 1 : 0;
}
