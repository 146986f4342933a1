/*
 * Hands out meat when the sack is hit, by feeding a table of constants and a throw callback to the
 * shared sack code, which does the building and updating.
 */
#include "Hazards/MeatSack.hpp"

#include "Core/MivoMemory.hpp"
#include "Hazards/Meat.hpp"

namespace {

// The meat takes the sack's sprite scale only after it was thrown, and keeps the full-size plane.
void ThrowMeat(FixedPoint x, FixedPoint y, s16 count, FixedPoint xVelocity, FixedPoint yVelocity,
               FixedPoint spriteScale, s16 /*scale*/)
{
    // Without memory for the piece this throw simply yields nothing.
    if (Meat* meat = mivo_new<Meat>())
    {
        meat->ctor_4694A0(x, y, count);
        meat->vThrow(xVelocity, yVelocity);
        meat->mSpriteScale = spriteScale;
    }
}

} // namespace

const ThrowableSackKind MeatSack::kKind = {
    .mType = MivoTypes::eMeatSack_85,
    .mAnimHanging = 789,
    .mAnimHit = 790,
    .mAnimHitInRunJump = 790,
    .mHangsFromRecordBottom = false,
    .mLayerFollowsScale = true,
    .mTints = kThrowableSackTints,
    .mClearsSemiTransparency = false,
    .mTakesPartInPurpleLight = false,
    .mRandomHangingTiming = false,
    .mRustleArmedAtStart = 0,
    .mRustleRearm = 1,
    .mThrowItem = &ThrowMeat,
};

void MeatSack::ctor_46A410(Path_TLV* pTlv, s32 tlvInfo)
{
    ConstructSack(pTlv, tlvInfo, kKind);
}

void MeatSack::dtor_46A610()
{
    ResetRecord();
}

void MeatSack::vUpdate_46A6A0()
{
    UpdateSack();
}

void MeatSack::vScreenChanged_46A9C0()
{
    // Setting the flag is enough here: the record is reset later, when the destructor runs
    // dtor_46A610.
    mFlags.Set(kDead);
}
