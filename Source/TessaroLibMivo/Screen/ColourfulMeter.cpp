/*
 * Keeps a HUD gauge whose progress lives in a global count of switches, because each meter object
 * dies at every camera change. Construction reads the path record and restores the bar count from
 * that total. Each update then adds a newly seen switch to it, moves the bars one at a time
 * towards the target, and starts the alarm once enough switches count. Rendering draws the bars
 * from the record position and, while the shared countdown flag is set, the remaining time as
 * text.
 */
#include "Screen/ColourfulMeter.hpp"

#include "Core/GameLists.hpp"
#include "Core/SwitchStates.hpp"
#include "Animation/Animation.hpp"
#include "Effects/MinesAlarm.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Game/GameRun.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Screen/HudText.hpp"
#include "Screen/ScreenManager.hpp"

#include <cstdio>
#include <string>

namespace {

constexpr s32 kFontChars = 5;
constexpr s16 kBarLayer = 23;
constexpr s32 kFramesPerSecond = 30;

// Offsets of the arc's 20 points from the record position, in screen units.
constexpr PSX_Point kMeterArc[ColourfulMeter::kMaxBars] = {
    {0, 9},  {2, 7},  {4, 5},  {6, 4},  {8, 3},  {10, 2}, {13, 1}, {15, 1}, {17, 0}, {20, 0},
    {22, 0}, {25, 0}, {27, 1}, {29, 1}, {32, 2}, {34, 3}, {36, 4}, {38, 5}, {40, 7}, {42, 9},
};

[[noreturn]] void TooFewMeters(const Path_TLV* tlv, s16 metersNeeded)
{
    const std::string text = "Path record of kind " + std::to_string(static_cast<s32>(tlv->mTlvType)) + " at (" +
                             std::to_string(tlv->mTopLeft.x) + ", " + std::to_string(tlv->mTopLeft.y) +
                             ") of level " + std::to_string(gMap_5C3030.currentLevel) + " path " +
                             std::to_string(gMap_5C3030.currentPath) +
                             ": a colourful meter needs at least 1 meter switch, not " + std::to_string(metersNeeded);
    Sys_FatalError(text.c_str());
}

} // namespace

s16 ColourfulMeter::BarsPerSwitch(s16 metersNeeded)
{
    switch (metersNeeded)
    {
        case 4:
            return 5;
        case 5:
            return 4;
        default:
            // Adding 1 after the truncating division makes the last switch always reach the full
            // arc: 3 meters give 20 / 3 + 1 = 7, so 21 bars in all. Four and five divide 20
            // exactly and need no extra bar.
            return static_cast<s16>(kMaxBars / metersNeeded + 1);
    }
}

void ColourfulMeter::ctor_43CE40(Path_TLV* pTlv, s32 tlvInfo)
{
    // Every field is read first: a short or bad record stops before anything is made.
    const s16 switchId = ReadRecordField<s16>(pTlv, Path_ColourfulMeter::kSwitchId);
    const s16 metersNeeded = ReadRecordField<s16>(pTlv, Path_ColourfulMeter::kMetersNeeded);
    const s16 alarmSeconds = ReadRecordField<s16>(pTlv, Path_ColourfulMeter::kAlarmSeconds);
    const s16 startsFull = ReadRecordField<s16>(pTlv, Path_ColourfulMeter::kStartsFull);
    if (metersNeeded < 1)
    {
        // The bars a switch adds divide by it.
        TooFewMeters(pTlv, metersNeeded);
    }

    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eColourfulMeter_59);
    mTlvInfo = tlvInfo;
    mPathRecordId = tlvInfo;
    mHoldsRecord = true;

    mFontContext.LoadFontType_433400(kFontResourceId2);
    mFont.ctor_433590(kFontChars, HudPaletteBytes(), &mFontContext);

    HudJoinDrawables(this);

    const PSX_Point cam = HudCameraPosition();
    // Fixed at construction and used for the countdown text and the dirty rectangle, whereas the
    // bars are placed from mRecordX and mRecordY against the current camera offset each frame.
    mScreenX = static_cast<s16>(pTlv->mTopLeft.x - cam.x);
    mScreenY = static_cast<s16>(pTlv->mTopLeft.y - cam.y);
    mRecordX = pTlv->mTopLeft.x;
    mRecordY = pTlv->mTopLeft.y;

    mSwitchId = switchId;
    mMetersNeeded = metersNeeded;
    mAlarmSeconds = alarmSeconds;
    mStartsFull = startsFull;
    mFrameTimer = kFrameTimer;
    // A switch already on at construction is taken as counted, so re-entering the camera does not
    // add it to the total again.
    mSwitchSeenOn = static_cast<s16>(SwitchStates_Get_466020(static_cast<u16>(mSwitchId)));
    mBarsPerSwitch = BarsPerSwitch(mMetersNeeded);

    if (mStartsFull == 1)
    {
        // No draining is replayed: with its switch already on, the meter comes back empty.
        mBarsFilled = mSwitchSeenOn ? 0 : kMaxBars;
    }
    else
    {
        mBarsFilled = static_cast<s16>(mBarsPerSwitch * gTotalMeterBars_5C1BFA);
    }
}

