#include "Hazards/MotionDetector.hpp"

#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/UnbuiltObject.hpp"
#include "Events/Events.hpp"
#include "Hero/Greeter.hpp"
#include "Logging/Logging.hpp"

namespace {

constexpr s32 kSweepHalfWidth = 75;
constexpr s32 kAboveOwner = 20;
constexpr s32 kOwnedSpeed = 2;
constexpr s16 kLaserLayer = 36;

template <typename T>
T* FindTyped(s32 id, MivoTypes type)
{
    BaseGameObject* obj = id == -1 ? nullptr : sObjectIds_5C1B70.Find_449CF0(id);
    return obj && obj->Type() == type ? static_cast<T*>(obj) : nullptr;
}

} // namespace

void MotionDetectorLaser::ctor_468290(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, Layer layer)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eMotionDetectorLaser_111);
    // No picture yet: nothing to draw.
    mFlags.Clear(kDrawable);
    mPosX = xpos;
    mPosY = ypos;
    mSpriteScale = scale;
    mAnimation.mRenderLayer = static_cast<s16>(layer);
}

void MotionDetector::ctor_4683B0(Path_TLV* /*pTlv*/, s32 tlvInfo, BaseAnimatedWithPhysicsGameObject* pOwner)
{
    if (!pOwner)
    {
        NOT_IMPLEMENTED();
        ConstructUnbuiltObject(*this, MivoTypes::eMotionDetector_91, tlvInfo);
        return;
    }

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eMotionDetector_91);
    mFlags.Clear(kDrawable);
    mAnimation.mRenderLayer = kLaserLayer;
    mObjectInBeam = 0;
    mOwned = 1;
    mSpriteScale = pOwner->mSpriteScale;
    PlaceAtOwner(*pOwner);
    mSpeed = FP_FromInteger(kOwnedSpeed);
    if (auto* laser = mivo_new<MotionDetectorLaser>())
    {
        laser->ctor_468290(pOwner->mPosX, pOwner->mPosY, mSpriteScale, static_cast<Layer>(kLaserLayer));
        mLaserId = laser->mObjectId;
    }
    mOwnerId = pOwner->mObjectId;
}

MotionDetector::~MotionDetector()
{
    if (auto* laser = FindTyped<MotionDetectorLaser>(mLaserId, MivoTypes::eMotionDetectorLaser_111))
    {
        laser->mFlags.Set(kDead);
    }
}

void MotionDetector::PlaceAtOwner(const BaseAnimatedWithPhysicsGameObject& owner)
{
    mLeft = FP_Subtract(owner.mPosX, Scaled(mSpriteScale, kSweepHalfWidth));
    mRight = FP_Add(owner.mPosX, Scaled(mSpriteScale, kSweepHalfWidth));
    mTop = FP_Subtract(owner.mPosY, Scaled(mSpriteScale, kAboveOwner));
    mBottom = owner.mPosY;
    mPosX = owner.mPosX;
    mPosY = mTop;
}

void MotionDetector::vUpdate_468A90()
{
    auto* laser = FindTyped<MotionDetectorLaser>(mLaserId, MivoTypes::eMotionDetectorLaser_111);
    auto* owner = FindTyped<Greeter>(mOwnerId, MivoTypes::eGreeter_64);
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
    if (!owner)
    {
        return;
    }
    // No beam is swept or tested yet, so the owner is never told of motion.
    PlaceAtOwner(*owner);
    if (laser)
    {
        laser->mPosX = FP_Add(laser->mPosX, owner->mVelocityX);
        if (owner->mBrainState == GreeterStates::Patrol_0 || owner->mBrainState == GreeterStates::Turn_1)
        {
            laser->mPosY = owner->mPosY;
        }
    }
}

void MotionDetector::vScreenChanged_469460()
{
    ScreenChanged_4DC0A0();
    if (!sObjectIds_5C1B70.Find_449CF0(mOwnerId))
    {
        mFlags.Set(kDead);
    }
}
