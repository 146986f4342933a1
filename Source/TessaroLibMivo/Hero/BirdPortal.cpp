#include "Hero/BirdPortal.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Game/GameLoop.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"

void BirdPortal::ctor_497E00(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eBirdPortal_99, tlvInfo);
}

s16 BirdPortal::vPortalClipper_499430(s16 bOnlyWhenOpen)
{
    if (bOnlyWhenOpen && mState != kStateOpen)
    {
        return 0;
    }
    NOT_IMPLEMENTED();
    return 0;
}

void BirdPortal::vKillPortalClipper_499610()
{
    NOT_IMPLEMENTED();
}

void BirdPortal::vGiveVortaal_499680(s16 /*bPlaySound*/)
{
    NOT_IMPLEMENTED();
}

s32 BirdPortal::vJexInsidePortal_499850()
{
    return mState == kStateJexInside;
}

void BirdPortal::vExitPortal_499870()
{
    NOT_IMPLEMENTED();
}

s32 BirdPortal::vPortalExit_JexExitting_499A00()
{
    return mState == kStateJexExiting;
}

void BirdPortal::vIncreaseTimerAndKillPortalClipper_499A20()
{
    mState = kStateKillPortalClipper;
    mTimer = static_cast<s32>(sGnFrame_5C1B84) + kExitToClipperFrames;
}

void BirdPortal::vGetMapChange_499AE0(LevelIds* pLevel, u16* pPath, u16* pCamera, CameraSwapEffects* pEffect,
                                      u16* pMovieId)
{
    *pLevel = static_cast<LevelIds>(mExitLevel);
    *pPath = static_cast<u16>(mExitPath);
    *pCamera = static_cast<u16>(mExitCamera);
    if (mMovieId > 0)
    {
        *pMovieId = static_cast<u16>(mMovieId);
        *pEffect = CameraSwapEffects::ePlay1FMV_5;
    }
    else
    {
        *pEffect = CameraSwapEffects::eInstantChange_0;
    }
}
