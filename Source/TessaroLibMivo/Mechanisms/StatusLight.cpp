/*
 * Builds a lamp from a map record, places it relative to the floor and sets its look from the
 * switches on each update. Construction fixes the size, the switch ids and a home position; every
 * update starts from that home, picks the picture by the input switch and decides from the linked
 * ones whether it is rendered. The lamp stores no switch values, so one rebuilt after a camera
 * change is right from its first update.
 */
#include "Mechanisms/StatusLight.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/Grid.hpp"
#include "Core/SwitchStates.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/QwCheat.hpp"
#include "Resources/ResourceManager.hpp"

namespace {

// The lamp hangs this far above the floor below it (times the sprite scale); the floor is searched
// as far down.
constexpr s32 kAboveFloor = 56;
// One bit per floor type: 0xF1 accepts type 0 and types 4 to 7, 0x10 only type 4.
constexpr u32 kFullScaleFloorMask = 0xF1;
constexpr u32 kHalfScaleFloorMask = 0x10;

// Blinking shows the lamp in the last four frames of every eight.
constexpr u32 kBlinkPeriod = 8;
constexpr u32 kBlinkShownFrom = 4;

} // namespace

void StatusLight::ctor_4D5250(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 inputId = ReadRecordField<u16>(pTlv, StatusLightRecord::kInputSwitchId);
    const s16 scale = ReadRecordField<s16>(pTlv, StatusLightRecord::kScale);
    u16 linkedIds[kLinkedCount] = {};
    for (s32 i = 0; i < kLinkedCount; ++i)
    {
        linkedIds[i] = ReadRecordField<u16>(pTlv, StatusLightRecord::kLinkedSwitchIds + 2 * i);
    }
    const u16 keepPosition = ReadRecordField<u16>(pTlv, StatusLightRecord::kKeepPosition);

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    mTlvInfo = tlvInfo;
    mInputSwitchId = inputId;
    // The animation takes its layer from the scale: 27 at full size, 8 at half.
    mSpriteScale = scale == 1 ? FP_FromDouble(0.5) : FP_FromInteger(1);
    // The record and mScale count in opposite ways: 1 in the record means half size, 1 here means
    // full, and the choice of floor mask below relies on it.
    mScale = scale == 1 ? 0 : 1;
    for (s32 i = 0; i < kLinkedCount; ++i)
    {
        mLinkedSwitchIds[i] = linkedIds[i];
    }
    mKeepPosition = keepPosition;

    const FlatAnimRecord off = AnimRec_Mivo(kAnimOff);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, kAnimResourceId);
    Animation_Init_424E10(off.mFrameTableOffset, off.mMaxW, off.mMaxH, ppRes, 1, 1);
    mVisualFlags &= static_cast<u16>(~kApplyShadowZoneColour);
    // Dark until the first update says otherwise.
    mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;

    s32 x = (pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2;
    if (!mKeepPosition)
    {
        x = SnapToXGrid_449930(mSpriteScale, x);
    }
    mPosX = FP_FromInteger(x);
    mPosY = FP_FromInteger((pTlv->mTopLeft.y + pTlv->mBottomRight.y) / 2);

    const FixedPoint aboveFloor = FP_Multiply(FP_FromInteger(kAboveFloor), mSpriteScale);
    PathLine* floor = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    if (RaycastCurrentPath(mPosX, mPosY, mPosX, FP_Add(mPosY, aboveFloor), &floor, &hitX, &hitY,
                           mScale == 1 ? kFullScaleFloorMask : kHalfScaleFloorMask) &&
        !mKeepPosition)
    {
        // At half size aboveFloor is 28, so a lamp centred at y 220 over a floor at 240 moves to
        // 212. With no floor in reach it stays at the centre.
        mPosY = FP_Subtract(hitY, aboveFloor);
    }

    // Stored after the grid and floor adjustments; updates recompute the position from these, so
    // the tweak offsets do not add up.
    mHomeX = mPosX;
    mHomeY = mPosY;
}

void StatusLight::dtor_4D5790()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

void StatusLight::vScreenChanged_4D5820()
{
    mFlags.Set(kDead);
}

void StatusLight::vUpdate_4D5530()
{
    mPosX = FP_Add(mHomeX, FP_FromInteger(sTweakX_5C1BD0));
    mPosY = FP_Add(mHomeY, FP_FromInteger(sTweakY_5C1BD4));

    // Taken from the shared frame counter, so blinking lamps keep in step: frame 19 gives 3 and is
    // dark, frame 20 gives 4 and is shown.
    const bool blinkShown = sGnFrame_5C1B84 % kBlinkPeriod >= kBlinkShownFrom;
    bool shown = false;
    s32 animId = kAnimOff;
    if (SwitchStates_Get_466020(mInputSwitchId))
    {
        bool someUsedLinkOff = false;
        for (const u16 id : mLinkedSwitchIds)
        {
            // An unused slot must not count as a link that is off, or a lamp with fewer than five
            // links would never blink while its input is on.
            if (id != 0 && SwitchStates_Get_466020(id) == 0)
            {
                someUsedLinkOff = true;
            }
        }
        // Steady while a link is still off; blinking once all are on, or with none.
        shown = someUsedLinkOff ? true : blinkShown;
        animId = kAnimOn;
    }
    else
    {
        bool someLinkOn = false;
        for (const u16 id : mLinkedSwitchIds)
        {
            if (SwitchStates_Get_466020(id) != 0)
            {
                someLinkOn = true;
            }
        }
        shown = someLinkOn ? blinkShown : false;
        animId = kAnimOff;
    }

    if (shown)
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    }
    else
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    }
    mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(animId).mFrameTableOffset, nullptr);
}
