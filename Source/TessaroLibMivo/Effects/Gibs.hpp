#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// Which pieces a body or machine bursts into.
enum class GibType : s32
{
    eJex_0 = 0,
    eGrox_1 = 1,
    eDurg_2 = 2,
    eTallek_3 = 3,
    eTallekSecondColouring_4 = 4,
    eMetal_5 = 5,
    eBostrelFirst_6 = 6,
    eBostrelSecond_7 = 7,
    eBostrelThird_8 = 8,
    eBostrelFourth_9 = 9,
    eWurmel_10 = 10,
};

// The pieces left when a creature or machine is blown apart. Not built yet: it keeps what it was
// asked for, joins the object list and dies at once.
class Gibs : public BaseGameObject
{
public:
    void ctor_40FB40(GibType type, FixedPoint xpos, FixedPoint ypos, FixedPoint xVelocity, FixedPoint yVelocity,
                     FixedPoint scale, s16 bMakeSmaller);

    GibType mGibType = GibType::eJex_0;
    FixedPoint mXPos;
    FixedPoint mYPos;
    FixedPoint mVelocityX;
    FixedPoint mVelocityY;
    FixedPoint mSpriteScale;
    s16 mMakeSmaller = 0;
};
