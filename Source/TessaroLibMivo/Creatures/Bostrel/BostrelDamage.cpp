// The boss's damage by attacker, the hit by bullets, its death drops and the end of its life.
#include "Creatures/Bostrel/Bostrel.hpp"

#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Blood.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/Bullet.hpp"
#include "Hero/Jex.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Math/Math.hpp"
#include "Sound/MusicController.hpp"

namespace {

constexpr s16 kMotionKnockBack = 3;
constexpr s16 kMotionDeathFall = 8;
constexpr s16 kMotionGetShot = 21;
constexpr s16 kHeroSlapMotion = 62;

// Starting sub-states for the death brain. M_Fall_7_443510 also writes 0 after a drop that is too
// long, so this value must stay the one for death by falling.
constexpr s16 kDeathFallen = 0;
constexpr s16 kDeathBurst = 2;
constexpr s16 kDeathElectrocuted = 3;
constexpr s16 kDeathShot = 4;
constexpr s16 kDeathBitten = 5;

constexpr u8 kHighestHurtByte = 32;
constexpr s16 kEnvKnockedBack = 13;
constexpr s32 kEnvOwnPitch = 32767;

// Both delays count frames. A first shot at frame 100 sets the fall for after 105 and the burst
// for 120, so the burst is reached only if further hits keep putting off the fall.
constexpr s32 kKnockbackDelay = 5;
constexpr s32 kExplodeDelay = 20;
// The shaking motion's drift, away from the shot.
constexpr FixedPoint kShotDrift = FP_FromRaw(0x41);
constexpr s32 kBurstFling = 20;

constexpr s32 kBloodUp = 25;
constexpr s16 kSprayDrops = 12;
constexpr s16 kSpatterDrops = 8;
constexpr s16 kBackgroundShotDrops = 25;

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

// Builds one burst of blood in two steps, memory first and then the constructor method. If no
// memory is given, the blood is left out.
void NewBlood(FixedPoint x, FixedPoint y, FixedPoint xSpeed, FixedPoint ySpeed, FixedPoint scale, s16 drops)
{
    if (auto* pBlood = mivo_new<Blood>())
    {
        pBlood->ctor_40F0B0(x, y, xSpeed, ySpeed, scale, drops);
    }
}

} // namespace

// Sorts the hit by the attacker's type, picks the brain, sub-state and motion that follow, and
// leaves the dying itself to Brain_4_Death_442010. It returns 1 on every path, also for a null or
// unlisted attacker, so the result does not tell whether the hit did harm.
s16 Bostrel::vTakeDamage_43FA40(BaseGameObject* pFrom)
{
    if (!pFrom)
    {
        return 1;
    }
    // Dying, it takes nothing more, but for the bullets that keep it shaking: fire that goes on
    // for the whole shaking is what bursts it.
    const bool stillShaken = pFrom->Type() == MivoTypes::eBullet_15 && mCurrentMotion == kMotionGetShot;
    // A boss that has gone from shaking into knock-back stops further bullets here too. A bullet
    // that finds it in knock-back further down is therefore hitting one that is not yet under the
    // death brain, for example after a slap.
    if (BrainIs(&Bostrel::Brain_4_Death_442010) && !stillShaken)
    {
        return 1;
    }

    switch (static_cast<s32>(pFrom->Type()))
    {
        case static_cast<s32>(MivoTypes::eBullet_15):
            if (const auto* pBullet = dynamic_cast<const Bullet*>(pFrom))
            {
                ShotByBullet(*pBullet);
            }
            break;

        case static_cast<s32>(MivoTypes::eDrill_30):
        case static_cast<s32>(MivoTypes::eBaseBomb_46):
        case 86:
        case static_cast<s32>(MivoTypes::eExplosion_109):
            SetBrain(&Bostrel::Brain_4_Death_442010);
            mBrainSubState = kDeathBurst;
            Event_Broadcast_422BC0(kEventTallekComfort, this);
            break;

        case static_cast<s32>(MivoTypes::eElectricWall_39):
            // The electric wall only draws a cry: health, brain and motion stay as they are.
            PlaySound_Voxcall_444AF0(BostrelSpeak::eHurt_9, 0, mHurtPitch, this);
            break;

        case static_cast<s32>(MivoTypes::eFallingItem_48):
        case static_cast<s32>(MivoTypes::eMineCar_89):
        case 107:
            SetAnim_43F9C0(kMotionDeathFall, 1);
            SetBrain(&Bostrel::Brain_4_Death_442010);
            mBrainSubState = kDeathFallen;
            Event_Broadcast_422BC0(kEventTallekComfort, this);
            break;

        case static_cast<s32>(MivoTypes::eJex_69):
        {
            const auto* pHero = dynamic_cast<const BaseZaduzGameObject*>(pFrom);
            // The hero's touch counts only in the slap motion. The slap costs no health, so
            // M_KnockBack_3_442F40 lets the boss get up again at its last frame.
            if (pHero && pHero->mCurrentMotion == kHeroSlapMotion)
            {
                const u8 roll = static_cast<u8>(Math_NextRandom());
                // Byte values 0 to 32 give the cry of pain, 33 of the 256: a roll of 32 cries out,
                // a roll of 33 says the other word.
                const BostrelSpeak word = roll > kHighestHurtByte ? BostrelSpeak::eHey_0 : BostrelSpeak::eHurt_9;
                PlaySound_Voxcall_444AF0(word, 0, 0, nullptr);
                mLastThreatFrame = Now();
                SetAnim_43F9C0(kMotionKnockBack, 1);
                SetBrain(&Bostrel::Brain_2_Slapped_441720);
                mBrainSubState = 0;
            }
            break;
        }

        case static_cast<s32>(MivoTypes::eDurg_126):
            // A boss already in knock-back ignores the bite. Otherwise health has to be zero by
            // the last frame of motion 3, or M_KnockBack_3_442F40 would make it stand up.
            if (mCurrentMotion != kMotionKnockBack)
            {
                mHealth = FixedPoint{};
                SetBrain(&Bostrel::Brain_4_Death_442010);
                mBrainSubState = kDeathBitten;
                Environment_SFX_457A40(kEnvKnockedBack, 0, kEnvOwnPitch, this);
                Event_Broadcast_422BC0(kEventTallekComfort, this);
                auto* pDog = dynamic_cast<BaseAnimatedWithPhysicsGameObject*>(pFrom);
                // The boss is turned towards the biter and its speed is cleared, so on the ground
                // it goes down on the spot: SlowDown_444700 returns at once at zero speed.
                if (pDog && !vIsFacingMe(pDog))
                {
                    mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
                }
                mVelocityX = FixedPoint{};
                SetAnim_43F9C0(kMotionKnockBack, 1);
            }
            break;

        case static_cast<s32>(MivoTypes::eElectrocute_150):
            // Only the render bit is cleared, which hides the sprite. M_GetShot_21_443A60 tests
            // the same bit and starts no burst for a hidden boss.
            mAnimation.mAnimFlags &= ~static_cast<u32>(AnimationBase::eBit3_Render);
            mHealth = FixedPoint{};
            SetBrain(&Bostrel::Brain_4_Death_442010);
            mBrainSubState = kDeathElectrocuted;
            mBrainTimer = Now() + 1;
            Event_Broadcast_422BC0(kEventTallekComfort, this);
            break;

        default:
            break;
    }
    return 1;
}

