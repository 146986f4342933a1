#include "Mechanisms/TrainDoor.hpp"

#include "Animation/AnimResources.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/QwCheat.hpp"
#include "Resources/ResourceManager.hpp"

FixedPoint sTrainDoorXPos_BB4AA0;
FixedPoint sTrainDoorYPos_BB4AA4;

namespace {

// The door stands this far into its record.
constexpr s32 kIntoRecordX = 12;
constexpr s32 kIntoRecordY = 24;
constexpr u32 kMirrored = 1;

} // namespace

void TrainDoor::ctor_4DD090(Path_TLV* pTlv, s32 tlvInfo)
{
    // Read before anything is built: a record too short for it is fatal.
    const u32 direction = ReadRecordField<u32>(pTlv, TrainDoorRecord::kDirection);

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eDoor_33);
    mTlvInfo = tlvInfo;

    const FlatAnimRecord closing = AnimRec_Mivo(kAnimClosing);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, kArtResourceId);
    Animation_Init_424E10(closing.mFrameTableOffset, closing.mMaxW, closing.mMaxH, ppRes, 1, 1);

    mPosX = FP_FromInteger(pTlv->mTopLeft.x + kIntoRecordX);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y + kIntoRecordY);
    sTrainDoorXPos_BB4AA0 = mPosX;
    sTrainDoorYPos_BB4AA4 = mPosY;

    if (pTlv->mTlvState != 0)
    {
        mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(kAnimClosed).mFrameTableOffset, nullptr);
        mState = eClosed_1;
    }
    else
    {
        mAnimation.mAnimFlags &= ~(AnimationBase::eBit3_Render | AnimationBase::eBit2_Animate);
        mState = eOpen_0;
    }
    if (direction == kMirrored)
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }
}

void TrainDoor::dtor_4DD200()
{
    // A door that has closed is built closed the next time. (The door's own destructor follows and
    // only clears the marks again.)
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), mState == eClosed_1 ? 1 : -1, 0, 0);
}

void TrainDoor::vUpdate_4DD2A0()
{
    if (mState == eOpen_0 && !HeroWalksThroughADoor(nullptr))
    {
        mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(kAnimClosing).mFrameTableOffset, nullptr);
        mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render;
        mState = eClosed_1;
    }
    mPosX = FP_Add(sTrainDoorXPos_BB4AA0, FP_FromInteger(sTweakX_5C1BD0));
    mPosY = FP_Add(sTrainDoorYPos_BB4AA4, FP_FromInteger(sTweakY_5C1BD4));
}
