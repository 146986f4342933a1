#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Screen/Font.hpp"

struct Path_TLV;

// The record that places a gas countdown; the record head's top-left positions the display.
struct Path_GasCountDown
{
    static constexpr s32 kStartSwitchId = 16;
    static constexpr s32 kGasTime = 18; // u16, frames
    static constexpr s32 kStopSwitchId = 20;
};

// The poison-gas countdown: started by its start switch, it shows the time left as "mm:ss" and
// ticks each second; its stop switch stops it. When the time has run out it releases the deadly
// gas, and some seconds later the gas starts to hurt the hero and the workers. The timer is shared
// by every countdown of the path, so a camera change keeps it running; it dies at every camera
// change.
class GasCountDown : public BaseGameObject
{
public:
    ~GasCountDown() override { dtor_417220(); }

    void ctor_417010(Path_TLV* pTlv, s32 tlvInfo);
    void dtor_417220();

    void vUpdate() override { vUpdate_4172E0(); }
    void vRender(PrimHeader** ppOt) override { vRender_4175A0(ppOt); }
    void vScreenChanged() override { vScreenChanged_417700(); }

    void vUpdate_4172E0();
    void vRender_4175A0(PrimHeader** ppOt);
    void vScreenChanged_417700();
    // The end-of-time step at the end of every update.
    void DealDamage();

    Font_Context mFontContext;
    Tessaro::Font mFont;
    s32 mPathRecordId = 0;
    s16 mScreenX = 0;
    s16 mScreenY = 0;
    s16 mStartSwitchId = 0;
    s16 mStopSwitchId = 0;
    s16 mSecondsLeft = 0;
    u16 mGasTime = 0;

private:
    bool mHoldsRecord = false;
};

// Empty: referenced at start-up so that the unit is linked.
void GasCountDown_ForceLink();
