#include "Effects/Rope.hpp"

#include "Core/MivoTypes.hpp"

void Rope::ctor_4A0A70(u16 xpos, s16 top, u16 bottom, FixedPoint scale)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eRope_108);

    mPosX = FP_FromInteger(xpos);
    mTop = top;
    mBottom = static_cast<s16>(bottom);
    mSpriteScale = scale;
    if (FP_Equal(scale, FP_FromInteger(1)))
    {
        mScale = 1;
        mRopeSegmentLength = kFullScaleSegment;
    }
    else
    {
        mScale = 0;
        mRopeSegmentLength = kHalfScaleSegment;
    }
}
