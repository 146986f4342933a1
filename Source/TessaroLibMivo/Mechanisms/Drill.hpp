#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

#include <cstddef>

struct Path_TLV;

// Offsets of the drill's path record (kind 90, 40 bytes).
namespace DrillRecord {
inline constexpr s32 kScale = 16; // 0 full size, anything else half
inline constexpr s32 kOnPauseMin = 18;
inline constexpr s32 kOnPauseMax = 20;
inline constexpr s32 kSwitchId = 22;
inline constexpr s32 kBehaviour = 24; // 1 tied to the switch, 2 tied and resetting it
inline constexpr s32 kOnSpeed = 26;
inline constexpr s32 kStartState = 28; // 1: runs while the switch is 0
inline constexpr s32 kOffSpeed = 30;
inline constexpr s32 kOffPauseMin = 32;
inline constexpr s32 kOffPauseMax = 34;
inline constexpr s32 kStartAtFarEnd = 36;
inline constexpr s32 kDirection = 38;
inline constexpr s32 kSize = 40;
} // namespace DrillRecord

// Offsets of the save record (20 bytes); bytes 2 to 7 are not written.
namespace DrillSave {
inline constexpr s32 kType = 0;
inline constexpr s32 kTlvInfo = 8;
inline constexpr s32 kRestTimer = 12;
inline constexpr s32 kState = 16;
inline constexpr s32 kOffset = 18;
} // namespace DrillSave

// A drill that rests at the home end of its record's rectangle and, in runs, drives out to the far
// end and back (down, left or right), throwing sparks and hurting the first living thing it touches
// each frame. Runs follow random pauses; a drill may be free-running or tied to a switch, run slower
// while its switch is off, or run once per switch change and put the switch back itself.
class Drill : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kSaveStateSize = 20;
    static constexpr s32 kAnimResourceId = 6004;

    enum States : s16
    {
        eResting_0 = 0,
        eDrivingOut_1 = 1,
        eDrivingBack_2 = 2,
    };

    enum Directions : s16
    {
        eDown_0 = 0,
        eLeft_1 = 1,
        eRight_2 = 2,
    };

    enum DrillFlags : u16
    {
        // Runs while its switch is non-zero; clear: while it is 0.
        kRunsWhileSwitchOn = 0x1,
        kSwitchOnAtConstruction = 0x2,
        kTiedToSwitch = 0x4,
        kResetsSwitch = 0x8,
        kOffRun = 0x10,
        kStartsAtFarEnd = 0x20,
    };

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_4200D0(Path_TLV* pTlv, s32 tlvInfo);
    ~Drill() override { dtor_420B60(); }
    void dtor_420B60();

    // A drill rebuilt from its save record (bytesLeft: what remains of the save image from it);
    // always 20. A short record, a state outside 0..2, an offset outside the drill's travel or a
    // reference to a record of another kind is fatal.
    static s32 CreateFromSaveState_421600(const u8* pBuffer, std::size_t bytesLeft);

    void vUpdate() override { vUpdate_420C50(); }
    void vRender(PrimHeader** ppOt) override { vRender_4213D0(ppOt); }
    void vScreenChanged() override { vScreenChanged_4214B0(); }
    void vStopAudio() override { vStopAudio_4215C0(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_4217B0(pBuffer); }

    void vUpdate_420C50();
    void vRender_4213D0(PrimHeader** ppOt);
    void vScreenChanged_4214B0();
    void vStopAudio_4215C0();
    // Writes the record; bytes it does not write keep what the buffer held.
    s32 vGetSaveState_4217B0(u8* pBuffer);

    // Hurts the first living thing under the drill; 1 when it found one, else 0.
    s16 DamageTouchingObjects_421060();
    void EmitSparks_4206D0();

    s16 mState = eResting_0;
    // Length of a run in whole units.
    s16 mTravel = 0;
    u16 mSwitchId = 0;
    s16 mDirection = eDown_0;
    s16 mOnPauseMin = 0;
    s16 mOnPauseMax = 0;
    s16 mOffPauseMin = 0;
    s16 mOffPauseMax = 0;
    // The frame at which the rest ends.
    s32 mRestTimer = 0;
    // Of the running drill sound; 0 when none.
    u32 mSoundChannels = 0;
    FixedPoint mFarEndX;
    FixedPoint mFarEndY;
    FixedPoint mOnSpeed;
    FixedPoint mRunSpeed;
    FixedPoint mOffSpeed;
    // Distance from the far end: the travel at home, 0 at the far end.
    FixedPoint mOffset;
    u16 mDrillFlags = 0;

private:
    // The switch holds the value at which the drill runs.
    bool SwitchAgrees() const;
    void StartRun(bool offRun, CameraPos direction);
    void PlayDrillSoundIfSilent(CameraPos direction);
    void StopDrillSound();
    void ShowRunning(bool running);
    // The position the offset gives; false for a direction of no known kind.
    bool PlaceFromOffset();
};