void Bostrel::ShotByBullet(const Bullet& bullet)
{
    // The sign moves the blood out to the side the shot flies to; a distance of zero counts as
    // negative here.
    const s32 d = FP_LessEqual(bullet.mXDistance, FixedPoint{}) ? -1 : 1;
    const FixedPoint bloodY = mPosY - Scaled(mSpriteScale, kBloodUp);
    switch (bullet.mBulletType)
    {
        case BulletType::eLevelShot_0:
        case BulletType::eLevelShotPlayerSide_2:
        {
            // Both values are drawn into locals, y first, because C++ does not fix the order in
            // which arguments are evaluated. The y speed runs from -8 to 7: a draw of 15 gives 7.
            const s32 yByte = Math_NextRandom() & 15;
            const s32 xByte = Math_NextRandom() & 15;
            NewBlood(mPosX + Scaled(mSpriteScale, 6 * d), bloodY, FP_FromInteger(16 + d * xByte),
                     FP_FromInteger(yByte - 8), mSpriteScale, kSprayDrops);
            // The second, smaller spatter starts twice as far out, 12 units against 6 before
            // scaling, and has no vertical speed.
            NewBlood(mPosX + Scaled(mSpriteScale, 12 * d), bloodY, FP_FromInteger(6 * d), FixedPoint{}, mSpriteScale,
                     kSpatterDrops);
            break;
        }
        case BulletType::eZShotControlled_1:
        case BulletType::eZShot_3:
            NewBlood(mPosX, bloodY, FixedPoint{}, FixedPoint{}, mSpriteScale, kBackgroundShotDrops);
            break;
        default:
            break;
    }

    // Each bullet moves this time on, while mShotExplodeTime is set only by the shot that starts
    // the shaking. Steady fire therefore holds off the fall without putting off the burst.
    mShotKnockbackTime = Now() + kKnockbackDelay;

    if (mCurrentMotion == kMotionGetShot)
    {
        mHealth = FixedPoint{};
    }
    else if (mCurrentMotion == kMotionKnockBack)
    {
        // The knock-back is left to play on; only the brain and the health change. Zero health
        // then keeps the boss from getting up at the end of it.
        if (FP_Greater(mHealth, FixedPoint{}))
        {
            SetBrain(&Bostrel::Brain_4_Death_442010);
            mBrainSubState = kDeathShot;
        }
        mHealth = FixedPoint{};
    }
    else
    {
        mShotExplodeTime = Now() + kExplodeDelay;
        SetAnim_43F9C0(kMotionGetShot, 1);
        SetBrain(&Bostrel::Brain_4_Death_442010);
        mBrainSubState = kDeathShot;
        // What counts later is the sign, which M_GetShot_21_443A60 reads for the fling and the
        // facing. Raw 0x41 is 65 of 65536, about 0.001 units a frame.
        mVelocityX = FP_GreaterEqual(bullet.mXDistance, FixedPoint{}) ? kShotDrift : FixedPoint{} - kShotDrift;
        mHealth = FixedPoint{};
    }

    Event_Broadcast_422BC0(kEventTallekComfort, this);
}