void ColourfulMeter::dtor_43D080()
{
    HudLeaveDrawablesAndRecord(this, mHoldsRecord, mPathRecordId);
    // The font was built with a pointer to the context, so it goes first.
    mFont.dtor_433540();
    mFontContext.dtor_433510();
}

void ColourfulMeter::TimerStep(s16 step)
{
    // From 15, calls 1 to 15 bring the timer to 0 and call 16 moves a bar; that call also
    // decrements, so the next bar comes 15 calls later. The timer stands still while nothing calls
    // this.
    if (mFrameTimer == 0)
    {
        mFrameTimer = kFrameTimer;
        mBarsFilled = static_cast<s16>(mBarsFilled + step);
    }
    --mFrameTimer;
}

void ColourfulMeter::vUpdate_43D140()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
        gTotalMeterBars_5C1BFA = 0;
    }
    if (Event_Get_422C00(kEventDeathResetEnd))
    {
        gbDrawMeterCountDown_5C1BF8 = 0;
    }

    if (mStartsFull == 1)
    {
        gbDrawMeterCountDown_5C1BF8 = 0;
        if (SwitchStates_Get_466020(static_cast<u16>(mSwitchId)) && mBarsFilled > 0)
        {
            TimerStep(-1);
        }
        return;
    }

    // mSwitchSeenOn is not cleared when the switch goes off, so toggling it adds only one to the
    // total during this object's life.
    if (!mSwitchSeenOn && SwitchStates_Get_466020(static_cast<u16>(mSwitchId)))
    {
        ++gTotalMeterBars_5C1BFA;
        mSwitchSeenOn = 1;
    }
    // The target follows the shared total, so switches counted by other meters raise this arc too.
    // With 3 needed, two switches give a target of 14.
    if (mBarsFilled < mBarsPerSwitch * gTotalMeterBars_5C1BFA)
    {
        TimerStep(1);
    }

    if (gTotalMeterBars_5C1BFA < mMetersNeeded)
    {
        gbDrawMeterCountDown_5C1BF8 = 0;
    }
    else if (!gbDrawMeterCountDown_5C1BF8)
    {
        // The flag is set before the alarm is made and keeps later updates, of this or another
        // meter, from making a second one. The test is on switches, not bars, so the alarm can
        // start while the arc is still filling.
        gbDrawMeterCountDown_5C1BF8 = 1;
        MinesAlarm::Create_4177F0(mAlarmSeconds * kFramesPerSecond);
    }
}

