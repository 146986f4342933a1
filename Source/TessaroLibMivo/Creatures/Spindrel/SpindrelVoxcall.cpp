// The web spinner's hisses and voice words, the release chant of a possessed one, and the two
// questions through which the others listen to the steered one.
#include "Creatures/Spindrel/SpindrelSteps.hpp"

#include "Core/GameLists.hpp"
#include "Core/Voxcall.hpp"
#include "Creatures/Spindrel/SpindrelBite.hpp"
#include "Effects/Particle.hpp"
#include "Events/Events.hpp"
#include "Hero/JexSounds.hpp"
#include "Input/InputObject.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"

namespace {

using namespace SpindrelSteps;

// The hiss, its word and its loud noise act on this frame.
constexpr s16 kHissFrame = 2;
constexpr s16 kCallToAllFrame = 7;

// The cry of a living target that the first hiss bites.
constexpr SoundEffect kHissBiteSound = static_cast<SoundEffect>(64);
constexpr s16 kTargetCry = 9;

// The release chant's particles: every fourth game frame, between these heights above the feet
// and within this much to either side, at full size.
constexpr u32 kChantParticleEvery = 4;
constexpr s16 kChantParticleAboveMin = 20;
constexpr s16 kChantParticleAboveMax = 50;
constexpr s16 kChantParticleSpread = 20;

// What LastSpeak_489040 answers when there is no new word.
constexpr s16 kNothingSaid = -1;
constexpr s16 kNothingNew = -2;

bool OnFrame(const Spindrel& spindrel, s16 frame)
{
    return spindrel.mAnimation.mCurrentFrame == frame;
}

// True the first game frame the animation shows the frame; any other frame makes it ready again.
bool OnceOnFrame(Spindrel& spindrel, s16 frame)
{
    if (!OnFrame(spindrel, frame))
    {
        spindrel.mSpindrelFlags &= static_cast<u16>(~Spindrel::kStepDone);
        return false;
    }
    if (spindrel.mSpindrelFlags & Spindrel::kStepDone)
    {
        return false;
    }
    spindrel.mSpindrelFlags |= Spindrel::kStepDone;
    return true;
}

// The word goes to the others only from the steered one; every Spindrel makes the sound.
void Say(Spindrel& spindrel, SpindrelSounds sound, SpindrelWords word)
{
    spindrel.Sound_48F600(sound, 0);
    if (IsControlled(spindrel) && pEventSystem_5BC11C)
    {
        pEventSystem_5BC11C->PushEvent_4218D0(static_cast<VoxcallEvents>(word));
    }
}

// A hiss heard far off: the loud noise goes out before the sound and the word.
void Hiss(Spindrel& spindrel, SpindrelSounds sound, SpindrelWords word)
{
    Event_Broadcast_422BC0(kEventLoudNoise, &spindrel);
    Say(spindrel, sound, word);
}

// The target bitten while it hisses: in reach of its whole body and coming nearer along x.
void HissBite(Spindrel& spindrel, bool cries)
{
    auto* target = dynamic_cast<BaseZaduzGameObject*>(ObjectById(spindrel.mTargetId));
    if (!target || !SpindrelBite::InReach(spindrel, *target, SpindrelBite::Reach::eWholeBody) ||
        !spindrel.vIsObj_GettingNear_On_X(target))
    {
        return;
    }
    if (cries && FP_Greater(target->mHealth, FixedPoint{}))
    {
        SFX_Play_46FA90(kHissBiteSound, 0, FP_FromInteger(1));
        Tallek_SFX_457EC0(kTargetCry, 0, 0, target);
    }
    target->vTakeDamage(&spindrel);
}

// Sparkles rise about the chanting body.
void ChantParticle(const Spindrel& spindrel)
{
    // The height is drawn before the spread.
    const s16 above = Math_RandomRange_496AB0(kChantParticleAboveMin, kChantParticleAboveMax);
    const s16 spread = Math_RandomRange_496AB0(-kChantParticleSpread, kChantParticleSpread);
    New_TintChant_Particle_426BE0(FP_Add(spindrel.mPosX, Scaled(spindrel, spread)),
                                  FP_Subtract(spindrel.mPosY, Scaled(spindrel, above)), spindrel.mSpriteScale,
                                  static_cast<Layer>(0));
}

// Control and the view back to the hero, the Spindrel back to its patrol; one that appeared from
// hiding in another camera goes.
void Release(Spindrel& spindrel)
{
    spindrel.HandControlBack();
    spindrel.mLivingFlags &= static_cast<u16>(~BaseZaduzGameObject::kPossessed);
    spindrel.mCurrentMotion = Spindrel::eGetDepossessedEnd_30;
    spindrel.SetBrain(&Spindrel::Brain_0_Patrol_4835B0);
    spindrel.mBrainSubState = 0;
    if (spindrel.mPossessedCamera != gMap_5C3030.currentCamera && (spindrel.mSpindrelFlags & Spindrel::kAppeared))
    {
        spindrel.mFlags.Set(BaseGameObject::kDead);
    }
}

bool IsSpindrel(const BaseGameObject* obj)
{
    return obj && obj->Type() == MivoTypes::eSpindrel_96;
}

s32 WholeDistance(const BaseAnimatedWithPhysicsGameObject& a, const BaseAnimatedWithPhysicsGameObject& b)
{
    return Math_Distance_496EB0(FP_GetExponent(a.mPosX), FP_GetExponent(a.mPosY), FP_GetExponent(b.mPosX),
                                FP_GetExponent(b.mPosY));
}

} // namespace

