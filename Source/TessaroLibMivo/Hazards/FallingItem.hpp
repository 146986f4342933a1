#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

struct Path_TLV;

// Offsets of the falling item's path record (kind 11, 26 bytes).
namespace FallingItemRecord {
inline constexpr s32 kSwitchId = 16;
inline constexpr s32 kScale = 18; // 1 background (half size), anything else foreground
inline constexpr s32 kFallDelay = 20;
inline constexpr s32 kDropCount = 22; // 0 or less: endless
inline constexpr s32 kResetSwitch = 24; // 1: the switch is turned off after each smash
inline constexpr s32 kSize = 26;
} // namespace FallingItemRecord

// A rock (a bone on two levels) resting out of sight above the screen: when its switch turns on it
// falls after a delay, hurting every living thing it passes through, and smashes on the floor, or
// on a drill or a mine car in its way, with a shake, debris and noise. Then it rests at the top
// again while drops are left and its origin is in view; otherwise it is gone until its camera is
// loaded again. The first item made plays the rumble of the whole group. Not saved.
class FallingItem : public BaseZaduzGameObject
{
public:
    enum States : s16
    {
        eWaitForSwitch_0 = 0,
        eDelayBeforeDrop_2 = 2,
        eFalling_3 = 3,
        eSmashed_4 = 4,
    };

    static constexpr s32 kExplosionResourceId = 301;

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_4272C0(Path_TLV* pTlv, s32 tlvInfo);
    // An item of code's own, from the point, with no record; switch id 0 is taken as 1 (always on).
    void ctor_427560(s16 xpos, s16 ypos, s16 bBackground, s16 switchId, s16 fallDelay, s16 dropCount,
                     s16 resetSwitch);
    ~FallingItem() override { dtor_427EB0(); }
    void dtor_427EB0();

    void vUpdate() override { vUpdate_427780(); }
    void vScreenChanged() override { vScreenChanged_428180(); }
    // Thrown things bounce off it without effect.
    void vOnThrowableHit(BaseGameObject* /*pFrom*/) override {}

    void vUpdate_427780();
    void vScreenChanged_428180();

    // The hit test of one falling step: every living thing it overlaps on its plane is hurt; a drill
    // or a mine car stops it instead.
    void DamageHitItems_427F40();

    s16 mState = eWaitForSwitch_0;
    // 0: never falls.
    s16 mSwitchId = 0;
    // 0 or less: endless.
    s16 mDropCount = 0;
    s16 mDropsLeft = 0;
    s16 mFallDelay = 0;
    // The frame at which the delay ends.
    u32 mTimer = 0;
    s16 mResetSwitch = 0;
    // 1 until the close whistle has played in a fall.
    s16 mWhistlePending = 0;
    // Where each drop starts.
    FixedPoint mStartY;
    // Struck a drill or a mine car in this step: it smashes where it is.
    s16 mHitObstacle = 0;
    // While this point is in view the item comes back for its next drop.
    FixedPoint mOriginX;
    FixedPoint mOriginY;
    // Of the falling whistle; 0 when none.
    u32 mSoundChannels = 0;
    // When the first item of the group was made; only the primary item's counts.
    u32 mFirstFrame = 0;

private:
    // The parts both constructors share once the animation is set up.
    void InitCommon(s16 switchId, s16 fallDelay, s16 dropCount, s16 resetSwitch, bool background, bool fixedLayer);
    // Both constructors' end, once the item is placed: waiting for its switch where it starts, the
    // first of the group made the primary one, and its shadow.
    void StartWaiting();
    void ShowAnimation(bool falling);
    void FallingStep();
    void Land();
    void Smash();
};

// The item that plays the group's rumble: the first one made while there was none; null when none.
extern FallingItem* pPrimaryFallingItem_5BC208;

// The resting and falling animation rows of a level; levels the table does not hold take the rocks'.
struct FallingItemAnimations
{
    s32 resting;
    s32 falling;
};
FallingItemAnimations FallingItemAnimationsOfLevel(s32 level);
