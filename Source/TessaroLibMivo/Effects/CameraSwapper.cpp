#include "Effects/CameraSwapper.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/MivoMemory.hpp"
#include "Errors/Errors.hpp"
#include "Game/GameLoop.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/BackgroundMusic.hpp"
#include "Sound/Movie.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/Sound.hpp"

namespace {
constexpr u16 kCameraSwapperTypeId = 149;
constexpr s32 kScreenWidth = 640;
constexpr s32 kScreenHeight = 240;

bool KeepsImageForMovies(CameraSwapEffects kind)
{
    return kind == CameraSwapEffects::ePlay1FMV_5 || kind == CameraSwapEffects::ePlay2FMVs_9 ||
           kind == CameraSwapEffects::ePlay3FMVs_10;
}

void DecompressToVram(u8** cameraImage)
{
    if (pScreenManager_5BB5F4 && cameraImage)
    {
        pScreenManager_5BB5F4->DecompressCameraToVRam_40EF60(reinterpret_cast<u16**>(cameraImage));
    }
}

// The whole picture at once: the reveal effects that would let it through piece by piece are not
// built.
void ShowCameraArea()
{
    if (pScreenManager_5BB5F4)
    {
        pScreenManager_5BB5F4->MoveImage_40EB70();
    }
}
} // namespace

void CameraSwapper::ctor_4E5000(u8** cameraImage, CameraSwapEffects kind, s16 x, s16 y)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    // x is given on the 368-wide screen.
    mBoxCentreX = static_cast<s16>((x * 40) / 23);
    mBoxCentreY = y;
    Init_4E50C0(cameraImage, kind);
}

void CameraSwapper::ctor_4E4CA0(u8** cameraImage, s32 cdPosition, s32 movieId, s8 flag, s16 flagsWord, s16 volume)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    Init_4E50C0(cameraImage, CameraSwapEffects::ePlay1FMV_5);
    PSX_ResetCallBack_4FAA20();
    StartMovie(movieId, cdPosition, flag, flagsWord, volume);
    mCurrentMovieFlagsWord = flagsWord;
}

void CameraSwapper::ctor_4E4DC0(u8** cameraImage, s32 cdPosition1, s32 movieId1, s32 cdPosition2, s32 movieId2,
                                s8 flag1, s16 flagsWord1, s16 volume1, s16 flag2, s16 flagsWord2, s16 volume2)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    Init_4E50C0(cameraImage, CameraSwapEffects::ePlay2FMVs_9);
    PSX_ResetCallBack_4FAA20();
    StartMovie(movieId1, cdPosition1, flag1, flagsWord1, volume1);
    mNextButOneMovieCdPosition = cdPosition2;
    mNextButOneMovieId = movieId2;
    mNextButOneMovieFlag = flag2;
    mNextButOneMovieFlagsWord = flagsWord2;
    mNextButOneMovieVolume = volume2;
    mCurrentMovieFlagsWord = flagsWord1;
}

void CameraSwapper::ctor_4E4ED0(u8** cameraImage, s32 cdPosition1, s32 movieId1, s32 cdPosition2, s32 movieId2,
                                s32 cdPosition3, s32 movieId3, s8 flag1, s16 flagsWord1, s16 volume1, s16 flag2,
                                s16 flagsWord2, s16 volume2, s16 flag3, s16 flagsWord3, s16 volume3)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    Init_4E50C0(cameraImage, CameraSwapEffects::ePlay3FMVs_10);
    PSX_ResetCallBack_4FAA20();
    StartMovie(movieId1, cdPosition1, flag1, flagsWord1, volume1);
    mNextMovieCdPosition = cdPosition2;
    mNextMovieId = movieId2;
    mNextMovieFlag = flag2;
    mNextMovieFlagsWord = flagsWord2;
    mNextMovieVolume = volume2;
    mNextButOneMovieCdPosition = cdPosition3;
    mNextButOneMovieId = movieId3;
    mNextButOneMovieFlag = flag3;
    mNextButOneMovieFlagsWord = flagsWord3;
    mNextButOneMovieVolume = volume3;
    mCurrentMovieFlagsWord = flagsWord1;
}

