#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

enum class BurstType : s16
{
    eRocks_0 = 0,
    eSticks_1 = 1,
    eSparks_2 = 2,
    eOrangeSparks_3 = 3,
    eNone_4 = 4,
    eGreenSparks_5 = 5,
    eGreySparks_6 = 6,
};

// A spray of pieces out of a point. Not built yet: it keeps what it was made with, joins the
// object list under its type and dies at once; it throws no pieces.
class ParticleBurst : public BaseGameObject
{
public:
    void ctor_41CF50(FixedPoint xpos, FixedPoint ypos, u32 particleCount, FixedPoint scale, BurstType type,
                     s16 speedShift);

    FixedPoint mXPos;
    FixedPoint mYPos;
    FixedPoint mSpriteScale;
    u32 mParticleCount = 0;
    BurstType mType = BurstType::eRocks_0;
    s16 mSpeedShift = 0;
};
