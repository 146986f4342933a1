/*
 * Plays the credits as a timed walk through the cameras of two paths, then returns to the menu
 * level. Each update waits for the deadline in mNextCameraFrame, advances mCamera and asks the map
 * for the matching camera. The constructor and destructor raise and clear a global flag that tells
 * other code a controller exists.
 */
#include "Mechanisms/CreditsController.hpp"

#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"

namespace {

// After the credits: the menu level's first camera.
constexpr s16 kMenuPath = 1;
constexpr s16 kMenuCamera = 1;

// Added as unsigned, where wrapping is defined, and then made signed to match the deadline field.
s32 FramesFromNow(s32 frames)
{
    return static_cast<s32>(sGnFrame_5C1B84 + static_cast<u32>(frames));
}

} // namespace

void CreditsController::ctor_418A10(Path_TLV* /*pTlv*/, s32 /*tlvInfo*/)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    // Counting starts from the camera already on screen, so the first change goes to the one after
    // it.
    mCamera = gMap_5C3030.currentCamera;
    mNextCameraFrame = FramesFromNow(kFramesPerCamera);
    sDoesCreditsControllerExist_5C1B90 = 1;
}

void CreditsController::dtor_418A90()
{
    sDoesCreditsControllerExist_5C1B90 = 0;
}

void CreditsController::Update_418AC0()
{
    if (static_cast<s32>(sGnFrame_5C1B84) < mNextCameraFrame)
    {
        return;
    }
    ++mCamera;
    // Counted from the current frame, so a late update delays the following cameras instead of
    // skipping through them.
    mNextCameraFrame = FramesFromNow(kFramesPerCamera);

    const LevelIds credits = static_cast<LevelIds>(kCreditsLevel);
    if (gMap_5C3030.currentPath == kFirstPath)
    {
        if (mCamera <= kFirstPathCameras)
        {
            gMap_5C3030.SetActiveCam_480D30(credits, kFirstPath, mCamera, CameraSwapEffects::eBottomToTop_3, 0, 0);
        }
        else
        {
            // The controller that path 1's record builds counts on from its first camera.
            mCamera = 1;
            gMap_5C3030.SetActiveCam_480D30(credits, kLastPath, 1, CameraSwapEffects::eBottomToTop_3, 0, 0);
        }
    }
    else if (mCamera <= kLastPathCameras)
    {
        gMap_5C3030.SetActiveCam_480D30(credits, kLastPath, mCamera, CameraSwapEffects::eBottomToTop_3, 0, 0);
    }
    else
    {
        gMap_5C3030.SetActiveCam_480D30(LevelIds::eMenu_0, kMenuPath, kMenuCamera, CameraSwapEffects::eInstantChange_0,
                                        0, 0);
    }
    // The next level load frees every animation and palette.
    gMap_5C3030.freeAnimsOnChange = 1;
}
