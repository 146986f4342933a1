#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

#include <array>
#include <cstddef>

struct Path_TLV;

// Offsets of the timer trigger's path record (kind 57, 28 bytes).
namespace TimerTriggerRecord {
inline constexpr s32 kInputSwitchId = 16;
inline constexpr s32 kDelay = 18;
inline constexpr s32 kOutputSwitchId1 = 20; // then 22, 24 and 26
inline constexpr s32 kSize = 28;
} // namespace TimerTriggerRecord

// Offsets of the save record (16 bytes); bytes 2 and 3 are not written.
namespace TimerTriggerSave {
inline constexpr s32 kType = 0;
inline constexpr s32 kTlvInfo = 4;
inline constexpr s32 kFramesRemaining = 8; // the fire frame less the frame counter at saving
inline constexpr s32 kState = 12;
inline constexpr s32 kRestValue = 14;
} // namespace TimerTriggerSave

// Watches one switch: a delay after it leaves the value it had when the trigger was built, toggles
// up to four others, and a delay after it comes back to that value, toggles them again.
class TimerTrigger : public BaseGameObject
{
public:
    static constexpr s32 kSaveStateSize = 16;
    static constexpr std::size_t kOutputCount = 4;

    enum States : s16
    {
        eWaitForChange_0 = 0,
        eDelayFirstToggle_1 = 1,
        eWaitForReturn_2 = 2,
        eDelaySecondToggle_3 = 3,
    };

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_4CDC20(Path_TLV* pTlv, s32 tlvInfo);
    ~TimerTrigger() override { dtor_4CDD30(); }
    void dtor_4CDD30();

    // A trigger rebuilt from its save record (bytesLeft: what remains of the save image from it);
    // always 16. A short record, a state outside 0..3 or a reference to a record of another kind is
    // fatal.
    static s32 CreateFromSaveState_4CDF70(const u8* pBuffer, std::size_t bytesLeft);

    void vUpdate() override { vUpdate_4CDDB0(); }
    void vScreenChanged() override { vScreenChanged_4CDF00(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_4CE030(pBuffer); }

    void vUpdate_4CDDB0();
    void vScreenChanged_4CDF00();
    // Writes the record; bytes it does not write keep what the buffer held.
    s32 vGetSaveState_4CE030(u8* pBuffer);

    // Toggles each output switch that is not 0, in record order.
    void ToggleAllIds_4CDEC0();

    u16 mInputSwitchId = 0;
    s16 mState = eWaitForChange_0;
    std::array<s16, kOutputCount> mOutputSwitchIds = {};
    // The frame counter's value at which the pending toggle happens.
    s32 mFireFrame = 0;
    s32 mDelay = 0;
    // The input's value when the trigger was built.
    s16 mRestValue = 0;

private:
    // The frame counter plus a number of frames, wrapping as the 32-bit counter does.
    static s32 FramesFromNow(s32 frames);
    bool DelayOver() const;
};
