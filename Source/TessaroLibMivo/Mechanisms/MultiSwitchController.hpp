#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Offsets of the multi-switch controller's path record (kind 96, 34 bytes).
namespace MultiSwitchControllerRecord {
inline constexpr s32 kOutputSwitchId = 16;
inline constexpr s32 kAction = 18; // a switch operation, 0 to 4
inline constexpr s32 kTimeLimit = 20; // frames
inline constexpr s32 kInputSwitchIds = 22; // six u16
inline constexpr s32 kSize = 34;
} // namespace MultiSwitchControllerRecord

// A timed puzzle over six input switches. Once one input goes on, all must be on within the time
// limit for the controller to operate its output switch; too late, every input is turned off again.
// Then it waits for all inputs to go off within the same limit and operates the output once more.
// Unused input slots name switch 1, which always reads on and is never cleared.
class MultiSwitchController : public BaseGameObject
{
public:
    static constexpr s32 kInputCount = 6;

    enum Flags : u16
    {
        // Clear: waiting for all inputs on; set: waiting for all off.
        kWaitingForAllOff = 0x1,
    };

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_4D60E0(Path_TLV* pTlv, s32 tlvInfo);
    ~MultiSwitchController() override { dtor_4D61D0(); }
    void dtor_4D61D0();

    void vUpdate() override { vUpdate_4D6250(); }
    void vScreenChanged() override { vScreenChanged_4D6860(); }
    void vUpdate_4D6250();
    // Dead when the level or path changes, as any object.
    void vScreenChanged_4D6860();

    void WaitingForAllOn_4D6290();
    void WaitingForAllOff_4D65B0();

    u16 mInputSwitchIds[kInputCount] = {};
    u16 mOutputSwitchId = 0;
    u16 mAction = 0;
    // Frame numbers; 0 stands for none.
    s32 mFirstChangeFrame = 0;
    s32 mAllOnFrame = 0;
    s32 mTimeLimit = 0;
    u16 mControllerFlags = 0;

private:
    // The time limit has not passed since the first input changed.
    bool InTime() const;
    void OperateOutput() const;
};