void Bostrel::M_GetShot_21_443A60()
{
    // M_Fall_7_443510 changes to a landing or death-fall motion when it meets a floor, so the
    // shaking is put back after the call.
    if (!mCollisionLine)
    {
        M_Fall_7_443510();
        if (mCurrentMotion != kMotionGetShot)
        {
            SetAnim_43F9C0(kMotionGetShot, 1);
        }
    }

    if (Now() >= mShotExplodeTime && (mAnimation.mAnimFlags & AnimationBase::eBit3_Render))
    {
        // The death brain bursts the boss on its next run, flung the way the shots pushed it.
        mBrainSubState = kDeathBurst;
        // The small drift is replaced by a full fling in the same direction. A speed of zero has
        // no direction and stays zero.
        if (FP_Greater(mVelocityX, FixedPoint{}))
        {
            mVelocityX = Scaled(mSpriteScale, kBurstFling);
        }
        else if (FP_Less(mVelocityX, FixedPoint{}))
        {
            mVelocityX = FixedPoint{} - Scaled(mSpriteScale, kBurstFling);
        }
    }

    if (Now() > mShotKnockbackTime)
    {
        // No bullet in the last frames: it falls back, facing the way the first shot pushed it.
        if (FP_Greater(mVelocityX, FixedPoint{}))
        {
            // FacingLeft reads this bit as facing left, so a boss pushed to the right faces left
            // as it goes down.
            mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        else
        {
            mAnimation.mAnimFlags &= ~static_cast<u32>(AnimationBase::eBit5_FlipX);
        }
        SetAnim_43F9C0(kMotionKnockBack, 1);
    }
}

// Goes through the path records at the boss's position. A death drop ends the life at once through
// ToDead_43F640, without the death brain.
void Bostrel::vOn_TLV_Collision_4404A0(Path_TLV* pTlv)
{
    while (pTlv)
    {
        if (pTlv->mTlvType == TlvTypes::DeathDrop_4 && FP_Greater(mHealth, FixedPoint{}))
        {
            // Zero health closes the test above, so another death drop in the same loop does not
            // kill the boss twice unless its health has been restored in between.
            mHealth = FixedPoint{};
            mVelocityX = FixedPoint{};
            mVelocityY = FixedPoint{};
            PlaySound_Voxcall_444AF0(BostrelSpeak::eHurt_9, 0, 0, nullptr);
            ToDead_43F640();
            Event_Broadcast_422BC0(kEventTallekComfort, this);
        }
        // The record just handled is passed in to get the next one. With no path the result is
        // null and the loop ends.
        pTlv = sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_Get_At_4DB290(pTlv, mPosX, mPosY, mPosX, mPosY) : nullptr;
    }
}

void Bostrel::ToDead_43F640()
{
    MusicController::PlayMusic_47FD60(MusicController::MusicTypes::eNone_0, this, 0, 0);

    if (this == sControlledCharacter_5C1B8C)
    {
        // Control has to go back to the hero here, or the global would go on naming this boss
        // after its death.
        sControlledCharacter_5C1B8C = sActiveHero_5C1B68;
        MusicController::PlayMusic_47FD60(MusicController::MusicTypes::eNone_0, this, 0, 0);
        if (gMap_5C3030.nextLevel != 0)
        {
            gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(mReturnLevel), mReturnPath, mReturnCamera,
                                            CameraSwapEffects::eInstantChange_0, 0, 0);
        }
    }

    SwitchStates_Do_Operation_465F00(mPathRecordCopy.mHelpSwitchId, SwitchOp::eSetFalse_1);

    const s16 kind = mPathRecordCopy.mKind;
    if (kind >= 1 && kind <= 3 && !SwitchStates_Get_466020(static_cast<u16>(mPathRecordCopy.mPlayMovieSwitchId)))
    {
        SwitchStates_Do_Operation_465F00(mPathRecordCopy.mDeathSwitchId, SwitchOp::eSetTrue_0);
    }

    // The spawn switch id picks the end: 0 marks the object dead, 1 sets it up again without
    // touching a switch, and a higher id is switched off first. A respawn reuses this same object.
    if (mPathRecordCopy.mSpawnSwitchId)
    {
        if (mPathRecordCopy.mSpawnSwitchId > 1)
        {
            SwitchStates_Do_Operation_465F00(mPathRecordCopy.mSpawnSwitchId, SwitchOp::eSetFalse_1);
        }
        Init_43F260();
    }
    else
    {
        mFlags.Set(kDead);
    }
}
