#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

#include <cstddef>

struct Path_TLV;

// Offsets of the work wheel's path record (kind 79, 26 bytes).
namespace WorkWheelRecord {
inline constexpr s32 kScale = 16; // 0 full, 1 half, others keep the defaults
inline constexpr s32 kSwitchId = 18;
inline constexpr s32 kActivationTime = 20;
inline constexpr s32 kOffTime = 22;
inline constexpr s32 kTurnOffWhenStopped = 24;
inline constexpr s32 kSize = 26;
} // namespace WorkWheelRecord

// Offsets of the save record (16 bytes); bytes 2, 3 and 12 to 15 are not written.
namespace WorkWheelSave {
inline constexpr s32 kType = 0;
inline constexpr s32 kTlvInfo = 4;
inline constexpr s32 kTurningCount = 8;
inline constexpr s32 kState = 10;
} // namespace WorkWheelSave

// A crank wheel that a worker or the hero turns. It counts the frames it is turned; past the
// activation time it holds its switch on, and past a non-zero off time it holds it off again. It
// plays the wheel sequence every ten turning frames while it is in view.
class WorkWheel : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kSaveStateSize = 16;
    static constexpr s32 kAnimResourceId = 320;
    // The hero's wheel-turning motions, which the wheel's loaders bring along.
    static constexpr s32 kJexWorkResourceId = 515;

    enum States : s16
    {
        eIdle_0 = 0,
        eTurning_1 = 1,
    };

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_4E35D0(Path_TLV* pTlv, s32 tlvInfo);
    ~WorkWheel() override { dtor_4E3850(); }
    void dtor_4E3850();

    // A wheel rebuilt from its save record (bytesLeft: what remains of the save image from it);
    // always 16. A short record, a state other than 0 or 1 or a reference to a record of another
    // kind is fatal.
    static s32 CreateFromSaveState_4E3B10(const u8* pBuffer, std::size_t bytesLeft);

    void vUpdate() override { vUpdate_4E38E0(); }
    void vScreenChanged() override { vScreenChanged_4E3AD0(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_4E3C40(pBuffer); }

    void vUpdate_4E38E0();
    void vScreenChanged_4E3AD0();
    // Writes the record; bytes it does not write keep what the buffer held.
    s32 vGetSaveState_4E3C40(u8* pBuffer);

    // An idle wheel starts turning; a turning one goes on as it was.
    virtual void vStartTurning_4E3A20();
    // A turning wheel stops; with bResetSwitch, a wheel set to switch off on stopping turns its
    // switch to 0. An idle wheel does nothing.
    virtual void vStopTurning_4E3A60(s16 bResetSwitch);

    u16 mSwitchId = 0;
    s16 mState = eIdle_0;
    s16 mActivationTime = 0;
    // Frames turned since turning began; 0 while idle.
    u16 mTurningCount = 0;
    // When above 0, the turning frames after which the switch goes back to 0.
    s16 mOffTime = 0;
    // 1: a stop that asks for it sets the switch to 0.
    s16 mTurnOffWhenStopped = 0;

private:
    void SetAnimation(s32 animId);
};
