#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;
enum class Layer : s16;

// The red alarm: while it lasts it raises the alarm event every frame and its red level pulses
// with a siren. Only one alarm runs at a time. The alarm made from code (by the gas countdown, the
// invisible switch and the motion detector) is built; the red screen tile that shows the level is
// not drawn yet, and the alarm placed by a path record dies at once.
class Alarm : public BaseGameObject
{
public:
    ~Alarm() override;

    void ctor_409300(Path_TLV* pTlv, s32 tlvInfo);
    // Starts after `delay` frames and lasts `duration` frames; a switch id other than 0 is set to 1
    // when it starts and to 0 when it goes.
    void ctor_4091F0(s16 duration, s16 switchId, s16 delay, Layer layer);

    void vUpdate() override { vUpdate_409460(); }
    void vUpdate_409460();

    static constexpr u32 kNotFromRecord = 0xFFFF;

    Layer mLayer{};
    s16 mRedLevel = 0;
    s32 mTimerFrame = 0;
    s32 mEndFrame = 0;
    u32 mRecordId = 0;
    u16 mSwitchId = 0;
    u16 mDuration = 0;
    s16 mState = 0;
};

// Alarms that have started, and the object id of the running one (-1 when none).
extern s16 alarmInstanceCount_5C1BB4;
extern s32 sAlarmObjId_550D70;
