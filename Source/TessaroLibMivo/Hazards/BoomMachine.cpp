#include "Hazards/BoomMachine.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Events/Events.hpp"
#include "Hazards/GrenadeMachineNozzle.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

namespace {

// The nozzle sits this far to the side of and above the machine (times the sprite scale).
constexpr s32 kNozzleOffset = 30;

// The lit machine beeps on every update that shows this frame.
constexpr s16 kBeepFrame = 3;
constexpr s32 kBeepSound = 3;
constexpr s16 kBeepVolume = 25;
constexpr s32 kBeepPitch = -1200;

// Nothing is counted: neither held by the hero nor lying in the level.
bool InventoryEmpty()
{
    return !gpThrowableArray_5D1E2C || gpThrowableArray_5D1E2C->mCount == 0;
}

} // namespace

void BoomMachine::ctor_445B30(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 scale = ReadRecordField<u16>(pTlv, BoomMachineRecord::kScale);
    const u16 nozzleSide = ReadRecordField<u16>(pTlv, BoomMachineRecord::kNozzleSide);
    const s16 grenadeCount = ReadRecordField<s16>(pTlv, BoomMachineRecord::kGrenadeCount);

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eBoomMachine_66);

    const FlatAnimRecord rec = AnimRec_Mivo(kAnimUnlit);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    mVisualFlags &= static_cast<u16>(~kApplyShadowZoneColour);
    mTlvInfo = tlvInfo;
    mAnimation.mBlendMode = 1;

    // The layer stays the full-size one the animation was set up with.
    mSpriteScale = scale == 1 ? FP_FromDouble(0.5) : FP_FromInteger(1);

    mPosX = FP_Add(FP_FromInteger(pTlv->mTopLeft.x), FP_Divide(ScaleToGridSize_4498B0(mSpriteScale), FP_FromInteger(2)));
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);

    const bool nozzleOnLeft = nozzleSide == 1;
    const FixedPoint side = nozzleOnLeft ? FP_Negate(mSpriteScale) : mSpriteScale;
    if (auto* nozzle = mivo_new<GrenadeMachineNozzle>())
    {
        nozzle->ctor_4456F0(FP_Add(mPosX, FP_Multiply(FP_FromInteger(kNozzleOffset), side)),
                            FP_Subtract(mPosY, FP_Multiply(FP_FromInteger(kNozzleOffset), mSpriteScale)), mSpriteScale,
                            grenadeCount);
        nozzle->mAnimation.mAnimFlags = nozzleOnLeft ? (nozzle->mAnimation.mAnimFlags | AnimationBase::eBit5_FlipX)
                                                     : (nozzle->mAnimation.mAnimFlags & ~AnimationBase::eBit5_FlipX);
        mNozzleId = nozzle->mObjectId;
    }

    SetReady(InventoryEmpty());
}

void BoomMachine::dtor_445E40()
{
    if (BaseGameObject* nozzle = sObjectIds_5C1B70.Find_449CF0(mNozzleId))
    {
        nozzle->mFlags.Set(kDead);
    }
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

void BoomMachine::SetReady(bool ready)
{
    mReady = ready ? 1 : 0;
    mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(ready ? kAnimLit : kAnimUnlit).mFrameTableOffset, nullptr);
}

void BoomMachine::vUpdate_445F50()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    if (!mReady)
    {
        if (InventoryEmpty())
        {
            SetReady(true);
        }
    }
    else
    {
        if (gpThrowableArray_5D1E2C && gpThrowableArray_5D1E2C->mCount > 0)
        {
            SetReady(false);
        }
        if (mAnimation.mCurrentFrame == kBeepFrame)
        {
            SFX_Play_46FBA0(static_cast<SoundEffect>(kBeepSound), kBeepVolume, kBeepPitch, FP_FromInteger(1));
        }
    }
}

void BoomMachine::vScreenChange_446020()
{
    // The factory makes the machine again when its camera is loaded.
    mFlags.Set(kDead);
}

s32 BoomMachine::vIsButtonOn_445DF0()
{
    return mReady == 1 ? 1 : 0;
}

void BoomMachine::vHandleButton_445F00()
{
    // The nozzle has no type of its own to look it up by.
    auto* nozzle = dynamic_cast<GrenadeMachineNozzle*>(sObjectIds_5C1B70.Find_449CF0(mNozzleId));
    if (!nozzle)
    {
        return;
    }
    if (vIsButtonOn_445DF0())
    {
        nozzle->DropGrenadeAnimation_445820();
    }
    else
    {
        nozzle->AlreadyUsed_445860();
    }
}
