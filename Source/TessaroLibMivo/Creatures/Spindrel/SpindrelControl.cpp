// The possessed web spinner's controls: the stand that reads the chant and the speech buttons, the
// pad's choice of its next motion, and its decisions at the footfalls of a walk and a run.
#include "Creatures/Spindrel/SpindrelSteps.hpp"

#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Sound/GameSound.hpp"

namespace {

using namespace SpindrelSteps;
using namespace InputCommands;

constexpr SoundEffect kChantSound = static_cast<SoundEffect>(17);
// A chant this long in the stand's release motion hands control back.
constexpr s32 kReleaseChantFrames = 30;

// The speech buttons of the stand, highest priority first, and the hiss each one asks for.
struct SpeechButton
{
    u32 button;
    Spindrel::Motion hiss;
};
constexpr SpeechButton kSpeechButtons[] = {
    {eVoxcall1, Spindrel::eEmpty_24},
    {eVoxcall2, Spindrel::eHiss2_23},
    {eVoxcall3, Spindrel::eHiss1_22},
    {eVoxcall4, Spindrel::eHiss3_26},
};

// Down grabs a web line a block ahead this far below the feet, at full size.
constexpr s32 kWebBelowFeet = 20;

// What the pad asks for with an attack.
constexpr u32 kAttackButtons = eAction | eThrow | eVoxcall5;
// What a run gathers for its running bite.
constexpr u32 kRunningAttackButtons = eAction | eThrow;

bool Held(u32 bits)
{
    return sInputObject_5BD4E0.IsHeld(bits);
}

bool Pressed(u32 bits)
{
    return sInputObject_5BD4E0.IsPressed(bits);
}

// Moving one way while the other is held, or holding neither: the walk or run ends.
bool StopsMoving(const Spindrel& spindrel)
{
    const bool left = Held(eLeft);
    const bool right = Held(eRight);
    return (FP_Greater(spindrel.mVelocityX, FixedPoint{}) && left) ||
           (FP_Less(spindrel.mVelocityX, FixedPoint{}) && right) || (!left && !right);
}

// Toward the held side: a turn first; facing it, a walk or a run unless a wall stands a block ahead.
s16 GoToward(Spindrel& spindrel, bool towardLeft)
{
    if (FacesLeft(spindrel) != towardLeft)
    {
        spindrel.mCurrentMotion = Spindrel::eTurn_4;
        return 1;
    }
    if (WallAt(spindrel, Ahead(spindrel, GridBlock(spindrel))))
    {
        return 0;
    }
    if (Held(eRun))
    {
        StartRunning(spindrel);
    }
    else
    {
        StartWalking(spindrel);
    }
    return 1;
}

// The attack from a stand: the close bite at prey within half a block, else the standing attack.
void Attack(Spindrel& spindrel)
{
    BaseGameObject* target = spindrel.FindTarget_488C30() ? ObjectById(spindrel.mTargetId) : nullptr;
    auto* prey = dynamic_cast<BaseAnimatedWithPhysicsGameObject*>(target);
    if (!prey)
    {
        spindrel.mCurrentMotion = Spindrel::eAttack_43;
        return;
    }
    spindrel.mTargetId = -1;
    const FixedPoint halfBlock = FP_Divide(GridBlock(spindrel), FP_FromInteger(2));
    spindrel.mCurrentMotion = spindrel.vIsObjNearby(halfBlock, prey) ? Spindrel::eCloseAttack_16 : Spindrel::eAttack_43;
}

// The chant that releases the steered one, a hiss or word, or the pad's next motion.
void ControlledIdle(Spindrel& spindrel)
{
    if (Input_IsChanting_45F260() && !(spindrel.mSpindrelFlags & Spindrel::kPossessionChantHeld))
    {
        spindrel.mCurrentMotion = Spindrel::eGetDepossessedBegin_29;
        spindrel.mPatrolTimer = Now() + kReleaseChantFrames;
        SFX_Play_46FA90(kChantSound, 0, FP_FromInteger(1));
        return;
    }
    for (const SpeechButton& speech : kSpeechButtons)
    {
        if (Pressed(speech.button))
        {
            spindrel.mCurrentMotion = Spindrel::eVoxcallBegin_20;
            spindrel.mNextMotion = speech.hiss;
            return;
        }
    }
    if (Pressed(eVoxcall6))
    {
        spindrel.mCurrentMotion = Spindrel::eAllOYaVoxcallBegin_25;
        return;
    }
    spindrel.ToNextMotion_4898A0();
}

} // namespace

void Spindrel::M_Idle_0_489FB0()
{
    if (PlayerDrives(*this))
    {
        ControlledIdle(*this);
        return;
    }
    ToNextMotion_4898A0();
}

s16 Spindrel::NextPlayerInputMotion_4894C0()
{
    if (Held(eRight))
    {
        return GoToward(*this, false);
    }
    if (Held(eLeft))
    {
        return GoToward(*this, true);
    }
    if (Pressed(eUp))
    {
        mCurrentMotion = eJumpUpBegin_12;
        return 1;
    }
    if (Held(eDown))
    {
        if (PathLine* web = WebCollision_4888A0(Scaled(*this, kWebBelowFeet), Ahead(*this, GridBlock(*this))))
        {
            mCollisionLine = web;
            mCurrentMotion = eWebGrab_38;
        }
        else
        {
            mCurrentMotion = eEating_40;
        }
        return 1;
    }
    if (Held(kAttackButtons))
    {
        Attack(*this);
        return 1;
    }
    if (Held(eJump))
    {
        ToHop_489C20();
        return 1;
    }
    return 0;
}

void Spindrel::HandleStopWalking_48A720()
{
    if (StopsMoving(*this))
    {
        mCurrentMotion = eWalkEnd_8;
    }
}

void Spindrel::HandleInputRunning_48ADB0()
{
    if (StopsMoving(*this))
    {
        mCurrentMotion = eRunEnd_10;
    }
    else if (!Held(eRun))
    {
        mCurrentMotion = eWalkRunTransition_7;
    }
    else if (mInputCommands & eJump)
    {
        ToHop_489C20();
    }
    else if (mInputCommands & kRunningAttackButtons)
    {
        StartRunningAttack(*this);
    }
}
