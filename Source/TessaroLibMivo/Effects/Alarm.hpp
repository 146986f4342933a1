#pragma once

#include "Core/Types.hpp"
#include "Effects/EffectBase.hpp"

struct Path_TLV;
enum class Layer : s16;

// Offsets of the alarm's path record (kind 100, 20 bytes).
namespace AlarmRecord {
inline constexpr s32 kSwitchId = 16; // the alarm starts once this switch is on
inline constexpr s32 kDuration = 18; // frames
inline constexpr s32 kSize = 20;
} // namespace AlarmRecord

// The red alarm: while it lasts it raises the alarm event every frame, and its red screen tile
// pulses with a siren at each rise and each peak. Only one alarm runs at a time. One placed by a
// path record waits for its switch; one made from code (by the gas countdown, the invisible switch
// and the motion detector) starts after its delay.
class Alarm : public EffectBase
{
public:
    enum State : s16
    {
        eWaitingForSwitch_0 = 0,
        eDelayedStart_1 = 1,
        eRising_2 = 2,
        eHeld_3 = 3,
        eFalling_4 = 4,
        eDark_5 = 5,
    };

    ~Alarm() override;

    // Both fields are read first: a record too short for one is fatal.
    void ctor_409300(Path_TLV* pTlv, s32 tlvInfo);
    // Starts after `delay` frames and lasts `duration` frames; a switch id other than 0 is set to 1
    // when it starts and to 0 when it goes.
    void ctor_4091F0(s16 duration, s16 switchId, s16 delay, Layer layer);

    void vUpdate() override { vUpdate_409460(); }
    void vRender(PrimHeader** ppOt) override { vRender_409710(ppOt); }
    void vUpdate_409460();
    void vRender_409710(PrimHeader** ppOt);

    static constexpr u32 kNotFromRecord = 0xFFFF;

    // 0 to 100.
    s16 mRedLevel = 0;
    // The start frame, or the end of a pause.
    s32 mTimerFrame = 0;
    s32 mEndFrame = 0;
    u32 mRecordId = kNotFromRecord;
    u16 mSwitchId = 0;
    u16 mDuration = 0;
    s16 mState = eWaitingForSwitch_0;

private:
    // Counts the alarm among those started; one started while another runs is dead at once.
    void CountAsStarted();
};

// Alarms that have started, and the object id of the running one (-1 when none).
extern s16 alarmInstanceCount_5C1BB4;
extern s32 sAlarmObjId_550D70;
