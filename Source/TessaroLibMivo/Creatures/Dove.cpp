#include "Creatures/Dove.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Game/GameLoop.hpp"
#include "Logging/Logging.hpp"
#include "Math/Math.hpp"

namespace {

constexpr u32 kJoinFrames = 47;

} // namespace

void Dove::ctor_41F430(s32 /*frameTableOffset*/, s32 /*maxW*/, u16 /*maxH*/, s32 /*resourceId*/, s32 tlvInfo,
                       FixedPoint /*scale*/)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eDove_35, tlvInfo);
}

void Dove::ctor_41F660(s32 /*frameTableOffset*/, s32 /*maxW*/, s16 /*maxH*/, s32 /*resourceId*/, FixedPoint xpos,
                       FixedPoint ypos, FixedPoint scale)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eDove_35, -1);
    mPosX = xpos;
    mPosY = ypos;
    mSpriteScale = scale;
    mFlight = Flight::eFlying;
}

void Dove::AsJoin_41F940(FixedPoint xpos, FixedPoint ypos)
{
    mFlight = Flight::eJoin;
    mTargetX = xpos;
    mTargetY = ypos;
    mJoinDeadline = sGnFrame_5C1B84 + kJoinFrames;
}

void Dove::AsACircle_41F980(FixedPoint xpos, FixedPoint ypos, u8 angle)
{
    mFlight = Flight::eCircle;
    mTargetX = xpos;
    mTargetY = ypos;
    mAngle = angle;
}

void Dove::AsAlmostACircle_41FA20(FixedPoint xpos, FixedPoint ypos, u8 angle)
{
    AsACircle_41F980(xpos, ypos, angle);
    mFlight = Flight::eAlmostCircle;
}

void Dove::FlyAway_420020(s32 bQuickly)
{
    if (mFlight == Flight::eFlyAway)
    {
        return;
    }
    mFlight = Flight::eFlyAway;
    mFlyAwayDelay = bQuickly ? 0 : Math_RandomRange_496AB0(10, 19);
}

void Dove_static_ctor_41F3A0()
{
}

void Dove::All_FlyAway(s32 /*bQuickly*/)
{
    NOT_IMPLEMENTED();
}