void Spindrel::M_VoxcallBegin_20_48C010()
{
    HissBite(*this, true);
    if (MotionEnded(*this, eVoxcallBegin_20))
    {
        mCurrentMotion = ePreHiss_21;
    }
}

void Spindrel::M_PreHiss_21_48C180()
{
    HissBite(*this, false);
    switch (mNextMotion)
    {
        case eHiss1_22:
        case eHiss2_23:
        case eHiss3_26:
            mCurrentMotion = mNextMotion;
            mNextMotion = -1;
            return;
        case eEmpty_24:
            mCurrentMotion = eVoxcallEnd_28;
            mNextMotion = -1;
            Say(*this, SpindrelSounds::eCall_5, SpindrelWords::eGreeting_48);
            return;
        case eRunningAttack_31:
            StartRunningAttack(*this);
            return;
        case -1:
            // An AI Spindrel waits here for its brain's word.
            if (IsControlled(*this))
            {
                mCurrentMotion = eVoxcallEnd_28;
            }
            return;
        default:
            mCurrentMotion = eVoxcallEnd_28;
            return;
    }
}

void Spindrel::M_Hiss1_22_48C3E0()
{
    HissBite(*this, false);
    if (OnceOnFrame(*this, kHissFrame))
    {
        Hiss(*this, SpindrelSounds::eHiss1_1, SpindrelWords::eHiss1_49);
    }
    if (mNextMotion == eRunningAttack_31)
    {
        StartRunningAttack(*this);
    }
    else if (MotionEnded(*this, eHiss1_22))
    {
        mCurrentMotion = ePostHiss_27;
    }
}

void Spindrel::M_Hiss2_23_48C600()
{
    if (OnceOnFrame(*this, kHissFrame))
    {
        Say(*this, SpindrelSounds::eBite_0, SpindrelWords::eHiss2_50);
    }
    if (MotionEnded(*this, eHiss2_23))
    {
        mCurrentMotion = ePostHiss_27;
    }
}

void Spindrel::M_Empty_24_48C680()
{
    // Never current: the greeting asked for with it is said by motion 21.
}

