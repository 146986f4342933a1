#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

struct Path_TLV;
struct PrimHeader;

// Offsets of the moving bomb's path record (kind 52); offset 24 is not read.
namespace MovingBombRecord {
inline constexpr s32 kTopSpeed = 16; // 1/256 pixel a frame
inline constexpr s32 kSwitchId = 18;
inline constexpr s32 kStartMode = 20; // 1 hidden until an alarm, others wait for the switch
inline constexpr s32 kScale = 22;     // 1 background, 0 foreground, others the base's
inline constexpr s32 kDisabledResources = 26;
inline constexpr s32 kStartSpeed = 28;
inline constexpr s32 kKeepNear = 30;
inline constexpr s32 kSize = 32;
} // namespace MovingBombRecord

// Offsets of a stopper's record (kind 53), which the factory builds nothing for.
namespace MovingBombStopperRecord {
inline constexpr s32 kShortestWait = 16;
inline constexpr s32 kLongestWait = 18;
inline constexpr s32 kSize = 20;
} // namespace MovingBombStopperRecord

// A bomb that rolls along its track once its switch turns on or an alarm sounds, brakes to a stop
// on the stoppers laid along the track, waits there a while and rolls on. A living thing it runs
// into or a thrown item sets it off, unless an electrocution has finished with it. One rolling
// sound is shared by all. It is not saved.
class MovingBomb : public BaseZaduzGameObject
{
public:
    static constexpr s32 kAnimId = 797;

    enum States : s16
    {
        eWaitingForAlarm_0 = 0,
        eWaitingForSwitch_1 = 1,
        eRolling_2 = 2,
        eBraking_3 = 3,
        eStopped_4 = 4,
        eLeavingStopper_5 = 5,
        eFuse_6 = 6,
        eGone_7 = 7,
    };

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_46FD40(Path_TLV* pTlv, s32 tlvInfo);
    ~MovingBomb() override { dtor_4700C0(); }
    void dtor_4700C0();

    void vUpdate() override { vUpdate_4701E0(); }
    void vRender(PrimHeader** ppOt) override { vRender_4707D0(ppOt); }
    void vScreenChanged() override { vScreenChanged_470B90(); }
    void vOnThrowableHit(BaseGameObject* pFrom) override { vOnThrowableHit_470800(pFrom); }
    s16 vTakeDamage(BaseGameObject* pFrom) override { return vTakeDamage_470990(pFrom); }

    void vUpdate_4701E0();
    void vRender_4707D0(PrimHeader** ppOt);
    void vScreenChanged_470B90();
    void vOnThrowableHit_470800(BaseGameObject* pFrom);
    // 0 when the blow set it off or made it vanish, 1 otherwise.
    s16 vTakeDamage_470990(BaseGameObject* pFrom);

    void BlowUp_470070();
    void FollowLine_470950();
    // 1 when a living thing that sets off explosives touches it on its plane and path.
    s16 HitObject_470830();

    s16 mState = eWaitingForSwitch_1;
    // The frame at which a wait ends.
    u32 mTimer = 0;
    FixedPoint mMaxSpeed;
    u16 mSwitchId = 0;
    u16 mMinStopTime = 0;
    u16 mMaxStopTime = 0;
    // The rolling sound's channels, 0 when none.
    u32 mSoundChannels = 0;
    u16 mDisabledResources = 0;
    // Non-zero: it outlives camera changes while the controlled character is near.
    u16 mKeepNear = 0;

private:
    void Accelerate();
    // The stopper under the bomb's whole-number position, or null.
    Path_TLV* StopperHere() const;
    void Explode();
    void Hide();
    void PlayRollingSound();
};

// The moving bomb that owns the rolling sound, or null.
extern MovingBomb* gMovingBomb_5C300C;
