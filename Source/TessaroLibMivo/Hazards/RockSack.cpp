/*
 * Defines a sack of rocks as a table of settings for the shared sack code, which does the
 * construction, the updates and the record reset and gets its rocks through the ThrowRock
 * callback.
 */
#include "Hazards/RockSack.hpp"

#include "Core/MivoMemory.hpp"
#include "Hazards/Rock.hpp"

namespace {

void ThrowRock(FixedPoint x, FixedPoint y, s16 count, FixedPoint xVelocity, FixedPoint yVelocity,
               FixedPoint /*spriteScale*/, s16 /*scale*/)
{
    if (Rock* rock = mivo_new<Rock>())
    {
        rock->ctor_49E150(x, y, count);
        // The throw is needed to show the rock and choose its state, as the constructor leaves it
        // hidden and idle.
        rock->vThrow(xVelocity, yVelocity);
    }
}

} // namespace

const ThrowableSackKind RockSack::kKind = {
    .mType = MivoTypes::eRockSack_106,
    .mAnimHanging = 806,
    .mAnimHit = 807,
    .mAnimHitInRunJump = 808,
    .mHangsFromRecordBottom = true,
    .mLayerFollowsScale = false,
    .mTints = nullptr,
    .mClearsSemiTransparency = true,
    .mTakesPartInPurpleLight = true,
    .mRandomHangingTiming = true,
    .mRustleArmedAtStart = 1,
    .mRustleRearm = 1,
    .mThrowItem = &ThrowRock,
};

void RockSack::ctor_49F100(Path_TLV* pTlv, s32 tlvInfo)
{
    ConstructSack(pTlv, tlvInfo, kKind);
}

void RockSack::dtor_49F310()
{
    ResetRecord();
}

void RockSack::vUpdate_49F3A0()
{
    UpdateSack();
}

void RockSack::vScreenChanged_49F700()
{
    mFlags.Set(kDead);
}
