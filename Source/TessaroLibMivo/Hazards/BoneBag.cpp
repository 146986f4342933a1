#include "Hazards/BoneBag.hpp"

#include "Core/MivoMemory.hpp"
#include "Hazards/Bone.hpp"

namespace {

// What a frame other than the rustle frame sets the bag's rustle to. The rock and meat sacks
// re-arm with 1; the bag keeps 0, so only a first update on the rustle frame rustles.
constexpr s16 kBoneBagRustleRearm = 0;

// The bone is put on the bag's plane before it is thrown.
void ThrowBone(FixedPoint x, FixedPoint y, s16 count, FixedPoint xVelocity, FixedPoint yVelocity,
               FixedPoint spriteScale, s16 scale)
{
    if (Bone* bone = mivo_new<Bone>())
    {
        bone->ctor_4112C0(x, y, count);
        bone->mSpriteScale = spriteScale;
        bone->mScale = scale;
        bone->vThrow(xVelocity, yVelocity);
    }
}

} // namespace

const ThrowableSackKind BoneBag::kKind = {
    .mType = MivoTypes::eBoneBag_12,
    .mAnimHanging = 665,
    .mAnimHit = 667,
    .mAnimHitInRunJump = 666,
    .mHangsFromRecordBottom = true,
    .mLayerFollowsScale = false,
    .mTints = kThrowableSackTints,
    .mClearsSemiTransparency = true,
    .mTakesPartInPurpleLight = false,
    .mRandomHangingTiming = true,
    .mRustleArmedAtStart = 1,
    .mRustleRearm = kBoneBagRustleRearm,
    .mThrowItem = &ThrowBone,
};

void BoneBag::ctor_4125C0(Path_TLV* pTlv, s32 tlvInfo)
{
    ConstructSack(pTlv, tlvInfo, kKind);
}

void BoneBag::dtor_4127F0()
{
    ResetRecord();
}

void BoneBag::vUpdate_412880()
{
    UpdateSack();
}

void BoneBag::vScreenChanged_412BF0()
{
    mFlags.Set(kDead);
}
