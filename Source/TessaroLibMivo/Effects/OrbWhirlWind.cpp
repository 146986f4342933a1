#include "Effects/OrbWhirlWind.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void OrbWhirlWind::ctor_4E3C90(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, s16 kind)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, -1);
    mXPos = xpos;
    mYPos = ypos;
    mScale = scale;
    mKind = kind;
    mFrameCounter = 0;
    mState = eSpawning_0;
    mOrbCount = 0;
}

void OrbWhirlWind::ToStop_4E4050()
{
    mState = eSpinningOrStopping_2;
}

void OrbWhirlWind::ToSpin_4E3FD0(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, BaseGameObject* pTarget)
{
    mSpinX = xpos;
    mSpinY = ypos;
    mSpinScale = scale;
    mSpinTargetId = pTarget ? pTarget->mObjectId : -1;
    mState = eSpinningOrStopping_2;
}
