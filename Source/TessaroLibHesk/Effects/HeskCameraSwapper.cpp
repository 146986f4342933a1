#include "Effects/HeskCameraSwapper.hpp"

#include "Errors/Errors.hpp"
#include "Screen/HeskScreenManager.hpp"
#include "Sound/HeskBackgroundMusic.hpp"
#include "Sound/HeskMusicController.hpp"

namespace Hesk {

namespace {

// Until the effects exist, every change shows its picture as an instant one does.
void ShowPictureAtOnce(u8** cameraImage)
{
    if (!cameraImage || !pScreenManager_4FF7C8)
    {
        return;
    }
    pScreenManager_4FF7C8->DecompressCameraToVRam_407110(reinterpret_cast<u16**>(cameraImage));
    pScreenManager_4FF7C8->InvalidateRect_406CC0(0, 0, ScreenManager::kCameraWidth, ScreenManager::kCameraHeight);
    pScreenManager_4FF7C8->MoveImage_406C40();
    pScreenManager_4FF7C8->mRenderFlags |= ScreenManager::kRenderEnabled;
}

// A swap's end: the background sequence, the music and the near cameras' ambient sounds start
// again. The swapper's destruction will take this step over.
void RestartSoundsAtSwapEnd()
{
    BackgroundMusic::Play_4762B0();
    MusicController::EnableMusic_443900(1);
    gMap_507BA8.Start_Sounds_For_Objects_In_Near_Cameras_4467D0();
}

// Until the effects exist, every change ends as soon as it is made.
void ShowPictureAndEndSwap(u8** cameraImage)
{
    ShowPictureAtOnce(cameraImage);
    RestartSoundsAtSwapEnd();
}

} // namespace

CameraSwapper* CameraSwapper::Create(u8** cameraImage, CameraSwapEffects effect, s16 /*x*/, s16 /*y*/)
{
    const s16 value = static_cast<s16>(effect);
    if (value < static_cast<s16>(CameraSwapEffects::eInstantChange_0) ||
        value > static_cast<s16>(CameraSwapEffects::ePlay3FMVs_10))
    {
        Sys_FatalError("Unknown camera swap effect");
    }
    ShowPictureAndEndSwap(cameraImage);
    return nullptr;
}

CameraSwapper* CameraSwapper::CreateOneMovie(u8** cameraImage, s32 /*token*/, s32 /*lengthValue*/, s8 /*flag*/,
                                             s16 /*mode*/, s16 /*volume*/)
{
    ShowPictureAndEndSwap(cameraImage);
    return nullptr;
}

CameraSwapper* CameraSwapper::CreateTwoMovies(u8** cameraImage, s32 /*token1*/, s32 /*lengthValue1*/, s32 /*token2*/,
                                              s32 /*lengthValue2*/, s8 /*flag1*/, s16 /*mode1*/, s16 /*volume1*/,
                                              s16 /*flag2*/, s16 /*mode2*/, s16 /*volume2*/)
{
    ShowPictureAndEndSwap(cameraImage);
    return nullptr;
}

CameraSwapper* CameraSwapper::CreateThreeMovies(u8** cameraImage, s32 /*token1*/, s32 /*lengthValue1*/,
                                                s32 /*token2*/, s32 /*lengthValue2*/, s32 /*token3*/,
                                                s32 /*lengthValue3*/, s8 /*flag1*/, s16 /*mode1*/, s16 /*volume1*/,
                                                s16 /*flag2*/, s16 /*mode2*/, s16 /*volume2*/, s16 /*flag3*/,
                                                s16 /*mode3*/, s16 /*volume3*/)
{
    ShowPictureAndEndSwap(cameraImage);
    return nullptr;
}

} // namespace Hesk
