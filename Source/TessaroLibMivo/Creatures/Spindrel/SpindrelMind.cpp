// The hand-overs the web spinner's brains share.
#include "Creatures/Spindrel/SpindrelMind.hpp"

namespace SpindrelMind {

namespace {

constexpr s16 kLostWaitMin = 45;
constexpr s16 kLostWaitMax = 60;

} // namespace

BaseZaduzGameObject* TargetOrForget(Spindrel& spindrel)
{
    // Null both for an id that is gone and for one naming another kind of object. Health is not
    // tested, so a dead target that still exists is returned.
    BaseZaduzGameObject* target = LivingById(spindrel.mTargetId);
    if (!target)
    {
        spindrel.mTargetId = -1;
    }
    return target;
}

s16 StartChasing(Spindrel& spindrel)
{
    // The caller sets mTargetId beforehand; this only switches the brain and starts the timer.
    PlaySound(spindrel, SpindrelSounds::eCall_5);
    spindrel.mNextMotion = Spindrel::eIdle_0;
    spindrel.SetBrain(&Spindrel::Brain_2_ChasingJex_4859D0);
    spindrel.mGroupChaseTimer = Now() + spindrel.mGroupChaseDelay;
    return kChaseEngage;
}

// The brain is left as it is, so the returned sub-state 10 only makes sense to a caller that is on
// patrol.
s16 DropInvisibleTarget(Spindrel& spindrel)
{
    spindrel.mTargetId = -1;
    spindrel.mNextMotion = Spindrel::eTurn_4;
    const s16 wait = RandomBetween(kLostWaitMin, kLostWaitMax);
    // Dropped at frame 1000, the wait ends between frames 1045 and 1060.
    spindrel.mBrainTimer = Now() + wait;
    return kPatrolTargetLost;
}

s16 TakeMeat(Spindrel& spindrel, const BaseGameObject& meat)
{
    spindrel.SetBrain(&Spindrel::Brain_5_SpottedMeat_486880);
    // The meat brain gives up on its first frame if this id finds no meat.
    spindrel.mMeatId = meat.mObjectId;
    return kMeatStart;
}

bool WurmelAhead(Spindrel& spindrel)
{
    BaseGameObject* found = spindrel.FindObjectOfType_425180(
        MivoTypes::eWurmel_50, spindrel.mPosX + Ahead(spindrel, GridBlock(spindrel)), spindrel.mPosY);
    auto* wurmel = dynamic_cast<BaseAnimatedWithPhysicsGameObject*>(found);
    return wurmel && Faces(spindrel, *wurmel);
}

Spindrel* SteeredSpindrelOfItsScale(const Spindrel& spindrel)
{
    // The cast also gives null when nobody is steered or the steered one is another creature.
    auto* steered = dynamic_cast<Spindrel*>(sControlledCharacter_5C1B8C);
    if (!steered || steered == &spindrel || !Alive(*steered) || !SameSpriteScale(*steered, spindrel))
    {
        return nullptr;
    }
    return steered;
}

BaseZaduzGameObject* SteeredOnesPrey(Spindrel& spindrel)
{
    auto* steered = dynamic_cast<Spindrel*>(sControlledCharacter_5C1B8C);
    if (!steered || steered == &spindrel || !OnItsFloor(spindrel, *steered))
    {
        return nullptr;
    }
    if (steered->mCurrentMotion != Spindrel::eAttack_43 && steered->mCurrentMotion != Spindrel::eRunningAttack_31)
    {
        return nullptr;
    }
    // The search runs on the steered spinner, not on the caller, and its mTargetId is read only
    // after the search succeeds.
    if (!steered->FindTarget_488C30())
    {
        return nullptr;
    }
    return LivingById(steered->mTargetId);
}

} // namespace SpindrelMind
