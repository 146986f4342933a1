/*
 * Runs a timed gas release set up by a path record. The shared sGasTimer_5C1BE8 holds the frame at
 * which the countdown began, zero meaning not running, and the seconds left are worked out afresh
 * from it, so a new object can take over a countdown already under way. An update handles events
 * and switches first, then recomputes the time, then passes it to the damage step, which acts on a
 * negative value before lifting it to zero for the renderer.
 */
#include "Screen/GasCountDown.hpp"

#include "Animation/Animation.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Alarm.hpp"
#include "Effects/DeathGas.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Screen/HudText.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

#include <cstdio>

namespace {

constexpr s32 kFontChars = 5;
constexpr s32 kFramesPerSecond = 30;
constexpr s32 kAlarmLayer = 39;
constexpr s32 kGasLayer = 39;
constexpr s16 kGasRiseSpeed = 2;
constexpr s32 kTickSound = 3;
constexpr s16 kTickVolume = 55;
constexpr s32 kTickPitch = -1000;
// Seconds past the end after which the gas hurts.
constexpr s16 kHarmlessSeconds = -2;

// The countdown keeps no pointer to the alarm, and if the allocation fails it runs on without one.
void StartAlarm(u16 gasTime)
{
    if (Alarm* alarm = mivo_new<Alarm>())
    {
        alarm->ctor_4091F0(static_cast<s16>(gasTime), 0, 0, static_cast<Layer>(kAlarmLayer));
    }
}

// A gas time of 300 begun at frame 1000 gives 10 at frame 1000, 0 from frame 1271 to 1329 and -1
// from frame 1330: cutting toward zero makes zero last almost two seconds.
s32 SecondsLeft(u16 gasTime)
{
    // Toward zero, as the frame arithmetic is signed.
    return (gasTime + sGasTimer_5C1BE8 - static_cast<s32>(sGnFrame_5C1B84)) / kFramesPerSecond;
}

} // namespace

void GasCountDown_ForceLink()
{
}

void GasCountDown::ctor_417010(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 startSwitchId = ReadRecordField<s16>(pTlv, Path_GasCountDown::kStartSwitchId);
    const u16 gasTime = ReadRecordField<u16>(pTlv, Path_GasCountDown::kGasTime);
    const s16 stopSwitchId = ReadRecordField<s16>(pTlv, Path_GasCountDown::kStopSwitchId);

    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eGasCountDown_23);
    mTlvInfo = tlvInfo;
    mPathRecordId = tlvInfo;
    mHoldsRecord = true;

    mFontContext.LoadFontType_433400(kFontResourceId2);
    mFont.ctor_433590(kFontChars, HudPaletteBytes(), &mFontContext);

    HudJoinDrawables(this);

    const PSX_Point cam = HudCameraPosition();
    mScreenX = static_cast<s16>(pTlv->mTopLeft.x - cam.x);
    mScreenY = static_cast<s16>(pTlv->mTopLeft.y - cam.y);

    // Cleared so that a countdown that has already run out can release gas again at this object's
    // first update.
    gGasOn_5C1C00 = 0;
    mStartSwitchId = startSwitchId;
    mGasTime = gasTime;
    mStopSwitchId = stopSwitchId;

    if (sGasTimer_5C1BE8)
    {
        const s32 left = SecondsLeft(mGasTime);
        // Held at zero for the display only: the first update recomputes the real value, so damage
        // past the end goes on.
        mSecondsLeft = static_cast<s16>(left < 0 ? 0 : left);
        StartAlarm(mGasTime);
    }
    else
    {
        mSecondsLeft = static_cast<s16>(mGasTime / kFramesPerSecond);
    }
}

void GasCountDown::dtor_417220()
{
    HudLeaveDrawablesAndRecord(this, mHoldsRecord, mPathRecordId);
    // The font goes before the context it was built on.
    mFont.dtor_433540();
    mFontContext.dtor_433510();
}

