#pragma once

// The terms every web spinner brain is written in: its grid, distances and facing towards another
// object, its floor, edges, walls and stoppers, timers, the end of a turn, the hand-overs between
// brains (start chasing, drop an invisible target, take the meat), the randoms and the music kinds.
// Only the family's brain files include it.

#include "Creatures/Spindrel/SpindrelBody.hpp"

#include "Events/Events.hpp"
#include "Math/Math.hpp"

namespace SpindrelMind {

using namespace SpindrelBody;

// The sub-states one brain hands another over to.
inline constexpr s16 kPatrolStart = 0;
inline constexpr s16 kChaseEngage = 0;
inline constexpr s16 kMeatStart = 0;
inline constexpr s16 kVoxcallStart = 0;
// Where dropping an invisible target leaves the patrol.
inline constexpr s16 kPatrolTargetLost = 10;

// n grid blocks (n may be negative).
inline FixedPoint Grids(const Spindrel& spindrel, s32 n)
{
    return GridBlock(spindrel) * FP_FromInteger(n);
}

// The x distance to the object is at most the radius.
inline bool WithinDistance(Spindrel& spindrel, BaseAnimatedWithPhysicsGameObject& obj, FixedPoint radius)
{
    return spindrel.vIsObjNearby(radius, &obj) != 0;
}

inline bool Within(Spindrel& spindrel, BaseAnimatedWithPhysicsGameObject& obj, s32 grids)
{
    return WithinDistance(spindrel, obj, Grids(spindrel, grids));
}

inline bool Faces(Spindrel& spindrel, BaseAnimatedWithPhysicsGameObject& obj)
{
    return spindrel.vIsFacingMe(&obj) != 0;
}

inline bool ComesNearer(Spindrel& spindrel, BaseAnimatedWithPhysicsGameObject& obj)
{
    return spindrel.vIsObj_GettingNear_On_X(&obj) != 0;
}

inline bool OnItsFloor(Spindrel& spindrel, BaseAnimatedWithPhysicsGameObject& obj)
{
    return spindrel.vOnSameYLevel_488A40(&obj) != 0;
}

// On its floor and of its scale: what a target must be to be kept.
inline bool OnItsFloorAtItsScale(Spindrel& spindrel, BaseAnimatedWithPhysicsGameObject& obj)
{
    return OnItsFloor(spindrel, obj) && SameSpriteScale(spindrel, obj);
}

enum class Side
{
    eLeft,
    eRight,
};

inline Side AheadSide(const Spindrel& spindrel)
{
    return FacesLeft(spindrel) ? Side::eLeft : Side::eRight;
}

inline Side BehindSide(const Spindrel& spindrel)
{
    return FacesLeft(spindrel) ? Side::eRight : Side::eLeft;
}

// The side a velocity moves to; none at rest.
inline bool MovingSide(const Spindrel& spindrel, Side* side)
{
    if (spindrel.mVelocityX < FixedPoint{})
    {
        *side = Side::eLeft;
        return true;
    }
    if (spindrel.mVelocityX > FixedPoint{})
    {
        *side = Side::eRight;
        return true;
    }
    return false;
}

// No floor line the blocks away to that side.
inline bool EdgeWithin(Spindrel& spindrel, Side side, s32 blocks)
{
    return spindrel.Check_IsOnEndOfLine_408E90(side == Side::eLeft ? 1 : 0, static_cast<s16>(blocks)) != 0;
}

inline bool EdgeAhead(Spindrel& spindrel, s32 blocks)
{
    return EdgeWithin(spindrel, AheadSide(spindrel), blocks);
}

inline bool EdgeBehind(Spindrel& spindrel, s32 blocks)
{
    return EdgeWithin(spindrel, BehindSide(spindrel), blocks);
}

inline bool WallTowards(Spindrel& spindrel, const BaseAnimatedWithPhysicsGameObject& obj)
{
    return WallAt(spindrel, obj.mPosX - spindrel.mPosX);
}

// A wall a grid block away the way it moves; none at rest.
inline bool WallAheadAtVelocity(Spindrel& spindrel)
{
    Side side = Side::eRight;
    if (!MovingSide(spindrel, &side))
    {
        return false;
    }
    return WallAt(spindrel, side == Side::eLeft ? FP_Negate(GridBlock(spindrel)) : GridBlock(spindrel));
}

// An enemy stopper that is on, the blocks away (negative: to the left).
inline bool StopperAt(Spindrel& spindrel, s32 blocks)
{
    return spindrel.HandleEnemyStopper_4893B0(static_cast<s16>(blocks)) != 0;
}

// The frame counter is at or past the timer.
inline bool TimerPassed(s32 timer)
{
    return WrappingDifference(Now(), timer) >= 0;
}

inline bool TimerRunning(s32 timer)
{
    return !TimerPassed(timer);
}

inline bool TurnEnds(const Spindrel& spindrel)
{
    return MotionEnded(spindrel, Spindrel::eTurn_4);
}

// The next motion asked: the sub-state to return.
inline s16 AskThen(Spindrel& spindrel, s16 nextMotion, s16 subState)
{
    spindrel.mNextMotion = nextMotion;
    return subState;
}

inline void PlaySound(Spindrel& spindrel, SpindrelSounds sound)
{
    spindrel.Sound_48F600(sound, 0);
}

// Both ends included.
inline s16 RandomBetween(s16 a, s16 b)
{
    return Math_RandomRange_496AB0(a, b);
}

inline u8 RandomByte()
{
    return Math_NextRandom();
}

inline void MusicKind(const Spindrel& spindrel, MusicTypes kind)
{
    RequestMusicNearby(spindrel, kind);
}

inline bool Alive(const BaseZaduzGameObject& obj)
{
    return obj.mHealth > FixedPoint{};
}

inline bool IsInvisible(const BaseZaduzGameObject& obj)
{
    return (obj.mLivingFlags & BaseZaduzGameObject::kInvisible) != 0;
}

inline bool ChantBroadcast()
{
    return Event_Get_422C00(kEventJexOhm) != nullptr;
}

// The living object an id names; none for an id that is gone or names another kind of object.
inline BaseZaduzGameObject* LivingById(s32 id)
{
    return dynamic_cast<BaseZaduzGameObject*>(ObjectById(id));
}

// The target of mTargetId; the id is cleared when it is gone.
BaseZaduzGameObject* TargetOrForget(Spindrel& spindrel);

// Sound 5, the chasing brain at its start, the group chase timer set: the sub-state to return.
s16 StartChasing(Spindrel& spindrel);

// Turns away from where the invisible target was and waits 45 to 60 frames: the sub-state to return.
s16 DropInvisibleTarget(Spindrel& spindrel);

// The spotted-meat brain for the meat: the sub-state to return.
s16 TakeMeat(Spindrel& spindrel, const BaseGameObject& meat);

// A Wurmel holds the point a block ahead and it faces it.
bool WurmelAhead(Spindrel& spindrel);

// The steered Spindrel, alive and of its scale, or none (never the spinner itself).
Spindrel* SteeredSpindrelOfItsScale(const Spindrel& spindrel);

// The steered Spindrel on its floor, attacking, with a target of its own: that target, or none.
BaseZaduzGameObject* SteeredOnesPrey(Spindrel& spindrel);

} // namespace SpindrelMind
