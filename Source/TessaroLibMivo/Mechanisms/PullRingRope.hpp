#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

class BaseGameObject;
class Rope;
struct Path_TLV;

// Offsets of the ring rope's path record (kind 12, 30 bytes).
namespace PullRingRopeRecord {
inline constexpr s32 kSwitchId = 16;
inline constexpr s32 kAction = 18;
inline constexpr s32 kRopeLength = 20;
inline constexpr s32 kScale = 22; // 1 half, anything else full
inline constexpr s32 kOnSound = 24;
inline constexpr s32 kOffSound = 26;
inline constexpr s32 kSoundDirection = 28;
inline constexpr s32 kSize = 30;
} // namespace PullRingRopeRecord

// A ring on a rope from the ceiling. A creature hanging on it pulls it down a short way, carried
// with it; when it lets go the ring springs back up and applies its action to its switch, with the
// sound the designer chose. The rope above the ring is an object of its own that the ring owns.
class PullRingRope : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kAnimResourceId = 1014;
    // A pull takes the ring down over this many frames, the release up over the other.
    static constexpr s32 kPullFrames = 6;
    static constexpr s32 kReleaseFrames = 3;

    enum States : s16
    {
        eIdle_0 = 0,
        ePullingDown_1 = 1,
        eHeldDown_2 = 2,
        eSpringingBack_3 = 3,
    };

    enum Flags : u32
    {
        kReleased = 0x1,
    };

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_49B2D0(Path_TLV* pTlv, s32 tlvInfo);
    ~PullRingRope() override { dtor_49B660(); }
    void dtor_49B660();

    void vUpdate() override { vUpdate_49B720(); }
    void vScreenChanged() override { vScreenChanged_49BCB0(); }
    void vUpdate_49B720();
    void vScreenChanged_49BCB0();

    // The ring takes hold of the creature and starts down; 1 when it did. Only an idle ring takes
    // hold, and only of someone.
    s16 VPull(BaseGameObject* pFrom) { return vPull_49BBD0(pFrom); }
    virtual s16 vPull_49BBD0(BaseGameObject* pFrom);
    // 0 while the ring is on its way down, else 1.
    virtual s32 vIsNotBeingPulled_49BC90();
    // The puller lets go: a ring held down springs back on its next update. Ignored on the way down,
    // since reaching the bottom clears it.
    virtual void vMarkAsPulled_49B610();

    // Its rope; null when there is none.
    Rope* FindRope() const;

    s32 mCounter = 0;
    s32 mRopeId = -1;
    s32 mPullerId = -1;
    s16 mState = eIdle_0;
    u16 mSwitchId = 0;
    u16 mAction = 0;
    // Sound kinds 1 to 3 of the ring's table; others are silent.
    s16 mOnSound = 0;
    s16 mOffSound = 0;
    s16 mSoundDirection = 0;
    u32 mRingFlags = 0;

private:
    void SetAnimation(s32 animId);
    // The rope's y follows the ring.
    void PlaceRope(Rope* pRope) const;
};