void GasCountDown::vUpdate_4172E0()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
    if (Event_Get_422C00(kEventDeathResetEnd))
    {
        sGasTimer_5C1BE8 = 0;
        gGasOn_5C1C00 = 0;
    }

    // Without the stop test, a countdown with both switches on would start and stop again at every
    // update, making a new alarm each time.
    if (!sGasTimer_5C1BE8 && SwitchStates_Get_466020(static_cast<u16>(mStartSwitchId)) &&
        !SwitchStates_Get_466020(static_cast<u16>(mStopSwitchId)))
    {
        sGasTimer_5C1BE8 = static_cast<s32>(sGnFrame_5C1B84);
        StartAlarm(mGasTime);
    }

    if (sGasTimer_5C1BE8)
    {
        if (SwitchStates_Get_466020(static_cast<u16>(mStopSwitchId)))
        {
            sGasTimer_5C1BE8 = 0;
            // Skips the damage step too; the next update finds the timer at zero and puts the full
            // time back on show.
            return;
        }
        if (Event_Get_422C00(kEventResetting))
        {
            // The countdown holds still while the world resets.
            ++sGasTimer_5C1BE8;
        }
        const s16 previous = mSecondsLeft;
        mSecondsLeft = static_cast<s16>(SecondsLeft(mGasTime));
        // Ticks on a change of second, but stays silent at zero and past the end.
        if (mSecondsLeft != previous && mSecondsLeft > 0)
        {
            SFX_Play_46FBA0(static_cast<SoundEffect>(kTickSound), kTickVolume, kTickPitch, FP_FromInteger(1));
        }
    }

    if (!sGasTimer_5C1BE8)
    {
        mSecondsLeft = static_cast<s16>(mGasTime / kFramesPerSecond);
    }

    DealDamage();
}

void GasCountDown::DealDamage()
{
    if (mSecondsLeft < 0)
    {
        // Harm begins at -3, which is 90 frames past the end, and is dealt again at each later
        // update, because the value is recomputed from the timer.
        if (mSecondsLeft < kHarmlessSeconds)
        {
            // Without a hero only the workers are hurt.
            if (sActiveHero_5C1B68 && sActiveHero_5C1B68 != spJex_554D5C)
            {
                sActiveHero_5C1B68->vTakeDamage(this);
            }
            if (gBaseZaduzGameObjects_5C1B7C)
            {
                for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
                {
                    auto* obj = static_cast<BaseZaduzGameObject*>(gBaseZaduzGameObjects_5C1B7C->ItemAt(i));
                    if (!obj)
                    {
                        break;
                    }
                    if (obj->Type() == MivoTypes::eTallek_110)
                    {
                        obj->vTakeDamage(this);
                    }
                }
            }
        }
        mSecondsLeft = 0;
    }

    // Zero already shows 29 frames before the full time is up, so the gas comes then;
    // gGasOn_5C1C00 keeps later updates from releasing it again.
    if (gGasOn_5C1C00 || mSecondsLeft > 0)
    {
        return;
    }
    gGasOn_5C1C00 = 1;
    if (!gDeathGasCount_5BD24C)
    {
        if (DeathGas* gas = mivo_new<DeathGas>())
        {
            gas->ctor_43C030(static_cast<Layer>(kGasLayer), kGasRiseSpeed);
        }
    }
}

void GasCountDown::vRender_4175A0(PrimHeader** ppOt)
{
    char text[32];
    // 125 seconds give "02:05". Negative values have been lifted to zero before this point, so no
    // minus sign appears.
    std::snprintf(text, sizeof(text), "%02d:%02d", mSecondsLeft / 60, mSecondsLeft % 60);
    const s32 width = mFont.MeasureWidth_433700(text);
    DrawHudText(mFont, ppOt, text, mScreenX, mScreenY, mScreenX + width);
    if (pScreenManager_5BB5F4)
    {
        pScreenManager_5BB5F4->InvalidateRect_40EC90(ScaleX_PsxToPc16(mScreenX, 0), mScreenY,
                                                     ScaleX_PsxToPc(mScreenX + width, 0), mScreenY + 16,
                                                     static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
    }
}

void GasCountDown::vScreenChanged_417700()
{
    mFlags.Set(kDead);
    // Within the same path the timer is kept, and the next countdown object reads it in its
    // constructor.
    if (gMap_5C3030.nextLevel != gMap_5C3030.currentLevel || gMap_5C3030.nextPath != gMap_5C3030.currentPath)
    {
        sGasTimer_5C1BE8 = 0;
    }
}