void Spindrel::M_AllOYaVoxcallBegin_25_48C6A0()
{
    if (OnFrame(*this, kCallToAllFrame))
    {
        Say(*this, SpindrelSounds::eCallToAll_9, SpindrelWords::eCallToAll_52);
    }
    // An animation that ends on the call's frame still ends the call.
    if (MotionEnded(*this, eAllOYaVoxcallBegin_25))
    {
        mCurrentMotion = eVoxcallEnd_28;
    }
}

void Spindrel::M_Hiss3_26_48C6F0()
{
    if (OnceOnFrame(*this, kHissFrame))
    {
        Hiss(*this, SpindrelSounds::eHiss3_2, SpindrelWords::eHiss3_51);
    }
    if (MotionEnded(*this, eHiss3_26))
    {
        mCurrentMotion = ePostHiss_27;
    }
}

void Spindrel::M_PostHiss_27_48C780()
{
    HissBite(*this, false);
    if (MotionEnded(*this, ePostHiss_27))
    {
        mCurrentMotion = ePreHiss_21;
    }
}

void Spindrel::M_VoxcallEnd_28_48C8B0()
{
    HissBite(*this, false);
    if (MotionEnded(*this, eVoxcallEnd_28) && !ToNextMotion_4898A0())
    {
        ToIdle_489B70();
    }
}

void Spindrel::M_GetDepossessedBegin_29_48D9D0()
{
    if (!IsControlled(*this))
    {
        return;
    }
    // Let go too soon: it stands up again, still possessed.
    if (AtLastFrame(*this) && !Input_IsChanting_45F260())
    {
        mCurrentMotion = eGetDepossessedEnd_30;
    }
    if (sGnFrame_5C1B84 % kChantParticleEvery == 0)
    {
        ChantParticle(*this);
    }
    if (WrappingDifference(Now(), mPatrolTimer) > 0)
    {
        Release(*this);
    }
}

void Spindrel::M_GetDepossessedEnd_30_48DB50()
{
    if (MotionEnded(*this, eGetDepossessedEnd_30))
    {
        ToIdle_489B70();
    }
}

s16 Spindrel::CanIAcceptAVoxcallCommand_489160()
{
    auto* leader = dynamic_cast<Spindrel*>(sControlledCharacter_5C1B8C);
    if (!IsSpindrel(leader) || !gBaseZaduzGameObjects_5C1B7C)
    {
        return 0;
    }
    const s32 distance = WholeDistance(*leader, *this);
    const bool facesThis = leader->vIsFacingMe(this) != 0;
    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
    {
        BaseGameObject* item = gBaseZaduzGameObjects_5C1B7C->ItemAt(i);
        if (!item)
        {
            break;
        }
        auto* other = dynamic_cast<Spindrel*>(item);
        if (!IsSpindrel(other) || other == this || other == leader || !SameSpriteScale(*other, *leader))
        {
            continue;
        }
        if (other->mSpindrelFlags & kAcceptedGreeting)
        {
            return 0;
        }
        if (other->BrainIs(&Spindrel::Brain_8_ControlledByVoxcall_48DFC0) || !InActiveCamera(*other))
        {
            continue;
        }
        const bool facesOther = leader->vIsFacingMe(other) != 0;
        if (facesOther && !facesThis)
        {
            return 0;
        }
        if (WholeDistance(*leader, *other) < distance && facesOther == facesThis)
        {
            return 0;
        }
    }
    return 1;
}

s16 Spindrel::LastSpeak_489040()
{
    if (!pEventSystem_5BC11C)
    {
        return kNothingSaid;
    }
    s16 word = kNothingSaid;
    if (pEventSystem_5BC11C->mWritePos == mLastVoxcallCounter)
    {
        word = pEventSystem_5BC11C->mLastWord == kNothingSaid ? kNothingSaid : kNothingNew;
    }
    else
    {
        mLastVoxcallCounter = pEventSystem_5BC11C->mWritePos;
        word = pEventSystem_5BC11C->mLastWord;
    }
    // Taken all the same: a Spindrel that comes into view later does not answer an old word.
    return InActiveCamera(*this) ? word : kNothingSaid;
}
