#include "Core/BaseZaduzGameObject.hpp"

#include "Core/GameLists.hpp"

void BaseZaduzGameObject::ctor_408240(s16 resourceArraySize)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(resourceArraySize);

    mLivingFlags = 0;
    mHealth.fpValue = 0x10000;
    mPlatformId = -1;
    mCurrentMotion = 0;
    mNextMotion = 0;
    mSavedMotion = 0;
    mSavedMotionFrame = 0;
    mLastLineY = FixedPoint{};

    if (gBaseZaduzGameObjects_5C1B7C)
    {
        gBaseZaduzGameObjects_5C1B7C->Push_Back(this);
    }
    mFlags.Set(kIsZaduzObject);
}

BaseZaduzGameObject::~BaseZaduzGameObject()
{
    if (gBaseZaduzGameObjects_5C1B7C)
    {
        gBaseZaduzGameObjects_5C1B7C->Remove_Item_40CB60(this);
    }
    mPlatformId = -1;
}

void BaseZaduzGameObject::vOnPathTransition(s16 /*cameraWorldX*/, s16 /*cameraWorldY*/, CameraPos /*direction*/)
{
}

void BaseZaduzGameObject::vCheckCollisionLineStillValid(s16 /*distance*/)
{
}