void ColourfulMeter::vRender_43D2B0(PrimHeader** ppOt)
{
    s16 cx = 0;
    s16 cy = 0;
    if (pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset)
    {
        const FP_Point& cam = *pScreenManager_5BB5F4->mCameraOffset;
        cx = static_cast<s16>(FP_GetExponent(cam.x + FP_FromInteger(4)));
        cy = static_cast<s16>(FP_GetExponent(cam.y + FP_FromInteger(4)));
    }
    const s16 X = mRecordX;
    const s16 Y = mRecordY;

    // Segment i spans arc points i and i + 1, so segment 18 uses the last point, 19. Filled counts
    // of 20 or more draw nothing further.
    for (s32 i = 0; i < mBarsFilled && i < kSegments; ++i)
    {
        Poly_G4* pPoly = &mPolys[gPsxDisplay_5C1130.mBufferIndex][i];
        PolyG4_Init_4F88B0(pPoly);

        // Vertices 0 and 2 lie on the arc, 1 and 3 on a flat base 2 units wide per segment. For i
        // = 0 the arc edge runs from X + 0 to X + 2 and the base from X + 2 to X + 4.
        const s16 x0 = ScaleX_PsxToPc16(static_cast<s16>(kMeterArc[i].x + X - cx), 0);
        const s16 x1 = ScaleX_PsxToPc16(static_cast<s16>(X + 2 * i - cx + 2), 0);
        const s16 x2 = ScaleX_PsxToPc16(static_cast<s16>(kMeterArc[i + 1].x + X - cx), 0);
        const s16 x3 = static_cast<s16>(ScaleX_PsxToPc(X + 2 * i - cx + 4, 0));
        Prim_SetXY0(pPoly, x0, static_cast<s16>(kMeterArc[i].y + Y - cy - 20));
        Prim_SetXY1(pPoly, x1, static_cast<s16>(Y - cy - 5));
        Prim_SetXY2(pPoly, x2, static_cast<s16>(kMeterArc[i + 1].y + Y - cy - 20));
        Prim_SetXY3(pPoly, x3, static_cast<s16>(Y - cy - 5));

        // Green through yellow to red.
        u8 r0, g0, r1, g1;
        if (i < 10)
        {
            r0 = static_cast<u8>(12 * i);
            g0 = 127;
            r1 = static_cast<u8>(12 * i + 12);
            g1 = 127;
        }
        else
        {
            r0 = 127;
            // Continues the ramp downwards: i = 10 goes from green 120 to 108, and i = 18 from 24
            // to 12, so the value stays within a byte.
            g0 = static_cast<u8>(240 - 12 * i);
            r1 = 127;
            g1 = static_cast<u8>(228 - 12 * i);
        }
        Prim_SetRGB0(pPoly, r0, g0, 0);
        Prim_SetRGB1(pPoly, r0, g0, 0);
        Prim_SetRGB2(pPoly, r1, g1, 0);
        Prim_SetRGB3(pPoly, r1, g1, 0);

        Poly_Set_SemiTrans_4F8A60(&pPoly->mBase, 0);
        OrderingTable_Add_4F8AA0(OrderingTable_Layer(ppOt, kBarLayer), &pPoly->mBase);
    }

    if (gbDrawMeterCountDown_5C1BF8)
    {
        const u32 t = static_cast<u32>(sTimerValue_5C1BFC);
        char text[32];
        // The timer counts frames at 30 a second, 1800 a minute: 2745 frames show as 1:31.
        std::snprintf(text, sizeof(text), "%01d:%02d", static_cast<s32>(t / 1800), static_cast<s32>((t / 30) % 60));
        const s32 width = mFont.MeasureWidth_433700(text);
        DrawHudText(mFont, ppOt, text, mScreenX + 1, static_cast<s16>(mScreenY - 5), mScreenX + width);
    }

    if (pScreenManager_5BB5F4)
    {
        pScreenManager_5BB5F4->InvalidateRect_40EC90(ScaleX_PsxToPc(mScreenX - 50, 0), mScreenY - 30,
                                                     ScaleX_PsxToPc(mScreenX + 500, 0), mScreenY,
                                                     static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
    }
}

void ColourfulMeter::vScreenChanged_43D7A0()
{
    mFlags.Set(kDead);
    // A camera change within the same path keeps the total, from which the next meter refills its
    // arc; leaving the path or level starts the count again.
    if (gMap_5C3030.nextLevel != gMap_5C3030.currentLevel || gMap_5C3030.nextPath != gMap_5C3030.currentPath)
    {
        gTotalMeterBars_5C1BFA = 0;
    }
}
