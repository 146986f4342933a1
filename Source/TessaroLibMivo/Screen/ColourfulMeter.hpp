#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"
#include "Screen/Font.hpp"

struct Path_TLV;

// The record that places a meter; the record head's top-left positions the display.
struct Path_ColourfulMeter
{
    static constexpr s32 kSwitchId = 16;
    static constexpr s32 kMetersNeeded = 18;
    static constexpr s32 kAlarmSeconds = 20;
    static constexpr s32 kStartsFull = 22;
};

// The arc of up to 19 coloured segments that fills as the meter switches of a level are turned
// on; when all are on, the first meter to see it starts the mines alarm and shows its countdown.
// A meter that starts full drains instead while its switch is on. It dies at every camera change.
class ColourfulMeter : public BaseGameObject
{
public:
    static constexpr s32 kMaxBars = 20;
    static constexpr s32 kSegments = 19;
    static constexpr s16 kFrameTimer = 15;

    ~ColourfulMeter() override { dtor_43D080(); }

    // A record needing fewer than one meter is fatal, naming the record.
    void ctor_43CE40(Path_TLV* pTlv, s32 tlvInfo);
    void dtor_43D080();

    void vUpdate() override { vUpdate_43D140(); }
    void vRender(PrimHeader** ppOt) override { vRender_43D2B0(ppOt); }
    void vScreenChanged() override { vScreenChanged_43D7A0(); }

    void vUpdate_43D140();
    void vRender_43D2B0(PrimHeader** ppOt);
    void vScreenChanged_43D7A0();

    // 20 / N + 1, except that four meters give 5 a switch and five give 4.
    static s16 BarsPerSwitch(s16 metersNeeded);

    Font_Context mFontContext;
    Tessaro::Font mFont;
    s32 mPathRecordId = 0;
    s16 mScreenX = 0;
    s16 mScreenY = 0;
    s16 mBarsFilled = 0;
    s16 mSwitchId = 0;
    s16 mFrameTimer = 0;
    s16 mMetersNeeded = 0;
    s16 mAlarmSeconds = 0;
    s16 mSwitchSeenOn = 0;
    s16 mBarsPerSwitch = 0;
    s16 mStartsFull = 0;
    Poly_G4 mPolys[2][kMaxBars] = {};
    s16 mRecordX = 0;
    s16 mRecordY = 0;

private:
    // Counts the timer down; every 15th frame (the 16th the first time) it gives one bar by `step`.
    void TimerStep(s16 step);
    bool mHoldsRecord = false;
};
