/*
 * Keeps a drink count alive between visits to a camera and draws it as a two-digit counter. The
 * constructor decodes the count from the record's state byte, other code lowers mBrewCount, and
 * every update encodes it back, so the byte is current whenever the machine is destroyed. Decoding
 * and encoding must stay in step: 0 means not used yet, which is why an empty machine is stored as
 * kStateEmpty.
 */
#include "Mechanisms/BrewMachine.hpp"

#include "Animation/AnimResources.hpp"
#include "Events/Events.hpp"
#include "Game/GameRun.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/HudText.hpp"
#include "Screen/ScreenManager.hpp"

#include <algorithm>
#include <cstdio>

namespace {

// The counter sits this far right of and below the record's top-left corner.
constexpr s32 kTextOffsetX = 5;
constexpr s32 kTextOffsetY = 10;
constexpr s32 kDirtyHeight = 16;
// The state byte holds at most this; any count above 30 reads back as none.
constexpr s32 kLargestStateByte = 255;

// Without a screen manager or camera offset the origin is used, so the counter position falls back
// to plain map coordinates.
FP_Point ScreenCamera()
{
    if (!pScreenManager_5BB5F4 || !pScreenManager_5BB5F4->mCameraOffset)
    {
        return {FP_FromInteger(0), FP_FromInteger(0)};
    }
    return *pScreenManager_5BB5F4->mCameraOffset;
}

} // namespace

void BrewMachine::ctor_413060(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 initialDrinks = ReadRecordField<u16>(pTlv, BrewMachineRecord::kInitialDrinks);

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eBrewMachine_13);
    // The context is loaded before the font that is built on it, and the destructor releases them
    // in the reverse order.
    mFontContext.LoadFontType_433400(kFontResourceId2);
    // Its counter's colours are the head-up display's.
    mFont.ctor_433590(kFontChars, HudPaletteBytes(), &mFontContext);

    const FlatAnimRecord rec = AnimRec_Mivo(kAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    // The machine does not play these itself; they are requested along with it for the hero's
    // motions.
    for (const s32 id : {kFartResourceId, kExplosionResourceId, kJexBlowResourceId})
    {
        Add_Resource_4DC130(ResourceManager::Resource_Anim, id);
    }
    mVisualFlags &= static_cast<u16>(~kApplyShadowZoneColour);
    mTlvInfo = tlvInfo;
    mHoldsRecord = true;
    mAnimation.mRenderLayer = kLayer;

    mInitialDrinks = initialDrinks;
    const u8 state = pTlv->mTlvState;
    // With 5 initial drinks, byte 0 gives 5, byte 3 gives 3 and byte 50 gives 0.
    if (state == kStateUnused)
    {
        mBrewCount = static_cast<s16>(mInitialDrinks);
    }
    else if (state <= kStateMostDrinks)
    {
        mBrewCount = state;
    }
    else
    {
        mBrewCount = 0;
    }

    const FP_Point camera = ScreenCamera();
    mTextX = static_cast<s16>(FP_GetExponent(FP_Subtract(FP_FromInteger(pTlv->mTopLeft.x + kTextOffsetX), camera.x)));
    mTextY = static_cast<s16>(FP_GetExponent(FP_Subtract(FP_FromInteger(pTlv->mTopLeft.y + kTextOffsetY), camera.y)));

    // Centred across the record but set on its top edge: x from 200 to 240 gives 220.
    mPosX = FP_FromInteger((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);
    mCameraNumber = gMap_5C3030.currentCamera;
}

void BrewMachine::dtor_413330()
{
    // The flag makes the record reset run once, even if this is called again.
    if (mHoldsRecord)
    {
        mHoldsRecord = false;
        // The count stays in the state byte.
        Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
    }
    mFont.dtor_433540();
    mFontContext.dtor_433510();
}

void BrewMachine::vUpdate_4132C0()
{
    // A null record pointer skips the write and leaves the stored count as it was.
    if (mHoldsRecord && sPath_dword_BB47C0)
    {
        if (Path_TLV* tlv = sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(static_cast<u32>(mTlvInfo)))
        {
            // A count too large for the byte is kept as the largest byte, which reads back as none
            // like every count above 30, rather than as the count's low byte.
            tlv->mTlvState =
                mBrewCount <= 0 ? kStateEmpty : static_cast<u8>(std::min<s32>(mBrewCount, kLargestStateByte));
        }
    }
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
}

void BrewMachine::vRender_4133F0(PrimHeader** ppOt)
{
    if (gMap_5C3030.currentCamera == mCameraNumber)
    {
        char text[12] = {};
        std::snprintf(text, sizeof(text), "%02d", mBrewCount);
        const s32 width = mFont.MeasureWidth_433700(text);
        DrawHudText(mFont, ppOt, text, mTextX, mTextY, mTextX + width);
        if (pScreenManager_5BB5F4)
        {
            pScreenManager_5BB5F4->InvalidateRect_40EC90(ScaleX_PsxToPc16(mTextX, 0), mTextY,
                                                         ScaleX_PsxToPc(40 * width, 0), kDirtyHeight,
                                                         static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
        }
    }
    // Outside the camera test, so only the counter depends on the current camera.
    Render_424B90(ppOt);
}
