/*
 * Steps one loader through waiting, fading and done, at most one state per update and never
 * backwards. The constructor copies the path record into members, and the update works from those
 * and from the switch table. The fade is a separate object known here by its id alone, looked up
 * again in each frame of the fading state. A death reset ends the loader in whichever state it is,
 * before the state is looked at.
 */
#include "Mechanisms/LevelLoader.hpp"

#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/DeathFadeOut.hpp"
#include "Events/Events.hpp"
#include "Map/Map.hpp"
#include "Map/PathRecordField.hpp"
#include "Psx/Primitives.hpp"

namespace {

constexpr s16 kFadeToBlack = 1;
constexpr s16 kDestroyWhenDone = 1;

} // namespace

void LevelLoader::ctor_4DD330(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 switchId = ReadRecordField<u16>(pTlv, LevelLoaderRecord::kSwitchId);
    const u16 level = ReadRecordField<u16>(pTlv, LevelLoaderRecord::kLevel);
    const u16 path = ReadRecordField<u16>(pTlv, LevelLoaderRecord::kPath);
    const u16 camera = ReadRecordField<u16>(pTlv, LevelLoaderRecord::kCamera);
    const u16 movieId = ReadRecordField<u16>(pTlv, LevelLoaderRecord::kMovieId);

    BaseGameObject_ctor_4DBFA0(1, 0);
    mTlvInfo = tlvInfo;
    mLoaderTlvInfo = static_cast<u32>(tlvInfo);
    mSwitchId = switchId;
    mLevel = level;
    mPath = path;
    mCamera = camera;
    mMovieId = movieId;
    mState = eWaiting_0;
    mFadeId = -1;
}

void LevelLoader::vUpdate_4DD400()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
        return;
    }

    switch (mState)
    {
        case eWaiting_0:
            if (SwitchStates_Get_466020(mSwitchId))
            {
                // When no memory is left the state stays eWaiting_0, so the next update tries
                // again while the switch is on.
                if (auto* fade = mivo_new<DeathFadeOut>())
                {
                    fade->ctor_427030(static_cast<Layer>(kFadeLayer), kFadeToBlack, kDestroyWhenDone, kFadeSpeed,
                                      TPageAbr::eBlend_2);
                    mFadeId = fade->mObjectId;
                    mState = eFading_1;
                }
            }
            break;

        case eFading_1:
        {
            // The fade says it is done as it draws, so the change comes in the frame after that.
            const auto* fade = dynamic_cast<const DeathFadeOut*>(sObjectIds_5C1B70.Find_449CF0(mFadeId));
            // A fade that no longer exists counts as finished; waiting for it would hold the
            // loader in this state for good.
            if (fade && !fade->mDone)
            {
                break;
            }
            const bool movie = mMovieId != 0;
            // Movie id 0 gives an instant change with movie 0; id 7 gives ePlay1FMV_5 with movie
            // 7.
            const CameraSwapEffects effect =
                movie ? CameraSwapEffects::ePlay1FMV_5 : CameraSwapEffects::eInstantChange_0;
            const s16 movieId = movie ? static_cast<s16>(mMovieId) : 0;
            gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(mLevel), static_cast<s16>(mPath),
                                            static_cast<s16>(mCamera), effect, movieId, 0);
            // Leaving the state here makes the request once.
            mState = eDone_2;
            // No destroy-or-create sparkles on the way out.
            sMap_bDoPurpleLightEffect_5C311C = 0;
            break;
        }

        default:
            // The map makes the change at the end of the frame, and that ends the loader.
            break;
    }
}