void CameraSwapper::StartMovie(s32 movieId, s32 cdPosition, s16 flag, s16 flagsWord, s16 volume)
{
    Movie* movie = mivo_new<Movie>();
    movie->ctor_4DFDE0(movieId, static_cast<u32>(cdPosition), flag, flagsWord, volume);
}

void CameraSwapper::Init_4E50C0(u8** cameraImage, CameraSwapEffects kind)
{
    mFlags.Set(kUpdateDuringCameraSwap);
    mTypeId = kCameraSwapperTypeId;
    mClipper = nullptr;

    if (KeepsImageForMovies(kind))
    {
        mCameraImage = cameraImage;
    }
    else
    {
        DecompressToVram(cameraImage);
    }

    sNum_CamSwappers_5C1B66++;
    if (sNum_CamSwappers_5C1B66 != 1)
    {
        // Another swap is running.
        mFlags.Clear(kUpdatable);
        mFlags.Set(kListAddFailed);
        mFlags.Set(kDead);
        return;
    }

    mKind = kind;
    if (static_cast<u16>(kind) > static_cast<u16>(CameraSwapEffects::ePlay3FMVs_10))
    {
        Sys_FatalError("Unknown camera swap effect");
    }
    if (!KeepsImageForMovies(kind))
    {
        ShowCameraArea();
        mFlags.Set(kDead);
    }
}

void CameraSwapper::vUpdate_4E5850()
{
    if (mFlags.Get(kDead))
    {
        return;
    }
    if (!KeepsImageForMovies(mKind))
    {
        mFlags.Set(kDead);
        return;
    }
    // Each movie starts only in an update that finds the one before it gone.
    if (sMovie_ref_count_BB4AE4 != 0)
    {
        return;
    }
    switch (mKind)
    {
        case CameraSwapEffects::ePlay3FMVs_10:
            StartMovie(mNextMovieId, mNextMovieCdPosition, mNextMovieFlag, mNextMovieFlagsWord, mNextMovieVolume);
            mCurrentMovieFlagsWord = mNextMovieFlagsWord;
            mKind = CameraSwapEffects::ePlay2FMVs_9;
            break;
        case CameraSwapEffects::ePlay2FMVs_9:
            StartMovie(mNextButOneMovieId, mNextButOneMovieCdPosition, mNextButOneMovieFlag,
                       mNextButOneMovieFlagsWord, mNextButOneMovieVolume);
            mCurrentMovieFlagsWord = mNextButOneMovieFlagsWord;
            mKind = CameraSwapEffects::ePlay1FMV_5;
            break;
        default:
        {
            const BaseGameAutoPlayer* autoPlayer = GetGameAutoPlayer();
            if (mCurrentMovieFlagsWord == 1 && !(autoPlayer && (autoPlayer->IsRecording() || autoPlayer->IsPlaying())))
            {
                gPsxDisplay_5C1130.PutCurrentDispEnv_41DFA0();
            }
            if (mCameraImage)
            {
                DecompressToVram(mCameraImage);
                if (pScreenManager_5BB5F4)
                {
                    for (s16 layer = 0; layer < 3; ++layer)
                    {
                        pScreenManager_5BB5F4->InvalidateRect_40EC90(0, 0, kScreenWidth, kScreenHeight, layer);
                    }
                }
                ShowCameraArea();
            }
            mFlags.Set(kDead);
            break;
        }
    }
}

CameraSwapper::~CameraSwapper()
{
    sNum_CamSwappers_5C1B66--;
    if (mClipper)
    {
        mClipper->mFlags.Set(kDead);
    }
    if (sMap_bDoPurpleLightEffect_5C311C)
    {
        gMap_5C3030.RemoveObjectsWithPurpleLight_480740(0);
        sMap_bDoPurpleLightEffect_5C311C = 0;
    }
    BackgroundMusic::Play_4CB030();
    MusicController::EnableMusic_47FE10(1);
    Start_Sounds_For_Objects_In_Near_Cameras_4CBB60();
}
