#pragma once

#include "Core/Types.hpp"
#include "Hazards/BaseThrowable.hpp"
#include "Math/FixedPoint.hpp"

#include <cstddef>

class BaseGameObject;

enum class GrenadeStates : s16
{
    eFallingToBeCollected_0 = 0,
    eWaitToBeCollected_1 = 1,
    eDoesNothing_2 = 2,
    eCountingDown_3 = 3,
    eFalling_4 = 4,
    eHitGround_5 = 5,
    eWaitForExplodeEnd_6 = 6,
    eExploded_7 = 7,
    eDoesNothing_8 = 8,
    eFallingBlowUpOnGround_9 = 9,
};

// Offsets in the grenade's save record, after the throwables' common head.
namespace GrenadeSave {
constexpr std::size_t kState = 44;
constexpr std::size_t kBounceCount = 46;
constexpr std::size_t kFuse = 48;
constexpr std::size_t kPrevX = 52;
constexpr std::size_t kPrevY = 56;

// The class's bits of the head's flags word.
constexpr u16 kKind24Mark = 0x10;
constexpr u16 kExplosionRequested = 0x20;
constexpr u16 kThrownByCreature = 0x40;
} // namespace GrenadeSave

// The throwable of grenade paths. A pick-up lies about until the hero takes it; a grenade the
// hero throws has its fuse burning from the moment he draws it, beeps as it runs down and bounces
// about until it goes off; one that a creature throws goes off on the first thing it strikes.
class Grenade : public BaseThrowable
{
public:
    static constexpr s32 kSaveStateSize = 60;
    static constexpr s16 kThrownFuse = 90;

    ~Grenade() override;

    // thrownByCreature: an impact grenade of pThrower, which never touches the inventory.
    // kind24Mark: made on a path of the marked grenade kind.
    void ctor_447F70(FixedPoint xpos, FixedPoint ypos, s16 count, s16 thrownByCreature, s16 kind24Mark,
                     BaseGameObject* pThrower);

    void vUpdate() override { vUpdate_4489C0(); }
    void vScreenChanged() override { vScreenChanged_449140(); }
    s32 vGetSaveState(u8* pBuffer) override { return GetSaveState_4496B0(pBuffer); }
    void vOnTrapDoorOpen() override { vOnTrapDoorOpen_449390(); }

    void vThrow(FixedPoint xVelocity, FixedPoint yVelocity) override { vThrow_4482E0(xVelocity, yVelocity); }
    // The hero's throwing and falling checks never apply to a grenade.
    bool vCanThrow() override { return vCanThrow_49A5F0(); }
    bool vIsFalling() override { return vIsFalling_49A610(); }
    void vTimeToExplodeRandom() override { vTimeToExplodeRandom_4480A0(); }

    void vUpdate_4489C0();
    void vScreenChanged_449140();
    s32 GetSaveState_4496B0(u8* pBuffer);
    void vOnTrapDoorOpen_449390();
    void vThrow_4482E0(FixedPoint xVelocity, FixedPoint yVelocity);
    bool vCanThrow_49A5F0() { return false; }
    bool vIsFalling_49A610() { return false; }
    // A grenade the hurt hero scatters goes off up to 15 frames sooner.
    void vTimeToExplodeRandom_4480A0();

    // A grenade of the record; the record's size. A state, sprite scale or line type that the game
    // never writes, or a record cut short, is fatal, naming the record.
    static s32 CreateFromSaveState_449410(const u8* pBuffer, std::size_t bytesLeft);

    // One frame of the fuse: true when it ran out and the grenade went off.
    bool TimeToBlowUp_448350();
    // The blast and the metal pieces; bSmall makes both the smaller kind.
    void BlowUp_4483C0(s16 bSmall);
    // One frame of flight: 0 landed, 1 still in the air (or gone down a death drop).
    s16 InTheAir_4484F0(s16 bExplodeOnLanding);
    s16 OnCollision_BounceOff_448F90(BaseGameObject* pObj);
    s16 OnCollision_InstantExplode_4490D0(BaseGameObject* pObj);
    // Rides a lift or trap door under it.
    void AddToPlatform_449210();

    s32 mExplosionId = -1;
    GrenadeStates mState = GrenadeStates::eFallingToBeCollected_0;
    s16 mFuse = 0;
    s16 mBounceCount = 0;
    s16 mKind24Mark = 0;
    s16 mThrownByCreature = 0;
    s16 mExplosionRequested = 0;
    // Only compared, never followed: the thrower may be gone by the time the grenade strikes.
    BaseGameObject* mThrower = nullptr;

private:
    void Init_448110(FixedPoint xpos, FixedPoint ypos);
    // Moves along the collision line by vx; a rolling pick-up also leaves a platform whose line it
    // rolled off.
    void MoveAlongLine(bool leavePlatformOffItsLine);
    void PlayBounce();
};
